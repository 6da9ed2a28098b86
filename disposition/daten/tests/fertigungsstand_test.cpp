// The production state of a production order position in the overview of
// production orders: for every state the status procedure gives, the text
// the list's statement writes and the colours of its cell; a done position
// has no state.
#include <QColor>
#include <functional>
#include <gtest/gtest.h>

#include "disposition/daten/fertigungsstand.h"
#include "disposition/daten/tests/dispotest.h"

namespace {

using mv::testing::kTermin;

// Takes one position through its production states and checks the text and colours shown for each.
// SetUp leaves position 1 of order 500 with a tree of two sub-parts but without reserved
// operations, which is the first state. For each step the test changes the tables, reads code and
// text through gelesen, and hands the code to _Fertigungsstand, so the text from the SQL
// expression and the one from C++ must agree. The second test needs no database and tries single
// codes directly.
class Fertigungsstand : public mv::testing::DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        kostenstelle(1, 0);
        kostenstelle(2, 0, QStringLiteral("J"));  // outside work
        artikel(QStringLiteral("GRUPPE"), QStringLiteral("B"));
        artikel(QStringLiteral("BLECH"), QStringLiteral("K"));
        artikel(QStringLiteral("ROHR"), QStringLiteral("K"));
        // Two groups with 5 of each sub-part need 10 sheets and 10 tubes. The steps below allot
        // first 4 and then 10 of each, which is partly and fully covered.
        stueckliste(QStringLiteral("GRUPPE"), 10, QStringLiteral("BLECH"), 5);
        stueckliste(QStringLiteral("GRUPPE"), 20, QStringLiteral("ROHR"), 5);
        arbeitsgang(QStringLiteral("GRUPPE"), 10, 1, 10, 1);
        // The operation at the outside cost centre lies between two inside ones, so the position
        // can go out and come back while operation 30 is still open.
        arbeitsgang(QStringLiteral("GRUPPE"), 20, 2, 10, 1);
        arbeitsgang(QStringLiteral("GRUPPE"), 30, 1, 10, 1);
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (500, '2027-01-04', 'TESTER')"));
        // The answer 0 is the expected one here. The operations are left out on purpose, because
        // reserving them is a step of the test.
        EXPECT_EQ(m_dispo->_Stueckfert_Erzeugen(500, 1, kTermin, QStringLiteral("Lagerauftrag"), 2,
                                                QStringLiteral("GRUPPE")),
                  0);
        m_wurzel = knoten(500, 1, QStringLiteral("GRUPPE"));
        exec(QStringLiteral("insert into LAUFPOS (AUFTRAGNR, POS, TEILENR, MENGE, TERMIN, TEILEID) values "
                            "(500, 1, 'GRUPPE', 2, '2027-03-15', %1)")
                 .arg(m_wurzel));
    }
    // code and text as the list's statement reads them for the position
    std::pair<QVariant, QString> gelesen()
    {
        // Code and text travel as one value because scalar reads a single one. The outer join
        // keeps the position's row even if the procedure gives none. The text expression has to
        // give an empty string and not NULL, as a NULL would swallow the code as well.
        const QString sql = QStringLiteral("select S.STATUS || '|' || %1 from LAUFPOS L left outer join "
                                           "AUFTR_POS_FERTIG_STATUS(L.AUFTRAGNR, L.POS, L.TEILEID) S on (1 = 1) "
                                           "where L.AUFTRAGNR = 500")
                                .arg(_Fertigungsstand_Sql(QStringLiteral("S.STATUS"), QStringLiteral("L.ERLKZ")));
        const QStringList teile = scalar(sql).toString().split(QLatin1Char('|'));
        // A part that is missing becomes 0 or an empty text. A lost row would therefore look like
        // status 0, but its empty text would not match "Nicht disponiert".
        return {teile.value(0).toInt(), teile.value(1)};
    }
    int m_wurzel = 0;
};

