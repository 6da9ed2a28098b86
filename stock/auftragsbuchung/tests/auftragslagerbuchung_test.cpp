// The stock bookings of an order position: finished parts in, consumption
// of the reservations out, completion, and the material withdrawal.
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "core/data/transaktionsabschluss.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "schema/tool/schemabuilder.h"
#include "stock/auftragsbuchung/tests/teilebaumtest.h"
#include "stock/auftragsbuchung/auftragslagerbuchung.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

#include <atomic>
#include <thread>

using mv::testing::wertErledigt;

namespace {

using mv::testing::kTermin;

// Production order 123, position 1: ten housings, each of two hinges and a
// quarter sheet of material 4711; the hinges and the sheet are reserved.
class Auftragsbuchung : public mv::testing::TeilebaumTest {
protected:
    // The order of the steps matters: parts and part lists come first, then the order with its
    // tree, then the reservations, which store the numbers of the tree's nodes.
    void SetUp() override
    {
        TeilebaumTest::SetUp();
        material(4711);
        exec(QStringLiteral("update MATSTAMM set KALKEKPREIS = 8, LAGERORTNR = 3 where MATERIALNR = 4711"));
        // The 4 is the number of housings from one sheet, so ten housings need 10 / 4 = 2.5
        // sheets.
        artikel(QStringLiteral("GEHAEUSE"), QStringLiteral("B"), QStringLiteral("J"), 4711, 4);
        artikel(QStringLiteral("SCHARNIER"), QStringLiteral("K"));
        // The screw is set up with "N" and so is no stock part, the case that
        // PartThatIsNoStockPartLowersOnlyTheDemand needs.
        artikel(QStringLiteral("SCHRAUBE"), QStringLiteral("K"), QStringLiteral("N"));
        exec(QStringLiteral("update ARTIKEL set KALKEKPREIS = 2.5 where ARTIKELNR = 'SCHARNIER'"));
        stueckliste(QStringLiteral("GEHAEUSE"), 10, QStringLiteral("SCHARNIER"), 2);
        stueckliste(QStringLiteral("GEHAEUSE"), 20, QStringLiteral("SCHRAUBE"), 4);
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (123, '2027-01-04', 'TESTER')"));
        stueckfertErzeugen(123, 1, kTermin, QStringLiteral("Lagerauftrag"), 10, QStringLiteral("GEHAEUSE"));
        m_wurzel = knoten(123, 1, QStringLiteral("GEHAEUSE"));
        m_scharnier = knoten(123, 1, QStringLiteral("SCHARNIER"));
        m_schraube = knoten(123, 1, QStringLiteral("SCHRAUBE"));
        m_blech = knoten(123, 1, QStringLiteral("4711"));
        // A node that was not found would give a reservation with node 0, which the quantity check
        // treats as a row without a tree node; the later tests would then fail far from the cause.
        ASSERT_GT(m_scharnier, 0);
        ASSERT_GT(m_blech, 0);
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ, TEILEID) "
                            "values (1, 123, 1, 'GEHAEUSE', 10, 0, 'N', %1)")
                 .arg(m_wurzel));
        // Each test starts from exactly the two reservations below, with numbers counted from 1 by
        // m_resNr. The quantities follow from ten housings: 10 * 2 = 20 hinges and 10 / 4 = 2.5
        // sheets.
        exec(QStringLiteral("delete from LAGERRES"));
        m_resScharnier = reservierung(QStringLiteral("A"), QStringLiteral("SCHARNIER"), 20, m_scharnier);
        m_resBlech = reservierung(QStringLiteral("M"), QStringLiteral("4711"), 2.5, m_blech);
        m_buchung = std::make_unique<TAuftragsLagerbuchung>(123, 1, QStringLiteral("F"), QStringLiteral("GEHAEUSE"),
                                                            m_lager.get());
    }
    void TearDown() override
    {
        // m_buchung holds a plain pointer to m_lager, so it goes before the base class takes its
        // objects down.
        m_buchung.reset();
        TeilebaumTest::TearDown();
    }
    // Inserts a reservation with a proposed consumption (MENGE) of 0; a test has to run
    // _Mengen_Pruefen or _Verbrauch_Setzen before there is something to book. teileID 0 makes a
    // row without a tree node.
    int reservierung(const QString& art, const QString& teil, double menge, int teileID, const QString& oberArt = "F")
    {
        const int n = ++m_resNr;
        exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, MENGE, OBERAUFNR, "
                            "OBERAUFPOS, OBERAUFART, TEILEID, ERLEDIGT) values (%1, '%2', '%3', %4, 0, 123, 1, '%5', %6, "
                            "'N')")
                 .arg(n)
                 .arg(art, teil)
                 .arg(menge)
                 .arg(oberArt)
                 .arg(teileID));
        return n;
    }
    double reserviert(int n)
    {
        return scalar(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where NUMMER = %1").arg(n)).toDouble();
    }
    // The kind "A" stands for articles and "M" for materials, as in the reservations; a material's
    // stock needs the second argument.
    double lager(const QString& teil, const QString& art = QStringLiteral("A"))
    {
        return wertErledigt(m_lager->_Lagerbestand_Gesamt(teil, art));
    }
    double laufpos(const QString& spalte)
    {
        return scalar(QStringLiteral("select %1 from LAUFPOS where NUMMER = 1").arg(spalte)).toDouble();
    }
    // Returns the rows in the order of nummern, so that erg[0] of a booking belongs to the first
    // number asked for. The rows are a snapshot: call it after the quantities were set. An unknown
    // number is left out, which the tests notice by the size of the result.
    QList<TReservierungsZeile> zeilen(const QList<int>& nummern)
    {
        QList<TReservierungsZeile> alle = m_buchung->_Reservierungen();
        QList<TReservierungsZeile> gewaehlt;
        for (int n : nummern)
            for (const TReservierungsZeile& z : alle)
                if (z.Nummer == n)
                    gewaehlt << z;
        return gewaehlt;
    }
    // With both settings off, a booking that would take the stock below 0 is refused without a
    // question.
    void verbotNegativ()
    {
        m_dg->LAGERBESTANDMINUSERLAUBT = false;
        m_dg->LAGERBESTANDMINUSMELDUNG = false;
    }

    std::unique_ptr<TAuftragsLagerbuchung> m_buchung;
    int m_wurzel = 0, m_scharnier = 0, m_schraube = 0, m_blech = 0;
    int m_resScharnier = 0, m_resBlech = 0, m_resNr = 0;
};

