// The goods-receipt booking: what one receipt writes, the return rows
// against delivery notes to the supplier, the checks that refuse a booking
// and the stock quantity of a delivered quantity.
#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QScopeGuard>

#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "purchasing/bestelluebersicht/foffbest.h"
#include "shopfloor/daten/datazeit.h"
#include "purchasing/wareneingang/tests/wareneingangtest.h"
#include "core/forms/ergebnisanzeige.h"

namespace {

using Wareneingang = mv::testing::WareneingangTest;

TEST_F(Wareneingang, AReceiptInTheOrderUnitBooksItsStockQuantityAndClosesThePosition)
{
    const TErgebnis<TLagermenge> berechnet =
        T_dataWareneingang::_Lagermenge_Berechnen(QStringLiteral("A"), QStringLiteral("A-1"), 2, 4);
    ASSERT_TRUE(berechnet.ok());
    const TLagermenge lm = *berechnet;
    ASSERT_TRUE(lm.Gueltig);
    EXPECT_DOUBLE_EQ(lm.Menge, 10);
    EXPECT_DOUBLE_EQ(lm.Gewicht, 5);
    EXPECT_EQ(lm.LagerMehNr, 1);

    const int nr = buchen(eingabe(QStringLiteral("4"), QStringLiteral("10")));
    ASSERT_GT(nr, 0) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select BESTNR || '|' || POS || '|' || cast(LMENGE as integer) || '|' || KENNZEICHEN || '|' || TEILENR "
                                    "|| '|' || cast(LDATUM as date) || '|' || BEMERKUNG || '|' || LIEFERANTENNR || '|' || "
                                    "LIEFERSCHEINNR || '|' || MEHNR || '|' || LAGERORTNUMMER || '|' || BEARBEITER || '|' "
                                    "|| BERECHNET || '|' || BUCHUNGTYP || '|' || coalesce(CHARGENNUMMER, -1) || '|' || "
                                    "BEZEICHNUNG from LIEFBEST where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("100|1|4|A|A-1|2024-03-05|Kiste 1|10001|LS-7|2|1|TESTER|N|LWE|-1|Welle 20 mm"));
    EXPECT_EQ(scalar(QStringLiteral("select cast(MENGE as integer) || '|' || BUCHUNGSGRUND || '|' || BELEGART || '|' || BELEGNR || '|' || "
                                    "BELEGPOS || '|' || LAGERORTNR || '|' || BEMERKUNG || '|' || BENUTZER from LAGERBEW"))
                  .toString(),
              QStringLiteral("10|1|L|100|1|1|WE-Lief. LS-7 Kiste 1|TESTER"));
    EXPECT_EQ(scalar(QStringLiteral("select cast(LMENGE as integer) || LIEFERKZ from BESTPOS where NUMMER = 1001")).toString(),
              QStringLiteral("4J"));
    // the location became the article's master location
    EXPECT_EQ(scalar(QStringLiteral("select LAGERORTNR from ARTIKEL where ARTIKELNR = 'A-1'")).toInt(), 1);
    EXPECT_TRUE(berichte().isEmpty());

    // a correction with a negative quantity opens the position again
    ASSERT_GT(buchen(eingabe(QStringLiteral("-1"), QStringLiteral("-2,5"))), 0);
    EXPECT_EQ(scalar(QStringLiteral("select cast(LMENGE as integer) || LIEFERKZ from BESTPOS where NUMMER = 1001")).toString(),
              QStringLiteral("3N"));
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(MENGE) from LAGERBEW")), 7.5);
}

// An open list of the purchase positions shows the quantity a booking
// received, without a new search.
TEST_F(Wareneingang, AnOpenPositionListShowsTheReceivedQuantityWithoutANewSearch)
{
    auto* liste = mv::vcl::createForm<TFOffBest>();
    const auto weg = qScopeGuard([liste] { liste->free(); });
    liste->show();
    // every position, open or done
    liste->cbStatus->setCurrentIndex(liste->cbStatus->findData(QStringLiteral("0")));
    liste->Aktualisieren();
    const auto geliefert = [liste] {
        EXPECT_TRUE(liste->grd_Liste->Locate(QStringLiteral("NUMMER"), 1001));
        return liste->qry_Liste->fieldByName(QStringLiteral("LMENGE")).asDouble();
    };
    EXPECT_EQ(geliefert(), 0);
    ASSERT_GT(buchen(eingabe(QStringLiteral("4"), QStringLiteral("10"))), 0);
    EXPECT_EQ(geliefert(), 4);
    // a delivery row kept by hand the same way
    const int lieferung = m_we->_Lieferung_Neu(100, 1, 2, QDate(2024, 3, 6), QString()).wertOder(-1);
    ASSERT_GT(lieferung, 0);
    EXPECT_EQ(geliefert(), 6);
}

TEST_F(Wareneingang, TheReceiptIsValuedAtThePurchasePriceOfTheDeliveredQuantity)
{
    // 4 boxes of 2,5 pieces at 11,00 per 2 boxes, 10 % off: 4,95 a box; the
    // movement of 10 pieces carries the value of all of them
    exec(QStringLiteral("update BESTPOS set EKPREIS = 11, PREISEINH = 2, PROZENT = 10 where NUMMER = 1001"));
    ASSERT_GT(buchen(eingabe(QStringLiteral("4"), QStringLiteral("10"))), 0)
        << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_NEAR(zahl(QStringLiteral("select MENGE from LAGERBEW")), 10, 1e-9);
    EXPECT_NEAR(zahl(QStringLiteral("select WERT from LAGERBEW")), 19.8, 1e-9);
}

TEST_F(Wareneingang, TheMasterLocationIsKeptWhenTheParameterSaysSo)
{
    parameter(QStringLiteral("WareneingangBuchung_Update_Stammlagerort_Teilestamm"), QStringLiteral("N"));
    exec(QStringLiteral("update ARTIKEL set LAGERORTNR = 2 where ARTIKELNR = 'A-1'"));
    TWareneingangEingabe e = eingabe(QStringLiteral("1"), QStringLiteral("2,5"));
    ASSERT_GT(buchen(e), 0);
    EXPECT_EQ(scalar(QStringLiteral("select LAGERORTNR from ARTIKEL where ARTIKELNR = 'A-1'")).toInt(), 2);
    // without a chosen location the master location takes the goods
    e.LagerortNr = -1;
    ASSERT_GT(buchen(e), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where LAGERORTNR = 2")), 1);
}

// A master location that cannot be set leaves the receipt booked and is
// told with it, after the booking; the service opens nothing.
TEST_F(Wareneingang, AMasterLocationThatCannotBeSetIsToldAfterTheBooking)
{
    exec(QStringLiteral("update ARTIKEL set LAGERORTNR = 2 where ARTIKELNR = 'A-1'"));
    exec(QStringLiteral("create exception E_ORT_TEST 'Lagerort gesperrt'"));
    exec(QStringLiteral("create trigger TEST_ARTIKEL_ORT for ARTIKEL before update as begin if (new.LAGERORTNR is "
                        "distinct from old.LAGERORTNR) then exception E_ORT_TEST; end"));
    const QString meldung = QStringLiteral("Problem beim Setzen des neuen Lagerortes in Artikel-/Materialstamm.");
    m_boxen->clear();
    const TErgebnis<TWareneingangGebucht> r =
        m_we->_Wareneingang_Buchen(eingabe(QStringLiteral("1"), QStringLiteral("2,5")));
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    EXPECT_GT(r->Nummer, 0);
    EXPECT_TRUE(r->Hinweis.startsWith(meldung)) << r->Hinweis.toStdString();
    EXPECT_TRUE(r->Hinweis.contains(QStringLiteral("Lagerort gesperrt")));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(zeilen(QStringLiteral("LIEFBEST")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select LAGERORTNR from ARTIKEL where ARTIKELNR = 'A-1'")).toInt(), 2);
    // the form tells it as a note
    ASSERT_GT(buchen(eingabe(QStringLiteral("1"), QStringLiteral("2,5"))), 0);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_TRUE(m_boxen->last().text.startsWith(meldung));
}

TEST_F(Wareneingang, TheReceiptIsSpreadOverTheOpenDeliveryNotePositions)
{
    struct Fall {
        const char* menge;
        QList<double> zeilen;  // the return rows written by the receipt, in order
        const char* letzteBemerkung;
    };
    const QList<Fall> faelle{
        {"9", {6, 3}, "WE - Rücklfg von Lief."},
        {"15", {6, 5, 4}, "WE - Überlief von Lief"},
        {"-2", {}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.menge);
        exec(QStringLiteral("delete from LIEFPOS_LIEF_ZURUECK"));
        exec(QStringLiteral("delete from LIEFPOSLIEFERANT"));
        scheinPosition(7, 1, 10, 4);
        scheinPosition(8, 1, 5, 0);
        const int vorher = zeilen(QStringLiteral("LIEFPOS_LIEF_ZURUECK"));
        ASSERT_GT(buchen(eingabe(QLatin1String(f.menge), QLatin1String(f.menge))), 0);
        QList<double> neu;
        QString bemerkung;
        for (int i = 0; i < f.zeilen.size(); ++i) {
            neu << zahl(QStringLiteral("select MENGE from LIEFPOS_LIEF_ZURUECK where BEMERKUNG starting with 'WE' "
                                       "order by NUMMER rows %1 to %1")
                            .arg(i + 1));
            bemerkung = scalar(QStringLiteral("select BEMERKUNG from LIEFPOS_LIEF_ZURUECK where BEMERKUNG starting with "
                                              "'WE' order by NUMMER rows %1 to %1")
                                   .arg(i + 1))
                            .toString();
        }
        EXPECT_EQ(zeilen(QStringLiteral("LIEFPOS_LIEF_ZURUECK")) - vorher, f.zeilen.size());
        EXPECT_EQ(neu, f.zeilen);
        EXPECT_EQ(bemerkung, QString::fromUtf8(f.letzteBemerkung));
    }
    // the over-delivery went to the last note position; both are settled now
    // and carry what came back
    exec(QStringLiteral("delete from LIEFPOS_LIEF_ZURUECK"));
    exec(QStringLiteral("delete from LIEFPOSLIEFERANT"));
    scheinPosition(7, 1, 10, 4);
    scheinPosition(8, 1, 5, 0);
    ASSERT_GT(buchen(eingabe(QStringLiteral("15"), QStringLiteral("15"))), 0);
    EXPECT_EQ(scalar(QStringLiteral("select list(cast(MENGE_ZURUECK as integer) || ERLEDIGT, ' ') from (select MENGE_ZURUECK, ERLEDIGT from "
                                    "LIEFPOSLIEFERANT order by NUMMER)"))
                  .toString(),
              QStringLiteral("10J 9J"));
}

TEST_F(Wareneingang, NoReturnRowsWithoutOpenNotePositionsAndNoneOfZero)
{
    scheinPosition(7, 1, 10, 10);  // all back, settled
    scheinPosition(8, 1, 5, 0);
    exec(QStringLiteral("update LIEFPOSLIEFERANT set ERLEDIGT = 'J' where LIEFERSCHEINNR = 8"));
    ASSERT_GT(buchen(eingabe(QStringLiteral("3"), QStringLiteral("3"))), 0);
    EXPECT_EQ(zeilen(QStringLiteral("LIEFPOS_LIEF_ZURUECK")), 1);  // the fixture's own row

    // a position marked open although all came back takes no row of 0
    exec(QStringLiteral("update LIEFPOSLIEFERANT set ERLEDIGT = 'N'"));
    exec(QStringLiteral("update LIEFPOSLIEFERANT set LMENGE = 0 where LIEFERSCHEINNR = 8"));
    ASSERT_GT(buchen(eingabe(QStringLiteral("2"), QStringLiteral("2"))), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS_LIEF_ZURUECK where MENGE = 0")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS_LIEF_ZURUECK where MENGE = 2 and LIEFERSCHEINNR = 8 "
                                    "and BEMERKUNG = 'WE - Überlief von Lief'")),
              1);
}

TEST_F(Wareneingang, RefusedBookingsWriteNothing)
{
    position(1002, 100, 3, QStringLiteral("A-1"), 1);
    position(1003, 100, 3, QStringLiteral("A-1"), 1);
    position(1004, 100, 4, QStringLiteral(" "), 1);
    exec(QStringLiteral("update BESTPOS set MEHNR = 1 where NUMMER > 1001"));
    struct Fall {
        const char* name;
        TWareneingangEingabe e;
        const char* meldung;
    };
    auto mit = [](TWareneingangEingabe e, const std::function<void(TWareneingangEingabe&)>& f) {
        f(e);
        return e;
    };
    const QString mehrfach = QStringLiteral(
        "Die Positionsnummer 3 von Bestellung 100 ist mehrfach vorhanden.\r\nDie Wareneingangsbuchung wird nicht "
        "durchgeführt!\r\n\r\nBitte prüfen Sie die betroffene Bestellung und korrigieren Sie\r\ngegebenenfalls die "
        "entsprechende Bestellposition.");
    const QList<Fall> faelle{
        {"0", eingabe(QStringLiteral("0"), QStringLiteral("0")), "Sie haben keine Liefermenge eingetragen."},
        {"0,00", eingabe(QStringLiteral("0,00"), QStringLiteral("0")), "Sie haben keine Liefermenge eingetragen."},
        {"0,000", eingabe(QStringLiteral("0,000"), QStringLiteral("0")), "Sie haben keine Liefermenge eingetragen."},
        {"leer", eingabe(QStringLiteral(" "), QStringLiteral("0")), "Sie haben keine Liefermenge eingetragen."},
        {"Buchstaben", eingabe(QStringLiteral("4x"), QStringLiteral("10")), "Falsches Format der Liefermenge."},
        {"????", eingabe(QStringLiteral("4"), QStringLiteral("????")), "Falsches Format der Lagermenge."},
        {"Position 3 (1)", eingabe(QStringLiteral("1"), QStringLiteral("1"), 1002), nullptr},
        {"Position 3 (2)", eingabe(QStringLiteral("1"), QStringLiteral("1"), 1003), nullptr},
        {"ohne Teilenummer", eingabe(QStringLiteral("1"), QStringLiteral("1"), 1004),
         "Eine Buchung ohne Teilenummer ist nicht möglich.\r\nBitte prüfen Sie die Bestellposition."},
        {"ohne Lagerort", mit(eingabe(QStringLiteral("1"), QStringLiteral("1")), [](auto& e) { e.LagerortNr = -1; }),
         "Bitte geben Sie einen Lagerort an."},
        {"Lagerort ohne Knoten", mit(eingabe(QStringLiteral("1"), QStringLiteral("1")), [](auto& e) { e.LagerortNr = 0; }),
         "Bitte geben Sie einen Lagerort an."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString meldung = f.meldung ? QString::fromUtf8(f.meldung) : mehrfach;
        // the service alone answers and opens nothing
        m_boxen->clear();
        const TErgebnis<TWareneingangGebucht> r = m_we->_Wareneingang_Buchen(f.e);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), meldung);
        EXPECT_EQ(m_boxen->count(), 0);
        // the form shows the answer
        EXPECT_EQ(buchen(f.e), 0);
        ASSERT_EQ(m_boxen->count(), 1);
        EXPECT_EQ(m_boxen->last().text, meldung);
    }
    EXPECT_EQ(zeilen(QStringLiteral("LIEFBEST")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("LAGERBEW")), 0);
    EXPECT_TRUE(berichte().isEmpty());

    // without a delivery note number the user decides: the service asks
    TWareneingangEingabe e = eingabe(QStringLiteral("1"), QStringLiteral("2,5"));
    e.LieferscheinNr.clear();
    m_boxen->clear();
    EXPECT_EQ(m_we->_Wareneingang_Buchen(e).art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(m_boxen->count(), 0);
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_EQ(buchen(e), 0);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll die Buchung ohne Lieferscheinnummer erfolgen?"));
    EXPECT_EQ(zeilen(QStringLiteral("LIEFBEST")), 0);
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_GT(buchen(e), 0);
    EXPECT_EQ(zeilen(QStringLiteral("LIEFBEST")), 1);
}

// Negative stock the settings warn of is asked after the question for the
// missing delivery note number, as the form asks them: "Nein" to either books
// nothing, "Ja" to both books the receipt and its movement.
TEST_F(Wareneingang, NegativeStockWithAWarningIsAskedAfterTheDeliveryNoteQuestion)
{
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    scheinPosition(7, 1, 10, 0);
    TWareneingangEingabe e = eingabe(QStringLiteral("-1"), QStringLiteral("-2,5"));
    e.LieferscheinNr.clear();
    const QString ohne = QStringLiteral("Soll die Buchung ohne Lieferscheinnummer erfolgen?");
    const QString negativ = QStringLiteral("Ihre Lagerbuchung führt zu einem negativen Lagerbestand!\r\nFortfahren ?");
    // "Nein" at once: one question, nothing booked
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_EQ(buchen(e), 0);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, ohne);
    EXPECT_EQ(zeilen(QStringLiteral("LIEFBEST")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("LAGERBEW")), 0);
    // "Ja" to both: asked in that order, booked
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_GT(buchen(e), 0);
    ASSERT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(m_boxen->last().text, negativ);
    EXPECT_EQ(zeilen(QStringLiteral("LIEFBEST")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("LAGERBEW")), 1);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Wareneingang, ARefusedStockBookingLeavesNoReceiptButANonStockPartIsReceived)
{
    scheinPosition(7, 1, 10, 0);
    // the stock service's refusal or failure is the receipt's answer: no box
    // opens and nothing of the receipt stays
    exec(QStringLiteral("create exception E_LAGER 'Lager gesperrt'"));
    const int zurueckVorher = zeilen(QStringLiteral("LIEFPOS_LIEF_ZURUECK"));
    struct Fall {
        const char* name;
        const char* liefer;
        const char* lager;
        bool trigger;
        TErgebnisBasis::Art art;
        const char* text;
    };
    const Fall faelle[] = {
        {"a correction below the stock", "-1", "-2,5", false, TErgebnisBasis::Abgelehnt,
         "Die Lagerbuchung für Teil A-1 würde einen negativen Lagerbestand zur Folge haben."},
        {"a movement the database refuses", "4", "10", true, TErgebnisBasis::Fehler,
         "Problem beim Durchführen der Lagerbuchung.\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.trigger)
            exec(QStringLiteral("create trigger LAGERBEW_TEST for LAGERBEW before insert as begin exception E_LAGER; end"));
        m_boxen->clear();
        const TErgebnis<TWareneingangGebucht> r =
            m_we->_Wareneingang_Buchen(eingabe(QString::fromUtf8(f.liefer), QString::fromUtf8(f.lager)));
        EXPECT_EQ(r.art(), f.art);
        EXPECT_TRUE(r.Meldung().startsWith(QString::fromUtf8(f.text))) << r.Meldung().toStdString();
        EXPECT_EQ(m_boxen->count(), 0);
        EXPECT_TRUE(berichte().isEmpty());
        EXPECT_EQ(zeilen(QStringLiteral("LIEFBEST")), 0);
        EXPECT_EQ(zeilen(QStringLiteral("LAGERBEW")), 0);
        EXPECT_EQ(zeilen(QStringLiteral("LIEFPOS_LIEF_ZURUECK")), zurueckVorher);
        EXPECT_EQ(scalar(QStringLiteral("select LAGERORTNR from ARTIKEL where ARTIKELNR = 'A-1'")).isNull(), true);
        if (f.trigger)
            exec(QStringLiteral("drop trigger LAGERBEW_TEST"));
    }

    // an article that is no stock part is received without a movement
    exec(QStringLiteral("update ARTIKEL set LAGERTEIL = 'N' where ARTIKELNR = 'A-1'"));
    ASSERT_GT(buchen(eingabe(QStringLiteral("4"), QStringLiteral("10"))), 0);
    EXPECT_EQ(zeilen(QStringLiteral("LIEFBEST")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("LAGERBEW")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("LIEFPOS_LIEF_ZURUECK")), 1);
}

// The outsourced operation: A-1 stands for the work of work centre 400 on
// the holder of order 700/1. The time recording books the operation's time
// record of kind 4 within the receipt and then the finished holder, not for
// a production order's position; without the time recording the user is
// told to book by hand.
TEST_F(Wareneingang, AnOutsourcedOperationBooksItsTimeAndTheFinishedPart)
{
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, LAGER_ZUBUCHUNG_FERTIGTEIL) values "
                        "(400, 'Verzinken', 60, 0, 'J')"));
    exec(QStringLiteral("update ARTIKEL set KOSTENSTELLE = 400 where ARTIKELNR = 'A-1'"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, LAGERORTNR) values ('HALTER', 'Halter', "
                        "'J', 2)"));
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
                        "FERTIGUNGSMENGE, STPOS) values (10, 700, 1, 0, 'HALTER', 'B', 1, 4, 0, 1)"));
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
                        "FERTIGUNGSMENGE, STPOS) values (11, 700, 1, 10, 'A-1', 'A', 1, 4, 0, 2)"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (50, 10, 10, 400, 0, "
                        "0)"));
    exec(QStringLiteral("update BESTPOS set AUFTRAGNR = 700, AUFPOS = 1, MEHNR = 1 where NUMMER = 1001"));
    struct Fall {
        const char* name;
        bool zeiterfassung;
        const char* auftragsart;
        int zeiten;
        double halter;
        bool vonHand;
    };
    const Fall faelle[] = {
        {"customer order", true, "A", 1, 2, false},
        {"production order", true, "F", 1, 0, false},
        {"without the time recording", false, "A", 0, 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        exec(QStringLiteral("delete from ZEIT"));
        exec(QStringLiteral("delete from LAGERBEW"));
        exec(QStringLiteral("update BESTPOS set AUFART = '%1' where NUMMER = 1001").arg(QLatin1String(f.auftragsart)));
        if (f.zeiterfassung)
            Formularregister().modulRegistrieren<T_data_Zeit>(QStringLiteral("T_data_Zeit"));
        else
            Formularregister().modulEntfernen(QStringLiteral("T_data_Zeit"));
        m_boxen->clear();
        ASSERT_GT(buchen(eingabe(QStringLiteral("2"), QStringLiteral("2"))), 0)
            << berichtTexte().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(zeilen(QStringLiteral("ZEIT")), f.zeiten);
        if (f.zeiten > 0)
            EXPECT_EQ(scalar(QStringLiteral("select ZEITART || '|' || KOSTENST || '|' || SOLLKOSTNR || '|' || PERSNR || "
                                            "'|' || cast(MENGE as integer) || '|' || AUFTRNR || '|' || AUFTRPOS || '|' "
                                            "|| ARTIKELNR || '|' || TEILEID || '|' || KOSTRESNR || '|' || AUFTRAG_ART "
                                            "|| '|' || cast(FERTIGZEIT as integer) from ZEIT"))
                          .toString(),
                      QStringLiteral("4|400|400|0|2|700|1|HALTER|10|50|A|0"));
        EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select coalesce(sum(MENGE), 0) from LAGERBEW where TEILENR = 'HALTER'")),
                         f.halter);
        EXPECT_EQ(m_boxen->contains(QStringLiteral("bitte buchen Sie sie von Hand")), f.vonHand);
        EXPECT_EQ(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("T_data_Zeit"))), f.vonHand);
        EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    }
    Formularregister().modulEntfernen(QStringLiteral("T_data_Zeit"));
}

