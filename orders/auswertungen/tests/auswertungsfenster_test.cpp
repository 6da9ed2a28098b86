// The order evaluation windows against a database: what they list, their
// call-off panel, the change lines with "<Kein Termin>" and the print rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/util/datum.h"
#include "orders/auswertungen/faenderungen.h"
#include "orders/auswertungen/fauswertungmk.h"
#include "orders/auswertungen/flieferplan.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "schema/testing/testdatabase.h"
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Opens the real windows on a test database. What a test leaves open is removed in TearDown, so
// tests can end without closing their windows.
class Auswertungsfenster_DB : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // Print rows are stored under this user number, and the change window test looks for them
        // with USERNR = 7.
        Aktuelle_Benutzernummer = 7;
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('W-1', 1, 'E')"));
    }
    void TearDown() override
    {
        // Windows already marked for deletion go first, so that the search below does not find
        // them again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting one window can take others with it that it owns. Their QPointer then becomes
        // null, and deleting null does nothing; plain pointers would be deleted twice.
        QList<QPointer<QWidget>> offen;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFQuorForm_MV*>(w))
                offen << w;
        for (const auto& w : offen)
            delete w.data();
        Aktuelle_Benutzernummer = 0;
        // The services and the base are released after the windows, whose queries belong to the
        // test database.
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    // The order has no term dates, unlike a real contract. The contract window must list it all
    // the same while its term filters are untouched.
    void kopf(int nr, const char* art)
    {
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (%1, '10001', '%2')")
                 .arg(nr)
                 .arg(QLatin1String(art)));
    }
    // Nothing is delivered and the position is open, so a degree of fulfilment can only come from
    // call-offs. A reference of 0 is stored as null, meaning no contract behind the position.
    void position(int nummer, int auftrag, int pos, double menge, int raAuftrag = 0, int raPos = 0)
    {
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, LIEFMENGE, "
                            "PREISART, LIEFERKZ, RAAUFTRAGNR, RAAUFPOS, TERMIN) values (%1, %2, %3, '10001', 'W-1', %4, "
                            "0, 'A', 'N', %5, %6, '2026-05-01')")
                 .arg(nummer)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(menge)
                 .arg(raAuftrag ? QString::number(raAuftrag) : QStringLiteral("null"))
                 .arg(raPos ? QString::number(raPos) : QStringLiteral("null")));
    }
};

// Position 1 has 40 of 100 called off and stays open at 40 percent; position 2 has 10 of 10 and is
// fulfilled. The window starts with a status that hides the fulfilled one.
TEST_F(Auswertungsfenster_DB, ContractWindowListsUnfulfilledContractsAndTheirCallOffs)
{
    kopf(1, "Mengenkontrakt");
    position(11, 1, 1, 100);
    position(12, 1, 2, 10);
    kopf(2, "Abrufauftrag");
    position(21, 2, 1, 40, 1, 1);
    position(22, 2, 2, 10, 1, 2);
    auto* f = mv::vcl::createForm<TFAuswertungMK>(nullptr);
    f->show();
    EXPECT_EQ(f->wGMengenkontrakt->Count(), 0) << "filled only by \"Aktualisieren\"";
    f->AGBAktualisierenClick();
    ASSERT_EQ(f->wGMengenkontrakt->Count(), 1) << "position 2 is called off in full";
    EXPECT_DOUBLE_EQ(f->wGMengenkontrakt->GetAsFloat(QStringLiteral("ERFUELLUNGSGRAD")), 40);
    // The call-off list belongs to the highlighted contract row. It is filled together with the
    // refresh, without a further click, and its title follows.
    EXPECT_EQ(f->wGAbrufe->Count(), 1);
    EXPECT_EQ(f->gbAbrufe->title(), QStringLiteral("Abrufe (1 / 1)"));
    // The first status entry filters nothing, so the fulfilled position 2 joins the list after the
    // next refresh.
    f->cbStatus->setCurrentIndex(0);
    f->AGBAktualisierenClick();
    EXPECT_EQ(f->wGMengenkontrakt->Count(), 2);
}

// The schedule overview lists the schedule position alone, while the detail window adds the stock
// order of the same article.
TEST_F(Auswertungsfenster_DB, ScheduleWindowsListOpenPositionsAndTheArticlesCoverage)
{
    kopf(3, "Lieferplanauftrag");
    position(31, 3, 1, 10);
    kopf(4, "Lagerauftrag");
    position(41, 4, 1, 8);
    auto* f = mv::vcl::createForm<TFLieferplanauf_Uebersicht>(nullptr);
    // The schedule list is read when the window is shown, so no refresh is needed, unlike in the
    // contract window.
    f->show();
    ASSERT_EQ(f->wowgrd_LieferplanUebersicht->Count(), 1);
    // The detail window is opened without being returned, so it has to be looked up among the
    // top-level widgets of the application.
    f->Deckungsdetail();
    TFLieferplanauf_Deckung* d = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<TFLieferplanauf_Deckung*>(w))
            d = x;
    // An assertion and not an expectation, because the next line uses the pointer.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->wowDBGrid1->Count(), 2);
    EXPECT_TRUE(berichte().isEmpty());
}

