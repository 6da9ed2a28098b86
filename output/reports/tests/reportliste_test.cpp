// The users' report settings window "Anwender-Reporte" driven offscreen over
// a real database: which rows a user sees, new rows, the user/group rule,
// copying settings to one user and to all users, deleting marked rows.
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/globals.h"
#include "output/reports/freportliste.h"
#include "output/reports/reportverwaltung.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reporttest.h"

namespace {

// Fixture with two report objects and four settings rows: one each for TESTER, the group Vertrieb,
// MEIER and "<ALLE>". What the window asks the program about logins, groups and rights, and its
// choice of a report object, is answered by lambdas, so a test steers it through m_alle and
// m_auswahl.
class ReportlisteTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (1, 'Rechnung', 'R.rav', 'Rechnung')"));
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (2, 'Lieferschein', 'L.rav', 'Lieferschein')"));
        m_tester1 = zeile(QStringLiteral("1, 'TESTER', null, 'Fax', 'J', '0711 1'"));
        m_gruppe2 = zeile(QStringLiteral("2, null, 'Vertrieb', 'Datei', 'N', null"));
        m_meier1 = zeile(QStringLiteral("1, 'MEIER', null, 'Drucker', 'N', null"));
        m_alle2 = zeile(QStringLiteral("2, '<ALLE>', null, 'Drucker', 'J', null"));
        // MEIER's is the one row switched off, so the copy tests can tell an overwritten row,
        // which keeps its "N", from a newly inserted one, which gets "J".
        exec(QStringLiteral("update REPORTLISTE set AKTIV = 'N' where NUMMER = %1").arg(m_meier1));
        auto& a = ReportVerwaltung_Anwender();
        a.LoginNamen = [] { return QStringList{QStringLiteral("TESTER"), QStringLiteral("MEIER"), QStringLiteral("SCHULZ")}; };
        // TESTER belongs to Vertrieb, the group of row m_gruppe2. MEIER's group Einkauf has no row
        // at the start, and other names such as SCHULZ get an empty string, meaning no group.
        a.Gruppe = [](const QString& n) {
            return n == QLatin1String("TESTER") ? QStringLiteral("Vertrieb")
                   : n == QLatin1String("MEIER") ? QStringLiteral("Einkauf")
                                                 : QString();
        };
        // Reads m_alle at the time of the call, so a test that wants the restricted window has to
        // clear the flag before oeffnen().
        a.DarfAlleAnwender = [this] { return m_alle; };
        // Answers in place of the pick list. Title and file are fixed to those of report object 2,
        // so a test that puts another number into m_auswahl gets a number that does not fit them;
        // 0 reports that nothing was chosen.
        _Reportobjekt_Auswahl_Setzen([this](int& nr, QString& titel, QString& datei) {
            nr = m_auswahl;
            titel = QStringLiteral("Lieferschein");
            datei = QStringLiteral("L.rav");
            return m_auswahl != 0;
        });
    }
    // The lambdas from SetUp hold a pointer to this fixture, so the hooks are reset before it is
    // destroyed; a later call would otherwise reach a dead object. The window is freed first,
    // while its hooks and the database still exist.
    void TearDown() override
    {
        if (m_f)
            m_f->free();
        ReportVerwaltung_Anwender() = TReportVerwaltung_Anwender();
        _Reportobjekt_Auswahl_Setzen(nullptr);
        ReportTest::TearDown();
    }
    // Inserts one settings row from a ready SQL value list and returns its number, read back as
    // the highest in the table. This relies on numbers rising with each insert.
    int zeile(const QString& werte)
    {
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, USERGRUPPE, ANZEIGEART, AUTOAUSWAHL, FAXNR) "
                            "values (%1)").arg(werte));
        return scalar(QStringLiteral("select max(NUMMER) from REPORTLISTE")).toInt();
    }
    // Walks the window's own query, so the result follows its current filters. A null column
    // leaves its part empty, as in "|Vertrieb|Lieferschein" for the group row. The query ends on
    // its first row, so a row located earlier is no longer the current one.
    QStringList gezeigt()
    {
        QStringList l;
        mv::db::Query* q = m_f->qry_Liste;
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName(QStringLiteral("USERNAME")).asString() + QLatin1Char('|')
                     + q->fieldByName(QStringLiteral("USERGRUPPE")).asString() + QLatin1Char('|')
                     + q->fieldByName(QStringLiteral("O_REPORTNAME")).asString();
        q->first();
        return l;
    }
    void oeffnen() { m_f = mv::vcl::createForm<TFReportliste>(nullptr); }
    // what other windows see once the window's transaction committed
    QString gespeichert(const QString& spalten, const QString& where)
    {
        // Both arguments go into the SQL unchanged, so callers can pass expressions. Columns
        // joined with || come back as one string, and a single null among them would make the
        // whole result null.
        return scalar(QStringLiteral("select %1 from REPORTLISTE where %2").arg(spalten, where)).toString();
    }

    // Turns null by itself once the form is deleted, so TearDown does not free a window that is
    // already gone.
    QPointer<TFReportliste> m_f;
    bool m_alle = true;
    int m_auswahl = 2;
    int m_tester1 = 0, m_gruppe2 = 0, m_meier1 = 0, m_alle2 = 0;
};

} // namespace