TEST_F(Auftragsbuchung, ReceiptBooksThePartInAndRaisesTheFinishedQuantity)
{
    T_dataArtikel artikel;
    // The expected value is read before booking. A cost that cannot be read counts as -1 and so
    // does not pass for a real value.
    const double wert = artikel._ART_GET_MATERIALKOSTEN(QStringLiteral("GEHAEUSE"), 5).wertOder(-1)
                        + artikel._ART_GET_FERTIGUNGSKOSTEN(QStringLiteral("GEHAEUSE"), 5).wertOder(-1);
    // wertOder(-2) keeps a failed call apart from a refused one, whose value is 0; just a movement
    // number above 0 passes.
    ASSERT_GT(m_buchung->_Fertige_Teile_Zubuchen(5).wertOder(-2), 0);
    EXPECT_DOUBLE_EQ(lager(QStringLiteral("GEHAEUSE")), 5);
    // The fields are joined into one string, so one comparison checks quantity, document, remark,
    // reason and location of the movement.
    EXPECT_EQ(scalar(QStringLiteral("select MENGE || '|' || BELEGART || '|' || BEMERKUNG || '|' || BELEGNR || '|' || "
                                    "BELEGPOS || '|' || BUCHUNGSGRUND || '|' || LAGERORTNR from LAGERBEW where TEILENR = "
                                    "'GEHAEUSE'"))
                  .toString(),
              QStringLiteral("5.000000000000000|F|F 123-1|123|1|1|0"));
    EXPECT_NEAR(scalar(QStringLiteral("select WERT from LAGERBEW where TEILENR = 'GEHAEUSE'")).toDouble(), wert, 1e-9);
    EXPECT_DOUBLE_EQ(laufpos(QStringLiteral("FERTIGMENGE")), 5);
    // 5 of 10 are finished, so the position stays open; the second receipt makes it 10 of 10 and
    // sets the mark to "J".
    EXPECT_EQ(scalar(QStringLiteral("select ERLKZ from LAUFPOS where NUMMER = 1")).toString(), QStringLiteral("N"));
    // the rest of the quantity: the position counts as done
    ASSERT_GT(m_buchung->_Fertige_Teile_Zubuchen(5).wertOder(-2), 0);
    EXPECT_DOUBLE_EQ(laufpos(QStringLiteral("FERTIGMENGE")), 10);
    EXPECT_EQ(scalar(QStringLiteral("select ERLKZ from LAUFPOS where NUMMER = 1")).toString(), QStringLiteral("J"));
}

// A value that cannot be read has to stop the whole receipt: neither the movement nor the finished
// quantity may be stored.
TEST_F(Auftragsbuchung, AReceiptWhoseValueCannotBeReadBooksNothing)
{
    // the production costs cannot be read: no movement at a value of 0
    dropDependents(QStringLiteral("ART_GET_FERTKOSTEN"));
    exec(QStringLiteral("drop procedure ART_GET_FERTKOSTEN"));
    const TErgebnis<int> r = m_buchung->_Fertige_Teile_Zubuchen(5);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Fehler beim Ausführen der Lagerbuchung.\r\n")))
        << r.Meldung().toStdString();
    // The answer carries both levels: the booking that failed at the start of the text and the
    // reading that caused it further on.
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral("Problem beim Ermitteln der Fertigungskosten.")))
        << r.Meldung().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), 0);
    EXPECT_DOUBLE_EQ(laufpos(QStringLiteral("FERTIGMENGE")), 0);
    // The failure is handed to the caller as the answer and must not also be reported on the way.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// What the database refuses in the position's bookings is the answer (of the
