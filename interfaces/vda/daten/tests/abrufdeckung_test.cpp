// The coverage of an incoming call-off, on rows as the call-off data module
// reads them.
#include <gtest/gtest.h>

#include "interfaces/vda/daten/abrufdeckung.h"

namespace {

using D = TEDI_VDA_Abrufdeckung;

// The current time is handed to the functions instead of being read from the clock, so what counts
// as overdue or inside a horizon does not depend on the day the tests run.
const QDateTime kJetzt(QDate(2027, 3, 1), QTime(9, 0));

// A call-off line with the columns the coverage reads. An invalid date becomes a null value, as
// used for the backlog mark 333333, which has no day of its own. The kind is passed in and not
// derived from the code, so code and kind have to be chosen to fit each other.
QVariantMap linie(int nr, const char* vda, int typ, const QDate& von, double menge)
{
    return {{QStringLiteral("NUMMER"), nr},
            {QStringLiteral("VDA_ABRUFDATUM"), QLatin1String(vda)},
            {QStringLiteral("MV_INT_ABRUF_TYP"), typ},
            {QStringLiteral("MV_ABRUFDATUM_VON"), von.isValid() ? QVariant(QDateTime(von, QTime(0, 0))) : QVariant()},
            {QStringLiteral("VDA_ABRUFMENGE"), menge}};
}

// An order position with the columns the coverage reads. The kind of order matters, because the
// pairing takes only delivery schedule orders, which is the default here.
QVariantMap position(int auftrag, int pos, const QDate& termin, double menge,
                     const QString& art = QStringLiteral("Lieferplanauftrag"))
{
    return {{QStringLiteral("AUFTRAGNR"), auftrag},
            {QStringLiteral("AUFPOS"), pos},
            {QStringLiteral("TERMIN"), QDateTime(termin, QTime(0, 0))},
            {QStringLiteral("BMENGE"), menge},
            {QStringLiteral("AUFTRAGTYP"), art}};
}

// Joins one column over all rows with blanks, which checks the number of rows, their order and
// their values at once. A missing value leaves an empty place between two blanks.
QString spalte(const QList<QVariantMap>& zeilen, const char* name)
{
    QStringList w;
    for (const QVariantMap& z : zeilen)
        w << z.value(QLatin1String(name)).toString();
    return w.join(QLatin1Char(' '));
}

} // namespace