// A time record the database refuses takes the whole receipt back: no
// receipt row, no return rows, no stock; the error is reported.
TEST_F(Wareneingang, ARefusedTimeRecordTakesTheReceiptBack)
{
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (400, 'Verzinken', 60, 0)"));
    exec(QStringLiteral("update ARTIKEL set KOSTENSTELLE = 400 where ARTIKELNR = 'A-1'"));
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
                        "FERTIGUNGSMENGE, STPOS) values (10, 700, 1, 0, 'HALTER', 'B', 1, 4, 0, 1)"));
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
                        "FERTIGUNGSMENGE, STPOS) values (11, 700, 1, 10, 'A-1', 'A', 1, 4, 0, 2)"));
    exec(QStringLiteral("update BESTPOS set AUFTRAGNR = 700, AUFPOS = 1, AUFART = 'A', MEHNR = 1 where NUMMER = 1001"));
    scheinPosition(7, 1, 10, 0);
    exec(QStringLiteral("alter table ZEIT add constraint ZEIT_OHNE_FREMD check (ZEITART <> 4)"));
    Formularregister().modulRegistrieren<T_data_Zeit>(QStringLiteral("T_data_Zeit"));
    EXPECT_LT(buchen(eingabe(QStringLiteral("2"), QStringLiteral("2"))), 0);
    Formularregister().modulEntfernen(QStringLiteral("T_data_Zeit"));
    EXPECT_EQ(zeilen(QStringLiteral("LIEFBEST")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("LIEFPOS_LIEF_ZURUECK")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("LAGERBEW")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("ZEIT")), 0);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select LMENGE from BESTPOS where NUMMER = 1001")), 0);
    ASSERT_FALSE(berichte().isEmpty());
    EXPECT_TRUE(berichtTexte().join(QLatin1Char('\n')).contains(QStringLiteral("Fehler beim Buchen des Wareneinganges.")))
        << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The finished part of an outsourced operation belongs to the receipt: when