// routine, or of the row); nothing is stored and nothing is shown.
TEST_F(Auftragsbuchung, RefusedWritesAnswerTheFailure)
{
    // 30 hinges cover the 10 proposed, so the trigger below is the one reason for a refusal. The
    // quantity check comes before the trigger because it writes the proposals into LAGERRES.
    bestand(QStringLiteral("SCHARNIER"), 30);
    m_buchung->_Mengen_Pruefen(5);
    exec(QStringLiteral("create exception E_BUCHUNG_TEST 'gesperrt'"));
    // From here on each update of a reservation fails, which hits the consumption, the completion
    // and the reset alike.
    exec(QStringLiteral("create trigger LAGERRES_TEST for LAGERRES before update as begin exception E_BUCHUNG_TEST; "
                        "end"));
    // The trigger has to be committed, because the bookings run in transactions of their own and
    // would not see it otherwise.
    transaktionFestschreiben(m_tr.get());
    const QList<TVerbrauchsbuchung> verbrauch =
        m_buchung->_Verbrauch_Abbuchen(zeilen({m_resScharnier}), TReservierungsabzug::Untergrenze0);
    ASSERT_EQ(verbrauch.size(), 1);
    // The entries are evaluated in their order while the array is built, so all three routines
    // have run before the loop looks at the first answer.
    const struct {
        const char* was;
        TErgebnisBasis ergebnis;
        const char* meldung;
    } faelle[] = {
        {"consumption", verbrauch[0].Fehlschlag, "Fehler beim Abbuchen des Teile-/Materialverbrauchs.\r\n"},
        {"completion", m_buchung->_Als_Erledigt_Kennzeichnen(), "Fehler beim Löschen der offenen Reservierungen.\r\n"},
        {"reset", m_buchung->_Reservierungen_Zuruecksetzen({m_resScharnier}),
         "Fehler beim Zurücksetzen der Reservierungen.\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(f.ergebnis.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(f.ergebnis.Meldung().startsWith(QString::fromUtf8(f.meldung))) << f.ergebnis.Meldung().toStdString();
        // The database's own text is kept in the detail, while the message above names the step in
        // the user's language.
        EXPECT_TRUE(f.ergebnis.Detail().contains(QStringLiteral("gesperrt")));
    }
    // -1 marks a failure, in contrast to the 0 of a refused row.
    EXPECT_EQ(verbrauch[0].Ergebnis, -1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where MENGE < 0")), 0);
    // A completion that went through would have replaced the ordered 10 by the finished quantity;
    // the old value shows that it was undone as a whole.
    EXPECT_DOUBLE_EQ(laufpos(QStringLiteral("MENGE")), 10);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Auftragsbuchung, RefusedReceiptLeavesTheFinishedQuantity)
{
    verbotNegativ();
    // a correction below the stock on hand is refused by the booking routine
    QString meldung;
    // There are no housings in stock, so -3 would leave -3. The call itself succeeds with the
    // value 0, and the reason comes back through meldung instead of a message box.
    EXPECT_EQ(m_buchung->_Fertige_Teile_Zubuchen(-3, 0, &meldung).wertOder(-2), 0);
    EXPECT_TRUE(meldung.contains(QStringLiteral("negativen Lagerbestand"))) << meldung.toStdString();
    EXPECT_DOUBLE_EQ(laufpos(QStringLiteral("FERTIGMENGE")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), 0);
    EXPECT_EQ(m_boxen->count(), 0);
}

// A location of -1 stands for the one in the part's master data, here 4, while 7 is taken as
// given. The list is ordered by movement number, so it reads "4,7".
TEST_F(Auftragsbuchung, ReceiptAtTheMasterLocation)
{
    exec(QStringLiteral("update ARTIKEL set LAGERORTNR = 4 where ARTIKELNR = 'GEHAEUSE'"));
    ASSERT_GT(m_buchung->_Fertige_Teile_Zubuchen(2, -1).wertOder(-2), 0);
    ASSERT_GT(m_buchung->_Fertige_Teile_Zubuchen(1, 7).wertOder(-2), 0);
    EXPECT_EQ(scalar(QStringLiteral("select list(LAGERORTNR, ',') from (select LAGERORTNR from LAGERBEW where "
                                    "TEILENR = 'GEHAEUSE' order by NUMMER)"))
                  .toString(),
              QStringLiteral("4,7"));
}

// A part made to order and not kept in stock has no movement; a production
// order position still takes its finished quantity, a customer order
// position has none to take.
TEST_F(Auftragsbuchung, APartThatIsNoStockPartIsReportedFinishedWithoutAMovement)
{
    exec(QStringLiteral("update ARTIKEL set LAGERTEIL = 'N' where ARTIKELNR = 'GEHAEUSE'"));
    EXPECT_FALSE(m_buchung->_Lagerteil());
    // The value is 0 because there is no movement, although the finished quantity was stored. For
    // such a part 0 does not mean a refusal.
    EXPECT_EQ(m_buchung->_Fertige_Teile_Zubuchen(4, -1).wertOder(-2), 0);
    EXPECT_DOUBLE_EQ(laufpos(QStringLiteral("FERTIGMENGE")), 4);
    EXPECT_EQ(scalar(QStringLiteral("select ERLKZ from LAUFPOS where NUMMER = 1")).toString(), QStringLiteral("N"));
    // 4 + 6 reaches the ordered 10, so the position is marked done just as it would be with
    // movements.
    EXPECT_EQ(m_buchung->_Fertige_Teile_Zubuchen(6, -1).wertOder(-2), 0);
    EXPECT_DOUBLE_EQ(laufpos(QStringLiteral("FERTIGMENGE")), 10);
    EXPECT_EQ(scalar(QStringLiteral("select ERLKZ from LAUFPOS where NUMMER = 1")).toString(), QStringLiteral("J"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), 0);

    // The same numbers as a customer order: the production order's finished quantity must stay at
    // 10 and not rise to 12.
    TAuftragsLagerbuchung kunde(123, 1, QStringLiteral("K"), QStringLiteral("GEHAEUSE"), m_lager.get());
    EXPECT_EQ(kunde._Fertige_Teile_Zubuchen(2, -1).wertOder(-2), 0);
    EXPECT_DOUBLE_EQ(laufpos(QStringLiteral("FERTIGMENGE")), 10);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), 0);
}