TEST_F(Fertigungsstand, EveryStateOfAPositionHasItsTextAndColours)
{
    const QColor weiss(255, 255, 255), schwarz(0, 0, 0), rot(255, 0, 0);
    struct Fall {
        const char* schritt;
        std::function<void()> machen;
        int status;
        const char* text;
        QColor hintergrund;
        QColor schrift;
    };
    // The steps build on each other and can't be reordered: each one changes the tables as the
    // step before left them. The codes don't rise with the progress; the sequence is 0, 1, 2, 6,
    // 3, 7, 4, 5.
    const Fall faelle[] = {
        {"tree without operations", [] {}, 0, "Nicht disponiert", rot, weiss},
        {"operations reserved",
         [&] { m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("GRUPPE"), m_wurzel, 2, kTermin); }, 1,
         "Arbeitsgänge reserviert", rot, weiss},
        {"every node disposed", [&] { exec(QStringLiteral("update STUECKFERT set DISPONIERT = 'J'")); }, 2,
         "Disponiert", QColor(255, 0, 255), weiss},
        {"every sub-part partly allotted",
         [&] { exec(QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = 4 where TEILENR in ('BLECH', 'ROHR')")); },
         6, "Teilweise fertigbar", QColor(0, 128, 128), weiss},
        {"every sub-part allotted",
         [&] { exec(QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = 10 where TEILENR in ('BLECH', 'ROHR')")); },
         3, "Fertigbar", QColor(0, 255, 255), schwarz},
        {"first operation done, the next outside",
         [&] { exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where AGPOS = 10")); }, 7, "Bei Lieferant",
         QColor(128, 0, 0), weiss},
        {"back from outside", [&] { exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where AGPOS = 20")); }, 4,
         "Begonnen", QColor(128, 128, 0), weiss},
        {"time booked",
         [&] {
             // One recorded time for the position is enough to go from 4 to 5, although operation
             // 30 is still open.
             exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, ERFASSDAT) values (1, '500', 1, "
                                 "'2027-03-01')"));
         },
         5, "In Arbeit", QColor(255, 255, 0), schwarz},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schritt);
        // The change has to come first, since gelesen shows the state of the tables at the moment
        // of the call.
        f.machen();
        const auto [status, text] = gelesen();
        EXPECT_EQ(status.toInt(), f.status);
        EXPECT_EQ(text, QString::fromUtf8(f.text));
        const TFertigungsstand stand = _Fertigungsstand(status, QStringLiteral("N"));
        EXPECT_EQ(stand.Text, QString::fromUtf8(f.text));
        EXPECT_TRUE(stand.Gefaerbt);
        // Here the cell has a background colour of its own; only the finished code, tested further
        // down, takes the window colour.
        EXPECT_FALSE(stand.Fensterfarbe);
        EXPECT_EQ(stand.Hintergrund, f.hintergrund);
        EXPECT_EQ(stand.Schrift, f.schrift);
    }
    // done: the procedure says 9, the list shows no state and no colour
    exec(QStringLiteral("update LAUFPOS set ERLKZ = 'J'"));
    const auto [status, text] = gelesen();
    EXPECT_EQ(status.toInt(), 9);
    // The done flag J suppresses the text although the code is 9. The same code with the flag N
    // gives "Fertig", as the test below shows.
    EXPECT_EQ(text, QString());
    const TFertigungsstand erledigt = _Fertigungsstand(status, QStringLiteral("J"));
    EXPECT_EQ(erledigt.Text, QString());
    EXPECT_FALSE(erledigt.Gefaerbt);
}

TEST(FertigungsstandCodes, CodesWithoutAStateAndTheFinishedCode)
{
    struct Fall {
        QVariant status;
        const char* erlkz;
        const char* text;
        bool gefaerbt;
    };
    // Codes without an entry and a missing code give no text, unlike _Fertigungsstatus_Anzeige,
    // which answers 8 and 99 with "Fertig". The last two cases have the valid code 0, but the flag
    // is J or empty, and neither shows a state.
    for (const Fall& f : {Fall{9, "N", "Fertig", true}, Fall{8, "N", "", false}, Fall{99, "N", "", false},
                          Fall{QVariant(), "N", "", false}, Fall{0, "J", "", false}, Fall{0, "", "", false}}) {
        SCOPED_TRACE(f.status.toString().toStdString() + f.erlkz);
        const TFertigungsstand s = _Fertigungsstand(f.status, QLatin1String(f.erlkz));
        EXPECT_EQ(s.Text, QString::fromUtf8(f.text));
        EXPECT_EQ(s.Gefaerbt, f.gefaerbt);
    }
    // finished: the grid's window colour under black text
    const TFertigungsstand fertig = _Fertigungsstand(9, QStringLiteral("N"));
    // Gefaerbt is true for this code as well, yet Hintergrund holds no valid colour. Whoever
    // paints the cell must look at Fensterfarbe before using Hintergrund.
    EXPECT_TRUE(fertig.Fensterfarbe);
    EXPECT_FALSE(fertig.Hintergrund.isValid());
    EXPECT_EQ(fertig.Schrift, QColor(0, 0, 0));
}

} // namespace
