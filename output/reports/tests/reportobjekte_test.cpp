// The report objects: the pick list "Verfügbare Reporte" and the editor
// "Grundeinstellungen Reporte" driven offscreen over a real database; and
// the print history list printed from a form to a PDF file.
#include <QButtonGroup>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "core/globals.h"
#include "output/print/raveprintdialog.h"
#include "output/print/tempdruckanzeige.h"
#include "output/reports/freportobjekte.h"
#include "output/reports/freportobjekteliste.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/report/project.h"
#include "reporttest.h"
#include "core/launcher/formuebergabe.h"

namespace {

// Fixture with four report objects, two of which share the file Rechnung.rav. All settings rows
// and the one language text hang on object 1, so deleting that object must leave both of those
// tables empty.
class ReportobjekteTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // the language table of the basic data, for the language texts
        if (scalar(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'SPRACHE'")).toInt() == 0)
            exec(QStringLiteral("create table SPRACHE (NUMMER integer not null primary key, BEZEICHNUG varchar(50), "
                                "KENNZEICH varchar(3))"));
        exec(QStringLiteral("insert into SPRACHE (NUMMER, BEZEICHNUG, KENNZEICH) values (1, 'Deutsch', 'D')"));
        exec(QStringLiteral("insert into SPRACHE (NUMMER, BEZEICHNUG, KENNZEICH) values (2, 'Englisch', 'E')"));
        // The number is filled in by its own arg() call because the overload that replaces several
        // markers at once takes strings only. The values are put between quotes as they are, so
        // none of them may contain a single quote.
        for (auto [nr, datei, report, titel, bereich] :
             {std::tuple{1, "Rechnung.rav", "Rechnung", "Rechnung", "VK"},
              std::tuple{2, "Rechnung.rav", "Rechnungskopie", "Rechnung (Kopie)", "VK"},
              std::tuple{3, "Bestellung.rav", "Bestellung", "Bestellung", "EK"},
              std::tuple{4, "Druckhistorie.rav", "DruckHistorie", "Druck-Historie", "Sonstiges"}})
            exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH) "
                                "values (%1, '%2', '%3', '%4', '%5')")
                     .arg(nr)
                     .arg(QLatin1String(datei), QLatin1String(report), QString::fromUtf8(titel), QLatin1String(bereich)));
        // Rows inserted with explicit numbers do not advance the sequence, so it is set to the
        // highest of them by hand; otherwise numbers drawn later could start again among 1 to 4.
        exec(QStringLiteral("alter sequence GEN_REPORTOBJEKTE restart with 4"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME) values (1, 'TESTER')"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME) values (1, 'MEIER')"));
        // MEIER gets a second row for the same object on purpose: the usage list has to show one
        // line for this user with the count 2.
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME) values (1, 'MEIER')"));
        exec(QStringLiteral("insert into REPORTOBJEKTE_FELDER (REPORTOBJEKTNR, SPRACHKZ, KONTAKTZUSATZ) values (1, 'D', 'x')"));
    }
    // Collects one column over all rows in the query's order, so comparing the list checks filter
    // and sorting together. It moves the query to its first row, so a test that needs a certain
    // row has to locate it after this call.
    static QStringList spalte(mv::db::Query* q, const char* name)
    {
        QStringList l;
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName(QLatin1String(name)).asString();
        q->first();
        return l;
    }
};

} // namespace

