// The reads and writes of the terminals' time and quantity dialogs: the
// texts of times and minutes, the pause, quantities, the storage location
// in the production remark (quotes included), the times of an order
// position and the running occupations of a person.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/datenzugriff.h"
#include "core/launcher/formularregister.h"
#include "shopfloor/variants/tests/tarvtest.h"
#include "shopfloor/variants/zeitdialogdaten.h"

// orders' side of the interface the remark goes through
void Schnittstellen_Auftraege_Registrieren(TFormularRegister& r);

namespace {

// Every test gets a fresh TZeitdialogDaten on a transaction of its own. Rows are put in with plain
// SQL and read back with plain SQL, so a mistake in the class under test cannot hide itself.
class ZeitdialogDaten : public mv::testing::TarvTest {
protected:
    void SetUp() override
    {
        TarvTest::SetUp();
        m_daten = std::make_unique<TZeitdialogDaten>(datenzugriff::neueTransaktion(&m_besitzer, QStringLiteral("ta_Test")));
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the data object goes before the base class takes its own set-up
        // down.
        m_daten.reset();
        TarvTest::TearDown();
    }
    void position(int nummer, int auftrag, int pos, const char* bemerkung)
    {
        // The remark is pasted between single quotes, so a text with a single quote would break
        // this insert; double quotes are fine. A null pointer writes SQL null, which is not the
        // same as an empty text.
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, PRODUKTIONSBEMERKUNG) values "
                            "(%1, %2, %3, 'HALTER', %4)")
                 .arg(nummer)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(bemerkung ? QStringLiteral("'%1'").arg(QLatin1String(bemerkung)) : QStringLiteral("null")));
    }
    // Passed to neueTransaktion as the owner. It is declared before m_daten and so destroyed after
    // it.
    QObject m_besitzer;
    std::unique_ptr<TZeitdialogDaten> m_daten;
};

TEST(ZeitdialogTexte, TimesMinutesAndQuantitiesAsShownAndReadBack)
{
    // The seconds are cut, not rounded: 6:05:59 stays 6:05. The hour has no leading zero, the
    // minute always has two digits.
    EXPECT_EQ(zeitdialog::uhrzeit(QDateTime(QDate(2027, 3, 10), QTime(6, 5, 59))), QStringLiteral("6:05"));
    EXPECT_EQ(zeitdialog::uhrzeit(QDateTime(QDate(2027, 3, 10), QTime(22, 10))), QStringLiteral("22:10"));
    EXPECT_EQ(zeitdialog::minutenText(1250), QStringLiteral("1.250"));
    EXPECT_EQ(zeitdialog::minutenLesen(QStringLiteral("1.250")), 1250);
    // One stray letter refuses the whole text; the leading 12 is not taken.
    EXPECT_EQ(zeitdialog::minutenLesen(QStringLiteral("12a")), std::nullopt);

    struct Fall {
        const char* text;
        std::optional<double> menge;
    };
    // An empty or blank quantity counts as 0, while a word gives no value at all. Comma and point
    // both work as the decimal mark here, unlike in minutenLesen, where the point groups
    // thousands.
    const Fall mengen[] = {{"", 0.0}, {"  ", 0.0}, {"12,5", 12.5}, {" 3.25 ", 3.25}, {"zwölf", std::nullopt}};
    for (const Fall& f : mengen)
        EXPECT_EQ(zeitdialog::mengeLesen(QString::fromUtf8(f.text)), f.menge) << f.text;
}

