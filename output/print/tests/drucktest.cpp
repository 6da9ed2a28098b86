/*
 * Sets up a complete print run for the tests and takes it down again: database, report data
 * module, print dialog and the handlers a business form would attach. When a report is prepared,
 * the handlers write the chosen records into TEMP_DRUCK under a new print id, and at the end of
 * the run they delete them. Counters and the id list in the fixture let a test see how far a run
 * came. A test first adds its report rows, then installs a driver for the settings dialog, and
 * then calls Print.
 */
#include "drucktest.h"

#include <QDir>

#include "core/globals.h"
#include "output/print/tempdruckanzeige.h"
#include "platform/db/query.h"

void DruckTest::SetUp()
{
    OutputTest::SetUp();
    m_report = std::make_unique<T_dataReport>();
    // The global pointer does not own the module. The handlers below go through it, so it must be
    // set before a run starts.
    _dataReport = m_report.get();
    // a short folder name: the tests store paths below it in columns of 100
    // characters, whatever folder the checkout lies in
    m_ordner = arbeitsordner(QStringLiteral("druck"));
    Aktuelles_Benutzerverzeichnis = m_ordner + QStringLiteral("/user/");
    QDir().mkpath(Aktuelles_Benutzerverzeichnis);
    Report_Verzeichnis = QStringLiteral(MV_PRINT_FIXTURES "/");
    m_report->Benutzerdaten = [] {
        TDruckBenutzerDaten b;
        // REPORTLISTE rows for the group 'Vertrieb' apply to the test user through this value.
        b.Gruppe = QStringLiteral("Vertrieb");
        return b;
    };

    m_rpd = std::make_unique<TRavePrintDialog>();
    TRavePrintDialog& d = *m_rpd;
    d.SetReports({QStringLiteral("// Report; Tag"), QStringLiteral("Rechnung;1"), QStringLiteral("Lieferschein;2"),
                  QString()});
    d.OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                               TRaveReportSettingsObject* daten, bool&) {
        ++m_vorbereitet;
        const int id = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(m_datensaetze));
        m_druckIds << id;
        daten->DruckID = id;
        p.setParameter(QStringLiteral("iDRUCKID"), id);
    };
    d.OnReportAfterPrint = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                  TRaveReportSettingsObject* daten) {
        ++m_nachDruck;
        // Counted while the run is still going on; OnEnding deletes the rows later.
        m_tempDruckWaehrendAusgabe =
            scalar(QStringLiteral("select count(*) from TEMP_DRUCK where DRUCKID = %1").arg(daten->DruckID)).toInt();
    };
    d.OnEnding = [this](TRavePrintDialog&) {
        ++m_enden;
        for (int id : m_druckIds)
            _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(id));
        m_druckIds.clear();
    };
    d.OnHistorieAppend = [](QObject*, int nr, const QString& ausgabe, const QString& datei, const QString& art,
                            const QString& satz, const QString& bearbeiter, const QString& mail, const QString& ziel) {
        _dataReport->_Druckhistorie_Schreiben(nr, ausgabe, datei, art, satz, bearbeiter, mail, ziel);
    };
    d.OnFehlerMelden = [this](TRavePrintDialog&, QStringList& text) { m_ablauf << text; };
    // what every form does right before Print
    m_report->_Set_PrintDialog_UserDaten(&d);
    d.SetHistorieDaten(QStringLiteral("TFRechnung"), QStringLiteral("4711"));
    // The class name matches the one given to SetHistorieDaten, which is how history rows come to
    // carry FORMULARNR 3.
    exec(QStringLiteral("insert into DOKUFORMULARE (NUMMER, FORMULARCLASSNAME, FORMULARBEZ) values (3, 'TFRechnung', 'Rechnung')"));
}

// The driver goes first because it may refer to a test's locals. The dialog is destroyed while the
// data module still exists.
void DruckTest::TearDown()
{
    mv::vcl::Form::setModalDriver(nullptr);
    m_rpd.reset();
    _dataReport = nullptr;
    m_report.reset();
    Report_Verzeichnis.clear();
    OutputTest::TearDown();
}

int DruckTest::reportobjekt(const QString& report, const QString& datei, const QString& titel, const QString& spalten,
                            const QString& werte)
{
    // Numbers start at 1 in an empty table.
    const int nr = scalar(QStringLiteral("select coalesce(max(NUMMER), 0) + 1 from REPORTOBJEKTE")).toInt();
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME%1) values (%2, '%3', '%4', '%5'%6)")
             .arg(spalten.isEmpty() ? QString() : QStringLiteral(", ") + spalten)
             .arg(nr)
             .arg(report, datei, titel)
             .arg(werte.isEmpty() ? QString() : QStringLiteral(", ") + werte));
    return nr;
}

void DruckTest::reportliste(int objekt, const QString& spalten, const QString& werte)
{
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, %1) values (%2, %3)").arg(spalten).arg(objekt).arg(werte));
}

// Stays installed until replaced. Any other modal form is cancelled, so that no test waits for a
// user.
void DruckTest::dialog(std::function<void(TFrmRaveSettingForm&)> fahrer)
{
    mv::vcl::Form::setModalDriver([fahrer](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFrmRaveSettingForm*>(&f);
        if (!d || !fahrer) {
            f.setModalResult(mv::vcl::mrCancel);
            return;
        }
        fahrer(*d);
    });
}

void DruckTest::nurAusgeben(TFrmRaveSettingForm& f, const QString& titel, int seite)
{
    // Clears the ticks first, so reports preselected by AUTOAUSWAHL are not output as well.
    f.Keine_Klick();
    for (int i = 0; i < f.clb_Reporte->count(); ++i)
        if (f.clb_Reporte->item(i)->text() == titel) {
            f.clb_Reporte->setCurrentRow(i);
            f.clb_Reporte->item(i)->setCheckState(Qt::Checked);
        }
    f.pc_Ausgabe->setCurrentIndex(seite);
}

int DruckTest::historienZeilen(const QString& where)
{
    return scalar(QStringLiteral("select count(*) from DOKUMENTE_RAVE where ") + where).toInt();
}

QString DruckTest::historie(const QString& spalte, const QString& where)
{
    // The highest NUMMER is the latest row.
    return scalar(QStringLiteral("select first 1 %1 from DOKUMENTE_RAVE where %2 order by NUMMER desc").arg(spalte, where))
        .toString();
}