// the database refuses its stock movement after the time record and the
// receipt rows were written, nothing of the receipt stands (no receipt
// without the pieces it finished, no time record carrying pieces the stock
// never got), and the error is reported.
TEST_F(Wareneingang, ARefusedFinishedPartTakesTheReceiptAndItsTimeBack)
{
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, LAGER_ZUBUCHUNG_FERTIGTEIL) values "
                        "(400, 'Verzinken', 60, 0, 'J')"));
    exec(QStringLiteral("update ARTIKEL set KOSTENSTELLE = 400 where ARTIKELNR = 'A-1'"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, LAGERORTNR) values ('HALTER', 'Halter', "
                        "'J', 2)"));
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
                        "FERTIGUNGSMENGE, STPOS) values (10, 700, 1, 0, 'HALTER', 'B', 1, 4, 0, 1)"));
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
                        "FERTIGUNGSMENGE, STPOS) values (11, 700, 1, 10, 'A-1', 'A', 1, 4, 0, 2)"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (50, 10, 10, 400, 0, "
                        "0)"));
    exec(QStringLiteral("update BESTPOS set AUFTRAGNR = 700, AUFPOS = 1, AUFART = 'A', MEHNR = 1 where NUMMER = 1001"));
    exec(QStringLiteral("alter table LAGERBEW add constraint LAGERBEW_OHNE_HALTER check (TEILENR <> 'HALTER')"));
    Formularregister().modulRegistrieren<T_data_Zeit>(QStringLiteral("T_data_Zeit"));
    EXPECT_LT(buchen(eingabe(QStringLiteral("2"), QStringLiteral("2"))), 0);
    Formularregister().modulEntfernen(QStringLiteral("T_data_Zeit"));
    for (const char* tabelle : {"LIEFBEST", "LAGERBEW", "ZEIT"}) {
        SCOPED_TRACE(tabelle);
        EXPECT_EQ(zeilen(QLatin1String(tabelle)), 0);
    }
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select LMENGE from BESTPOS where NUMMER = 1001")), 0);
    EXPECT_TRUE(berichtTexte().join(QLatin1Char('\n')).contains(QStringLiteral("Fehler beim Buchen des Wareneinganges.")))
        << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Wareneingang, TheStockQuantityFollowsTheUnitOfThePosition)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATERIALNR_STR, MEHNR, BESTELL_ME, FAKTOR_BESTME) values (77, "
                        "'77', 1, 2, 4)"));
    struct Fall {
        const char* kz;
        const char* nr;
        int mehNr;
        double menge;
        bool gueltig;
        double lager;
    };
    for (const Fall f : {Fall{"A", "A-1", 1, 3, true, 3}, Fall{"A", "A-1", 2, 0.333, true, 0.83},
                         Fall{"A", "A-1", 7, 3, false, 3}, Fall{"M", "77", 2, 2.5, true, 10},
                         Fall{"M", "77", 1, 2.5, true, 2.5}, Fall{"T", "X", 1, 1, false, 1}}) {
        SCOPED_TRACE(std::string(f.kz) + f.nr + std::to_string(f.mehNr));
        const TErgebnis<TLagermenge> lm =
            T_dataWareneingang::_Lagermenge_Berechnen(QLatin1String(f.kz), QLatin1String(f.nr), f.mehNr, f.menge);
        ASSERT_TRUE(lm.ok()) << lm.Meldung().toStdString();
        EXPECT_EQ(lm->Gueltig, f.gueltig);
        EXPECT_DOUBLE_EQ(lm->Menge, f.lager);
    }
    // the weight of the stock quantity, 0.5 kg a piece
    const TErgebnis<TLagermenge> gewogen =
        T_dataWareneingang::_Lagermenge_Berechnen(QStringLiteral("A"), QStringLiteral("A-1"), 1, 3);
    ASSERT_TRUE(gewogen.ok());
    EXPECT_DOUBLE_EQ(gewogen->Gewicht, 1.5);
}