// Each line kind against the order positions: dates pair once in line
// order, a smaller order quantity marks both sides, uncovered day and week
// lines say what is missing, special dates keep their marks.
TEST(VdaAbrufdeckung, LinesArePairedWithPositionsOfTheSameDate)
{
    QList<QVariantMap> abrufe{linie(1, "333333", 3, {}, 5),
                              linie(2, "270310", 0, QDate(2027, 3, 10), 120),
                              linie(3, "270310", 0, QDate(2027, 3, 10), 40),
                              linie(4, "270315", 0, QDate(2027, 3, 15), 50),
                              linie(5, "270220", 6, QDate(2027, 2, 20), 10),
                              linie(6, "270420", 6, QDate(2027, 4, 20), 10),
                              linie(7, "270501", 7, QDate(2027, 5, 1), 10)};
    QList<QVariantMap> positionen{position(900, 1, QDate(2027, 3, 10), 100),
                                  position(900, 2, QDate(2027, 3, 15), 50, QStringLiteral("Auftrag")),
                                  position(901, 1, QDate(2027, 3, 15), 60, QStringLiteral("LIEFERPLANAUFTRAG")),
                                  position(901, 2, QDate(2027, 6, 1), 10)};
    // Both lists are prepared first, which numbers the call-off rows and adds an end row to each
    // list. The pairing then writes its numbers, states and texts into the rows of both. The two
    // zeros mean that no horizon is set.
    D::_Abrufe_Aufbereiten(abrufe);
    D::_ForeCast_Aufbereiten(positionen, 0, 0, kJetzt);
    D::_Deckung_Ermitteln(abrufe, positionen, 0, 0, kJetzt);

    ASSERT_EQ(abrufe.size(), 8);
    EXPECT_EQ(spalte(abrufe, "NUMMER_INTERN"), QStringLiteral("10 20 30 40 50 60 70 80"));
    // Positive numbers are pairs, 0 is an uncovered line, and negative numbers mark special rows:
    // the repeated code for the backlog and -999999 for the end row.
    EXPECT_EQ(spalte(abrufe, "DECKUNG_NR"), QStringLiteral("-333333 1 0 2 0 0 0 -999999"));
    // 13 is a pair with too little ordered (100 for 120) and 12 a pair that is covered (60 for
    // 50). 10 is an uncovered day line or an overdue week line, 11 a week still to come, and 1 a
    // row that needs nothing.
    EXPECT_EQ(spalte(abrufe, "STATUS"), QStringLiteral("1 13 10 12 10 11 1 1"));
    EXPECT_EQ(abrufe[1].value(QStringLiteral("STATUS_TEXT")).toString(),
              QStringLiteral("Zuordnung: Termin: OK  - Auftrag: 900-1\r\nZuordnung: Menge: Nein"));
    EXPECT_EQ(abrufe[2].value(QStringLiteral("STATUS_TEXT")).toString(), QStringLiteral("Keine Zuordnung durch Auftrag."));
    EXPECT_EQ(abrufe[3].value(QStringLiteral("STATUS_TEXT")).toString(),
              QStringLiteral("Zuordnung: Termin: OK  - Auftrag: 901-1\r\nZuordnung: Menge: OK"));
    EXPECT_EQ(abrufe[4].value(QStringLiteral("STATUS_TEXT")).toString(),
              QStringLiteral("Zuordnung durch Auftrag zwingend erforderlich (Verzug)."));
    EXPECT_EQ(abrufe[5].value(QStringLiteral("STATUS_TEXT")).toString(),
              QStringLiteral("Zuordnung durch Auftrag planen, ggf. bereits erforderlich."));
    EXPECT_TRUE(abrufe[6].value(QStringLiteral("STATUS_TEXT")).toString().isEmpty());
    EXPECT_EQ(abrufe[7].value(QStringLiteral("STATUS_TEXT")).toString(), QStringLiteral("E N D E   L I E F E R P L A N !"));

    // positions: paired, too small, other kind, not needed, end row
    ASSERT_EQ(positionen.size(), 5);
    EXPECT_EQ(spalte(positionen, "DECKUNG_NR"), QStringLiteral("1 0 2 0 -999999"));
    // On this side 13 marks the position that is too small as well as the two that no line uses.
    // The covering position has 12 and the end row 0.
    EXPECT_EQ(spalte(positionen, "STATUS"), QStringLiteral("13 13 12 13 0"));
    EXPECT_EQ(positionen[0].value(QStringLiteral("STATUS_TEXT")).toString(),
              QStringLiteral("Zuordnung: Menge: Nein. Auftragsmenge zu gering."));
    EXPECT_TRUE(positionen[1].value(QStringLiteral("STATUS_TEXT")).toString().isEmpty());

    EXPECT_EQ(D::_Datum_Text(abrufe[0]), QStringLiteral("Rückstand"));
    EXPECT_EQ(D::_Datum_Text(abrufe[1]), QStringLiteral("10.03.2027"));
    EXPECT_EQ(D::_Datum_Text(abrufe[7]), QStringLiteral("E N D E"));

    // the lists follow each other: a pair, an unpaired line (to the end
    // row) and the end row
    EXPECT_EQ(D::_Gegenzeile(abrufe[3], positionen), 2);
    EXPECT_EQ(D::_Gegenzeile(positionen[2], abrufe), 3);
    EXPECT_EQ(D::_Gegenzeile(abrufe[2], positionen), 4);
    EXPECT_EQ(D::_Gegenzeile(abrufe[7], positionen), 4);
    EXPECT_EQ(D::_Gegenzeile(abrufe[7], {}), -1);
}

