// The booking routine: what it books, what it refuses and how it tells.
#include <gtest/gtest.h>

#include <limits>

#include "core/data/testing/werterledigt.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "stock/daten/tests/lagertest.h"

using mv::testing::wertErledigt;

namespace {

using Lagerbuchung = mv::testing::LagerTest;

// Tests compare this text in full, line breaks included, and it names part A-1, so it fits only
// movements of that part.
const QString kNegativ = QStringLiteral(
    "Die Lagerbuchung für Teil A-1 würde einen negativen Lagerbestand zur Folge haben.\r\n"
    "Laut Systemeinstellungen ist dies nicht erlaubt!\n\rDie Buchung für dieses Teil wird nicht durchgeführt!\n\r");

TEST_F(Lagerbuchung, OnlyStockPartsAreBooked)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, LAGERTEIL) values ('DIENST', 'N')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, LAGERTEIL) values ('OHNE', null)"));
    // Three ways of not being a stock part: marked 'N', no mark at all, and no article row.
    for (const char* nr : {"DIENST", "OHNE", "GIBTESNICHT"}) {
        SCOPED_TRACE(nr);
        // The answer is 0, which differs from the -1 of a failed booking: nothing went wrong,
        // there was just nothing to book.
        EXPECT_EQ(buchen(bewegung(5, 1, 0, QLatin1String(nr))), 0);
        // An issue gets 0 as well. Were the stock check to come first, -5 without any stock would
        // be refused for going negative.
        EXPECT_EQ(buchen(bewegung(-5, 1, 0, QLatin1String(nr))), 0);
    }
    EXPECT_EQ(zeilen(), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    // a material is never asked
    EXPECT_GT(buchen(bewegung(5, 1, 0, QStringLiteral("DIENST"), QStringLiteral("M"))), 0);
    EXPECT_GT(buchen(bewegung(5)), 0);
    // The material and the ordinary article A-1 are the two rows; the six calls before left none.
    EXPECT_EQ(zeilen(), 2);
}

TEST_F(Lagerbuchung, ColumnsAreStoredAsGivenAndBatchesBelowOneAsZero)
{
    struct Fall {
        int charge;
        int gespeichert;
    };
    // -1 and 0 both end up as batch 0, while 7 is kept.
    for (const Fall f : {Fall{-1, 0}, Fall{0, 0}, Fall{7, 7}}) {
        const int nr = buchen(bewegung(1.25, 2, f.charge));
        ASSERT_GT(nr, 0);
        EXPECT_EQ(scalar(QStringLiteral("select CHARGENNUMMER from LAGERBEW where NUMMER = %1").arg(nr)).toInt(),
                  f.gespeichert);
    }
    // a double quantity and value stay exact; every column arrives
    TLagerbewegung b = bewegung(0.1 + 0.2, 3, 4);
    b.Wert = 12345.6789;
    b.Bemerkung = QStringLiteral("Wareneingang");
    b.Buchungsgrund = 1;
    b.BelegNr = 4711;
    b.BelegPos = 2;
    b.BelegArt = QStringLiteral("L");
    b.PersonalNr = 9;
    b.MatBezeichnung = QStringLiteral("Blech");
    b.MatWerkstoff = QStringLiteral("S235");
    b.MatFormat = QStringLiteral("3000x1500");
    b.Charge = QStringLiteral("CH-9");
    b.Bewertung_Grad = 80;
    const int nr = buchen(b);
    ASSERT_GT(nr, 0);
    // The comparison is exact on purpose: 0.1 + 0.2 is 0.30000000000000004 as a double, so a
    // quantity rounded to 0.3 on its way into the database would fail here.
    EXPECT_EQ(scalar(QStringLiteral("select MENGE from LAGERBEW where NUMMER = %1").arg(nr)).toDouble(), 0.1 + 0.2);
    EXPECT_EQ(scalar(QStringLiteral("select WERT from LAGERBEW where NUMMER = %1").arg(nr)).toDouble(), 12345.6789);
    // The degree is cast to an integer because the database prints a double with a long row of
    // decimals. A null in any column would make the whole text null. The closing J marks this row
    // as the latest booking of its location and batch.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEART || '|' || TEILENR || '|' || LAGERORTNR || '|' || BEMERKUNG || '|' || "
                                    "BUCHUNGSGRUND || '|' || BELEGNR || '|' || BELEGPOS || '|' || BELEGART || '|' || "
                                    "BENUTZER || '|' || PERSONALNR || '|' || MATBEZEICHNUNG || '|' || MATWERKSTOFF || '|' || "
                                    "MATFORMAT || '|' || CHARGE || '|' || CHARGENNUMMER || '|' || "
                                    "cast(BEWERTUNG_GRAD as integer) || '|' || LETZTER_BUCHUNGSSATZ from LAGERBEW "
                                    "where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("A|A-1|3|Wareneingang|1|4711|2|L|TESTER|9|Blech|S235|3000x1500|CH-9|4|80|J"));
}