TEST_F(Wareneingang, AFactorThatCannotBeReadGivesNoStockQuantity)
{
    // the answer, not a quantity of a factor 1
    dropDependents(QStringLiteral("ART_GET_BEST_ME_FAKTOR"));
    exec(QStringLiteral("drop procedure ART_GET_BEST_ME_FAKTOR"));
    const TErgebnis<TLagermenge> lm =
        T_dataWareneingang::_Lagermenge_Berechnen(QStringLiteral("A"), QStringLiteral("A-1"), 2, 3);
    EXPECT_EQ(lm.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(lm.Meldung().startsWith(QStringLiteral("Problem beim Ermitteln des Bestellmengeneinheits-Faktors")))
        << lm.Meldung().toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Wareneingang, BatchesAndBookingTypeTexts)
{
    TWareneingangEingabe e = eingabe(QStringLiteral("1"), QStringLiteral("2,5"));
    e.ChargenNr = QStringLiteral(" 12 ");
    e.Charge = QStringLiteral("L-4711");
    const int nr = buchen(e);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(scalar(QStringLiteral("select CHARGENNUMMER from LIEFBEST where NUMMER = %1").arg(nr)).toInt(), 12);
    EXPECT_EQ(scalar(QStringLiteral("select CHARGENNUMMER || '|' || CHARGE from LAGERBEW")).toString(),
              QStringLiteral("12|L-4711"));
    for (const char* ohne : {"", "abc"}) {
        e.ChargenNr = QLatin1String(ohne);
        const int n = buchen(e);
        ASSERT_GT(n, 0);
        EXPECT_TRUE(scalar(QStringLiteral("select CHARGENNUMMER from LIEFBEST where NUMMER = %1").arg(n)).isNull());
    }
    EXPECT_EQ(T_dataWareneingang::_Buchungstyp_Text(QStringLiteral("LWE")),
              QStringLiteral("Lieferung über Wareneingangsbuchung"));
    EXPECT_EQ(T_dataWareneingang::_Buchungstyp_Text(QStringLiteral("RMB")),
              QStringLiteral("Rücklieferung ohne Lagerbuchung"));
}

} // namespace

