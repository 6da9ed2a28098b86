// The stock figures of a part for the disposition dialogs: stock as it is,
// reserved, ordered, in production, requested up to the date.
#include <gtest/gtest.h>

#include "disposition/daten/teilbestaende.h"
#include "disposition/daten/tests/dispotest.h"
#include "purchasing/daten/databestell.h"

namespace {

using mv::testing::kTermin;

// The fixture adds nothing to DispoTest; the subclass gives these tests a suite name of their own.
class TeilBestaende : public mv::testing::DispoTest {};

TEST_F(TeilBestaende, OrderedUpToADateIsPurchasingsOpenQuantity)
{
    T_dataBestell einkauf;  // the program's purchasing service
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART, MKKZ) values (71, 'B', 'N')"));
    // Position 11 has 10 - 6 = 4 open, position 12 has 6. Position 13 is marked delivered, and
    // position 14 carries the same number under kind M, so its 5 must not be added to the
    // article's figure.
    for (const char* s : {"(11, 71, 1, 'K1', 'A', 10, 6, 'N', '2027-01-10')", "(12, 71, 2, 'K1', 'A', 6, 0, 'N', '2027-03-01')",
                          "(13, 71, 3, 'K1', 'A', 9, 9, 'J', '2027-01-10')", "(14, 71, 4, 'K1', 'M', 5, 0, 'N', '2027-01-10')"})
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, TEILENR, KENNZEICHEN, BMENGE, LMENGE, LIEFERKZ, "
                            "TERMIN) values ")
             + QString::fromLatin1(s));
    // The date is a limit on the positions' TERMIN: before 2027-01-10 nothing is due, by February
    // only position 11 with 4, by April both with 4 + 6 = 10.
    const struct {
        QDate bis;
        double offen;
    } faelle[] = {{QDate(2027, 1, 9), 0}, {QDate(2027, 2, 1), 4}, {QDate(2027, 4, 1), 10}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bis.toString(Qt::ISODate).toStdString());
        // No case expects -1, so a failed read cannot pass for the 0 of the first case.
        EXPECT_DOUBLE_EQ(m_dispo->_Bestellbestand_Termin(QStringLiteral("K1"), QStringLiteral("A"), f.bis).wertOder(-1),
                         f.offen);
    }
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(TeilBestaende, ArticleAndMaterial)
{
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    material(7);
    bestand(QStringLiteral("K1"), -2);
    bestand(QStringLiteral("7"), 6, QStringLiteral("M"));
    // Reservations and purchase positions mark the article with 'A', while the requisitions below
    // and the call use its TYP 'K'. That is why the 3 reserved here count, but requisition 9004
    // with kind 'A' does not.
    exec(QStringLiteral("insert into LAGERRES (TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT, TERMIN, OBERAUFNR) values "
                        "('A', 'K1', 3, 'N', '2027-02-01', 55)"));
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART) values (70, 'B')"));
    // The position has no TERMIN and still counts in both article cases, with 10 - 4 = 6.
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, TEILENR, KENNZEICHEN, BMENGE, LMENGE, LIEFERKZ) "
                        "values (1, 70, 1, 'K1', 'A', 10, 4, 'N')"));
    // in production: 3 of 5 open; a production row of the material's number does not count for it
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values "
                        "(1, 12, 1, 'K1', 5, 2, 'N')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values "
                        "(2, 12, 2, '7', 5, 0, 'N')"));
    // requisitions: before the date, after it, done, of another kind, of the material
    for (const char* s : {"(9001, 'K1', 'K', 4, 'N', '2020-01-01')", "(9002, 'K1', 'K', 5, 'N', '2099-01-01')",
                          "(9003, 'K1', 'K', 8, 'J', '2020-01-01')", "(9004, 'K1', 'A', 16, 'N', '2020-01-01')",
                          "(9005, '7', 'M', 1, 'N', '2027-03-01')"})
        exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILENR, TEILEART, MENGE, ERLEDIGT, TERMIN) values ")
             + QString::fromLatin1(s));

    struct Fall {
        const char* name;
        const char* art;
        const char* nr;
        QDate termin;
        TTeilBestaende erwartet;
    };
    // The expected values are positional: stock, reserved, ordered, in production, requested. For
    // the article the requested 4 is requisition 9001 alone: 9002 lies after the date, 9003 is
    // done, 9004 is of another kind.
    const QList<Fall> faelle = {
        // the stock as it is, not raised to 0; only the open requisitions of the kind up to the date
        {"article", "K", "K1", kTermin, {-2, 3, 6, 3, 4}},
        {"article, no date: up to today", "K", "K1", QDate(), {-2, 3, 6, 3, 4}},
        {"material: nothing in production", "M", "7", kTermin, {6, 0, 0, 0, 1}},
        {"material, no date: today is before its requisition", "M", "7", QDate(), {6, 0, 0, 0, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString art = QString::fromLatin1(f.art);
        const TErgebnis<TTeilBestaende> r = _Teil_Bestaende_Lesen(art, QString::fromLatin1(f.nr), art, f.termin);
        // Ends the test when the answer is a failure, since *r below needs a value to read.
        ASSERT_TRUE(r) << r.Meldung().toStdString();
        const TTeilBestaende& b = *r;
        EXPECT_DOUBLE_EQ(b.Lagerbestand, f.erwartet.Lagerbestand);
        EXPECT_DOUBLE_EQ(b.Reserviert, f.erwartet.Reserviert);
        EXPECT_DOUBLE_EQ(b.Bestellt, f.erwartet.Bestellt);
        EXPECT_DOUBLE_EQ(b.InFertigung, f.erwartet.InFertigung);
        EXPECT_DOUBLE_EQ(b.Angefordert, f.erwartet.Angefordert);
    }
}

// a figure the database cannot give is answered with its message instead
// of counting as 0
TEST_F(TeilBestaende, AFigureThatCannotBeReadIsAnsweredNotCountedAsZero)
{
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    material(7);
    const struct {
        const char* prozedur;
        const char* art;
        const char* nr;
        const char* meldung;
    } faelle[] = {
        {"ART_GET_FERTB (ARTIKELNR VARCHAR(40)) returns (ANZAHL DOUBLE PRECISION)", "K", "K1",
         "Fehler beim Ermitteln des Fertigungsbestandes für Artikel K1"},
        {"ANFORD_SUMME_TERMIN (ARTIKELNR VARCHAR(40), TEILEART VARCHAR(1), ERLKZ VARCHAR(1), DTERMIN TIMESTAMP) "
         "returns (ANZAHL DOUBLE PRECISION)",
         "M", "7", "Problem beim Ermitteln der Anforderungsmenge für Teil 7"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.prozedur);
        // alter procedure replaces the whole definition, so the text in prozedur has to repeat
        // parameters and return value along with the name. The new body raises an exception, which
        // makes that one figure unreadable. Nothing here restores the first procedure before the
        // second case; the material still gets the requisition message, because the production
        // figure plays no part in its answer.
        exec(QStringLiteral("alter procedure %1 as begin exception E_TEILEBAUM; end").arg(QLatin1String(f.prozedur)));
        const QString art = QString::fromLatin1(f.art);
        const TErgebnis<TTeilBestaende> r = _Teil_Bestaende_Lesen(art, QString::fromLatin1(f.nr), art, kTermin);
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // The expected text contains umlauts, so it is decoded as UTF-8, unlike the plain ASCII
        // values above.
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
    }
    // The failure travels in the answer alone; no report is raised beside it.
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
