// The rows of the quality report lists: embedded lists by their host's key,
// the overview with its filter panel, groups and preview lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/data/testing/stammdatentest.h"
#include "quality/daten/qsliste.h"

namespace {

// Fixture for the list reader, which consists of free functions; the tests therefore need only
// rows to read and the database of the base fixture.
class QSListe : public mv::testing::StammdatenTest {
protected:
    // The further columns come as "columns=values", split at the first equals sign:
    // "NUMMER_AUFTRAG, NUMMER_AUFTRAG_POS=500, 1" adds two columns and their two values. The
    // values are raw SQL, so texts need their own quotes.
    int bericht(const char* herkunft, const QDateTime& erstellt, const QString& weitere = QString())
    {
        // All four texts go into one arg() call, which fills them in a single pass; a percent sign
        // inside one of them is not taken for a placeholder.
        exec(QStringLiteral("insert into QS_MELDUNG (TYP_HERKUNFT, ERSTELLT_AM%1) values ('%2', '%3'%4)")
                 .arg(weitere.isEmpty() ? QString() : QStringLiteral(", ") + weitere.section(QLatin1Char('='), 0, 0),
                      QLatin1String(herkunft), erstellt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                      weitere.isEmpty() ? QString() : QStringLiteral(", ") + weitere.section(QLatin1Char('='), 1)));
        return scalar(QStringLiteral("select max(NUMMER) from QS_MELDUNG")).toInt();
    }
    // Gives the report numbers in the order of the list, so comparing them also checks the
    // sorting. A failed result is noted as a test failure and gives an empty list instead of
    // ending the test.
    static QList<int> nummern(const TErgebnis<TQSListe>& l)
    {
        EXPECT_TRUE(l.ok()) << l.Meldung().toStdString();
        QList<int> n;
        for (const TQSListenZeile& z : l.wertOder({}).Zeilen)
            n << z.Nummer;
        return n;
    }
    // Fixed at 10:00 so that small shifts, such as the 60 seconds below, stay on the same day.
    const QDateTime jetzt = QDateTime(QDate::currentDate(), QTime(10, 0));
};

TEST_F(QSListe, AnEmbeddedListWithoutAKeyShowsNoRows)
{
    const int a = bericht("L", jetzt, QStringLiteral("NUMMER_LIEFERANT=70001"));
    bericht("K", jetzt, QStringLiteral("NUMMER_KUNDE='10001'"));
    for (int art = 2; art <= 7; ++art) {
        SCOPED_TRACE(art);
        // No key, only blanks, and a text that is no number.
        for (const char* schluessel : {"", "  ", "x"}) {
            if (art == 5 && QLatin1String(schluessel) == QLatin1String("x"))
                continue;  // an article number may be any text
            // The risk is a missing key that drops the condition and shows the reports of
            // everyone. The two rows above would then appear; expected is a successful but empty
            // list.
            const TErgebnis<TQSListe> l = qsliste::Laden(TQSListenKontext::Aus_Schluessel(art, QLatin1String(schluessel)), {},
                                              QStringLiteral("TEILENR"));
            ASSERT_TRUE(l.ok());
            EXPECT_TRUE(l->Zeilen.isEmpty()) << schluessel;
        }
    }
    // The counterpart with a valid key: only the report of this supplier appears, so the empty
    // lists above are not empty for some other reason.
    EXPECT_EQ(nummern(qsliste::Laden(TQSListenKontext::Aus_Schluessel(2, QStringLiteral("70001")), {}, {})),
              QList<int>{a});
}

TEST_F(QSListe, OrderAndPurchaseListsTakeEveryPositionOfTheDocument)
{
    const int p1 = bericht("K", jetzt, QStringLiteral("NUMMER_AUFTRAG, NUMMER_AUFTRAG_POS=500, 1"));
    const int p2 = bericht("K", jetzt.addSecs(60), QStringLiteral("NUMMER_AUFTRAG, NUMMER_AUFTRAG_POS=500, 2"));
    bericht("K", jetzt, QStringLiteral("NUMMER_AUFTRAG, NUMMER_AUFTRAG_POS=501, 1"));
    // Position "1" is passed, but the list still has to show both positions of order 500 and leave
    // out order 501.
    const TErgebnis<TQSListe> l = qsliste::Laden(TQSListenKontext::Aus_Schluessel(7, QStringLiteral("500"), QStringLiteral("1")), {},
                                      QStringLiteral("ERSTELLDAT"));
    // The newest report comes first: p2 was made 60 seconds after p1.
    EXPECT_EQ(nummern(l), (QList<int>{p2, p1}));
    // grouped by a date column: one group per value
    EXPECT_NE(l->Zeilen[0].Gruppe, l->Zeilen[1].Gruppe);
}

TEST_F(QSListe, TheOverviewShowsTwoYearsUngroupedAndItsFilters)
{
    // NUMMER 1 and GRUNDNR 40 differ on purpose. Reports name a reason by its GRUNDNR, and joining
    // by the wrong column would not find "Grat".
    exec(QStringLiteral("insert into REKLAMATIONSGRUND (NUMMER, GRUNDNR, BEZEICHNUNG) values (1, 40, 'Grat')"));
    const auto mit = [&](const char* h, const QDateTime& t, const char* erfasser, int grund) {
        exec(QStringLiteral("insert into QS_MELDUNG (TYP_HERKUNFT, ERSTELLT_AM, NAME_ERFASSUNG, REKLAMATIONSGRUND_NR, "
                            "BEANSTANDUNG) values ('%1', '%2', '%3', %4, '%5')")
                 .arg(QLatin1String(h), t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                      QString::fromUtf8(erfasser).replace(QLatin1Char('\''), QLatin1String("''")))
                 .arg(grund > 0 ? QString::number(grund) : QStringLiteral("null"))
                 .arg(QString(120, QLatin1Char('x'))));
        return scalar(QStringLiteral("select max(NUMMER) from QS_MELDUNG")).toInt();
    };
    const int heute = mit("K", jetzt, "O'Neil", 40);
    // Half a minute before midnight, so that an end date taken as 00:00 of its day would miss this
    // report.
    const int abends = mit("L", QDateTime(QDate::currentDate().addDays(-3), QTime(23, 59, 30)), "Anna", -1);
    // Lies before the start of the overview's period, so it appears only in the case without
    // dates.
    const int alt = mit("I", jetzt.addDays(-731), "Anna", -1);

    const TQSListenFilter start = TQSListenFilter::Uebersicht();
    // None of the reports has a part number, so grouping by it puts both into the group for rows
    // without a value.
    TErgebnis<TQSListe> l = qsliste::Laden({QS_Kontext_Frei}, start, QStringLiteral("TEILENR"));
    ASSERT_TRUE(l.ok());
    EXPECT_EQ(nummern(l), (QList<int>{heute, abends}));
    for (const TQSListenZeile& z : l->Zeilen)
        EXPECT_EQ(z.Gruppe, QStringLiteral("Keine Gruppenzuordnung"));
    EXPECT_EQ(l->Zeilen[0].Kategorie, QStringLiteral("Grat"));
    // The complaint of 120 characters is cut to 97 plus three dots, 100 in all. The missing cause
    // shows as "- ".
    EXPECT_TRUE(l->Zeilen[0].Vorschau.startsWith(QStringLiteral("<b>Beanstandung: </b>") + QString(97, QLatin1Char('x'))
                                                + QStringLiteral("... <b>Fehlerursache: </b>- ")));

    // Each case changes a copy of the overview's start filter, so its period stays in force unless
    // the case changes it.
    struct Fall {
        const char* name;
        std::function<void(TQSListenFilter&)> setzen;
        QList<int> erwartet;
    };
    // The filter takes its dates as text in the form dd.MM.yyyy.
    const QString vorDreiTagen = QDate::currentDate().addDays(-3).toString(QStringLiteral("dd.MM.yyyy"));
    // "o'n" has to find O'Neil, so case does not matter and the quote must not break the
    // statement; "nna" does not find Anna. Ticking all origins still leaves out the internal
    // report, because of its date.
    const Fall faelle[] = {
        {"bis takes its whole day", [&](TQSListenFilter& f) { f.Bis = vorDreiTagen; }, {abends}},
        {"no dates", [](TQSListenFilter& f) { f.Von.clear(), f.Bis.clear(); }, {heute, abends, alt}},
        {"Erfasser% with a quote", [](TQSListenFilter& f) { f.Erfasser = QStringLiteral("o'n"); }, {heute}},
        {"Erfasser% is a beginning", [](TQSListenFilter& f) { f.Erfasser = QStringLiteral("nna"); }, {}},
        {"all origins", [](TQSListenFilter& f) { f.VomKunde = f.AnLieferant = f.Intern = true; }, {heute, abends}},
        {"one origin", [](TQSListenFilter& f) { f.AnLieferant = true; }, {abends}},
        {"the reason by its number", [](TQSListenFilter& f) { f.Grund = 40; }, {heute}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TQSListenFilter filter = start;
        f.setzen(filter);
        // without grouping: the newest number first
        QList<int> erwartet = f.erwartet;
        // The cases name the reports in no special order. Sorted downwards they match the list
        // without grouping, where heute, written first, comes last.
        std::sort(erwartet.begin(), erwartet.end(), std::greater<int>());
        EXPECT_EQ(nummern(qsliste::Laden({QS_Kontext_Frei}, filter, QStringLiteral("KEINE"))), erwartet);
    }

    TQSListenFilter falsch = start;
    // A date that does not exist is the user's mistake, so the list is refused with a message and
    // is not a failure.
    falsch.Von = QStringLiteral("31.02.2027");
    l = qsliste::Laden({QS_Kontext_Frei}, falsch, {});
    EXPECT_EQ(l.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(l.Meldung(), QStringLiteral("Der Datumsbereich \"Erstellt am\" ist fehlerhaft angegeben."));

    // grouped by origin
    l = qsliste::Laden({QS_Kontext_Frei}, start, QStringLiteral("BERICHTART"));
    ASSERT_TRUE(l.ok());
    QStringList gruppen;
    for (const TQSListenZeile& z : l->Zeilen)
        gruppen << z.Gruppe;
    // Only two groups, as the sole internal report lies outside the period.
    EXPECT_EQ(gruppen, (QStringList{"Berichte vom Kunden", "Berichte an Lieferanten"}));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(QSListe, AListThatCannotBeReadAnswersTheFailureWithoutABox)
{
    // The list reads the text of the reason, so renaming the column makes its select fail.
    exec(QStringLiteral("alter table REKLAMATIONSGRUND alter column BEZEICHNUNG to BEZ_ALT"));
    const TErgebnis<TQSListe> l = qsliste::Laden({QS_Kontext_Frei}, TQSListenFilter::Uebersicht(), {});
    EXPECT_EQ(l.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(l.Meldung(), QStringLiteral("Problem beim Öffnen der QS-Berichte."));
    EXPECT_TRUE(l.Detail().contains(QStringLiteral("BEZEICHNUNG"))) << l.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(QSListe, PlainTextOfRichText)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Erste  Zeile\\par Zweite\\par}");
    // The font name disappears, the double blank becomes one, a paragraph becomes a blank and the
    // last one leaves nothing behind.
    EXPECT_EQ(qsliste::Klartext(rtf), QStringLiteral("Erste Zeile Zweite"));
    // The limit includes the dots: 6 leaves three letters and "...".
    EXPECT_EQ(qsliste::Klartext(QStringLiteral("abcdefgh"), 6), QStringLiteral("abc..."));
    // Text of blanks only counts as empty and gives the replacement passed as third argument.
    EXPECT_EQ(qsliste::Klartext(QStringLiteral("  "), 6, QStringLiteral("- ")), QStringLiteral("- "));
}

} // namespace