// A movement that names no location goes to the part's master location,
// for an article and for a material; a part without one keeps 0, and a
// named location stays as given.
TEST_F(Lagerbuchung, AMovementWithoutALocationGoesToThePartsMasterLocation)
{
    exec(QStringLiteral("update ARTIKEL set LAGERORTNR = 2 where ARTIKELNR = 'A-1'"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATERIALNR_STR, LAGERORTNR) values (7, '7', 3)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, LAGERTEIL) values ('OHNE-ORT', 'J')"));
    const struct {
        const char* teil;
        const char* art;
        int ort, gespeichert;
    } faelle[] = {{"A-1", "A", 0, 2}, {"7", "M", 0, 3}, {"OHNE-ORT", "A", 0, 0}, {"A-1", "A", 1, 1}};
    for (const auto& f : faelle) {
        // The location belongs in the trace because A-1 appears twice, once without a location and
        // once with location 1.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(f.teil)).arg(f.ort).toStdString());
        const int nr = buchen(bewegung(4, f.ort, 0, QLatin1String(f.teil), QLatin1String(f.art)));
        ASSERT_GT(nr, 0);
        EXPECT_EQ(scalar(QStringLiteral("select LAGERORTNR from LAGERBEW where NUMMER = %1").arg(nr)).toInt(),
                  f.gespeichert);
    }
}