namespace {

using Lieferungen = mv::testing::WareneingangTest;

TEST_F(Lieferungen, ManualDeliveriesAreEditableStockBookingsAreNot)
{
    const int lmb = m_we->_Lieferung_Neu(100, 1, 1.5, QDate(2024, 2, 1), QStringLiteral("per Post")).wertOder(-1);
    ASSERT_GT(lmb, 0);
    EXPECT_EQ(scalar(QStringLiteral("select BUCHUNGTYP || '|' || BEMERKUNG || '|' || cast(LDATUM as date) from LIEFBEST "
                                    "where NUMMER = %1")
                         .arg(lmb))
                  .toString(),
              QStringLiteral("LMB|per Post|2024-02-01"));
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select LMENGE from BESTPOS where NUMMER = 1001")), 1.5);
    EXPECT_TRUE(m_we->_Lieferung_Aendern(lmb, 4, QDate(2024, 2, 2), QStringLiteral("alles")).ok());
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERKZ from BESTPOS where NUMMER = 1001")).toString(), QStringLiteral("J"));

    exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, BUCHUNGTYP) values (9001, 100, 1, 2, 'LWE')"));
    exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, BUCHUNGTYP) values (9002, 100, 1, -1, 'RLB')"));
    exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, BUCHUNGTYP) values (9003, 100, 1, -1, 'RMB')"));
    // the service refuses stock bookings with the text for the window and
    // opens no box itself
    for (int nr : {9001, 9002}) {
        SCOPED_TRACE(nr);
        for (const TErgebnis<>& r : {m_we->_Lieferung_Aendern(nr, 99, QDate::currentDate(), QString()),
                                     m_we->_Lieferung_Loeschen(nr, true)}) {
            EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
            EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Diese Lieferung wurde mit einer Lagerbuchung")));
        }
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEST where LMENGE = 99")), 0);
    // a return without stock booking goes once the deletion is confirmed
    const TErgebnis<> frage = m_we->_Lieferung_Loeschen(9003);
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Soll die Lieferung gelöscht werden ?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEST where NUMMER = 9003")), 1);
    EXPECT_TRUE(m_we->_Lieferung_Loeschen(9003, true).ok());
    EXPECT_TRUE(m_we->_Lieferung_Loeschen(lmb, true).ok());
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from (select NUMMER from LIEFBEST order by NUMMER)")).toString(), QStringLiteral("9001,9002"));
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select LMENGE from BESTPOS where NUMMER = 1001")), 1);
    EXPECT_TRUE(berichte().isEmpty());
}

