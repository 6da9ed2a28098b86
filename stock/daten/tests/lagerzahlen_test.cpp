// Stock figures and location services of the stock module.
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "stock/daten/tests/lagertest.h"

using mv::testing::wertErledigt;

namespace {

// Checks what the stock module answers about quantities, reservations, orders and storage
// locations. The tests book movements or insert rows, ask the module and compare exact figures;
// errors have to come back in the result, with no report and no message box. Figures that can fail
// return a result object, which wertErledigt unwraps when success is expected. The tests that drop
// tables or procedures commit first, release the module, change the database and then build a new
// module. Later suites use the plain stock fixture, without the locations set up here.
class Lagerzahlen : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (11, 'Regal A', 0)"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (12, 'Regal B', 11)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, LAGERORTNR) values (7, 'Blech', 12)"));
        exec(QStringLiteral("update ARTIKEL set LAGERORTNR = 11 where ARTIKELNR = 'A-1'"));
    }
    // Sets the movement's own date, so that bookings can be entered in another order than they
    // took place.
    int buchenAm(double menge, const QDateTime& datum, int ort, int charge = 0,
                 const QString& nr = QStringLiteral("A-1"), const QString& art = QStringLiteral("A"))
    {
        TLagerbewegung b = bewegung(menge, ort, charge, nr, art);
        b.Datum = datum;
        return buchen(b);
    }
};

TEST_F(Lagerzahlen, StockInTotalAndAtALocationOnADate)
{
    const QString a = QStringLiteral("A"), nr = QStringLiteral("A-1");
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(nr, a)), 0);
    const QDateTime t0(QDate(2026, 2, 1), QTime(9, 0));
    // The receipt at location 12 is dated before the issue but booked after it, so the figures
    // have to follow the date and not the order of entry. The material movement shares location
    // and charge with the article and must stay out of its figures.
    buchenAm(10, t0, 11, 3);
    buchenAm(-4, t0.addDays(2), 11, 3);
    buchenAm(2.5, t0.addDays(1), 12);
    buchenAm(1, t0, 11, 3, QStringLiteral("7"), QStringLiteral("M"));
    // 10 - 4 + 2.5, summed over both locations and charges.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(nr, a)), 8.5);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("7"), QStringLiteral("M"))), 1);
    struct Fall {
        int ort, charge, tage;
        double bestand;
    };
    // The date counts inclusively: on day 2, at the very minute of the issue, the stock is already
    // 10 - 4 = 6, and a day before the first receipt it is 0. Charge 0 at location 11 finds
    // nothing, because everything there was booked under charge 3. At location 12, charge -1 gives
    // the same 2.5 as charge 0.
    for (const Fall f : {Fall{11, 3, 0, 10}, Fall{11, 3, 1, 10}, Fall{11, 3, 2, 6}, Fall{11, 3, -1, 0}, Fall{11, 0, 5, 0},
                         Fall{12, 0, 1, 2.5}, Fall{12, -1, 1, 2.5}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(f.ort).arg(f.charge).arg(f.tage).toStdString());
        EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Ort_Datum(a, nr, f.ort, f.charge, t0.addDays(f.tage))),
                         f.bestand);
    }
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Lagerzahlen, ReservedStockCountsOpenReservations)
{
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT) values "
                        "(1, 'A', 'A-1', 4, 'N')"));
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT) values "
                        "(2, 'A', 'A-1', 5, 'J')"));
    // ERLEDIGT is left out here, and the reservation still has to count as open.
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE) values (3, 'A', 'A-1', 1.5)"));
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE) values (4, 'M', 'A-1', 9)"));
    // 4 + 1.5; the done reservation of 5 and the one of kind M with the same part number are left
    // out.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lag_ReservBestand(QStringLiteral("A"), QStringLiteral("A-1"))), 5.5);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lag_ReservBestand(QStringLiteral("A"), QStringLiteral("X"))), 0);
}