// The horizons of the forecast settings: lines inside are flagged, a marker
// row stands before the first line and behind the first position outside.
TEST(VdaAbrufdeckung, HorizonsFlagTheLinesAndPlaceTheirMarkers)
{
    QList<QVariantMap> abrufe{linie(1, "270305", 0, QDate(2027, 3, 5), 10),
                              linie(2, "270320", 0, QDate(2027, 3, 20), 10),
                              linie(3, "270420", 0, QDate(2027, 4, 20), 10)};
    QList<QVariantMap> positionen{position(900, 1, QDate(2027, 3, 5), 10), position(900, 2, QDate(2027, 3, 20), 10),
                                  position(900, 3, QDate(2027, 4, 20), 10)};
    D::_Abrufe_Aufbereiten(abrufe);
    // fixing 10 days (to 11 March), planning 30 days (to 31 March)
    D::_ForeCast_Aufbereiten(positionen, 10, 30, kJetzt);
    D::_Deckung_Ermitteln(abrufe, positionen, 10, 30, kJetzt);

    // The limits are 11 and 31 March. The line of 20 March is the first beyond the fixing horizon
    // and the line of 20 April the first beyond planning, so F and P stand directly before them.
    EXPECT_EQ(spalte(abrufe, "SATZART_INTERN"), QStringLiteral("A F A P A E"));
    EXPECT_EQ(spalte(abrufe, "MV_INT_ABRUF_TYP"), QStringLiteral("0 -998 0 -999 0 -1"));
    // 5 March lies inside both horizons, 20 March only inside planning and 20 April inside
    // neither. Marker and end rows carry N in both columns.
    EXPECT_EQ(spalte(abrufe, "FIXIERUNGSHORIZONT"), QStringLiteral("J N N N N N"));
    EXPECT_EQ(spalte(abrufe, "PLANUNGSHORIZONT"), QStringLiteral("J N J N N N"));
    EXPECT_EQ(D::_Datum_Text(abrufe[1]), QStringLiteral("ENDE FIXIERUNG"));
    EXPECT_EQ(D::_Datum_Text(abrufe[3]), QStringLiteral("ENDE PLANUNG"));
    // Here the marker follows the position that first lies outside: F comes after 20 March and P
    // after 20 April. The same marker can therefore have a different index in the two lists.
    EXPECT_EQ(spalte(positionen, "SATZART_INTERN"), QStringLiteral("A A F A P E"));
    EXPECT_EQ(spalte(positionen, "AUFTRAGTYP"),
              QStringLiteral("Lieferplanauftrag Lieferplanauftrag ENDE FIXIERUNG Lieferplanauftrag ENDE PLANUNG E N D E"));
    // A marker leads to the marker of the same kind in the other list, whatever its index: F from
    // row 1 to row 2, and P from row 4 back to row 3.
    EXPECT_EQ(D::_Gegenzeile(abrufe[1], positionen), 2);
    EXPECT_EQ(D::_Gegenzeile(positionen[4], abrufe), 3);

    // without horizons no marker
    QList<QVariantMap> ohne{position(900, 1, QDate(2027, 3, 5), 10)};
    D::_ForeCast_Aufbereiten(ohne, 0, 0, kJetzt);
    EXPECT_EQ(spalte(ohne, "SATZART_INTERN"), QStringLiteral("A E"));
}

TEST(VdaAbrufdeckung, ArticleCheckAndWhenANewOrderCanBeMade)
{
    // The check answers true when something is missing. With customer and article number both
    // present it answers false and sets status 1.
    QVariantMap ok{{QStringLiteral("MV_KUNDENNR"), QStringLiteral("20001")}, {QStringLiteral("ARTIKELNR"), QStringLiteral("A-1")}};
    EXPECT_FALSE(D::_Artikel_Pruefen(ok));
    EXPECT_EQ(ok.value(QStringLiteral("STATUS")).toInt(), 1);
    // The old text must be gone afterwards: the check replaces it with one sentence for each
    // missing number, quoting the customer's plant and part number from the line.
    QVariantMap leer{{QStringLiteral("VDA_WERKKUNDE"), QStringLiteral("W2")}, {QStringLiteral("VDA_SACHNR_KUNDE"), QStringLiteral("K-9")},
                     {QStringLiteral("STATUS_TEXT"), QStringLiteral("alt")}};
    EXPECT_TRUE(D::_Artikel_Pruefen(leer));
    EXPECT_EQ(leer.value(QStringLiteral("STATUS")).toInt(), 10);
    EXPECT_EQ(leer.value(QStringLiteral("STATUS_TEXT")).toString(),
              QStringLiteral("Kundennummer zum Werkkunden \"W2\" nicht angelegt.\r\nArtikelnummer zur Sachnummer des "
                             "Kunden \"K-9\" nicht angelegt."));

    struct Fall {
        const char* datum;
        int deckung;
        const char* artikel;
        bool moeglich;
    };
    // A new order needs an article and a line that still asks for goods. An uncovered date
    // qualifies, and so does the immediate demand 444444 in spite of its negative number, so
    // testing DECKUNG_NR for 0 would not be enough. Backlog, no demand, the end row and a blank
    // article number do not qualify.
    for (const Fall& f : {Fall{"270310", 0, "A-1", true}, Fall{"444444", -444444, "A-1", true},
                          Fall{"270310", 0, " ", false}, Fall{"333333", -333333, "A-1", false},
                          Fall{"222222", -222222, "A-1", false}, Fall{"", -999999, "A-1", false}}) {
        SCOPED_TRACE(f.datum);
        const QVariantMap z{{QStringLiteral("VDA_ABRUFDATUM"), QLatin1String(f.datum)},
                            {QStringLiteral("DECKUNG_NR"), f.deckung}};
        EXPECT_EQ(D::_Neuer_Auftrag_Moeglich(z, QLatin1String(f.artikel)), f.moeglich);
    }
}
