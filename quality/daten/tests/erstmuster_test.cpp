// The first article inspection report service: heads, their texts, the
// delivery note hook, deletion, measurement rows and the article list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"
#include "quality/daten/dataerstmuster.h"

namespace {

// Drives T_dataErstmusterpruefbericht against a test database and checks the stored columns with
// separate SQL. A head comes first, because its number links the measurement rows and is what the
// update, delete and delivery note calls work on. Marking a head deleted keeps it in the table,
// while the permanent delete removes it together with its rows. The calls hand failures back as a
// TErgebnis with a message, and the tests then look at the tables again to prove that nothing
// changed.
class ErstmusterDienst : public mv::testing::StammdatenTest {
protected:
    // The base fixture is set up before the service is created, and TearDown goes the opposite
    // way.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_e = std::make_unique<T_dataErstmusterpruefbericht>();
    }
    void TearDown() override
    {
        // The service has to be gone before the base fixture cleans up underneath it.
        m_e.reset();
        StammdatenTest::TearDown();
    }
    // Creates a head through the service and returns its number, or -1 if the insert left it
    // unset. EXPECT is used because the ASSERT macros of GoogleTest return without a value and so
    // do not compile in a function returning int.
    int neu()
    {
        int nr = -1;
        QDateTime anlage;
        int gruppe = 0;
        EXPECT_TRUE(m_e->_Insert_EmpbKopf(nr, anlage, gruppe).ok());
        return nr;
    }
    // Null comes back as the text <null>, which keeps it apart from an empty string; several
    // checks below depend on that difference.
    QString spalte(int nr, const char* name)
    {
        const QVariant v = scalar(
            QStringLiteral("select %1 from ERSTMUSTERPRUEFBERICHT_KOPF where NUMMER = %2").arg(QLatin1String(name)).arg(nr));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // A head that _Update_EmpbKopf accepts as it stands. Numbers and the date are text here, as
    // the service converts them itself, so a test can spoil one field and know which one caused
    // the failure.
    static TEmpbKopf kopf()
    {
        TEmpbKopf k;
        k.AuftragNr = QStringLiteral("500");
        k.AuftragPos = QStringLiteral("1");
        k.ArtikelNr = QStringLiteral("AB-1");
        k.BestellNr = QStringLiteral("4711-A");
        k.KundeNummer = QStringLiteral("10001");
        k.KundeName = QStringLiteral("Alpha");
        k.Erstmusterpruefbericht = k.Erstbemusterung = k.AnlagenMasspruefung = QStringLiteral("J");
        k.Nachbemusterung = k.Neuteil = k.PruefberichtSonstigeMuster = k.AnlagenFunktionspruefung =
            k.AnlagenSonstiges = QStringLiteral("N");
        k.AnzahlMuster = QStringLiteral("1");
        k.StandDatum = QStringLiteral("15.12.2026");
        return k;
    }
    std::unique_ptr<T_dataErstmusterpruefbericht> m_e;
};

TEST_F(ErstmusterDienst, ANewHeadIsNumberedAndItsTextsAreWritten)
{
    int nr = -1;
    QDateTime anlage;
    int gruppe = 0;
    ASSERT_TRUE(m_e->_Insert_EmpbKopf(nr, anlage, gruppe).ok());
    EXPECT_GT(nr, 0);
    EXPECT_TRUE(anlage.isValid());
    EXPECT_EQ(spalte(nr, "GELOESCHT"), QStringLiteral("N"));
    EXPECT_EQ(spalte(nr, "DMS_GRUPPE_NR"), QString::number(gruppe));
    // The fallback is the opposite of the expected answer in both checks, so a read that fails
    // cannot pass for a correct result.
    EXPECT_TRUE(m_e->_EMPB_Vorhanden(nr).wertOder(false));
    EXPECT_FALSE(m_e->_EMPB_Vorhanden(nr + 100).wertOder(true));

    TEmpbKopf k = kopf();
    // Numeric fields without text are stored as null, as the weight and the delivery note number
    // show below.
    k.Mustergewicht = QString();
    ASSERT_TRUE(m_e->_Update_EmpbKopf(nr, k).ok());
    EXPECT_EQ(spalte(nr, "AUFTRAGNR"), QStringLiteral("500"));
    EXPECT_EQ(spalte(nr, "KUNDE_NUMMER"), QStringLiteral("10001"));
    EXPECT_EQ(spalte(nr, "MUSTERGEWICHT"), QStringLiteral("<null>"));
    EXPECT_EQ(spalte(nr, "LIEFERSCHEINNR"), QStringLiteral("<null>"));
    // The cast leaves just the day, which must be the 15.12.2026 that kopf() gives as text.
    EXPECT_EQ(scalar(QStringLiteral("select cast(STAND_DATUM as date) from ERSTMUSTERPRUEFBERICHT_KOPF where NUMMER = %1")
                         .arg(nr))
                  .toDate(),
              QDate(2026, 12, 15));
    EXPECT_EQ(spalte(nr, "ERSTBEMUSTERUNG") + spalte(nr, "NEUTEIL"), QStringLiteral("JN"));

    // an empty customer number or a text that is no number changes nothing
    for (const auto& aendern : {std::function<void(TEmpbKopf&)>([](TEmpbKopf& x) { x.KundeNummer.clear(); }),
                                std::function<void(TEmpbKopf&)>([](TEmpbKopf& x) { x.AuftragPos = QStringLiteral("1a"); })}) {
        // ChargenNr is a marker: it is valid by itself and would be written if the update went
        // through in part before reaching the bad field.
        TEmpbKopf falsch = kopf();
        falsch.ChargenNr = QStringLiteral("neu");
        aendern(falsch);
        const TErgebnis<> r = m_e->_Update_EmpbKopf(nr, falsch);
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ändern des Erstmusterprüfberichtes."));
        // After the first update this column holds empty text, not null, because kopf() leaves the
        // field unset. Still finding it empty shows that the marker was not written.
        EXPECT_EQ(spalte(nr, "CHARGENNR"), QStringLiteral(""));
        EXPECT_TRUE(berichte().isEmpty());
    }
}

TEST_F(ErstmusterDienst, TheDeliveryNoteHookChangesExactlyTheListedReports)
{
    const int a = neu(), b = neu(), c = neu();
    for (int nr : {a, b, c})
        exec(QStringLiteral("update ERSTMUSTERPRUEFBERICHT_KOPF set AUFTRAGNR = 500, AUFTRAGPOS = 1 where NUMMER = %1")
                 .arg(nr));
    // a report marked deleted still counts
    ASSERT_TRUE(m_e->_Delete_EmpbKopf(c).ok());
    // Counts all three heads, including c, which was marked deleted just above.
    EXPECT_EQ(m_e->_Get_Anzahl_EMPB_AufPos(500, 1), 3);

    // The list is passed as text: numbers in parentheses, separated by commas, with blanks allowed
    // after a comma. The other two arguments are the delivery note number and its position.
    ASSERT_TRUE(m_e->_UpdateEMPB_SetLSKunde(QStringLiteral("(%1)").arg(b), 9001, 2).ok());
    EXPECT_EQ(spalte(a, "LIEFERSCHEINNR"), QStringLiteral("<null>"));
    EXPECT_EQ(spalte(b, "LIEFERSCHEINNR") + QLatin1Char('/') + spalte(b, "LIEFERSCHEINPOS"), QStringLiteral("9001/2"));
    ASSERT_TRUE(m_e->_UpdateEMPB_SetLSKunde(QStringLiteral("(%1, %2)").arg(a).arg(c), 9002, 1).ok());
    // Read in the order a, c, b this is 9002, 9002, 9001: the second call reached the deleted c as
    // well and left b alone.
    EXPECT_EQ(spalte(a, "LIEFERSCHEINNR") + spalte(c, "LIEFERSCHEINNR") + spalte(b, "LIEFERSCHEINNR"),
              QStringLiteral("900290029001"));

    // a list of anything else changes nothing and answers the failure
    for (const char* liste : {"(1) or 1=1", "()", "1,2", "(1;2)"}) {
        // These break the form in different ways: text after the closing parenthesis, no number at
        // all, no parentheses, and a wrong separator.
        SCOPED_TRACE(liste);
        const TErgebnis<> r = m_e->_UpdateEMPB_SetLSKunde(QLatin1String(liste), 1, 1);
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Übernehmen der Lieferscheinnummer in Erstmusterprüfbericht(e)."));
    }
    EXPECT_TRUE(berichte().isEmpty());
    // The first list would match every head if it reached the statement, and this number would
    // then be 1.
    EXPECT_EQ(spalte(a, "LIEFERSCHEINNR"), QStringLiteral("9002"));
}

TEST_F(ErstmusterDienst, MeasurementRowsAreNumberedAndRenumbered)
{
    const int nr = neu();
    // Without rows the numbering starts at 1.
    EXPECT_EQ(m_e->Naechste_LfdNr(nr), 1);
    // The gap between 2 and 5 is deliberate. The target value repeats the original number, so a
    // row can still be recognised after renumbering.
    for (int lfd : {1, 2, 5})
        exec(QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_DETAILS (NUMMER_EMPB_KOPF, LFDNR, SOLLWERT) values "
                            "(%1, %2, 'S%2')")
                 .arg(nr)
                 .arg(lfd));
    // a row marked deleted takes no part
    exec(QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_DETAILS (NUMMER_EMPB_KOPF, LFDNR, GELOESCHT) values (%1, 9, 'J')")
             .arg(nr));
    // The new row gets 6, one above the highest live number 5; the deleted row's 9 does not count.
    const int neueZeile = m_e->Messdatum_Anlegen(nr, QStringLiteral("Ø 12"), QStringLiteral("12,01"), false).wertOder(-1);
    ASSERT_GT(neueZeile, 0);
    QList<TEmpbMessdatum> z = m_e->Messdaten(nr);
    // Three inserted rows and the new one; Messdaten leaves out the row marked deleted.
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z.last().LfdNr, 6);
    EXPECT_EQ(z.last().Sollwert, QStringLiteral("Ø 12"));
    EXPECT_FALSE(z.last().Ok);

    // Closes the gaps while keeping the order, so 1, 2, 5, 6 become 1, 2, 3, 4. The entry 3S5
    // below is the row that used to be number 5.
    m_e->_EMPB_Details_Set_LfdNr(nr);
    QStringList lfd;
    for (const TEmpbMessdatum& m : m_e->Messdaten(nr))
        lfd << QString::number(m.LfdNr) + m.Sollwert;
    EXPECT_EQ(lfd, (QStringList{"1S1", "2S2", "3S5", "4Ø 12"}));
    // Renumbering passes over the deleted row, which keeps its 9.
    EXPECT_EQ(scalar(QStringLiteral("select LFDNR from ERSTMUSTERPRUEFBERICHT_DETAILS where GELOESCHT = 'J'")).toInt(), 9);
}