TEST_F(ReportobjekteTest, AuswahllisteFiltertUndUebernimmt)
{
    // Set to "N" before the window is created, so that the filter text is not wrapped in
    // wildcards; the exact match of file names below depends on it.
    m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("N");
    auto* f = mv::vcl::createForm<TFReportObjekteListe>(nullptr);
    EXPECT_EQ(spalte(f->qry_Liste, "REPORTNAME"),
              (QStringList{QStringLiteral("Bestellung"), QStringLiteral("Druck-Historie"), QStringLiteral("Rechnung"),
                           QStringLiteral("Rechnung (Kopie)")}));
    // without "%" only the exact file name, case ignored
    f->ed_Filter->setText(QStringLiteral("rechnung"));
    EXPECT_TRUE(spalte(f->qry_Liste, "REPORTNAME").isEmpty());
    // Each change of the text refreshes the list at once, with no further call. The full name with
    // other case finds both objects that share the file, while "rechnung" alone found none.
    f->ed_Filter->setText(QStringLiteral("rechnung.RAV"));
    EXPECT_EQ(spalte(f->qry_Liste, "REPORT"), (QStringList{QStringLiteral("Rechnung"), QStringLiteral("Rechnungskopie")}));
    // The wildcards typed by the user do count: "ST" occurs in Bestellung.rav and in
    // Druckhistorie.rav, but not in Rechnung.rav.
    f->ed_Filter->setText(QStringLiteral("%ST%"));
    EXPECT_EQ(spalte(f->qry_Liste, "REPORT"), (QStringList{QStringLiteral("Bestellung"), QStringLiteral("DruckHistorie")}));
    // a quote in the filter is text, not SQL
    f->ed_Filter->setText(QStringLiteral("o'neil"));
    EXPECT_TRUE(f->qry_Liste->active());
    EXPECT_TRUE(berichte().isEmpty());

    f->ed_Filter->clear();
    // The filter is cleared first, so all four objects are sorted by area and EK comes before
    // Sonstiges and VK. With an empty list, front() in the next check would be undefined.
    f->rg_Sortierung->button(2)->click();  // Bereich
    EXPECT_EQ(spalte(f->qry_Liste, "BEREICH").front(), QStringLiteral("EK"));
    f->qry_Liste->locate(QStringLiteral("NUMMER"), 2);
    // The choice is kept for this window and read through _Auswahl_Von(f). Its name joins title
    // and file with a backslash, and its extra text is the file alone.
    f->Uebernehmen();
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("2"));
    EXPECT_EQ(_Auswahl_Von(f).Name, QStringLiteral("Rechnung (Kopie) \\ Rechnung.rav"));
    EXPECT_EQ(_Auswahl_Von(f).Zusatz, QStringLiteral("Rechnung.rav"));
    // the program-wide strings carry no choice
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    EXPECT_TRUE(Auswahl_Name.isEmpty());
    EXPECT_TRUE(Auswahl_Zusatz.isEmpty());
    // Cancelling after a choice has to take it back, so a caller that looks at Gewaehlt does not
    // use the row taken over before.
    f->Abbrechen();
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    EXPECT_TRUE(Auswahl_Name.isEmpty());
    f->free();
}