TEST_F(Lagerbuchung, NegativeStockIsRefusedWhereTheSettingsForbidIt)
{
    // With 3 in stock, an issue of 5 would leave -2.
    ASSERT_GT(buchen(bewegung(3)), 0);
    // The null transaction means that no caller's transaction takes part, so the service books in
    // its own.
    const TErgebnis<int> r = m_lager->_Lagerbuchung(nullptr, bewegung(-5));
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), kNegativ);
    // the routine by its old name answers the same and shows nothing
    const TErgebnis<int> alt = buchung(bewegung(-5));
    EXPECT_EQ(alt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(alt.Meldung(), kNegativ);
    EXPECT_EQ(m_boxen->count(), 0);
    // the stock over all locations counts: 3 here and 2 elsewhere allow 5
    EXPECT_EQ(zeilen(), 1);
    // The receipt goes to another location and another batch and still counts: 3 + 2 = 5 covers
    // the issue that was refused before.
    ASSERT_GT(buchen(bewegung(2, 2, 5)), 0);
    // an issue to exactly 0 passes without a word
    const TErgebnis<int> genau = m_lager->_Lagerbuchung(nullptr, bewegung(-5));
    ASSERT_TRUE(genau.ok());
    EXPECT_GT(*genau, 0);
    // 3 + 2 - 5 = 0, so the limit lies below zero and zero itself is allowed.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), 0);
    // receipts and zero quantities are never checked
    EXPECT_GT(buchen(bewegung(0)), 0);
    EXPECT_GT(buchen(bewegung(1)), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Lagerbuchung, AllowedNegativeStockAsksWhenTheSettingsWantAWarning)
{
    // Two settings work together: this one decides whether negative stock is possible at all, the
    // warning setting below only whether it has to be confirmed.
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    // without the warning setting it books without a question
    EXPECT_TRUE(m_lager->_Lagerbuchung(nullptr, bewegung(-2)).ok());
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    TLagerbewegung b = bewegung(-1);
    // Stock is at -2 from the first booking, so this issue would lead to -3. The question comes
    // back as an answer of its own kind, neither success nor refusal.
    const TErgebnis<int> frage = m_lager->_Lagerbuchung(nullptr, b);
    ASSERT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Ihre Lagerbuchung führt zu einem negativen Lagerbestand!\r\nFortfahren ?"));
    // Still the one row from before: an open question books nothing.
    EXPECT_EQ(zeilen(), 1);
    // confirmed, it books
    b.NegativBestaetigt = true;
    // The same movement is sent again with the confirmation set. The caller puts the question to
    // the user and repeats the call; the service does not wait in between.
    const TErgebnis<int> ja = m_lager->_Lagerbuchung(nullptr, b);
    ASSERT_TRUE(ja.ok());
    EXPECT_GT(*ja, 0);
    // the routine by its old name asks nothing itself: the question is the
    // answer, nothing booked
    const TErgebnis<int> alt = buchung(bewegung(-1));
    EXPECT_EQ(alt.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(alt.Meldung(), frage.Meldung());
    // the place check: refused where forbidden, asked where warned, passed when confirmed
    TLagerbewegung ort = bewegung(-1);
    // The second argument is the stock to be judged: -1 raises the question, 0 passes.
    EXPECT_EQ(m_lager->_Negativer_Bestand_Am_Ort(ort, -1).art(), TErgebnisBasis::Rueckfrage);
    EXPECT_TRUE(m_lager->_Negativer_Bestand_Am_Ort(ort, 0).ok());
    ort.NegativBestaetigt = true;
    EXPECT_TRUE(m_lager->_Negativer_Bestand_Am_Ort(ort, -1).ok());
    // The confirmation set above stays on the movement. It answers the question but does not lift
    // the ban, so the result is now a refusal.
    m_dg->LAGERBESTANDMINUSERLAUBT = false;
    const TErgebnis<> verboten = m_lager->_Negativer_Bestand_Am_Ort(ort, -1);
    EXPECT_EQ(verboten.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(verboten.Meldung(), kNegativ);
    // Negative stock is allowed again for the receipt below. It lifts the stock from -3 to only -2
    // and still passes without a question, as it is not an issue.
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    // receipts are never questioned
    EXPECT_GT(buchen(bewegung(1)), 0);
    // The three rows are the first issue, the confirmed one and the receipt; the questions and the
    // refusal left none. Their sum is -2 - 1 + 1 = -2.
    EXPECT_EQ(zeilen(), 3);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), -2);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Lagerbuchung, NumbersAreNewAndSkipRowsWrittenWithoutTheGenerator)
{
    // Rows 1 and 2 are written with fixed numbers, so the generator does not know of them and its
    // first values would clash with them.
    exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, LAGERORTNR) values (1, 'M', '5', 1, 1)"));
    exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, MENGE, LAGERORTNR) values (2, 'M', '5', 1, 1)"));
    const int a = buchen(bewegung(1));
    const int b = buchen(bewegung(1));
    // The booking has to step past the numbers already taken, and the next one has to go on from
    // there.
    EXPECT_GT(a, 2);
    EXPECT_GT(b, a);
    EXPECT_EQ(zeilen(), 4);
}