TEST_F(Lagerzahlen, AFigureThatCannotBeReadIsAnErrorNotZero)
{
    transaktionFestschreiben(m_tr.get());
    // With 4 in stock, a total of 0 would be a wrong figure and not just an empty one, which is
    // the confusion this test guards against.
    buchen(bewegung(4));
    // Released before the procedures go, so that no statement of the module still uses them.
    m_lager.reset();
    // every figure's procedure gone: each answers its own message, none opens a box
    for (const char* p :
         {"LAG_LAGERORTE_SUMME_BESTAND", "LAGERBESTAND_ORT_DATUM", "LAG_LAGERW", "LAG_RESERVB", "LAG_LAGERORT",
          "LAG_LAGERORTNR", "LAG_BESTELLB", "FERT_GET_RESERVIERUNGEN", "FERT_GET_ANFORDERUNGEN",
          "TEIL_GET_AUFTRAG_LAGERMENGE", "LAG_RESERVB_TERMIN", "LAG_RESERVB_TERMIN_ZUTEILUNG"}) {
        const QString name = QLatin1String(p);
        // A procedure that no longer exists is passed over, since dropping it again would fail.
        if (scalar(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '%1'").arg(name))
                .toInt()
            == 0)
            continue;
        // Firebird refuses to drop a procedure that other objects depend on, so the dependents go
        // first. The commit after each drop makes it take effect before the next name is looked
        // up.
        dropDependents(name);
        exec(QStringLiteral("drop procedure ") + name);
        transaktionFestschreiben(m_tr.get());
    }
    m_lager = std::make_unique<T_dataLager>();
    T_dataLager& l = *m_lager;
    const QString a = QStringLiteral("A"), nr = QStringLiteral("A-1");
    const QDateTime jetzt = QDateTime::currentDateTime();
    struct Fall {
        const char* routine;
        // Holding only the base part lets results with different value types share one table;
        // kind, message and detail are all the checks need.
        TErgebnisBasis antwort;
        QString meldung;
    };
    // The calls run while this array is being built, one after the other and before the loop. The
    // trace name therefore covers the checks, not the calls themselves.
    const Fall faelle[] = {
        {"_Lagerbestand_Gesamt", l._Lagerbestand_Gesamt(nr, a),
         QStringLiteral("Problem beim Ermitteln des Lagergesamtbestandes.")},
        {"_Lagerbestand_Ort_Datum", l._Lagerbestand_Ort_Datum(a, nr, 1, 0, jetzt),
         QStringLiteral("Problem beim Ermitteln des Lagerbstands am Lagerort zum Datum.")},
        {"_Lag_Lagerwert", l._Lag_Lagerwert(a, nr),
         QStringLiteral("Problem beim Ermitteln von Lagerwert für Artikel/Teil: A-1")},
        {"_Lag_ReservBestand", l._Lag_ReservBestand(a, nr),
         QStringLiteral("Problem beim Ermitteln von reservierten Bestand für Artikel/Teil: A-1")},
        {"_Lag_Lagerort_Bezeichnung", l._Lag_Lagerort_Bezeichnung(a, nr),
         QStringLiteral("Problem beim Ermitteln von Lagerort für Artikel/Teil: A-1")},
        {"_Lag_LagerortNr", l._Lag_LagerortNr(a, nr),
         QStringLiteral("Problem beim Ermitteln von Lagerort-Nr. für Artikel/Teil: A-1")},
        {"_Lag_BestellBestand", l._Lag_BestellBestand(a, nr),
         QStringLiteral("Problem beim Ermitteln von Bestellbestand für Artikel/Teil: A-1")},
        {"_Fert_Get_Reservierungen", l._Fert_Get_Reservierungen(77),
         QStringLiteral("Problem beim Ermitteln der Anzahl der Reservierungen für Fertigungsauftrag.")},
        {"_Fert_Get_Anforderungen", l._Fert_Get_Anforderungen(77),
         QStringLiteral("Problem beim Ermitteln der Anforderungen für Fertigungsauftrag.")},
        {"_Teil_Auftrag_Lagermenge", l._Teil_Auftrag_Lagermenge(a, nr, 500, 1),
         QStringLiteral("Fehler beim Ermitteln der Lagermenge!")},
        {"_Lag_ReservBestand_Termin", l._Lag_ReservBestand_Termin(a, nr, jetzt),
         QStringLiteral("Fehler beim Ermitteln des Reservierbestandes für Artikel A-1")},
        {"_Lag_ReservBestand_Termin_Zuteilung", l._Lag_ReservBestand_Termin_Zuteilung(a, nr, jetzt),
         QStringLiteral("Fehler beim Ermitteln des Reservierbestandes für Artikel A-1")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.routine);
        EXPECT_EQ(f.antwort.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.antwort.Meldung(), f.meldung);
        // The message is the module's fixed wording; only the detail says what really failed, so
        // it must not be empty.
        EXPECT_FALSE(f.antwort.Detail().isEmpty());
    }
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    // A failed read must also end its transaction, or the next call would start inside a broken
    // one.
    EXPECT_FALSE(l.ta_Exec->active());
    EXPECT_FALSE(l.IBTransaction_lokal->active());
}

TEST_F(Lagerzahlen, MasterLocationOfArticlesAndMaterials)
{
    EXPECT_EQ(wertErledigt(m_lager->_Lag_LagerortNr(QStringLiteral("A"), QStringLiteral("A-1"))), 11);
    EXPECT_EQ(wertErledigt(m_lager->_Lag_Lagerort_Bezeichnung(QStringLiteral("A"), QStringLiteral("A-1"))),
              QStringLiteral("Regal A"));
    EXPECT_EQ(wertErledigt(m_lager->_Lag_LagerortNr(QStringLiteral("M"), QStringLiteral("7"))), 12);
    EXPECT_EQ(wertErledigt(m_lager->_Lag_Lagerort_Bezeichnung(QStringLiteral("M"), QStringLiteral("7"))),
              QStringLiteral("Regal B"));
    // unknown parts and a material number that is none: nothing, no error
    EXPECT_EQ(wertErledigt(m_lager->_Lag_LagerortNr(QStringLiteral("A"), QStringLiteral("X"))), 0);
    // A material number has to be numeric. Text such as 7a is answered like an unknown part when
    // reading, while the update further down treats it as an error.
    EXPECT_EQ(wertErledigt(m_lager->_Lag_LagerortNr(QStringLiteral("M"), QStringLiteral("7a"))), 0);
    EXPECT_EQ(wertErledigt(m_lager->_Lag_Lagerort_Bezeichnung(QStringLiteral("M"), QStringLiteral("8"))), QString());

    // The two locations are exchanged, article to 12 and material to 11, so an update that reached
    // the wrong table would show in the reads that follow.
    EXPECT_TRUE(m_lager->_Artikel_Update_Lagerort(QStringLiteral("A-1"), 12).ok());
    EXPECT_TRUE(m_lager->_Material_Update_Lagerort(7, 11).ok());
    EXPECT_EQ(wertErledigt(m_lager->_Lag_LagerortNr(QStringLiteral("A"), QStringLiteral("A-1"))), 12);
    EXPECT_EQ(wertErledigt(m_lager->_Lag_LagerortNr(QStringLiteral("M"), QStringLiteral("7"))), 11);
    EXPECT_TRUE(berichte().isEmpty());
    // a material number that is none: the failure is the answer, nothing shown
    const TErgebnis<> r = m_lager->_Art_Mat_Update_Lagerort(QStringLiteral("7; drop"), QStringLiteral("M"), 12);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Übernehmen des Stammlagerortes in Artikel / Material."));
    // The detail names the invalid number, so the refusal comes from the check of the number and
    // not from a failed statement.
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("keine gültige Materialnummer"))) << r.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_FALSE(m_lager->ta_Exec->active());
    // Still 11 from the earlier update: the refused call wrote nothing.
    EXPECT_EQ(wertErledigt(m_lager->_Lag_LagerortNr(QStringLiteral("M"), QStringLiteral("7"))), 11);
}