TEST_F(ReportobjekteTest, EditorFiltertSortiertUndLegtAn)
{
    auto* f = mv::vcl::createForm<TFReportobjekte>(nullptr);
    EXPECT_EQ(spalte(f->qry_Reportobjekte, "REPORTNAME"),
              (QStringList{QStringLiteral("Bestellung"), QStringLiteral("Druck-Historie"), QStringLiteral("Rechnung"),
                           QStringLiteral("Rechnung (Kopie)")}));
    // the filters match anywhere, case ignored, and combine
    f->ed_FilterTitel->setText(QStringLiteral("rech"));
    f->ed_FilterReport->setText(QStringLiteral("KOPIE"));
    // Unlike the pick list, the editor is refreshed here by an explicit call. "rech" alone would
    // leave objects 1 and 2; "KOPIE" in the report name narrows them to 2.
    f->Liste_Aufbauen();
    EXPECT_EQ(spalte(f->qry_Reportobjekte, "NUMMER"), QStringList{QStringLiteral("2")});
    // The quotes have to be searched for as plain text, which no report name contains: the list is
    // empty and no error is reported.
    f->ed_FilterReport->setText(QStringLiteral("x' or '1'='1"));
    f->Liste_Aufbauen();
    EXPECT_TRUE(spalte(f->qry_Reportobjekte, "NUMMER").isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    f->ed_FilterTitel->clear();
    f->ed_FilterReport->clear();
    // The click rebuilds the list, so the two cleared filters take effect without
    // Liste_Aufbauen().
    f->rg_Sortierung->button(3)->click();  // Reportdatei
    EXPECT_EQ(spalte(f->qry_Reportobjekte, "REPORTDATEI").front(), QStringLiteral("Bestellung.rav"));

    // a new report object with its defaults; typing a filing folder sets the flag
    f->Neu();
    f->qry_Reportobjekte->fieldByName(QStringLiteral("REPORTNAME")).setAsString(QStringLiteral("Lieferschein"));
    f->qry_Reportobjekte->fieldByName(QStringLiteral("REPORT")).setAsString(QStringLiteral("Lieferschein"));
    f->ed_Dateipfad->setText(QStringLiteral("/archiv/ls"));
    EXPECT_EQ(f->qry_Reportobjekte->fieldByName(QStringLiteral("PDFSPEICHERN")).asString(), QStringLiteral("J"));
    // A path of blanks counts as no path, so the flag has to fall back to "N"; this is also the
    // value that gets saved.
    f->ed_Dateipfad->setText(QStringLiteral("  "));
    EXPECT_EQ(f->qry_Reportobjekte->fieldByName(QStringLiteral("PDFSPEICHERN")).asString(), QStringLiteral("N"));
    f->Speichern();
    // None of the five flags was filled in directly. Four come from the defaults of Neu(), the
    // last from the blanked path. The row is found while the editor is still open, so Speichern()
    // alone has to store it.
    EXPECT_EQ(scalar(QStringLiteral("select EMAIL_VERSAND || DMS_DOKUMENT_ERZEUGEN || MIT_DOKUMENTE_KOMBINIEREN || "
                                    "EXTERNE_DOKUMENTE || PDFSPEICHERN from REPORTOBJEKTE where REPORTNAME = 'Lieferschein'"))
                  .toString(),
              QStringLiteral("NNNNN"));
    EXPECT_TRUE(berichte().isEmpty());
    f->close();
}

TEST_F(ReportobjekteTest, LoeschenNimmtDieEinstellungenMit)
{
    auto* f = mv::vcl::createForm<TFReportobjekte>(nullptr);
    ASSERT_TRUE(f->qry_Reportobjekte->locate(QStringLiteral("NUMMER"), 1));
    f->Verwendung_Aktualisieren();
    EXPECT_EQ(spalte(f->qry_Verwendung, "USERNAME"), (QStringList{QStringLiteral("MEIER"), QStringLiteral("TESTER")}));
    // Usage is counted per user, in the same order as the names above: two settings rows for
    // MEIER, one for TESTER.
    EXPECT_EQ(spalte(f->qry_Verwendung, "ANZAHL"), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_TRUE(f->btn_Reporteinstellungen->isEnabled());
    // setChecked() does not emit clicked(), unlike the click() used for the sort buttons
    // elsewhere, and the list is then refreshed by an explicit call.
    f->rg_Verwendung->button(1)->setChecked(true);
    f->Verwendung_Aktualisieren();
    EXPECT_EQ(spalte(f->qry_Verwendung, "USERNAME").front(), QStringLiteral("MEIER"));
    // another row closes the usage list
    f->qry_Reportobjekte->locate(QStringLiteral("NUMMER"), 3);
    EXPECT_FALSE(f->qry_Verwendung->active());
    EXPECT_FALSE(f->btn_Reporteinstellungen->isEnabled());

    // The check before moved to object 3. Without going back, Loeschen() would take Bestellung,
    // which has no settings rows, and the counts at the end would fail.
    f->qry_Reportobjekte->locate(QStringLiteral("NUMMER"), 1);
    m_boxen->answer(mv::vcl::mrNo);
    f->Loeschen();
    EXPECT_EQ(f->qry_Reportobjekte->recordCount(), 4);
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    // The deletion is saved before the tables are read. All three settings rows and the language
    // text belonged to object 1, so zero rows in total shows that nothing is left pointing to it.
    f->Speichern();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTOBJEKTE where NUMMER = 1")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTLISTE")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTOBJEKTE_FELDER")).toInt(), 0);
    f->close();
}

TEST_F(ReportobjekteTest, SprachtexteEinmalJeSprache)
{
    auto* f = mv::vcl::createForm<TFReportobjekte>(nullptr);
    ASSERT_TRUE(f->qry_Reportobjekte->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(spalte(f->qry_Felder, "SPRACHKZ"), QStringList{QStringLiteral("D")});
    f->Feld_Neu();
    f->qry_Felder->fieldByName(QStringLiteral("SPRACHKZ")).setAsString(QStringLiteral("E"));
    f->qry_Felder->fieldByName(QStringLiteral("KONTAKTZUSATZ")).setAsString(QStringLiteral("Contact"));
    f->Feld_Neu();  // posts the English row and starts another
    // Object 1 already has a text for "D" from SetUp, so this second one must be refused when
    // saving.
    f->qry_Felder->fieldByName(QStringLiteral("SPRACHKZ")).setAsString(QStringLiteral("D"));
    f->Speichern();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Für dieses Länder-KZ existiert schon eine Felderfestlegung!")));
    EXPECT_TRUE(f->qry_Felder->isEditing());  // the row stays in edit
    // Drops the refused row, as it would otherwise still be pending. What remains is "D" from
    // SetUp and the "E" row that the second Feld_Neu() had posted, hence the count of 2.
    f->qry_Felder->cancel();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTOBJEKTE_FELDER where REPORTOBJEKTNR = 1")).toInt(), 2);
    // Works on the current row of the language texts and is stored without a separate Speichern(),
    // as the count read right after it shows.
    f->Feld_Loeschen();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REPORTOBJEKTE_FELDER where REPORTOBJEKTNR = 1")).toInt(), 1);
    f->close();
}

TEST_F(ReportobjekteTest, ReportnamenKommenAusDerProjektdatei)
{
    auto* f = mv::vcl::createForm<TFReportobjekte>(nullptr);
    // Druckhistorie.rav exists in the project folder that the base fixture puts into
    // Report_Verzeichnis, so the names offered are read from the real file. Object 3 names a file
    // that is not there, which has to end in a message and not in an empty list.
    ASSERT_TRUE(f->qry_Reportobjekte->locate(QStringLiteral("NUMMER"), 4));
    f->Reports_Der_Datei();
    EXPECT_EQ(f->cb_Report->items(), QStringList{QStringLiteral("DruckHistorie")});
    ASSERT_TRUE(f->qry_Reportobjekte->locate(QStringLiteral("NUMMER"), 3));
    f->Reports_Der_Datei();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("existiert nicht!")));
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("Bestellung.rav")));
    f->close();
}