TEST_F(Auftragsbuchung, CheckProposesTheTreeQuantityAndCountsShortStock)
{
    // a row without a tree node keeps what the user typed
    const int frei = reservierung(QStringLiteral("A"), QStringLiteral("SCHARNIER"), 0, 0);
    // Node 0 gives the check nothing to calculate from, so the 7 has to survive it.
    exec(QStringLiteral("update LAGERRES set MENGE = 7 where NUMMER = %1").arg(frei));
    bestand(QStringLiteral("SCHARNIER"), 10);
    bestand(QStringLiteral("4711"), 2, QStringLiteral("M"));
    // 5 housings: 10 hinges (stock exactly 10 passes), 1.25 sheets; each
    // row is checked against the part's whole stock
    EXPECT_EQ(m_buchung->_Mengen_Pruefen(5), 0);
    // Proposals for 5 housings: 5 * 2 = 10 hinges and 5 / 4 = 1.25 sheets. The two hinge rows
    // together ask for 17 of the 10 in stock and still count as covered, because each row is
    // compared by itself.
    for (const TReservierungsZeile& z : m_buchung->_Reservierungen()) {
        if (z.Nummer == m_resScharnier)
            EXPECT_DOUBLE_EQ(z.Menge, 10);
        else if (z.Nummer == m_resBlech)
            EXPECT_DOUBLE_EQ(z.Menge, 1.25);
        else
            EXPECT_DOUBLE_EQ(z.Menge, 7);
    }
    // 6 housings: 12 hinges on a stock of 10
    EXPECT_EQ(m_buchung->_Mengen_Pruefen(6), 1);
    // a negative quantity proposes negative consumption (a correction)
    EXPECT_EQ(m_buchung->_Mengen_Pruefen(-1), 0);
    // -1 housing times 2 hinges gives -2.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MENGE from LAGERRES where NUMMER = %1").arg(m_resScharnier)).toDouble(),
                     -2);
}

TEST_F(Auftragsbuchung, ConsumptionBooksOutLowersReservationAndDemand)
{
    bestand(QStringLiteral("SCHARNIER"), 30);
    bestand(QStringLiteral("4711"), 5, QStringLiteral("M"));
    // The demand is read before the booking, because the test checks how far it falls and not its
    // absolute value.
    const double bedarf = knotenWert(m_scharnier, QStringLiteral("BEDARF"));
    m_buchung->_Mengen_Pruefen(5);
    // the sheet is consumed beyond its reservation of 2.5
    m_buchung->_Verbrauch_Setzen(m_resBlech, 3, 0);
    const auto erg = m_buchung->_Verbrauch_Abbuchen(zeilen({m_resScharnier, m_resBlech}), TReservierungsabzug::Untergrenze0);
    ASSERT_EQ(erg.size(), 2);
    EXPECT_GT(erg[0].Ergebnis, 0);
    EXPECT_GT(erg[1].Ergebnis, 0);
    // Stock falls by what was consumed: 30 - 10 = 20 hinges and 5 - 3 = 2 sheets.
    EXPECT_DOUBLE_EQ(lager(QStringLiteral("SCHARNIER")), 20);
    EXPECT_DOUBLE_EQ(lager(QStringLiteral("4711"), QStringLiteral("M")), 2);
    // The reservation falls from 20 to 10. For the sheet 2.5 - 3 would be -0.5, and Untergrenze0
    // stops it at 0.
    EXPECT_DOUBLE_EQ(reserviert(m_resScharnier), 10);
    EXPECT_DOUBLE_EQ(reserviert(m_resBlech), 0) << "floor 0";
    EXPECT_DOUBLE_EQ(knotenWert(m_scharnier, QStringLiteral("BEDARF")), bedarf - 10);
    // Consumption is stored as a negative quantity; the condition on MENGE keeps out the receipt
    // that put the hinges in stock.
    EXPECT_EQ(scalar(QStringLiteral("select MENGE || '|' || BELEGART || '|' || BEMERKUNG from LAGERBEW where TEILENR = "
                                    "'SCHARNIER' and MENGE < 0"))
                  .toString(),
              QStringLiteral("-10.00000000000000|F|F 123-1"));
    // hinges without a value typed: material + production cost of 10
    EXPECT_NEAR(scalar(QStringLiteral("select WERT from LAGERBEW where TEILENR = 'SCHARNIER' and MENGE < 0")).toDouble(),
                T_dataArtikel()._ART_GET_MATERIALKOSTEN(QStringLiteral("SCHARNIER"), 10).wertOder(-1)
                    + T_dataArtikel()._ART_GET_FERTIGUNGSKOSTEN(QStringLiteral("SCHARNIER"), 10).wertOder(-1),
                1e-9);
}

TEST_F(Auftragsbuchung, RefusedConsumptionChangesNothingOfItsRow)
{
    verbotNegativ();
    // 3 hinges in stock against the 10 proposed for 5 housings: the row is refused as a whole, and
    // the 3 that are there are not taken either.
    bestand(QStringLiteral("SCHARNIER"), 3);
    const double bedarf = knotenWert(m_scharnier, QStringLiteral("BEDARF"));
    m_buchung->_Mengen_Pruefen(5);
    const auto erg = m_buchung->_Verbrauch_Abbuchen(zeilen({m_resScharnier}), TReservierungsabzug::Untergrenze0);
    ASSERT_EQ(erg.size(), 1);
    EXPECT_EQ(erg[0].Ergebnis, 0);
    EXPECT_TRUE(erg[0].Meldung.startsWith(QStringLiteral("Die Lagerbuchung für Teil SCHARNIER"))) << erg[0].Meldung.toStdString();
    // Stock, reservation and demand belong together: if one of them moved without a movement, the
    // next proposal would be wrong.
    EXPECT_DOUBLE_EQ(lager(QStringLiteral("SCHARNIER")), 3);
    EXPECT_DOUBLE_EQ(reserviert(m_resScharnier), 20);
    EXPECT_DOUBLE_EQ(knotenWert(m_scharnier, QStringLiteral("BEDARF")), bedarf);
    EXPECT_EQ(m_boxen->count(), 0);
}

