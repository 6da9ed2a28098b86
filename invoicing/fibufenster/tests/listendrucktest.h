#pragma once
// For the print tests of the overviews: the report module, the report
// projects of this folder, an output folder of the test's own, and a print
// dialog that ticks every offered report and writes it as a PDF file.
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QFile>
#include <QStringList>
#include <memory>

#include "core/globals.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/vcl/modaltreiber.h"
#include "schema/testing/testdatabase.h"

namespace mv::testing {

class ListenDruck {
public:
    ListenDruck()
        : m_ordner(ownTestDir() + QLatin1Char('/')),
          m_treiber([this](mv::vcl::Form& d) {
              auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
              if (!dialog) {
                  d.setModalResult(mv::vcl::mrCancel);
                  return;
              }
              for (int i = 0; i < dialog->clb_Reporte->count(); ++i) {
                  dialog->clb_Reporte->item(i)->setCheckState(Qt::Checked);
                  Angeboten << dialog->clb_Reporte->item(i)->text();
              }
              dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
              dialog->btn_Start->click();
          })
    {
        m_report = std::make_unique<T_dataReport>();
        _dataReport = m_report.get();
        Aktuelles_Benutzerverzeichnis = m_ordner;
        Report_Verzeichnis = QDir(QStringLiteral(MV_FIBUFENSTER_PROJECTS)).absolutePath() + QLatin1Char('/');
    }
    ~ListenDruck()
    {
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        _dataReport = nullptr;
    }
    // the text of every PDF file written so far
    QString Text() const
    {
        QString text;
        for (const QString& p : QDir(m_ordner).entryList({QStringLiteral("*.pdf")}))
            text += pdfText(m_ordner + p);
        return text;
    }
    QStringList Angeboten;

private:
    QString m_ordner;
    mv::vcl::ModalTreiber m_treiber;
    std::unique_ptr<T_dataReport> m_report;
};

// the statements of a demo file of the invoicing schema (plain statements
// ended by ";" at a line's end)
inline QStringList demoAnweisungen(const QString& datei)
{
    QFile f(QStringLiteral(MV_SCHEMA_QUELLE) + QStringLiteral("/13_invoicing/") + datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r;
    QString stmt;
    for (const QString& zeile : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (zeile.trimmed().startsWith(QStringLiteral("--")))
            continue;
        stmt += zeile + QLatin1Char('\n');
        if (zeile.trimmed().endsWith(QLatin1Char(';'))) {
            stmt = stmt.trimmed();
            stmt.chop(1);
            r << stmt;
            stmt.clear();
        }
    }
    return r;
}

} // namespace mv::testing