// A pause is taken off the computed minutes; one longer than the computed
// time would book negative minutes and is refused.
TEST(ZeitdialogTexte, ThePauseIsTakenOffAndNeverBeyondTheComputedTime)
{
    // The inputs are texts as a dialog holds them; an empty ist means that a refusal is expected.
    struct Fall {
        const char* soll;
        const char* pause;
        std::optional<int> ist;
    };
    // The border is covered from both sides: 60 - 60 gives 0 and passes, 61 is refused. A pause of
    // -5 is refused as well, since it would lengthen the time to 65.
    const Fall faelle[] = {
        {"1.250", "30", 1220}, {"1.250", "0", 1250}, {"1.250", "", 1250}, {"60", "60", 0},
        {"60", "61", std::nullopt}, {"60", "x", std::nullopt}, {"60", "-5", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const TErgebnis<int> r = zeitdialog::istZeit(QLatin1String(f.soll), QLatin1String(f.pause));
        EXPECT_EQ(r ? std::optional<int>(*r) : std::nullopt, f.ist) << f.soll << " - " << f.pause;
        // Having no value is not enough: the result must be a refusal (Abgelehnt) and not a
        // technical failure.
        if (!f.ist)
            EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    }
}

TEST(ZeitdialogTexte, TheLocationJoinsItsPartsAndGoesFirstOrLast)
{
    // The empty third part leaves no double comma behind.
    EXPECT_EQ(zeitdialog::lagerortText(QStringLiteral("H1"), QStringLiteral("R2"), QString(), QStringLiteral("oben")),
              QStringLiteral("H1,R2,oben"));
    // only a rack: the text begins with the comma
    EXPECT_EQ(zeitdialog::lagerortText(QString(), QStringLiteral("R2"), QString(), QString()), QStringLiteral(",R2"));
    EXPECT_EQ(zeitdialog::lagerortText(QString(), QString(), QString(), QString()), QString());
    // The flag true puts the location in front, false behind. With an empty remark no line break
    // is added.
    EXPECT_EQ(zeitdialog::mitLagerort(QStringLiteral("alt"), QStringLiteral("H1"), true), QStringLiteral("H1\nalt"));
    EXPECT_EQ(zeitdialog::mitLagerort(QStringLiteral("alt"), QStringLiteral("H1"), false), QStringLiteral("alt\nH1"));
    EXPECT_EQ(zeitdialog::mitLagerort(QString(), QStringLiteral("H1"), false), QStringLiteral("H1"));
}

// The location is written as a value: a quotation mark in it or in the
// remark goes in as it stands.
TEST_F(ZeitdialogDaten, TheLocationGoesIntoTheProductionRemarkAsAValue)
{
    position(70, 900, 1, "Halle \"B\"");
    TZeitdialogDaten& d = *m_daten;
    const auto pos = d.Auftragsposition(900, 1);
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->Nummer, 70);
    EXPECT_EQ(pos->Produktionsbemerkung, QStringLiteral("Halle \"B\""));
    // A missing position is a success with Nummer 0, so callers have to test the number and not
    // only the result.
    EXPECT_EQ(d.Auftragsposition(900, 2)->Nummer, 0);

    // The single quote in the location gets through because the text is bound as a parameter. The
    // call returns the joined remark, so a caller can show it without reading again.
    const auto neu = d.Lagerort_Eintragen(70, QStringLiteral("H'1,R2"), true);
    ASSERT_TRUE(neu) << neu.Meldung().toStdString();
    EXPECT_EQ(*neu, QStringLiteral("H'1,R2\nHalle \"B\""));
    // The second location is joined to what the first call stored, because the method reads the
    // remark anew each time.
    ASSERT_TRUE(d.Lagerort_Eintragen(70, QStringLiteral("F9"), false));
    EXPECT_EQ(text(QStringLiteral("select PRODUKTIONSBEMERKUNG from AUFPOS where NUMMER = 70")),
              QStringLiteral("H'1,R2\nHalle \"B\"\nF9"));
    // no location: nothing changes
    ASSERT_TRUE(d.Lagerort_Eintragen(70, QString(), true));
    EXPECT_EQ(text(QStringLiteral("select PRODUKTIONSBEMERKUNG from AUFPOS where NUMMER = 70")),
              QStringLiteral("H'1,R2\nHalle \"B\"\nF9"));
    // Saving replaces the whole remark, whereas entering a location adds to it.
    ASSERT_TRUE(d.Produktionsbemerkung_Speichern(70, QStringLiteral("neu")));
    EXPECT_EQ(text(QStringLiteral("select PRODUKTIONSBEMERKUNG from AUFPOS where NUMMER = 70")), QStringLiteral("neu"));
}