// Three changes, of which the window first shows one: the second is too old and the third belongs
// to another order. The entries are dated from today because the window counts its period back
// from the current date.
TEST_F(Auswertungsfenster_DB, ChangeWindowForAnOrderLoadsItsLastWorkingDaysAndPrintsTheLines)
{
    kopf(5, "Auftrag");
    kopf(6, "Auftrag");
    const QString heute = QDate::currentDate().toString(Qt::ISODate);
    exec(QStringLiteral("insert into AUFPOS_PROTOKOLL_AENDERUNGEN (NUMMER, AUFTRAGNR, AUFTRAGPOS, GEAENDERT_AM, "
                        "GEAENDERT_VON, GRUND, TERMIN_NEU) values (1, 5, 1, '%1 08:00:00', 'anna', 'erster Termin', "
                        "'2026-06-01')")
             .arg(heute));
    // Twelve working days back lies before the start of the period, which reaches back seven. The
    // entry therefore stays hidden, also when the order filter is removed later.
    exec(QStringLiteral("insert into AUFPOS_PROTOKOLL_AENDERUNGEN (NUMMER, AUFTRAGNR, AUFTRAGPOS, GEAENDERT_AM, "
                        "GEAENDERT_VON, GRUND) values (2, 5, 1, '%1 08:00:00', 'anna', 'alt')")
             .arg(_Arbeitstage_Addieren(-12, QDate::currentDate()).toString(Qt::ISODate)));
    exec(QStringLiteral("insert into AUFPOS_PROTOKOLL_AENDERUNGEN (NUMMER, AUFTRAGNR, AUFTRAGPOS, GEAENDERT_AM, "
                        "GEAENDERT_VON) values (3, 6, 1, '%1 09:00:00', 'bert')")
             .arg(heute));
    auto* f = mv::vcl::createForm<TFAufPos_AuswertungAenderungen>(nullptr);
    // The order is set before the window is shown. That makes it load at once; without an order it
    // waits for the refresh.
    f->_Auftrag_Setzen(5);
    f->show();
    EXPECT_EQ(f->dtp_GeaendertAmVon->date(), _Arbeitstage_Addieren(-7, QDate::currentDate()));
    ASSERT_EQ(f->grd_AufPosProtAend->Count(), 1) << "loaded at once for the order and the last seven working days";
    // Reads the cells as the grid shows them, where a missing term has its own text and a date is
    // written in the German form.
    auto& link = f->grd_AufPosProtAend->DataLink();
    EXPECT_EQ(link.GetAsStringByRecNo(0, QStringLiteral("TERMIN_ALT")), QStringLiteral("<Kein Termin>"));
    EXPECT_EQ(link.GetAsStringByRecNo(0, QStringLiteral("TERMIN_NEU")), QStringLiteral("01.06.2026"));
    // The print rows hold the data and not the display texts: the missing old term is stored as
    // null and the new one as a date. The query below checks both, together with the user number.
    EXPECT_TRUE(f->_Drucken());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_AUFPOS_PROT_AEND where USERNR = 7 and TERMIN_ALT is "
                                    "null and TERMIN_NEU = '2026-06-01'")),
              1);
    // Without an order the changes of both orders from the period are listed, which are entries 1
    // and 3.
    f->edt_AuftragNr->clear();
    f->_Aktualisieren();
    EXPECT_EQ(f->grd_AufPosProtAend->Count(), 2);
}