TEST_F(ReportlisteTest, AnwenderSiehtSeineUndDieZeilenSeinerGruppe)
{
    m_alle = false;
    oeffnen();
    EXPECT_FALSE(m_f->cb_AnwenderFilter->isEnabled());
    EXPECT_EQ(m_f->cb_AnwenderFilter->currentText(), QStringLiteral("TESTER"));
    // TESTER gets the row in the own name and, through the group, the one for Vertrieb; the
    // "<ALLE>" row is not part of this view.
    EXPECT_EQ(gezeigt(), (QStringList{QStringLiteral("|Vertrieb|Lieferschein"), QStringLiteral("TESTER||Rechnung")}));
    // Set from code, this works although the combo box is locked, and it lists all four rows, not
    // just the one whose USERNAME is "<ALLE>".
    m_f->_RaveReports_Einstellen(QStringLiteral("<ALLE>"));
    EXPECT_EQ(gezeigt().size(), 4);
    // a user without a group sees the own rows only
    m_f->_RaveReports_Einstellen(QStringLiteral("SCHULZ"));
    // The empty group must not match rows without a USERGRUPPE; three of the four rows have none
    // and would otherwise show up here.
    EXPECT_TRUE(gezeigt().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(ReportlisteTest, NeueZeileFuerAlleUndDieAnwenderGruppenRegel)
{
    oeffnen();
    EXPECT_TRUE(m_f->cb_AnwenderFilter->isEnabled());
    EXPECT_EQ(m_f->cb_AnwenderFilter->itemText(0), QStringLiteral("<ALLE>"));
    m_f->Anwender_Setzen(QStringLiteral("<ALLE>"));
    m_f->Neu();
    m_f->close();
    // Row m_alle2 has the same report object and user, so the larger number is what singles out
    // the row made by Neu(). Its report object 2 comes from m_auswahl.
    const QString neu = QStringLiteral("REPORTOBJEKTNR = 2 and USERNAME = '<ALLE>' and NUMMER > %1").arg(m_alle2);
    EXPECT_EQ(gespeichert(QStringLiteral("AKTIV || ANZEIGEART || AUTOAUSWAHL || ANZAHLKOPIEN || PDFSPEICHERN"), neu),
              QStringLiteral("JDruckerN1N"));

    // a row belongs to a user or to a group
    oeffnen();
    m_f->_RaveReports_Einstellen(QStringLiteral("<ALLE>"));
    ASSERT_TRUE(m_f->qry_Liste->locate(QStringLiteral("NUMMER"), m_gruppe2));
    m_f->qry_Liste->edit();
    // The row starts with the group Vertrieb and no user. Setting one of the two fields has to
    // empty the other at once, before the row is posted, and this is checked in both directions.
    m_f->qry_Liste->fieldByName(QStringLiteral("USERNAME")).setAsString(QStringLiteral("MEIER"));
    EXPECT_TRUE(m_f->qry_Liste->fieldByName(QStringLiteral("USERGRUPPE")).isNull());
    m_f->qry_Liste->fieldByName(QStringLiteral("USERGRUPPE")).setAsString(QStringLiteral("Einkauf"));
    EXPECT_TRUE(m_f->qry_Liste->fieldByName(QStringLiteral("USERNAME")).isNull());
    // "not active" is announced
    m_f->qry_Liste->fieldByName(QStringLiteral("AKTIV")).setAsString(QStringLiteral("N"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Sie haben auf \"nicht aktiv\" gestellt.")));
    m_f->Speichern();
    // a row without a report object is saved after the information
    m_f->qry_Liste->edit();
    m_f->qry_Liste->fieldByName(QStringLiteral("REPORTOBJEKTNR")).setAsInteger(0);
    m_f->Speichern();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte Grundeinstellung zuweisen!")));
    m_f->close();
    EXPECT_EQ(gespeichert(QStringLiteral("coalesce(USERNAME, '-') || USERGRUPPE || AKTIV || REPORTOBJEKTNR"),
                          QStringLiteral("NUMMER = %1").arg(m_gruppe2)),
              QStringLiteral("-EinkaufN0"));
}

TEST_F(ReportlisteTest, KopierenZumAnwenderUeberschreibtDieAusgabe)
{
    oeffnen();
    // The target of a paste is the user in the filter, not a user stored with the copy. The filter
    // still shows TESTER, the owner of the copied row, so pasting stays barred until it moves to
    // MEIER.
    m_f->Kopieren({m_tester1});
    EXPECT_FALSE(m_f->Einfuegen_Anwender_Moeglich());  // not to the user it came from
    m_f->Anwender_Setzen(QStringLiteral("MEIER"));
    ASSERT_TRUE(m_f->Einfuegen_Anwender_Moeglich());
    // Both rows belong to report object 1, so the paste has to change MEIER's row instead of
    // adding a second one; the count of 1 at the end checks this.
    m_f->Einfuegen_Aktueller_Anwender();
    m_f->close();
    // MEIER's row takes the output, keeps its user and "not active"
    EXPECT_EQ(gespeichert(QStringLiteral("USERNAME || AKTIV || ANZEIGEART || AUTOAUSWAHL || FAXNR"),
                          QStringLiteral("NUMMER = %1").arg(m_meier1)),
              QStringLiteral("MEIERNFaxJ0711 1"));
    EXPECT_EQ(gespeichert(QStringLiteral("count(*)"), QStringLiteral("USERNAME = 'MEIER'")).toInt(), 1);
}

TEST_F(ReportlisteTest, KopierenZuAllenAnwendern)
{
    oeffnen();
    m_f->Kopieren({m_tester1});
    // The answer has to be ready before the call, because the question comes up inside it.
    m_boxen->answer(mv::vcl::mrYes);
    m_f->Einfuegen_Alle_Anwender();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die kopierten Reporteinstellungen wurden zu 2 Anwendern hinzugefügt oder geändert.")));
    // Although the paste went through other users, the filter still has to show the user it showed
    // before.
    EXPECT_EQ(m_f->cb_AnwenderFilter->currentText(), QStringLiteral("TESTER"));
    m_f->close();
    // a new row for SCHULZ, MEIER's row changed, "<ALLE>" untouched
    EXPECT_EQ(gespeichert(QStringLiteral("AKTIV || ANZEIGEART || FAXNR || REPORTOBJEKTNR"), QStringLiteral("USERNAME = 'SCHULZ'")),
              QStringLiteral("JFax0711 11"));
    EXPECT_EQ(gespeichert(QStringLiteral("ANZEIGEART"), QStringLiteral("NUMMER = %1").arg(m_meier1)), QStringLiteral("Fax"));
    EXPECT_EQ(gespeichert(QStringLiteral("count(*)"), QStringLiteral("USERNAME = '<ALLE>'")).toInt(), 1);
    // Four rows from SetUp plus the new one for SCHULZ make 5; a second row for MEIER or a copy
    // for TESTER would raise the count.
    EXPECT_EQ(gespeichert(QStringLiteral("count(*)"), QStringLiteral("1 = 1")).toInt(), 5);
}

TEST_F(ReportlisteTest, MarkierteZeilenLoeschen)
{
    oeffnen();
    m_f->_RaveReports_Einstellen(QStringLiteral("<ALLE>"));
    m_boxen->answer(mv::vcl::mrNo);
    m_f->Markierte_Loeschen({m_meier1, m_alle2});
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Sollen die 2 markierten Reporteinstellungen\r\nwirklich gelöscht werden?")));
    EXPECT_EQ(gezeigt().size(), 4);
    m_boxen->answer(mv::vcl::mrYes);
    m_f->Markierte_Loeschen({m_meier1, m_alle2});
    EXPECT_EQ(gezeigt().size(), 2);
    m_f->close();
    EXPECT_EQ(gespeichert(QStringLiteral("count(*)"), QStringLiteral("1 = 1")).toInt(), 2);
    EXPECT_TRUE(berichte().isEmpty());
}

// deleting marked rows is committed at once; when the database refuses it,
// the failure is shown with its text and no row is missing
TEST_F(ReportlisteTest, MarkiertesLoeschenIstSofortGespeichertOderWirdGemeldet)
{
    oeffnen();
    m_f->_RaveReports_Einstellen(QStringLiteral("<ALLE>"));
    m_boxen->answer(mv::vcl::mrYes);
    m_f->Markierte_Loeschen({m_meier1});
    // Read while the window is still open and without Speichern(), so the 3 can only come from a
    // deletion that is already committed.
    EXPECT_EQ(gespeichert(QStringLiteral("count(*)"), QStringLiteral("1 = 1")).toInt(), 3);
    EXPECT_TRUE(berichte().isEmpty());

    exec(QStringLiteral("create exception E_REPORTLISTE_TEST 'Reportliste gesperrt'"));
    // The trigger refuses m_alle2 alone, the second of the two marked rows. Since m_tester1 could
    // be deleted, a count that stays at 3 shows that the deletions are undone together.
    exec(QStringLiteral("create trigger REPORTLISTE_TEST for REPORTLISTE before delete as begin "
                        "if (old.NUMMER = %1) then exception E_REPORTLISTE_TEST; end").arg(m_alle2));
    m_boxen->answer(mv::vcl::mrYes);
    m_f->Markierte_Loeschen({m_tester1, m_alle2});
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte()[0].fehler.trimmed(), QStringLiteral("Fehler beim Löschen der Reporteinstellungen."));
    EXPECT_EQ(gespeichert(QStringLiteral("count(*)"), QStringLiteral("1 = 1")).toInt(), 3);
    EXPECT_EQ(gezeigt().size(), 3);
}

TEST_F(ReportlisteTest, ReportobjektUndDateifilterWirkenZusammen)
{
    oeffnen();
    m_f->Anwender_Setzen(QStringLiteral("<ALLE>"));
    m_f->Reportobjekt_Filter_Setzen(1, QStringLiteral("Rechnung"));
    m_f->Aktualisieren();
    EXPECT_EQ(gezeigt(), (QStringList{QStringLiteral("MEIER||Rechnung"), QStringLiteral("TESTER||Rechnung")}));
    // "l.r" is part of "L.rav" with case ignored, but the report object filter still admits only
    // object 1 with "R.rav", so no row meets both conditions.
    m_f->ed_Dateifilter->setText(QStringLiteral("l.r"));
    m_f->Aktualisieren();
    EXPECT_TRUE(gezeigt().isEmpty());
    // Rereads the list itself, without Aktualisieren(). With "l.r" alone, the two rows of report
    // object 2 appear, those of Vertrieb and "<ALLE>".
    m_f->Reportobjekt_Filter_Loeschen();
    EXPECT_EQ(gezeigt().size(), 2);  // the file filter stays
    EXPECT_TRUE(berichte().isEmpty());
}