TEST_F(Lagerzahlen, LocationNamesNumbersAndExistence)
{
    EXPECT_EQ(m_lager->_Lagerort_Get_Name(12), QStringLiteral("Regal B"));
    // An unknown number gives an empty name, not an error; callers cannot tell it from a location
    // whose name is empty.
    EXPECT_EQ(m_lager->_Lagerort_Get_Name(99), QString());
    EXPECT_EQ(m_lager->_Lagerort_Get_Nummer(QStringLiteral("Regal B")), 12);
    // The name is compared literally. Read as a pattern, the percent sign would match both Regal A
    // and Regal B; instead the answer is -1, the value for not found.
    EXPECT_EQ(m_lager->_Lagerort_Get_Nummer(QStringLiteral("Regal%")), -1);
    EXPECT_TRUE(m_lager->_Lagerort_Existiert(11));
    EXPECT_FALSE(m_lager->_Lagerort_Existiert(99));
    // The lookups must not leave their transaction open behind them.
    EXPECT_FALSE(m_lager->ta_Lagerort->active());
}

TEST_F(Lagerzahlen, LocationListsAreCheckedWholeNumbers)
{
    struct Fall {
        const char* text;
        bool gut;
        QList<int> nummern;
    };
    // Blanks around the numbers and a minus sign are accepted. One bad element rejects the whole
    // list: in "3," the empty piece after the comma is enough, and the 3 before it is not kept.
    const Fall faelle[] = {
        {"3", true, {3}},
        {" 3, 7,12 ", true, {3, 7, 12}},
        {"-1,0", true, {-1, 0}},
        {"", false, {}},
        {"3,", false, {}},
        {"3) or (1=1", false, {}},
        {"3; delete from LAGERBEW", false, {}},
        {"1.5", false, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // Filled beforehand to show that the list is replaced on success and emptied on refusal,
        // so no old number survives either way.
        QList<int> n{42};
        EXPECT_EQ(T_dataLager::Lagerortliste_Lesen(QString::fromLatin1(f.text), n), f.gut);
        EXPECT_EQ(n, f.nummern);
    }
}

TEST_F(Lagerzahlen, CurrentStockAtChosenLocations)
{
    buchen(bewegung(5, 11, 2));
    buchen(bewegung(-1, 11, 2));
    buchen(bewegung(3, 12));
    buchen(bewegung(2, 11, 0, QStringLiteral("7"), QStringLiteral("M")));
    // Location 13 is in neither list asked for below, so these 9 pieces must not appear in any
    // row.
    buchen(bewegung(9, 13));
    // Turns each row into kind, number, charge, stock and description, for example AA-1/2=4 Welle
    // for article A-1, charge 2. When opening fails it gives a single entry instead, a minus sign
    // with the result's kind and message, so a refusal cannot pass for an empty list.
    auto inhalt = [&](const QString& liste) {
        QStringList zeilen;
        const TErgebnis<> r = m_lager->_LagerBew_Multilager_Oeffnen(liste);
        if (!r)
            return QStringList{QStringLiteral("-%1 %2").arg(int(r.art())).arg(r.Meldung())};
        mv::db::Query* q = m_lager->quLagerBew_Multilager;
        for (q->first(); !q->eof(); q->next())
            zeilen << q->fieldByName(QStringLiteral("TEILEART")).asString() + q->fieldByName(QStringLiteral("TEILENR")).asString()
                          + QLatin1Char('/') + q->fieldByName(QStringLiteral("CHARGENNUMMER")).asString() + QLatin1Char('=')
                          + QString::number(q->fieldByName(QStringLiteral("BESTAND_LAGERORT")).asDouble()) + QLatin1Char(' ')
                          + q->fieldByName(QStringLiteral("LCK_TEILEBEZEICHNUNG")).asString();
        return zeilen;
    };
    // The two movements of charge 2 are combined to 5 - 1 = 4. The lists are compared by position,
    // so the order of the rows is part of the expectation.
    EXPECT_EQ(inhalt(QStringLiteral("11")), (QStringList{QStringLiteral("M7/0=2 Blech"), QStringLiteral("AA-1/2=4 Welle")}));
    // Adding location 12 brings the 3 pieces without charge as a row of their own; stock is kept
    // apart by charge.
    EXPECT_EQ(inhalt(QStringLiteral("11, 12")),
              (QStringList{QStringLiteral("M7/0=2 Blech"), QStringLiteral("AA-1/0=3 Welle"), QStringLiteral("AA-1/2=4 Welle")}));
    // a list that is not numbers: stopped, nothing to tell
    EXPECT_EQ(inhalt(QStringLiteral("11) or (1=1")),
              QStringList{QStringLiteral("-%1 ").arg(int(TErgebnisBasis::Abgebrochen))});
    EXPECT_TRUE(berichte().isEmpty());
}

// A read the database fails: the error with the message and the database's
// text, nothing shown by the service.
TEST_F(Lagerzahlen, AFailedReadOfTheStockAtLocationsIsTheError)
{
    transaktionFestschreiben(m_tr.get());
    buchen(bewegung(5, 11, 2));
    // The order matters: the module lets go of the database, the table is dropped, and a new
    // module then opens the query against what is left.
    m_lager.reset();
    dropTableWithDependents(QStringLiteral("MATSTAMM"));
    m_lager = std::make_unique<T_dataLager>();
    const TErgebnis<> r = m_lager->_LagerBew_Multilager_Oeffnen(QStringLiteral("11"));
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der Bestände an den Lagerorten."));
    // The detail has to name the dropped table, whatever case the database writes it in.
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("MATSTAMM"), Qt::CaseInsensitive)) << r.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace

namespace {

using Lagerzahlen2 = mv::testing::LagerTest;

// Uses one series of dated movements for order quantities and for the last stocktaking, then adds
// reservations and a node to check the figures by date.
TEST_F(Lagerzahlen2, OrderQuantitiesNodesAndTheLastStocktaking)
{
    const QString a = QStringLiteral("A"), nr = QStringLiteral("A-1");
    const QDateTime t0(QDate(2026, 2, 1), QTime(9, 0));
    // The day becomes part of the user name, so the name returned later tells which movement was
    // found.
    auto am = [&](double menge, int tag, int grund, int beleg, int pos) {
        TLagerbewegung b = bewegung(menge);
        b.Datum = t0.addDays(tag);
        b.Buchungsgrund = grund;
        b.BelegNr = beleg;
        b.BelegPos = pos;
        b.Benutzer = QStringLiteral("ZAEHLER%1").arg(tag);
        return buchen(b);
    };
    am(10, 0, 1, 0, 0);
    am(-3, 1, 1, 500, 1);
    am(-2, 2, 1, 500, 1);
    am(-1, 2, 1, 500, 2);
    // The only movement with reason 2, which is how the stocktaking is recognised. It brings the
    // stock to 10 - 3 - 2 - 1 - 1 = 3, the counted figure.
    am(-1, 3, 2, 0, 0);  // counted 3
    am(4, 5, 1, 0, 0);
    // Only movements of order 500, position 1 count: -3 - 2 = -5, with the sign kept. Position 3
    // has none and gives 0.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Teil_Auftrag_Lagermenge(a, nr, 500, 1)), -5);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Teil_Auftrag_Lagermenge(a, nr, 500, 3)), 0);

    // The outputs start with values that are not empty, or are checked for emptiness, to show that
    // a search without a hit resets them rather than leaving old contents.
    QDateTime datum;
    double bestand = -1;
    QString wer = QStringLiteral("x");
    // The stocktaking lies on day 3, after the date asked for, so there is none yet.
    EXPECT_FALSE(m_lager->_Lag_Lagerbew_Inventur(a, nr, t0.addDays(2), datum, bestand, wer));
    EXPECT_FALSE(datum.isValid());
    EXPECT_EQ(bestand, 0);
    EXPECT_EQ(wer, QString());
    ASSERT_TRUE(m_lager->_Lag_Lagerbew_Inventur(a, nr, t0.addDays(9), datum, bestand, wer));
    EXPECT_EQ(datum, t0.addDays(3));
    // The stock as of the count; the 4 received on day 5 are not included, although the search
    // reaches to day 9.
    EXPECT_DOUBLE_EQ(bestand, 3);
    EXPECT_EQ(wer, QStringLiteral("ZAEHLER3"));

    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, TEILEID, TERMIN) values "
                        "(1, 'A', 'A-1', 2, 77, '2026-02-03')"));
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, TEILEID, TERMIN) values "
                        "(2, 'A', 'A-1', 5, 77, '2026-02-10')"));
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEID) values (1, 77)"));
    // This counts reservations, so the answer is 2 and not their quantity of 7.
    EXPECT_EQ(wertErledigt(m_lager->_Fert_Get_Reservierungen(77)), 2);
    EXPECT_EQ(wertErledigt(m_lager->_Fert_Get_Anforderungen(77)), 1);
    EXPECT_EQ(wertErledigt(m_lager->_Fert_Get_Anforderungen(78)), 0);
    // Day 5 is 6 February, which takes in only the reservation due on the 3rd; day 30 takes in
    // both, 2 + 5 = 7.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lag_ReservBestand_Termin(a, nr, t0.addDays(5))), 2);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lag_ReservBestand_Termin(a, nr, t0.addDays(30))), 7);
    // less what stock has allotted to the node, once per node (1.5 of its 7)
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, ZUTEILUNGSMENGE) values (77, 1.5)"));
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, TEILEID, TERMIN) values "
                        "(3, 'A', 'A-1', 4, 0, '2026-02-12')"));
    // 2 due by then, less the allotted 1.5.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lag_ReservBestand_Termin_Zuteilung(a, nr, t0.addDays(5))), 0.5);
    // 2 + 5 + 4 = 11, less 1.5 once. Taking it off each of the node's two reservations would give
    // 8. The reservation with TEILEID 0 has no node and counts in full.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lag_ReservBestand_Termin_Zuteilung(a, nr, t0.addDays(30))), 9.5);
    // nothing ordered, nothing reported
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lag_BestellBestand(a, nr)), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