// A delivery row the database refuses is the answer with the window's
// message; nothing is written and nothing shown by the service.
TEST_F(Lieferungen, AFailingWriteOfADeliveryRowIsTheAnswer)
{
    const int lmb = m_we->_Lieferung_Neu(100, 1, 1.5, QDate(2024, 2, 1), QString()).wertOder(-1);
    ASSERT_GT(lmb, 0);
    exec(QStringLiteral("create exception E_LIEFBEST_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger LIEFBEST_TEST for LIEFBEST before insert or update or delete as begin exception "
                        "E_LIEFBEST_TEST; end"));
    const struct {
        const char* fall;
        std::function<TErgebnis<>()> aufruf;
        QString meldung;
    } faelle[] = {
        {"new", [&] { return TErgebnis<>(m_we->_Lieferung_Neu(100, 1, 1, QDate(2024, 2, 3), QString())); },
         QStringLiteral("Fehler beim Ermitteln einer neuen Satznummer (Lieferung von Lieferant).\r\n")},
        {"changed", [&] { return m_we->_Lieferung_Aendern(lmb, 4, QDate(2024, 2, 2), QString()); },
         QStringLiteral("Fehler beim Speichern der Lieferung.")},
        {"deleted", [&] { return m_we->_Lieferung_Loeschen(lmb, true); }, QStringLiteral("Fehler beim Löschen der Lieferung.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const TErgebnis<> r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("E_LIEFBEST_TEST"))) << r.Detail().toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER || ':' || cast(LMENGE * 10 as integer)) from LIEFBEST")).toString(),
              QStringLiteral("%1:15").arg(lmb));
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
