#pragma once
// Fixture of the print dialog tests: a test database with the program-wide
// data module and the report data module, the report objects of the test
// project (Rechnung.rav), and a business form as the later subsystems write
// it: it writes its records into TEMP_DRUCK when a report is prepared,
// deletes them when the run ends and writes the output history. The output
// settings dialog is driven by a function instead of the user.
#include <QStringList>
#include <functional>
#include <memory>

#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/outputtest.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "components/infopanel/infopanel.h"
#include "core/globals.h"

class DruckTest : public OutputTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // a report object; further columns and their values as SQL text
    int reportobjekt(const QString& report, const QString& datei, const QString& titel, const QString& spalten = {},
                     const QString& werte = {});
    // one REPORTLISTE row; `spalten` and `werte` are SQL text
    void reportliste(int objekt, const QString& spalten, const QString& werte);
    // the output settings dialog as the user answers it (nullptr: cancel)
    void dialog(std::function<void(TFrmRaveSettingForm&)> fahrer);
    // ticks the report of that title only and chooses the output page
    static void nurAusgeben(TFrmRaveSettingForm& f, const QString& titel, int seite);
    int historienZeilen(const QString& where = QStringLiteral("1 = 1"));
    QString historie(const QString& spalte, const QString& where = QStringLiteral("1 = 1"));

    std::unique_ptr<T_dataReport> m_report;
    std::unique_ptr<TRavePrintDialog> m_rpd;
    QStringList m_datensaetze{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};
    QString m_ordner;        // the test's own folder
    // what the form saw
    QList<int> m_druckIds;
    int m_tempDruckWaehrendAusgabe = -1;
    int m_enden = 0;
    int m_vorbereitet = 0;
    int m_nachDruck = 0;
    QStringList m_ablauf;
};