TEST_F(ZeitdialogDaten, WorkCentreTimesOfAPositionAndOccupationsOfAPerson)
{
    kostenstelle(300, 60, 50, "Biegen");
    person(7, "Huber");
    TZeitdialogDaten& d = *m_daten;
    EXPECT_EQ(d.Kostenstelle(300)->value(QStringLiteral("KOSTBEZ")).toString(), QStringLiteral("Biegen"));
    // An unknown work centre is an empty map, not a failure.
    EXPECT_TRUE(d.Kostenstelle(301)->isEmpty());

    // The order and the work centre are quoted because ZEIT takes them as text here, while person
    // and position go in as numbers.
    const char* zeit = "insert into ZEIT (ZEITNR, PERSNR, AUFTRNR, AUFTRPOS, KOSTENST, ERFASSDAT, MENGE) values (%1, 7, "
                       "'%2', 1, '300', '%3', %4)";
    exec(QString::fromLatin1(zeit).arg(1).arg(900).arg(QStringLiteral("2027-03-09 10:00")).arg(2));
    exec(QString::fromLatin1(zeit).arg(2).arg(900).arg(QStringLiteral("2027-03-10 08:00")).arg(3));
    exec(QString::fromLatin1(zeit).arg(3).arg(901).arg(QStringLiteral("2027-03-10 09:00")).arg(4));
    const auto zeiten = d.Auftragszeiten(900, 1);
    ASSERT_TRUE(zeiten);
    ASSERT_EQ(zeiten->size(), 2);
    // The newest record comes first: record 2 with quantity 3, then record 1 with quantity 2.
    // Record 3 belongs to order 901 and is left out.
    EXPECT_EQ(zeiten->at(0).value(QStringLiteral("MENGE")).toInt(), 3);
    EXPECT_EQ(zeiten->at(1).value(QStringLiteral("NACHNAME")).toString(), QStringLiteral("Huber"));

    const char* belegung = "insert into KOSTZEIT (NUMMER, KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, SOLLKOSTNR) "
                           "values (%1, %2, %3, '2027-03-10 06:00', 1, %4)";
    exec(QString::fromLatin1(belegung).arg(1).arg(300).arg(7).arg(300));
    exec(QString::fromLatin1(belegung).arg(2).arg(301).arg(7).arg(300));
    exec(QString::fromLatin1(belegung).arg(3).arg(302).arg(8).arg(300));
    exec(QString::fromLatin1(belegung).arg(4).arg(303).arg(7).arg(400));
    const auto b = d.Belegungen(300, 7);
    ASSERT_TRUE(b);
    // Rows 1 and 2 fit. Row 3 belongs to person 8, and row 4 has the planned work centre 400.
    ASSERT_EQ(b->size(), 2);
    // All rows start at the same moment, so NUMMER decides the order. Row 2 is found although its
    // KOSTNR is 301, because the search goes by SOLLKOSTNR.
    EXPECT_EQ(b->at(1).value(QStringLiteral("KOSTNR")).toInt(), 301);
}

TEST_F(ZeitdialogDaten, NetMinutesOfTheWorkCentreCalendar)
{
    kostenstelle(310, 60, 0);
    // Two calendar windows with a gap from 9:00 to 9:20.
    const char* kal = "insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM, DATUMZEITVON, DATUMZEITBIS) values (%1, 310, "
                      "'2027-03-10', '2027-03-10 %2', '2027-03-10 %3')";
    exec(QString::fromLatin1(kal).arg(1).arg(QStringLiteral("06:00"), QStringLiteral("09:00")));
    exec(QString::fromLatin1(kal).arg(2).arg(QStringLiteral("09:20"), QStringLiteral("14:00")));
    TZeitdialogDaten& d = *m_daten;
    const auto m = d.Nettominuten(310, QDateTime(QDate(2027, 3, 10), QTime(7, 5)), QDateTime(QDate(2027, 3, 10), QTime(9, 35)));
    ASSERT_TRUE(m);
    // 7:05 to 9:00 gives 115 minutes and 9:20 to 9:35 gives 15, together 130; the 20 minutes of
    // the gap are not counted.
    EXPECT_EQ(*m, 130);
}

// The location of a Tarv booking goes in front of the order position's
// production remark through the orders' interface, with its moment and the
// earlier remark below it; no text or no such position writes nothing.
TEST_F(ZeitdialogDaten, TheLocationOfATarvBookingGoesToTheOrdersService)
{
    // The orders' side has to be registered before the call below asks for its interface.
    Schnittstellen_Auftraege_Registrieren(Formularregister());
    position(71, 905, 2, "Vorrichtung 4");
    const auto bemerkung = [this] {
        return scalar(QStringLiteral("select PRODUKTIONSBEMERKUNG from AUFPOS where NUMMER = 71")).toString();
    };
    EXPECT_TRUE(m_daten->Produktionsbemerkung_Ergaenzen(905, 2, QStringLiteral("Regal 17,oben")));
    const QString geschrieben = bemerkung();
    // The moment of writing differs from run to run, so only the start and the end of the remark
    // are compared.
    EXPECT_TRUE(geschrieben.startsWith(QStringLiteral("Regal 17,oben   "))) << geschrieben.toStdString();
    // The earlier remark follows a carriage return here, while mitLagerort joins with a line feed.
    EXPECT_TRUE(geschrieben.endsWith(QStringLiteral("\rVorrichtung 4"))) << geschrieben.toStdString();
    EXPECT_TRUE(m_daten->Produktionsbemerkung_Ergaenzen(905, 2, QStringLiteral("  ")));
    EXPECT_TRUE(m_daten->Produktionsbemerkung_Ergaenzen(905, 3, QStringLiteral("Regal 18")));
    // A blank text and a missing position both report success, so only the unchanged remark shows
    // that nothing was written.
    EXPECT_EQ(bemerkung(), geschrieben);
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

} // namespace

