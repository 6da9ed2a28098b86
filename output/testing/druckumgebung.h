#pragma once
// The print environment of a window test that prints through the print
// dialog: the MDI form control, the report module, the output area's list
// services, user 7 with a user folder of the test's own (ownTestDir) for the
// written files, and the given folder of report projects. Built after the
// database fixture's SetUp and released before its TearDown; at the end the
// modal driver is off, waiting events have run (released forms go) and the
// globals are reset.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QListWidget>
#include <QTabWidget>
#include <memory>

#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/vcl/form.h"
#include "schema/testing/testdatabase.h"

namespace mv::testing {

class Druckumgebung {
public:
    explicit Druckumgebung(const QString& projekte)
    {
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Aktuelle_Benutzernummer = 7;
        QDir ordner(ownTestDir());
        Aktuelles_Benutzerverzeichnis = ordner.absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(projekte).absolutePath() + QLatin1Char('/');
    }
    ~Druckumgebung()
    {
        mv::vcl::Form::setModalDriver(nullptr);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        Listendienste() = TListendienste();
        m_report.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
    }
    Druckumgebung(const Druckumgebung&) = delete;
    Druckumgebung& operator=(const Druckumgebung&) = delete;

    // clicks the print button with the print dialog driven (every offered
    // report ticked, written as a PDF; other modal forms cancelled) and gives
    // the text of the new PDF files; angeboten, when given, gets the number
    // of reports the dialog offered (unchanged when no dialog came)
    QString drucken(QAbstractButton* knopf, int* angeboten = nullptr) const
    {
        QDir ordner(Aktuelles_Benutzerverzeichnis);
        for (const QString& p : ordner.entryList({QStringLiteral("*.pdf")}))
            ordner.remove(p);
        mv::vcl::Form::setModalDriver([angeboten](mv::vcl::Form& d) {
            auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
            if (!dialog) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            if (angeboten)
                *angeboten = dialog->clb_Reporte->count();
            for (int i = 0; i < dialog->clb_Reporte->count(); ++i)
                dialog->clb_Reporte->item(i)->setCheckState(Qt::Checked);
            dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
            dialog->btn_Start->click();
        });
        knopf->click();
        QString text;
        for (const QString& p : ordner.entryList({QStringLiteral("*.pdf")}))
            text += pdfText(Aktuelles_Benutzerverzeichnis + p);
        return text;
    }

private:
    std::unique_ptr<T_dataReport> m_report;
};

} // namespace mv::testing