TEST_F(ErstmusterDienst, TheAuditColumnsAreTheDatabases)
{
    const int nr = neu();
    const int zeile = m_e->Messdatum_Anlegen(nr, QStringLiteral("10"), QString(), true).wertOder(-1);
    // Joins creator, change state, deleter and rating into one string. The coalesce calls are
    // needed because joining with null gives null in SQL, and trim removes any padding on the
    // shorter of the two iif texts.
    const QString sql = QStringLiteral("select coalesce(ERSTELLT_VON, '-') || '|' || trim(iif(GEANDERT_AM is null, 'offen', "
                                       "'geändert')) || '|' || coalesce(GELOESCHT_VON, '-') || '|' || BEWERTUNG_OK "
                                       "from ERSTMUSTERPRUEFBERICHT_DETAILS where NUMMER = %1")
                            .arg(zeile);
    // The expected name is the database login, since the database fills these columns and not the
    // service.
    const QString benutzer = scalar(QStringLiteral("select current_user from rdb$database")).toString();
    EXPECT_EQ(scalar(sql).toString(), benutzer + QStringLiteral("|offen|-|J"));
    // Tries to overwrite the creator and marks the row deleted in the same statement. The creator
    // must survive, while the change time and the deleting user get filled in.
    exec(QStringLiteral("update ERSTMUSTERPRUEFBERICHT_DETAILS set ERSTELLT_VON = 'x', GELOESCHT = 'J' where NUMMER = %1")
             .arg(zeile));
    EXPECT_EQ(scalar(sql).toString(), benutzer + QStringLiteral("|geändert|") + benutzer + QStringLiteral("|J"));
}