// The order and customer columns open their record through the program's
// routines; no key is left behind for the next window opened
TEST_F(Auswertungsfenster_DB, OrderAndCustomerColumnsLeaveNoKeyBehind)
{
    kopf(5, "Auftrag");
    exec(QStringLiteral("insert into AUFPOS_PROTOKOLL_AENDERUNGEN (NUMMER, AUFTRAGNR, AUFTRAGPOS, GEAENDERT_AM, "
                        "GEAENDERT_VON, GRUND) values (1, 5, 1, '%1 08:00:00', 'anna', 'Termin')")
             .arg(QDate::currentDate().toString(Qt::ISODate)));
    auto* f = mv::vcl::createForm<TFAufPos_AuswertungAenderungen>(nullptr);
    f->_Auftrag_Setzen(5);
    f->show();
    ASSERT_EQ(f->grd_AufPosProtAend->Count(), 1);
    // Both columns are tried in the same window, so a key left by the first would still be there
    // at the second. The message texts are compared in this order too.
    for (const char* spalte : {"AUFTRAGNR", "KUNDENNR"}) {
        SCOPED_TRACE(spalte);
        // The handler is called directly with the grid and the column name, so the test needs no
        // mouse position.
        f->grd_AufPosProtAend->OnTitleClick(*f->grd_AufPosProtAend, QLatin1String(spalte));
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
    }
    // neither window is registered in this test program: each named
    EXPECT_EQ(m_boxen->texts(), QStringList({_Nicht_Enthalten_Text(QStringLiteral("TFAuftrag")),
                                             _Nicht_Enthalten_Text(QStringLiteral("TFKunden"))}))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// Prints both lists into PDF files and reads their text back. This needs the reports entered in
// the database, the directories set and the print dialog answered by a driver.
TEST_F(Auswertungsfenster_DB, ContractAndChangeListsPrint)
{
    kopf(1, "Mengenkontrakt");
    position(11, 1, 1, 100);
    kopf(2, "Abrufauftrag");
    position(21, 2, 1, 40, 1, 1);
    exec(QStringLiteral("insert into AUFPOS_PROTOKOLL_AENDERUNGEN (NUMMER, AUFTRAGNR, AUFTRAGPOS, GEAENDERT_AM, "
                        "GEAENDERT_VON, GRUND, TERMIN_NEU) values (1, 2, 1, '%1 08:00:00', 'anna', 'Kundenwunsch', "
                        "'2026-06-01')")
             .arg(QDate::currentDate().toString(Qt::ISODate)));
    // The print code reaches the report through the global pointer. The object lives on the stack
    // of this test, so the pointer is set back to null at the end.
    T_dataReport report;
    _dataReport = &report;
    // Each row gives report, file and group. The report text also serves as REPORTNAME, since %2
    // appears twice in the insert below.
    const char* berichte[][3] = {{"AuswertungMengenkontrakt", "AuswertungMengenkontrakt.rav", "RGAuswertungMengenkontrakt"},
                                 {"Auswertung_Aenderungen_AufPos", "Auswertung_Aenderungen_AufPos.rav", ""}};
    for (int i = 0; i < 2; ++i) {
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE, "
                            "REPORTUNTERGRUPPE) values (%1, '%2', '%3', '%2', '%4', '')")
                 .arg(i + 1)
                 .arg(QLatin1String(berichte[i][0]), QLatin1String(berichte[i][1]), QLatin1String(berichte[i][2])));
        // The number is the one just given to the report object, which links the two rows. They
        // choose output to a file in PDF form for the user entry "<ALLE>".
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                            "values (%1, '<ALLE>', 'Datei', 'J', 'Pdf')")
                 .arg(i + 1));
    }
    // The closing slash is needed, because file names are appended directly to the directory.
    const QString ordner = mv::testing::ownTestDir() + QLatin1Char('/');
    // The PDF files are written to the user's directory, which is the one that pdfs() searches.
    Aktuelles_Benutzerverzeichnis = ordner;
    Report_Verzeichnis = QDir(QStringLiteral(MV_AUSWERTUNGEN_PROJECTS)).absolutePath() + QLatin1Char('/');
    // Answers modal dialogs in place of a user, as the test would otherwise wait in them. The
    // print dialog is filled in and started; another dialog is cancelled.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // Ticks the listed reports itself, so the test does not depend on a selection made
        // beforehand.
        for (int i = 0; i < dialog->clb_Reporte->count(); ++i)
            dialog->clb_Reporte->item(i)->setCheckState(Qt::Checked);
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    // Collects the text of the PDF files and deletes them. The second call therefore sees the
    // change list alone and cannot find a text left by the contract list.
    const auto pdfs = [&] {
        QString text;
        for (const QString& p : QDir(ordner).entryList({QStringLiteral("*.pdf")})) {
            text += pdfText(ordner + p);
            QFile::remove(ordner + p);
        }
        return text;
    };
    auto* mk = mv::vcl::createForm<TFAuswertungMK>(nullptr);
    mk->show();
    // The contract list is empty until it is refreshed, so this comes before the output. The 40 of
    // 100 called off appear in the PDF as "40 %".
    mk->AGBAktualisierenClick();
    mk->Ausgabe();
    QString text = pdfs();
    EXPECT_TRUE(text.contains(QStringLiteral("Auswertung von Mengenkontrakten"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("40 %")));
    auto* ae = mv::vcl::createForm<TFAufPos_AuswertungAenderungen>(nullptr);
    ae->show();
    EXPECT_EQ(ae->grd_AufPosProtAend->Count(), 0) << "without an order the list waits for the refresh";
    // The refresh loads the change of today, which gives the print a line with a reason, a missing
    // old term and a new one.
    ae->_Aktualisieren();
    ASSERT_TRUE(ae->_Drucken());
    text = pdfs();
    EXPECT_TRUE(text.contains(QStringLiteral("Kundenwunsch"))) << text.toStdString() << berichtTexte().join("\n").toStdString() << m_boxen->texts().join("\n").toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<Kein Termin>")));
    EXPECT_TRUE(text.contains(QStringLiteral("01.06.2026")));
    // The driver, the directories and the report pointer are global and outlive this test, so they
    // are set back for the tests that follow.
    mv::vcl::Form::setModalDriver(nullptr);
    Report_Verzeichnis.clear();
    Aktuelles_Benutzerverzeichnis.clear();
    _dataReport = nullptr;
}

} // namespace
