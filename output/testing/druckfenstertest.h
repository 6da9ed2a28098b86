#pragma once
// Fixture of the master-data window tests that print: the master-data test
// database with the report module and the output area's list services,
// the MDI form control, a user folder of the test's own for the written
// files and the given folder of report projects; the print dialog is
// driven to write a PDF (druckenNachPdf), and pdfDatei finds the file.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <memory>

#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/vcl/form.h"

namespace mv::testing {

class DruckFensterTest : public StammdatenTest {
protected:
    explicit DruckFensterTest(const QString& projekte) : m_projekte(projekte) {}
    void SetUp() override
    {
        StammdatenTest::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Aktuelle_Benutzernummer = 7;
        QDir ordner(testWorkDir() + QStringLiteral("/druck_")
                    + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name())
                    + QLatin1Char('_')
                    + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ordner.removeRecursively();
        ordner.mkpath(QStringLiteral("."));
        Aktuelles_Benutzerverzeichnis = ordner.absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(m_projekte).absolutePath() + QLatin1Char('/');
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        abarbeiten();
        Formularregister().leeren();
        Listendienste() = TListendienste();
        m_report.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        StammdatenTest::TearDown();
    }
    // lets waiting events run (released forms go)
    static void abarbeiten()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // the print dialog writes the document; other modal forms are cancelled
    static void druckenNachPdf()
    {
        mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
            auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
            if (!dialog) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
            dialog->btn_Start->click();
        });
    }
    // offers the report of the project file to everybody, chosen at once and
    // written as a PDF file
    void berichtAnbieten(int nummer, const QString& report, const QString& name)
    {
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (%1, '%2', "
                            "'%2.rav', '%3')")
                 .arg(nummer)
                 .arg(report, name));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, "
                            "EXPORTFORMAT) values (%1, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')")
                 .arg(nummer));
    }
    // the PDF files written into the user folder
    QStringList pdfDateien() const
    {
        QStringList l;
        for (const QString& d : QDir(Aktuelles_Benutzerverzeichnis).entryList({QStringLiteral("*.pdf")}))
            l << Aktuelles_Benutzerverzeichnis + d;
        return l;
    }

    std::unique_ptr<T_dataReport> m_report;

private:
    QString m_projekte;
};

} // namespace mv::testing