TEST_F(ErstmusterDienst, APermanentDeleteTakesHeadAndRowsTogether)
{
    const int nr = neu();
    ASSERT_TRUE(mv::testing::erledigt(m_e->Messdatum_Anlegen(nr, QStringLiteral("1"), QString(), true)));
    ASSERT_TRUE(mv::testing::erledigt(m_e->Messdatum_Anlegen(nr, QStringLiteral("2"), QString(), true)));
    // a head another table still needs: nothing goes
    exec(QStringLiteral("create table EMPB_VERWEIS (N integer references ERSTMUSTERPRUEFBERICHT_KOPF (NUMMER))"));
    exec(QStringLiteral("insert into EMPB_VERWEIS values (%1)").arg(nr));
    EXPECT_EQ(m_e->_Permanent_Delete_EmpbKopf(nr).art(), TErgebnisBasis::Fehler);
    // Both rows are still there although the call removes rows and head: the two deletions succeed
    // or fail as one.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ERSTMUSTERPRUEFBERICHT_DETAILS where NUMMER_EMPB_KOPF = %1").arg(nr)), 2);
    // With the reference gone the same call goes through.
    exec(QStringLiteral("delete from EMPB_VERWEIS"));
    EXPECT_TRUE(m_e->_Permanent_Delete_EmpbKopf(nr).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ERSTMUSTERPRUEFBERICHT_DETAILS")), 0);
    EXPECT_FALSE(m_e->_EMPB_Vorhanden(nr).wertOder(true));
}

TEST_F(ErstmusterDienst, TheArticleListShowsReportsMarkedDeletedOnlyWhenAsked)
{
    const int a = neu(), b = neu();
    // Without a where clause this gives both heads the article number.
    exec(QStringLiteral("update ERSTMUSTERPRUEFBERICHT_KOPF set ARTIKELNR = 'AB-1'"));
    ASSERT_TRUE(m_e->_Delete_EmpbKopf(b).ok());
    mv::comp::TwowDBGrid grid;
    // Blanks around the article number are trimmed, so this finds the same article as the call
    // without them.
    EXPECT_TRUE(m_e->_Get_EMPB_Artikel(&grid, QStringLiteral(" AB-1 "), false).wertOder(false));
    ASSERT_EQ(grid.DataLink().RecordCount(), 1);
    // Record numbers in the grid start at 0. The one row left is a, because b was marked deleted.
    EXPECT_EQ(grid.DataLink().GetAsIntegerByRecNo(0, QStringLiteral("NUMMER")), a);
    EXPECT_TRUE(m_e->_Get_EMPB_Artikel(&grid, QStringLiteral("AB-1"), true).wertOder(false));
    EXPECT_EQ(grid.DataLink().RecordCount(), 2);
    // blanks: an empty grid
    EXPECT_FALSE(m_e->_Get_EMPB_Artikel(&grid, QStringLiteral("   "), true).wertOder(true));
    EXPECT_EQ(grid.DataLink().RecordCount(), 0);
}

// The report's changes and reads the database refuses answer the failure
// with its message; nothing is shown.
TEST_F(ErstmusterDienst, ChangesAndReadsTheDatabaseRefusesAnswerTheFailure)
{
    // The head and its row must exist before the triggers do, since the triggers would refuse them
    // too.
    const int nr = neu();
    const int zeile = m_e->Messdatum_Anlegen(nr, QStringLiteral("1"), QString(), true).wertOder(-1);
    ASSERT_GT(zeile, 0);
    exec(QStringLiteral("create exception E_EMPB_TEST 'Bericht gesperrt'"));
    // The triggers block writing but not reading, so the tables can still be checked at the end.
    for (const char* tabelle : {"KOPF", "DETAILS"})
        exec(QStringLiteral("create trigger EMPB_%1_TEST for ERSTMUSTERPRUEFBERICHT_%1 before insert or update or delete "
                            "as begin exception E_EMPB_TEST; end")
                 .arg(QLatin1String(tabelle)));
    // Sonderzeichen only reads, which a trigger cannot stop, so a renamed column makes its query
    // fail.
    exec(QStringLiteral("alter table SONDERZEICHEN alter column ZEICHEN to ZEICHEN_ALT"));
    mv::comp::TwowDBGrid grid;
    int neueNr = -1, gruppe = 0;
    QDateTime anlage;
    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> tun;
        const char* meldung;
    };
    // The cases run one after another on the same head and row. That works because each has to
    // fail; a deletion that went through would pull the ground from under the later ones.
    const Fall faelle[] = {
        {"new head", [&] { return m_e->_Insert_EmpbKopf(neueNr, anlage, gruppe); },
         "Problem beim Anlegen des Erstmusterprüfberichtes."},
        {"head changed", [&] { return m_e->_Update_EmpbKopf(nr, kopf()); }, "Problem beim Ändern des Erstmusterprüfberichtes."},
        {"marked deleted", [&] { return m_e->_Delete_EmpbKopf(nr); }, "Problem beim Löschen des Erstmusterprüfberichtes."},
        {"rows removed", [&] { return m_e->_Permanent_Delete_Empb_Details_Alle(nr); },
         "Problem beim Löschen aller Messdatensätze zum Erstmusterprüfbericht."},
        {"removed for good", [&] { return m_e->_Permanent_Delete_EmpbKopf(nr); },
         "Problem beim Löschen des Erstmusterprüfberichtes."},
        {"delivery note", [&] { return m_e->_UpdateEMPB_SetLSKunde(QStringLiteral("(%1)").arg(nr), 9001, 1); },
         "Problem beim Übernehmen der Lieferscheinnummer in Erstmusterprüfbericht(e)."},
        {"new row", [&] { return TErgebnis<>(m_e->Messdatum_Anlegen(nr, QStringLiteral("2"), QString(), true)); },
         "Problem beim Speichern der Messdaten."},
        {"row changed", [&] { return m_e->Messdatum_Aendern({zeile, 1, QStringLiteral("3"), {}, true}); },
         "Problem beim Speichern der Messdaten."},
        {"row deleted", [&] { return m_e->Messdatum_Loeschen(zeile); }, "Problem beim Löschen der Messdaten."},
        {"special characters", [&] { return TErgebnis<>(m_e->Sonderzeichen()); },
         "Problem beim Ermitteln der Sonderzeichen."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.tun();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
    }
    // A refused insert leaves the caller's number as it was.
    EXPECT_EQ(neueNr, -1);
    EXPECT_EQ(spalte(nr, "GELOESCHT"), QStringLiteral("N"));
    // The single row has outlived the row deletion, the deletion of all rows and the permanent
    // delete of its head.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ERSTMUSTERPRUEFBERICHT_DETAILS")), 1);
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