TEST_F(Lagerbuchung, NamedValuesOfOtherAreasAreTaken)
{
    // Callers that do not know the movement type pass a map with text keys. Some keys differ from
    // the field names: Meldungen stands for Meldung and Bewertungsgrad for Bewertung_Grad. No date
    // is given.
    const QVariantMap satz{{QStringLiteral("TeileArt"), QStringLiteral("M")},
                           {QStringLiteral("TeileNr"), QStringLiteral("501")},
                           {QStringLiteral("Menge"), 2.5},
                           {QStringLiteral("Bemerkung"), QStringLiteral("Rest")},
                           {QStringLiteral("Wert"), 10.0},
                           {QStringLiteral("LagerortNr"), 3},
                           {QStringLiteral("Buchungsgrund"), 1},
                           {QStringLiteral("BelegNr"), 77},
                           {QStringLiteral("BelegPos"), 1},
                           {QStringLiteral("BelegArt"), QStringLiteral("T")},
                           {QStringLiteral("Benutzer"), QStringLiteral("TESTER")},
                           {QStringLiteral("PersonalNr"), 0},
                           {QStringLiteral("ChargenNr"), -1},
                           {QStringLiteral("Meldungen"), true},
                           {QStringLiteral("Bewertungsgrad"), 100}};
    // Starting from a cancelled answer makes sure that the check below cannot pass unless the call
    // has really written its result.
    TErgebnis<int> antwort = TErgebnis<>::Abgebrochen();
    // The call goes by name and finds its target only if the argument types match the declared
    // signature; otherwise invokeMethod returns false. The direct connection runs it at once in
    // this thread, which a return value requires.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_lager.get(), "_Lag_LagBeweg_Neu_Lokal", Qt::DirectConnection,
                                          Q_RETURN_ARG(TErgebnis<int>, antwort), Q_ARG(QVariantMap, satz)));
    ASSERT_TRUE(antwort.ok());
    const int nr = *antwort;
    ASSERT_GT(nr, 0);
    // Batch -1 is stored as 0. The stock at the location equals the quantity, 2.5, since this is
    // the material's first movement. The year is compared because the missing date is filled with
    // the current day. Quantities appear with fifteen decimals because the database turns doubles
    // into text here.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEART || TEILENR || '|' || MENGE || '|' || LAGERORTNR || '|' || BELEGNR || "
                                    "BELEGART || '|' || CHARGENNUMMER || '|' || BESTAND_LAGERORT || '|' || "
                                    "cast(BEWERTUNG_GRAD as integer) || '|' || extract(year from DATUM) "
                                    "from LAGERBEW where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("M501|2.500000000000000|3|77T|0|2.500000000000000|100|%1").arg(QDate::currentDate().year()));
}

TEST_F(Lagerbuchung, ACallersTransactionIsCommittedRetainingWithTheMovement)
{
    mv::db::Transaction* t = datenzugriff::neueTransaktion(m_dg.get(), QStringLiteral("ta_Aufrufer"));
    t->start();
    // This change belongs to the caller and is still uncommitted when the booking starts.
    datenzugriff::ausfuehren(t, QStringLiteral("update ARTIKEL set ARTIKELBEZ = 'Welle neu' where ARTIKELNR = 'A-1'"));
    ASSERT_GT(wertErledigt(m_lager->_Lag_LagBeweg_Neu(t, bewegung(4))), 0);
    // A retaining commit makes the work permanent but keeps the transaction open, so the caller
    // can go on without starting it again.
    EXPECT_TRUE(t->active());
    // both are visible to another connection now
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = 'A-1'")).toString(),
              QStringLiteral("Welle neu"));
    EXPECT_EQ(zeilen(), 1);
    // a failing booking leaves the caller's transaction open and uncommitted
    datenzugriff::ausfuehren(t, QStringLiteral("update ARTIKEL set ARTIKELBEZ = 'Welle alt' where ARTIKELNR = 'A-1'"));
    TLagerbewegung kaputt = bewegung(1);
    // The text does not fit the column, so the insert fails in the database, after the checks of
    // the routine have passed.
    kaputt.BelegArt = QStringLiteral("ZU-LANG");
    {
        // the failure is the answer, the service shows nothing
        const TErgebnis<int> r = m_lager->_Lag_LagBeweg_Neu(t, kaputt);
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Problem beim Durchführen der Lagerbuchung.\r\n")))
            << r.Meldung().toStdString();
    }
    // After a failure the service neither commits nor rolls back a transaction it was given.
    // Whether the change to 'Welle alt' is kept remains the caller's decision.
    EXPECT_TRUE(t->active());
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    // The rollback takes back only 'Welle alt'. 'Welle neu' was committed together with the first
    // booking and has to survive, as does that booking's row.
    t->rollback();
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = 'A-1'")).toString(),
              QStringLiteral("Welle neu"));
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(Lagerbuchung, AFailingLocalBookingIsRolledBackAndSilentWithoutMessages)
{
    TLagerbewegung kaputt = bewegung(1);
    kaputt.BelegArt = QStringLiteral("ZU-LANG");
    kaputt.Meldung = false;
    // -1 stands for a failed booking, unlike the 0 for a part that is not kept in stock.
    EXPECT_EQ(buchen(kaputt), -1);
    EXPECT_TRUE(berichte().isEmpty());
    // For its own transaction the service has to clean up itself. Left open, it would hold the
    // failed work and get in the way of the next booking.
    EXPECT_FALSE(m_lager->IBTransaction_lokal->active());
    EXPECT_EQ(zeilen(), 0);
    // Even with messages switched on nothing is reported: the failure travels in the answer alone,
    // and the caller shows it.
    kaputt.Meldung = true;
    EXPECT_EQ(buchen(kaputt), -1);
    EXPECT_TRUE(berichte().isEmpty());
    // the answer for windows carries the failure and reports nothing itself
    const TErgebnis<int> r = m_lager->_Lagerbuchung(nullptr, kaputt);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Problem beim Durchführen der Lagerbuchung.\r\n")));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(zeilen(), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    // the next booking works
    EXPECT_GT(buchen(bewegung(1)), 0);
}

} // namespace