// Where the settings warn of negative stock, the booking's question goes to
// the window's answer: yes books the row, no (or no window) leaves it.
TEST_F(Auftragsbuchung, TheNegativeStockQuestionIsAnsweredByTheWindow)
{
    // Allowed, but with a warning: this pair of settings turns the refusal into a question.
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    bestand(QStringLiteral("SCHARNIER"), 3);
    m_buchung->_Mengen_Pruefen(5);
    // "yes" has to come last. It is the one case that books, and it changes the stock and
    // reservation that the others start from.
    const struct {
        const char* fall;
        bool fenster;
        bool antwort;
        bool gebucht;
    } faelle[] = {{"no window", false, false, false}, {"no", true, false, false}, {"yes", true, true, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        QStringList fragen;
        if (f.fenster)
            m_buchung->Rueckfrage = [&](const TErgebnisBasis& frage) {
                fragen << frage.Meldung();
                return f.antwort;
            };
        else
            m_buchung->Rueckfrage = nullptr;
        // The rows are read anew in each round. The proposal of 10 is still there, because the
        // rounds before booked nothing.
        const auto erg = m_buchung->_Verbrauch_Abbuchen(zeilen({m_resScharnier}), TReservierungsabzug::Untergrenze0);
        ASSERT_EQ(erg.size(), 1);
        EXPECT_EQ(erg[0].Ergebnis > 0, f.gebucht);
        // The question is put once per row, and without a window it counts as answered with no.
        EXPECT_EQ(fragen.size(), f.fenster ? 1 : 0);
        // After "yes" the stock is 3 - 10 = -7; in the other cases it stays at 3.
        EXPECT_EQ(lager(QStringLiteral("SCHARNIER")) < 0, f.gebucht);
    }
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Auftragsbuchung, PartThatIsNoStockPartLowersOnlyTheDemand)
{
    // 40 screws are 4 for each of the ten housings; booking 5 housings consumes 20.
    const int res = reservierung(QStringLiteral("A"), QStringLiteral("SCHRAUBE"), 40, m_schraube);
    const double bedarf = knotenWert(m_schraube, QStringLiteral("BEDARF"));
    m_buchung->_Mengen_Pruefen(5);
    const auto erg = m_buchung->_Verbrauch_Abbuchen(zeilen({res}), TReservierungsabzug::Untergrenze0);
    ASSERT_EQ(erg.size(), 1);
    // No movement, hence 0. The demand falls by 20 all the same, while the reservation keeps its
    // 40.
    EXPECT_EQ(erg[0].Ergebnis, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where TEILENR = 'SCHRAUBE'")), 0);
    EXPECT_DOUBLE_EQ(reserviert(res), 40);
    EXPECT_DOUBLE_EQ(knotenWert(m_schraube, QStringLiteral("BEDARF")), bedarf - 20);
}

TEST_F(Auftragsbuchung, CompletionTakesTheFinishedQuantityAndClearsReservations)
{
    // 4 of 10 are finished, so completion has something to cut: the ordered quantity becomes 4 and
    // the position is done.
    ASSERT_GT(m_buchung->_Fertige_Teile_Zubuchen(4).wertOder(-2), 0);
    EXPECT_DOUBLE_EQ(m_buchung->_Fertigmenge(), 4);
    EXPECT_DOUBLE_EQ(m_buchung->_Auftragsmenge(), 10);
    ASSERT_TRUE(m_buchung->_Als_Erledigt_Kennzeichnen().ok());
    EXPECT_DOUBLE_EQ(laufpos(QStringLiteral("MENGE")), 4);
    EXPECT_DOUBLE_EQ(laufpos(QStringLiteral("FERTIGMENGE")), 4);
    EXPECT_EQ(scalar(QStringLiteral("select ERLKZ from LAUFPOS where NUMMER = 1")).toString(), QStringLiteral("J"));
    // Counts reservations that still hold a quantity, so it passes whether the rows were set to 0
    // or removed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where RESERVIERUNGSMENGE <> 0")), 0);
}

TEST_F(Auftragsbuchung, CustomerOrderRunStopsAtAMissingPartAndKeepsEarlierRows)
{
    // customer order 123/1 with the same rows; a material that does not exist in the middle
    exec(QStringLiteral("update LAGERRES set OBERAUFART = 'K'"));
    // Material 9999 was not created in SetUp. The row stands between two good ones, so the test
    // sees both what happens before the stop and after it.
    const int fehlt = reservierung(QStringLiteral("M"), QStringLiteral("9999"), 1, 0, QStringLiteral("K"));
    const int danach = reservierung(QStringLiteral("A"), QStringLiteral("SCHARNIER"), 1, 0, QStringLiteral("K"));
    TAuftragsLagerbuchung k(123, 1, QStringLiteral("K"), QStringLiteral("GEHAEUSE"), m_lager.get());
    bestand(QStringLiteral("SCHARNIER"), 30);
    // 25 is more than the 20 reserved on purpose: it shows that OhneGrenze lets the reservation
    // fall below 0.
    k._Verbrauch_Setzen(m_resScharnier, 25, 0);
    k._Verbrauch_Setzen(fehlt, 1, 0);
    k._Verbrauch_Setzen(danach, 1, 0);
    // The rows come from k and not through the helper zeilen, which reads those of the production
    // order in m_buchung.
    QList<TReservierungsZeile> gewaehlt;
    for (int n : {m_resScharnier, fehlt, danach})
        for (const TReservierungsZeile& z : k._Reservierungen())
            if (z.Nummer == n)
                gewaehlt << z;
    const auto erg = k._Verbrauch_Abbuchen(gewaehlt, TReservierungsabzug::OhneGrenze, true, true);
    // Three rows went in and two results come out: the run ends at the missing part, and the row
    // behind it gets no result.
    ASSERT_EQ(erg.size(), 2);
    EXPECT_GT(erg[0].Ergebnis, 0);
    EXPECT_TRUE(erg[1].TeilFehlt);
    // the first row stays booked, its reservation below 0 (no floor for customer orders)
    EXPECT_DOUBLE_EQ(reserviert(m_resScharnier), -5);
    // 30 - 25 = 5: the last row's hinge was not taken, and its reservation of 1 is untouched.
    EXPECT_DOUBLE_EQ(lager(QStringLiteral("SCHARNIER")), 5);
    EXPECT_DOUBLE_EQ(reserviert(danach), 1);
    EXPECT_EQ(scalar(QStringLiteral("select BELEGART from LAGERBEW where MENGE < 0")).toString(), QStringLiteral("K"));
}

TEST_F(Auftragsbuchung, WithdrawalTakesMaterialUnderTheRootAtItsLocation)
{
    bestand(QStringLiteral("4711"), 5, QStringLiteral("M"));
    bestand(QStringLiteral("SCHARNIER"), 30);
    TAuftragsLagerbuchung w(123, 1, QStringLiteral("K"), QString(), m_lager.get());
    // The rows are read when _Entnahme_Reservierungen is called, so changing their kind after w
    // was made is early enough.
    exec(QStringLiteral("update LAGERRES set OBERAUFART = 'K'"));
    QList<TReservierungsZeile> rows = w._Entnahme_Reservierungen();
    // the hinges are a purchased part ("K") and the sheet material ("M"): both listed
    ASSERT_EQ(rows.size(), 2);
    // The loop works on references, so the 4 goes into the rows that are booked. The hinges keep
    // the quantity the withdrawal proposed.
    for (TReservierungsZeile& z : rows)
        if (z.Nummer == m_resBlech)
            z.Menge = 4;  // more than the 2.5 reserved
    const auto erg = w._Verbrauch_Abbuchen(rows, TReservierungsabzug::Entnahme, false, true);
    ASSERT_EQ(erg.size(), 2);
    EXPECT_GT(erg[0].Ergebnis, 0);
    EXPECT_GT(erg[1].Ergebnis, 0);
    // 4 sheets are taken but just 2.5 were reserved: Entnahme lowers the reservation by 2.5 and
    // the stock by the full 4, from 5 to 1.
    EXPECT_DOUBLE_EQ(reserviert(m_resBlech), 0) << "at most the reserved quantity";
    EXPECT_DOUBLE_EQ(reserviert(m_resScharnier), 0);
    EXPECT_DOUBLE_EQ(lager(QStringLiteral("4711"), QStringLiteral("M")), 1);
    // Location 3 is the one SetUp gave the material. The value is cut off by section, because its
    // digits depend on the calculation; the line below checks that it is above 0.
    EXPECT_EQ(scalar(QStringLiteral("select LAGERORTNR || '|' || MATBEZEICHNUNG || '|' || WERT from LAGERBEW where TEILEART "
                                    "= 'M' and MENGE < 0"))
                  .toString()
                  .section(QLatin1Char('|'), 0, 1),
              QStringLiteral("3|Blech"));
    EXPECT_GT(scalar(QStringLiteral("select WERT from LAGERBEW where TEILEART = 'M' and MENGE < 0")).toDouble(), 0);
}

// A withdrawal's movement carries the value of its whole quantity, and the
// material costs of the position it was taken for are that value, once:
// for a customer order position and for a production order position.
TEST_F(Auftragsbuchung, TheMaterialCostsOfAPositionAreTheValuesOfItsWithdrawals)
{
    bestand(QStringLiteral("4711"), 10, QStringLiteral("M"));
    // Sums the withdrawals of one document kind, so that those of the customer order and the
    // production order do not mix although both are 123/1.
    const auto entnahmeWert = [this](const char* belegart) {
        return scalar(QStringLiteral("select sum(WERT) from LAGERBEW where TEILEART = 'M' and MENGE < 0 and BELEGART = '%1'")
                          .arg(QLatin1String(belegart)))
            .toDouble();
    };
    // The value of one sheet at the price of 8 that SetUp entered. The expected sums are multiples
    // of it.
    const double einheit = T_dataMaterial()._Mat_Get_Materialwert(4711, 1, 8).wertOder(-1);
    ASSERT_GT(einheit, 0);
    // four sheets taken for customer order 123, position 1
    exec(QStringLiteral("update LAGERRES set OBERAUFART = 'K'"));
    TAuftragsLagerbuchung w(123, 1, QStringLiteral("K"), QString(), m_lager.get());
    QList<TReservierungsZeile> zeilenK;
    // Takes copies and keeps the sheet alone, so no other withdrawal adds to the costs.
    for (TReservierungsZeile z : w._Entnahme_Reservierungen())
        if (z.Nummer == m_resBlech) {
            z.Menge = 4;
            zeilenK << z;
        }
    ASSERT_EQ(zeilenK.size(), 1);
    ASSERT_GT(w._Verbrauch_Abbuchen(zeilenK, TReservierungsabzug::Entnahme, false, true).value(0).Ergebnis, 0);
    EXPECT_NEAR(entnahmeWert("K"), 4 * einheit, 1e-6);
    // The movement already holds the value of all 4 sheets. Multiplying it by the quantity once
    // more would give 16 units instead of 4.
    EXPECT_NEAR(scalar(QStringLiteral("select RMATERIALWERT from AUFPOS_GET_MATKOSTEN(123, 1)")).toDouble(), 4 * einheit,
                1e-6);
    // three sheets consumed by production order 123, position 1
    exec(QStringLiteral("update LAGERRES set OBERAUFART = 'F'"));
    // Proposes 1.25 sheets, which the next line replaces by 3, a number that cannot be confused
    // with the 4 from before. The stock of 10 covers both withdrawals.
    m_buchung->_Mengen_Pruefen(5);
    m_buchung->_Verbrauch_Setzen(m_resBlech, 3, 0);
    ASSERT_GT(m_buchung->_Verbrauch_Abbuchen(zeilen({m_resBlech}), TReservierungsabzug::Untergrenze0).value(0).Ergebnis, 0);
    EXPECT_NEAR(entnahmeWert("F"), 3 * einheit, 1e-6);
    // Two procedures report the material costs of a production order. Both have to give 3 units
    // and leave out the 4 sheets of the customer order.
    for (const char* sql : {"select WERT from FERT_GET_MATERIALKOSTEN_IST(123, 1)",
                            "select WERT from FERTAUF_GET_MATVERBRAUCH(123, 1)"}) {
        SCOPED_TRACE(sql);
        EXPECT_NEAR(scalar(QString::fromLatin1(sql)).toDouble(), 3 * einheit, 1e-6);
    }
}

// The demo firm's order 26003: 500 angles, each a 120th of sheet 1. The
// consumption proposed for 120 angles is one sheet, and booking it takes
// the sheet out of stock.
class DemoAuftragsbuchung : public mv::testing::AuftragsteileTest {};

TEST_F(DemoAuftragsbuchung, TheAnglesOfTheDemoOrderConsumeTheirSheet)
{
    // The fixture's transaction is ended first, because the demo data is written through the
    // database's path and not through this transaction.
    transaktionAbschliessen(m_tr.get());
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    TAuftragsLagerbuchung k(26003, 1, QStringLiteral("K"), QStringLiteral("WINKEL-40"), m_lager.get());
    // 120 angles at a 120th of a sheet each make 1 sheet. The comparison below allows a small
    // difference, because a 120th has no exact binary value.
    k._Mengen_Pruefen(120);
    QList<TReservierungsZeile> blech;
    // The part number is trimmed before comparing, so padding blanks in the column do not hide the
    // row.
    for (const TReservierungsZeile& z : k._Reservierungen())
        if (z.TeileArt == QLatin1String("M") && z.TeileNr.trimmed() == QLatin1String("1"))
            blech << z;
    ASSERT_EQ(blech.size(), 1);
    EXPECT_NEAR(blech[0].Menge, 1, 1e-9);
    // The demo data has stock and movements of its own, so the test compares with the stock before
    // the booking.
    const double vorher = wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("1"), QStringLiteral("M")));
    const QList<TVerbrauchsbuchung> erg = k._Verbrauch_Abbuchen(blech, TReservierungsabzug::OhneGrenze, true, true);
    ASSERT_EQ(erg.size(), 1);
    EXPECT_GT(erg[0].Ergebnis, 0);
    EXPECT_NEAR(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("1"), QStringLiteral("M"))), vorher - 1,
                1e-9);
}