// --- the print history list ---------------------------------------------------------

TEST_F(ReportTest, DruckhistorieVomFormularBisZumPdf)
{
    exec(QStringLiteral("insert into DOKUFORMULARE (NUMMER, FORMULARCLASSNAME, FORMULARBEZ) values (3, 'TFRechnung', 'Rechnung')"));
    // Integer division splits the 30 entries into two records: i / 20 is 0 for 1 to 19 and 1 for
    // 20 to 30, giving 19 entries for 4700 and 11 for 4701. Every third entry, ten in all, is an
    // e-mail with an address.
    for (int i = 1; i <= 30; ++i)
        m_report->_Druckhistorie_Schreiben(3, i % 3 == 0 ? QStringLiteral("EMAIL") : QStringLiteral("DRUCKER"),
                                           QStringLiteral("Rechnung_%1").arg(4700 + i / 20), QStringLiteral("pdf"),
                                           QString::number(4700 + i / 20), QStringLiteral("TESTER"),
                                           i % 3 == 0 ? QStringLiteral("kunde@example.com") : QString(), QString());
    reportobjekt(QStringLiteral("DruckHistorie"), QStringLiteral("Druckhistorie.rav"), QStringLiteral("Druck-Historie"));

    // a form that prints the history rows of its records
    TRavePrintDialog rpd;
    rpd.SetReports({QStringLiteral("DruckHistorie;1")});
    m_report->_Set_PrintDialog_UserDaten(&rpd);
    int druckId = 0;
    // Runs inside Print() and hands over the data: it collects the numbers of the history rows,
    // stores them as a selection in TEMP_DRUCK and passes the id of that selection both to the
    // settings object and to the report as iDRUCKID. The id is captured by reference because
    // OnEnding needs the same value.
    rpd.OnReportPrepare = [&](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                              TRaveReportSettingsObject* daten, bool&) {
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(QStringLiteral("select NUMMER from DOKUMENTE_RAVE order by NUMMER"));
        q.open();
        QStringList nummern;
        for (; !q.eof(); q.next())
            nummern << q.fieldByName(QStringLiteral("NUMMER")).asString();
        q.close();
        m_tr->commit();
        druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(nummern));
        daten->DruckID = druckId;
        p.setParameter(QStringLiteral("iDRUCKID"), druckId);
    };
    // Removes the selection once printing ends; the last check of the test finds TEMP_DRUCK empty
    // only if this ran with the id set during preparation.
    rpd.OnEnding = [&](TRavePrintDialog&) { _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(druckId)); };
    // Must be in place before Print(), which brings up the modal settings dialog and would
    // otherwise wait for a user.
    dialogAlsDatei();
    ASSERT_EQ(rpd.Print(), pcErr_OK);

    // The file takes its name from the title of the report object, "Druck-Historie", and lands in
    // the user folder that the base fixture made for this test.
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Druck-Historie.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pdfSeiten(pdf), 2);
    const QString seite1 = pdfText(pdf, 1);
    EXPECT_TRUE(seite1.contains(QStringLiteral("Druck-Historie")));
    EXPECT_TRUE(seite1.contains(QStringLiteral("von TESTER")));
    EXPECT_TRUE(seite1.contains(QStringLiteral("Rechnung · Datensatz 4700")));
    EXPECT_TRUE(seite1.contains(QStringLiteral("Seite 1 von 2")));
    // Text of the whole document, since the second record and the grand total need not be on page
    // 1. The group counts 19 and 11 add up to the 30 of the last line.
    const QString alles = pdfText(pdf);
    EXPECT_TRUE(alles.contains(QStringLiteral("19 Ausgaben")));
    EXPECT_TRUE(alles.contains(QStringLiteral("11 Ausgaben")));
    EXPECT_TRUE(alles.contains(QStringLiteral("kunde@example.com")));
    EXPECT_TRUE(alles.contains(QStringLiteral("Ausgaben insgesamt: 30")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
}
