// The production data module and the production order rows.
#include <gtest/gtest.h>

#include "core/data/transaktionswaechter.h"
#include "disposition/daten/datafertigung.h"
#include "disposition/daten/fertigungsauftrag.h"
#include "disposition/daten/tests/dispotest.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"

namespace {

using mv::testing::kTermin;

// Checks costs, programme numbers, work rows and order rows of production, mostly against one
// disposed order, number 600. SetUp has to keep its sequence: cost centres and articles, then
// parts list and operations, then the head, the tree, the position that points at the tree's root,
// and last the operations reserved for that root. The cost and programme tests call m_fert and
// compare with the numbers that follow from this data. The test of order numbers calls free
// functions inside one transaction of its own, and the status texts at the end need no database.
class Fertigung : public mv::testing::DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        m_fert = std::make_unique<T_dataFertigung>();
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (1, 'Laser', 60, 0)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (2, 'Kanten', 30, 0)"));
        artikel(QStringLiteral("GEHAEUSE"), QStringLiteral("B"));
        artikel(QStringLiteral("SCHARNIER"), QStringLiteral("K"));
        // This price feeds the planned cost of the sub-parts: 2 housings with 5 hinges each at 2.5
        // make 25.
        exec(QStringLiteral("update ARTIKEL set KALKEKPREIS = 2.5 where ARTIKELNR = 'SCHARNIER'"));
        stueckliste(QStringLiteral("GEHAEUSE"), 10, QStringLiteral("SCHARNIER"), 5);
        arbeitsgang(QStringLiteral("GEHAEUSE"), 10, 1, 10, 10);  // 10 + 2 x 10 minutes at 60 per hour: 30
        arbeitsgang(QStringLiteral("GEHAEUSE"), 20, 2, 20, 5);   // 20 + 2 x 5 minutes at 30 per hour: 15
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (600, '2027-01-04', 'TESTER')"));
        // The tree comes before its position because the position's row needs the number of the
        // root node in TEILEID.
        m_dispo->_Stueckfert_Erzeugen(600, 1, kTermin, QStringLiteral("Lagerauftrag"), 2, QStringLiteral("GEHAEUSE"));
        m_wurzel = knoten(600, 1, QStringLiteral("GEHAEUSE"));
        exec(QStringLiteral("insert into LAUFPOS (AUFTRAGNR, POS, TEILENR, MENGE, TEILEID) values (600, 1, 'GEHAEUSE', 2, %1)")
                 .arg(m_wurzel));
        // The operations hang on the root node and are made for the same quantity of 2 as the
        // tree. Without them the planned production cost and the programme numbers would have no
        // rows to work on.
        m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("GEHAEUSE"), m_wurzel, 2, kTermin);
    }
    void TearDown() override
    {
        // The data module goes before the base class takes its part down, the reverse of the order
        // in SetUp.
        m_fert.reset();
        DispoTest::TearDown();
    }
    // the value of a cost; an answer that is not done fails the test
    static double antwort(const TErgebnis<double>& r)
    {
        EXPECT_TRUE(r.ok()) << r.Meldung().toStdString();
        // None of the expected costs is negative, so -1 can't pass for a result after a failure.
        return r.wertOder(-1);
    }
    std::unique_ptr<T_dataFertigung> m_fert;
    int m_wurzel = 0;
};