// Every stock movement of the demo firm names a location it has: nothing
// shows at "<Lagerort unbekannt>".
TEST_F(DemoAuftragsbuchung, TheDemoKeepsNoStockAtAnUnknownLocation)
{
    transaktionAbschliessen(m_tr.get());
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    // Looks for movements whose location number has no row in LAGERORT; one such movement is
    // enough to fail.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW lb where not exists (select 1 from LAGERORT lo where "
                                    "lo.NUMMER = lb.LAGERORTNR)")),
              0);
    // the order's sheet left shelf A, which holds it
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BESTAND_LAGERORT from LAGERBEW where TEILEART = 'M' and TEILENR = '1' "
                                           "and LAGERORTNR = 3 and CHARGENNUMMER = 0 and LETZTER_BUCHUNGSSATZ = 'J'"))
                         .toDouble(),
                     1480);
}

} // namespace

namespace {

// Two bookings of one reservation (the demand of a node) read before
// either of them books: the second books nothing and says why; the stock,
// the reservation and the demand are lowered once.
TEST_F(Auftragsbuchung, TheSecondOfTwoBookingsOfOneReservationBooksNothingAndSaysSo)
{
    bestand(QStringLiteral("SCHARNIER"), 30);
    const double bedarf = knotenWert(m_scharnier, QStringLiteral("BEDARF"));
    // Proposes 10 of the 20 reserved hinges, so a second booking of the same rows would still find
    // stock and reservation to take from. It has to be refused because the row has changed since
    // it was read.
    m_buchung->_Mengen_Pruefen(5);
    // a second workstation's window on the same position
    TAuftragsLagerbuchung zweite(123, 1, QStringLiteral("F"), QStringLiteral("GEHAEUSE"), m_lager.get());
    // Both windows hold the state from before the first booking; reading again for the second one
    // would hide the conflict.
    const QList<TReservierungsZeile> gelesen = zeilen({m_resScharnier});
    const QList<TReservierungsZeile> auchGelesen = gelesen;
    ASSERT_GT(m_buchung->_Verbrauch_Abbuchen(gelesen, TReservierungsabzug::Untergrenze0).value(0).Ergebnis, 0);
    const QList<TVerbrauchsbuchung> erg = zweite._Verbrauch_Abbuchen(auchGelesen, TReservierungsabzug::Untergrenze0);
    ASSERT_EQ(erg.size(), 1);
    // 0 together with an ok Fehlschlag is a refusal with a reason in Meldung, not a database
    // error.
    EXPECT_EQ(erg[0].Ergebnis, 0);
    EXPECT_TRUE(erg[0].Fehlschlag.ok());
    EXPECT_EQ(erg[0].Meldung, QStringLiteral("Die Reservierung von Teil SCHARNIER wurde inzwischen an einem anderen "
                                             "Arbeitsplatz gebucht. Es wurde nichts gebucht; bitte lesen Sie die "
                                             "Reservierungen neu."));
    // Lowered once: 30 - 10 in stock and 20 - 10 reserved. A second booking would have left 10 and
    // 0.
    EXPECT_DOUBLE_EQ(lager(QStringLiteral("SCHARNIER")), 20);
    EXPECT_DOUBLE_EQ(reserviert(m_resScharnier), 10);
    EXPECT_DOUBLE_EQ(knotenWert(m_scharnier, QStringLiteral("BEDARF")), bedarf - 10);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where TEILENR = 'SCHARNIER' and MENGE < 0")), 1);
    // read anew, the rest of the reservation is booked
    m_buchung->_Mengen_Pruefen(5);
    EXPECT_GT(zweite._Verbrauch_Abbuchen(zeilen({m_resScharnier}), TReservierungsabzug::Untergrenze0).value(0).Ergebnis, 0);
    EXPECT_DOUBLE_EQ(reserviert(m_resScharnier), 0);
}

// Two workstations, each on a connection of its own, book the consumption
// of one reservation of 1 against a stock of 1 at the same moment, 20
// rounds (negative stock allowed: the stock alone would let both book):
// exactly one books, the other books nothing and says so; one movement,
// the reservation and the node's demand lowered once.
TEST_F(Auftragsbuchung, TwoConnectionsBookingOneDemandAtOnceBookItOnce)
{
    // No question may come up, since no window is there to answer it from the threads.
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    m_dg->LAGERBESTANDMINUSMELDUNG = false;
    // Each thread gets a connection of its own, as two workstations would have; on a shared one
    // the bookings would not compete in the database.
    const std::unique_ptr<mv::db::Database> db1 = openSecondConnection(), db2 = openSecondConnection();
    const double bedarf = knotenWert(m_scharnier, QStringLiteral("BEDARF"));
    constexpr int kRunden = 20;
    for (int runde = 1; runde <= kRunden; ++runde) {
        SCOPED_TRACE(runde);
        // Each round puts in the one piece that its single successful booking takes out again.
        bestand(QStringLiteral("SCHARNIER"), 1);
        // one piece reserved and proposed, its value given (the booking reads no prices)
        exec(QStringLiteral("update LAGERRES set RESERVIERUNGSMENGE = 1, MENGE = 1, WERT_EINZELN = 2.5, WERT_GESAMT = 2.5 "
                            "where NUMMER = %1")
                 .arg(m_resScharnier));
        // One workstation. buchung is declared after lager and so is destroyed before it, which
        // matters because it holds a plain pointer to it.
        struct Platz {
            std::unique_ptr<T_dataLager> lager = std::make_unique<T_dataLager>();
            std::unique_ptr<TAuftragsLagerbuchung> buchung;
            QList<TReservierungsZeile> zeilen;
            QList<TVerbrauchsbuchung> ergebnis;
        } plaetze[2];
        std::atomic<int> bereit{0};
        for (int i = 0; i < 2; ++i) {
            mv::db::Database* db = i == 0 ? db1.get() : db2.get();
            // The stock module's transactions are moved to this workstation's connection before
            // the booking object uses them.
            for (mv::db::Transaction* t : {plaetze[i].lager->IBTransaction_lokal, plaetze[i].lager->ta_Exec,
                                           plaetze[i].lager->ta_Lagerort})
                t->setDefaultDatabase(db);
            plaetze[i].buchung = std::make_unique<TAuftragsLagerbuchung>(123, 1, QStringLiteral("F"),
                                                                         QStringLiteral("GEHAEUSE"),
                                                                         plaetze[i].lager.get(), db);
            // Both workstations read the row before either thread starts, so both go in with the
            // same state and one of them must find it changed.
            for (const TReservierungsZeile& z : plaetze[i].buchung->_Reservierungen())
                if (z.Nummer == m_resScharnier)
                    plaetze[i].zeilen << z;
            ASSERT_EQ(plaetze[i].zeilen.size(), 1);
        }
        const auto buchen = [&](Platz* p) {
            // Each thread reports itself and waits for the other, so that the two bookings start
            // as close together as possible. Without this the first could be done before the
            // second begins.
            ++bereit;
            while (bereit.load() < 2)
                std::this_thread::yield();
            p->ergebnis = p->buchung->_Verbrauch_Abbuchen(p->zeilen, TReservierungsabzug::Untergrenze0);
        };
        std::thread a(buchen, &plaetze[0]), b(buchen, &plaetze[1]);
        // Joining both threads comes before the results are read; until then they are still being
        // written.
        a.join();
        b.join();
        int gebucht = 0;
        for (const Platz& p : plaetze) {
            ASSERT_EQ(p.ergebnis.size(), 1);
            const TVerbrauchsbuchung& e = p.ergebnis.first();
            // The loser must be turned away with a message. A lock conflict that surfaces as a
            // database error would fail here.
            EXPECT_TRUE(e.Fehlschlag.ok()) << e.Fehlschlag.Meldung().toStdString() << e.Fehlschlag.Detail().toStdString();
            if (e.Ergebnis > 0)
                ++gebucht;
            else
                EXPECT_TRUE(e.Meldung.contains(QStringLiteral("an einem anderen Arbeitsplatz gebucht")))
                    << e.Meldung.toStdString();
        }
        EXPECT_EQ(gebucht, 1);
        // Movements add up over the rounds: after round 3 there are three, and the demand has
        // fallen by 3. Stock and reservation are back at 0 each time.
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where TEILENR = 'SCHARNIER' and MENGE < 0")), runde);
        EXPECT_DOUBLE_EQ(lager(QStringLiteral("SCHARNIER")), 0);
        EXPECT_DOUBLE_EQ(reserviert(m_resScharnier), 0);
        EXPECT_DOUBLE_EQ(knotenWert(m_scharnier, QStringLiteral("BEDARF")), bedarf - runde);
        // The expected numbers of a round build on the rounds before, so after one failure the
        // rest would fail as well and bury the cause.
        if (HasFailure())
            break;
    }
}

} // namespace