#include <QTreeWidget>

namespace {

using Lagerbaum = mv::testing::LagerTest;

TEST_F(Lagerbaum, TheLocationTreeAndItsNodes)
{
    // The rows are inserted with parents that form a normal branch, a ring and an orphan, because
    // a plain walk down from parent 0 would lose the last three.
    struct O {
        int nr, ober;
        const char* name;
    };
    // 5 and 6 are each other's parent; 7's parent is not there
    for (const O o : {O{1, 0, "Halle 1"}, O{2, 1, "Regal B"}, O{3, 1, "Regal A"}, O{4, 3, "Fach 1"}, O{5, 6, "Ring X"},
                      O{6, 5, "Ring Y"}, O{7, 99, "Waise"}})
        exec(QStringLiteral("insert into LAGERORT (NUMMER, OBERNUMMER, LAGERORT) values (%1, %2, '%3')")
                 .arg(o.nr)
                 .arg(o.ober)
                 .arg(QLatin1String(o.name)));
    QTreeWidget baum;
    m_lager->_Lagerorte_Baum_Fuellen(&baum);
    QStringList gezeigt;
    // The iterator visits a parent before its children; counting the parents upwards gives the
    // depth, written as leading dashes. The location's number is read from the item's data at
    // UserRole + 1.
    for (QTreeWidgetItemIterator it(&baum); *it; ++it) {
        int tiefe = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++tiefe;
        gezeigt << QString(tiefe, QLatin1Char('-')) + (*it)->text(0) + QLatin1Char('=')
                       + (*it)->data(0, Qt::UserRole + 1).toString();
    }
    // Each location appears exactly once. Children are sorted by name, so Regal A with number 3
    // stands before Regal B with number 2. The orphan moves to the top level, and the ring is
    // broken by making Ring X a root with Ring Y under it, which also keeps the filling from
    // running forever.
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Halle 1=1"), QStringLiteral("-Regal A=3"), QStringLiteral("--Fach 1=4"),
                                    QStringLiteral("-Regal B=2"), QStringLiteral("Waise=7"), QStringLiteral("Ring X=5"),
                                    QStringLiteral("-Ring Y=6")}));
    // Number 4 sits two levels down, so the search has to go into the branches and not just over
    // the roots.
    ASSERT_NE(m_lager->_Lagerort_Knoten_Suchen(&baum, 4), nullptr);
    EXPECT_EQ(m_lager->_Lagerort_Knoten_Suchen(&baum, 4)->text(0), QStringLiteral("Fach 1"));
    EXPECT_EQ(m_lager->_Lagerort_Knoten_Suchen(&baum, 42), nullptr);
    // A negative number is answered like an unknown one, with a null pointer that callers have to
    // check.
    EXPECT_EQ(m_lager->_Lagerort_Knoten_Suchen(&baum, -1), nullptr);
    EXPECT_FALSE(m_lager->ta_Lagerort->active());
}

} // namespace