TEST_F(Fertigung, PlannedAndActualCostsOfAPosition)
{
    // Both operations take 30 minutes for two pieces, so the rates make the difference: 30 at 60
    // per hour and 15 at 30 per hour, 45 together.
    EXPECT_DOUBLE_EQ(antwort(m_fert->_Fert_Get_FertKosten(600, 1)), 45);
    // No times recorded is a done answer of 0, not a failure.
    EXPECT_DOUBLE_EQ(antwort(m_fert->_Fert_Get_FertKosten_Ist(600, 1)), 0);
    // the costs of the times recorded on the position
    exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, AUFTRAG_ART, RUESTKOST, FERTIGKOST) values (1, '600', "
                        "1, 'F', 10, 20)"));
    // This time belongs to position 2. If it were counted too, the sum below would be 60 instead
    // of 30.
    exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, AUFTRAG_ART, RUESTKOST, FERTIGKOST) values (2, '600', "
                        "2, 'F', 10, 20)"));
    EXPECT_DOUBLE_EQ(antwort(m_fert->_Fert_Get_FertKosten_Ist(600, 1)), 30);
    // ten hinges at their calculated price
    EXPECT_DOUBLE_EQ(antwort(m_fert->_Fert_Get_Uteile_Kosten_Soll(600, 1)), 25);
    // what was booked out for the position, the finished part excepted
    exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, WERT, BELEGART, BELEGNR, BELEGPOS, DATUM) "
                        "values (1, 'A', 'SCHARNIER', -4, 12, 'F', 600, 1, current_timestamp)"));
    // The finished article itself, with a value of 100; the third argument of the call below
    // leaves it out.
    exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, WERT, BELEGART, BELEGNR, BELEGPOS, DATUM) "
                        "values (2, 'A', 'GEHAEUSE', -1, 100, 'F', 600, 1, current_timestamp)"));
    exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, WERT, BELEGART, BELEGNR, BELEGPOS, DATUM) "
                        "values (3, 'A', 'SCHARNIER', -4, 12, 'F', 600, 2, current_timestamp)"));
    // Only the first movement counts: the second is the finished article and the third belongs to
    // position 2. The recorded WERT of 12 is taken, not 4 pieces at 2.5, which would be 10.
    EXPECT_DOUBLE_EQ(antwort(m_fert->_Fert_Get_Uteile_Kosten_Ist(600, 1, QStringLiteral("GEHAEUSE"))), 12);
    EXPECT_TRUE(berichte().isEmpty());
    // a position without anything costs nothing
    EXPECT_DOUBLE_EQ(antwort(m_fert->_Fert_Get_FertKosten(999, 1)), 0);

    // the procedure gone: the error as the answer, nothing reported by the service
    exec(QStringLiteral("drop procedure FERT_GET_UTEILEKOSTEN_IST"));
    const TErgebnis<double> r = m_fert->_Fert_Get_Uteile_Kosten_Ist(600, 1, QStringLiteral("GEHAEUSE"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // The text is compared whole, so this answer carries the fixed sentence alone, without the
    // database's own text.
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der Ist-Unterteilekosten."));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Fertigung, ProgrammeNumberReachesOpenOperationsOnlyWhenSwitchedOn)
{
    // Operation 10 loses its number while operation 20 keeps P20, so there is one row to fill and
    // one to protect.
    exec(QStringLiteral("update KOSTRES set PROGWERKZEUG = '' where AGPOS = 10"));
    // Shows the numbers of both operations as one text, such as 10=,20=P20. The inner select sorts
    // so that the text has a fixed order, and coalesce keeps an operation without a number in the
    // list, where a NULL would drop it.
    auto programme = [this] {
        return scalar(QStringLiteral("select list(AGPOS || '=' || coalesce(PROGWERKZEUG, ''), ',') from (select AGPOS, "
                                     "PROGWERKZEUG from KOSTRES order by AGPOS)"))
            .toString();
    };
    // With the switch off the call still answers "done" but writes nothing. In these calls 1
    // reaches operation 10 and 2 reaches operation 20, matching the cost centres they were given
    // in SetUp.
    EXPECT_TRUE(m_fert->_UpdateKostres_ProgWerkzeug(QStringLiteral("NEU"), 1, QStringLiteral("J"), QStringLiteral("GEHAEUSE")));
    EXPECT_EQ(programme(), QStringLiteral("10=,20=P20"));
    // The switch is a shared setting that the service reads at the call, so the same m_fert
    // behaves differently from here on.
    m_dg->Artikel_Fertigung_Update_KostRes_ProgWerkzeug = QStringLiteral("J");
    EXPECT_TRUE(m_fert->_UpdateKostres_ProgWerkzeug(QStringLiteral("NEU"), 1, QStringLiteral("J"), QStringLiteral("GEHAEUSE")));
    EXPECT_EQ(programme(), QStringLiteral("10=NEU,20=P20"));
    // only operations without a number, unless told otherwise
    EXPECT_TRUE(m_fert->_UpdateKostres_ProgWerkzeug(QStringLiteral("X"), 2, QStringLiteral("J"), QStringLiteral("GEHAEUSE")));
    EXPECT_EQ(programme(), QStringLiteral("10=NEU,20=P20"));
    // With N as the third argument an existing number is overwritten: P20 becomes X. The call
    // before, with J, left it alone.
    EXPECT_TRUE(m_fert->_UpdateKostres_ProgWerkzeug(QStringLiteral("X"), 2, QStringLiteral("N"), QStringLiteral("GEHAEUSE")));
    EXPECT_EQ(programme(), QStringLiteral("10=NEU,20=X"));
    // done operations and other articles keep theirs
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where AGPOS = 20"));
    EXPECT_TRUE(m_fert->_UpdateKostres_ProgWerkzeug(QStringLiteral("Y"), 2, QStringLiteral("N"), QStringLiteral("GEHAEUSE")));
    // Apart from the article this call would fit operation 10 and overwrite NEU, so the unchanged
    // text shows that the article is compared.
    EXPECT_TRUE(m_fert->_UpdateKostres_ProgWerkzeug(QStringLiteral("Z"), 1, QStringLiteral("N"), QStringLiteral("ANDERS")));
    EXPECT_EQ(programme(), QStringLiteral("10=NEU,20=X"));

    // a failure is answered with its message: nothing written, no box
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'N' where AGPOS = 20"));
    exec(QStringLiteral("create trigger TEST_KOSTRES_SPERRE for KOSTRES before update as begin exception "
                        "E_TEILEBAUM; end"));
    const TErgebnis<> r =
        m_fert->_UpdateKostres_ProgWerkzeug(QStringLiteral("W"), 2, QStringLiteral("N"), QStringLiteral("GEHAEUSE"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Eintragen der Programmnummer in offene Dispo-Arbeitsgänge."));
    EXPECT_EQ(programme(), QStringLiteral("10=NEU,20=X"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Fertigung, WorkRowsOfOneUserAndWorkPlanNumbers)
{
    // User 71 begins with the digit of user 7, so the row that remains shows that the whole number
    // is compared. User 7 has two rows and both must go.
    for (int user : {7, 7, 71})
        exec(QStringLiteral("insert into AUFPOS_KST_TMP (USERNR) values (%1)").arg(user));
    ASSERT_TRUE(m_fert->_FertUeber_Usertabellen_Loeschen(7).ok());
    EXPECT_EQ(scalar(QStringLiteral("select list(USERNR) from AUFPOS_KST_TMP")).toString(), QStringLiteral("71"));
    // the table gone: the answer names the user, nothing is reported
    dropTableWithDependents(QStringLiteral("AUFPOS_KST_TMP"));
    const TErgebnis<> r = m_fert->_FertUeber_Usertabellen_Loeschen(71);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Fehler beim Löschen der temporären Tabellen für Benutzer 71.\r\n")));
    EXPECT_TRUE(berichte().isEmpty());
    const int a = m_fert->_Arbeit_A_NextNummer();
    // Only growing numbers are asked for, not numbers without gaps.
    EXPECT_GT(m_fert->_Arbeit_A_NextNummer(), a);
}

TEST_F(Fertigung, ProductionOrderNumbersAndWhatMayBeDeleted)
{
    mv::db::Transaction* t = datenzugriff::neueTransaktion(m_fert.get(), QStringLiteral("t"));
    {
        // All steps run in the one transaction t, so each sees the rows of the ones before
        // although nothing is committed yet. The inner block ends the guard before the fixture is
        // taken down.
        TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
        const int a = _Fertigungsauftrag_Anlegen(t, QStringLiteral("TESTER"));
        const int b = _Fertigungsauftrag_Anlegen(t, QStringLiteral("TESTER"));
        EXPECT_NE(a, b);
        // An order without positions starts at 1; after positions 1 and 2 the next is 3.
        EXPECT_EQ(_Fertigungsposition_Naechste(t, a), 1);
        datenzugriff::ausfuehren(t, QStringLiteral("insert into LAUFPOS (AUFTRAGNR, POS, TEILENR, MENGE) values (%1, 1, "
                                                 "'SCHARNIER', 3)")
                                      .arg(a));
        datenzugriff::ausfuehren(t, QStringLiteral("insert into LAUFPOS (AUFTRAGNR, POS, TEILENR, MENGE) values (%1, 2, "
                                                 "'SCHARNIER', 3)")
                                      .arg(a));
        EXPECT_EQ(_Fertigungsposition_Naechste(t, a), 3);
        QString grund;
        // Position 2 is neither disposed nor has stock movements, so it may go.
        EXPECT_TRUE(_Fertigungsposition_Loeschbar(t, a, 2, grund));
        datenzugriff::ausfuehren(t, QStringLiteral("delete from LAUFPOS where AUFTRAGNR = %1 and POS = 2").arg(a));
        // the last position's number is given again
        EXPECT_EQ(_Fertigungsposition_Naechste(t, a), 2);
        // the disposed position stays
        EXPECT_FALSE(_Fertigungsposition_Loeschbar(t, 600, 1, grund));
        EXPECT_EQ(grund, QStringLiteral("Die Position 1 ist bereits disponiert und kann nicht gelöscht werden."));
        EXPECT_EQ(datenzugriff::wert(t, QStringLiteral("select cast(DATUM as date) || BENUTZER from LAUFSTM where "
                                                     "AUFTRAGNR = %1")
                                          .arg(a))
                      .toString(),
                  QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("TESTER"));
        // stock movements keep a position, in the database too
        datenzugriff::ausfuehren(t, QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, BELEGART, "
                                                 "BELEGNR, BELEGPOS, DATUM) values (5, 'A', 'SCHARNIER', 1, 'F', %1, 1, "
                                                 "current_timestamp)")
                                      .arg(a));
        // The movement names the order and position 1 in BELEGNR and BELEGPOS with the kind F, and
        // that is enough to keep a position that was never disposed.
        EXPECT_FALSE(_Fertigungsposition_Loeschbar(t, a, 1, grund));
        EXPECT_THROW(datenzugriff::ausfuehren(t, QStringLiteral("delete from LAUFPOS where AUFTRAGNR = %1").arg(a)),
                     std::exception);
        // The refused delete undoes only its own statement, so the two heads and the remaining
        // position can still be committed.
        ta.festschreiben();
    }
}

TEST(Fertigungsstatus, TextsAndColours)
{
    struct Fall {
        int status;
        const char* text;
        bool gefaerbt;
    };
    // The codes 8 and 99 stand for values without an entry of their own: they get the same text as
    // 9, and only the missing colour tells them apart.
    for (const Fall f : {Fall{0, "Nicht disponiert", true}, Fall{1, "Arbeitsgänge reserviert", true},
                         Fall{2, "Disponiert", true}, Fall{3, "Fertigbar", true}, Fall{4, "Begonnen", true},
                         Fall{5, "In Arbeit", true}, Fall{6, "Teilweise fertigbar", true},
                         Fall{7, "Bei Lieferant", true}, Fall{9, "Fertig", true}, Fall{8, "Fertig", false},
                         Fall{99, "Fertig", false}}) {
        const TFertigungsstatusAnzeige a = _Fertigungsstatus_Anzeige(f.status);
        EXPECT_EQ(a.Text, QString::fromUtf8(f.text)) << f.status;
        EXPECT_EQ(a.Gefaerbt, f.gefaerbt) << f.status;
    }
    // These colours belong to this display alone. The overview of production orders has its own
    // set in _Fertigungsstand, where the same code 3 is black on (0, 255, 255).
    EXPECT_EQ(_Fertigungsstatus_Anzeige(3).Hintergrund, QColor(Qt::blue));
    EXPECT_EQ(_Fertigungsstatus_Anzeige(3).Schrift, QColor(Qt::white));
}

} // namespace