namespace {

// A quantity, value or degree that is no number or out of range is refused
// with a message and books nothing: NaN would pass the negative-stock check
// (every comparison with it is false) and poison the part's stock for good.
TEST_F(Lagerbuchung, QuantitiesAndValuesThatAreNoNumbersAreRefused)
{
    // One valid booking gives the part a stock of 5, against which the end of the test shows that
    // nothing was damaged.
    ASSERT_GT(buchen(bewegung(5)), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        double menge, wert, grad;
        const char* meldung;
    };
    // 1e300 is a finite number and fails on the range, with the value named in the message. The
    // negative cases would also drive the stock of 5 below zero; that they get the number message
    // shows that this check answers before the stock check.
    const Fall faelle[] = {
        {nan, 0, 100, "Die Buchungsmenge ist keine gültige Zahl."},
        {-nan, 0, 100, "Die Buchungsmenge ist keine gültige Zahl."},
        {-inf, 0, 100, "Die Buchungsmenge ist keine gültige Zahl."},
        {1e300, 0, 100, "Die Buchungsmenge 1e+300 liegt außerhalb des erlaubten Bereichs"},
        {-1e300, 0, 100, "Die Buchungsmenge -1e+300 liegt außerhalb des erlaubten Bereichs"},
        {1, nan, 100, "Der Buchungswert ist keine gültige Zahl."},
        {1, 1e300, 100, "Der Buchungswert 1e+300 liegt außerhalb"},
        {1, 0, inf, "Der Bewertungsgrad ist keine gültige Zahl."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        TLagerbewegung b = bewegung(f.menge);
        b.Wert = f.wert;
        b.Bewertung_Grad = f.grad;
        const TErgebnis<int> r = m_lager->_Lagerbuchung(nullptr, b);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        // The message opens with the part and then gives the reason, so the two are checked apart.
        // The expected reasons are beginnings only, as the range messages go on after them.
        EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Die Lagerbuchung für Teil A-1 wird nicht durchgeführt:")));
        EXPECT_TRUE(r.Meldung().contains(QString::fromUtf8(f.meldung))) << r.Meldung().toStdString();
        // the routine by its old name is refused all the same
        const TErgebnis<int> alt = buchung(b);
        EXPECT_EQ(alt.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(alt.Meldung(), r.Meldung());
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(zeilen(), 1);
    // Rows marked J carry the current stock of each location and batch, so their sum is the part's
    // stock. A single NaN among them would turn the sum into NaN and fail the comparison with 5.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(BESTAND_LAGERORT) from LAGERBEW where TEILENR = 'A-1' and "
                                           "LETZTER_BUCHUNGSSATZ = 'J'"))
                         .toDouble(),
                     5);
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
