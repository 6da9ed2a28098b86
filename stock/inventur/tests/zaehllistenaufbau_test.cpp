// Building count lists: header and part lines per location of the tree,
// the sheet-format choice, the head's defaults and the evaluation lists.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "core/data/testing/werterledigt.h"
#include "stock/inventur/tests/inventurtest.h"
#include "stock/inventur/zaehllistenaufbau.h"

namespace {

// Works on a small tree: location 10 ("A") holds two articles and two materials, and location 11
// ("B") below it holds nothing. Tests build lists from this tree and compare the written lines as
// one string.
class Zaehllistenaufbau : public mv::testing::InventurTest {
protected:
    void SetUp() override
    {
        InventurTest::SetUp();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (10, 'A', 0)"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (11, 'B', 10)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, MEHNR) values ('A-2', 'Bolzen', 'J', 3)"));
        // This article has LAGERTEIL N and no movement; it must not turn up in the evaluation
        // lists either.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('DIENST', 'Montage', 'N')"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, FORMATX, FORMATPREIS) values (5, "
                            "'Blech', 'S235', 3000, 12)"));
        // The reference to material 5 is what makes material 6 a remnant, and the sheet-format
        // choice separates the two by it.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, REST_VON_MATERIALNR) values (6, 'Blechrest', 5)"));
        bestand(3, m_tag, 10);
        bestand(4, m_tag, 10, QStringLiteral("A-2"));
        bestand(2, m_tag, 10, QStringLiteral("5"), QStringLiteral("M"));
        bestand(1, m_tag, 10, QStringLiteral("6"), QStringLiteral("M"));
        // The line for A-1 at location 10 must therefore show 3, not the total of 8.
        bestand(5, m_tag, 1);  // elsewhere
        fest();
    }
    // Goes through a filled tree widget, so the order, paths and selection marks come from the
    // same code the builder relies on. The widget exists only during this call; the returned list
    // is used after it is gone.
    QList<TZaehllistenOrt> orte(const QSet<int>& gewaehlt)
    {
        QTreeWidget baum;
        m_lager->_Lagerorte_Baum_Fuellen(&baum);
        return TZaehllistenAufbau::_Orte_Aus_Baum(&baum, gewaehlt);
    }
    // The argument is an SQL expression evaluated per line, and the results are joined with spaces
    // in tree order. In Firebird a null makes the whole concatenation null and list() skips it, so
    // columns that may be null need coalesce or their line vanishes from the result.
    QString liste(const QString& spalten)
    {
        fest();
        return spalte(QStringLiteral("select list(") + spalten
                      + QStringLiteral(", ' ') from (select * from INVENTUR_LISTE order by LAGERORT_BAUM_INDEX, NUMMER)"));
    }
};

TEST_F(Zaehllistenaufbau, ALocationGetsAHeaderLineAndOneLinePerStockedPartItsEmptySubLocationOnlyAHeader)
{
    TZaehllistenAufbau a(m_t);
    const int kopf = a._ErstelleInventurKopfDatensatz();
    fest();
    // After the year the defaults read as -1 (creator), N (done), 0 (part type), S (sheet format),
    // N, KI and N. The title adds nothing: it is empty but not null, otherwise a "?" would follow.
    EXPECT_EQ(spalte(QStringLiteral("select JAHR || ERSTELLT_VON_PERSNR || ERLEDIGT || LISTE_FUER_TEILEART || TAFELFORMAT "
                                    "|| AUSWERTUNGSLISTE || AUSWERTUNG_ART || NUR_KOPFLISTE || coalesce(TITEL, '?') from "
                                    "INVENTUR_KOPF where NUMMER = %1")
                         .arg(kopf)),
              QString::number(QDate::currentDate().year()) + QStringLiteral("-1N0SNKIN"));
    // Choosing 10 also brings in its sub-location 11, which is not marked as selected itself.
    const QList<TZaehllistenOrt> o = orte({10});
    ASSERT_EQ(o.size(), 2);
    EXPECT_EQ(o[1].Pfad, QStringLiteral("A / B"));
    EXPECT_FALSE(o[1].Selektiert);
    TZaehllistenParameter p;  // all parts, standard formats
    // Five lines are two headers plus the parts 5, A-1 and A-2; remnant 6 is left out by the
    // standard format. The fallback is -2 because -1 is a real answer of this method.
    EXPECT_EQ(a._Zaehlliste_Erstellen(kopf, o, p).wertOder(-2), 5);
    EXPECT_EQ(a.Fehler, 0);
    // Header lines carry sort value 50 and the path, part lines neither. The three flags after the
    // sort value are group, empty and selected: "JNJ" for A, which has parts below it, and "NJN"
    // for the empty, unselected B. The last part is stock, booked flag and grade, so "3N100" for
    // A-1 means 3 pieces, not booked, grade 100.
    EXPECT_EQ(liste(QStringLiteral("coalesce(TEILENR, '-') || ':' || coalesce(SORTIERUNG, -1) || LAGERORT_GRUPPE || "
                                   "LAGERORT_LEER || LAGERORT_SELEKTIERT || ':' || coalesce(LAGERORT_PFAD, '') || ':' || "
                                   "LAGERORT_BAUM_INDEX || ':' || MEH_NUMMER || ':' || cast(BESTAND_LAGERORT as integer) "
                                   "|| INV_GEBUCHT_ERLEDIGT || cast(BEWERTUNG_GRAD as integer)")),
              QStringLiteral("-:50JNJ:A:0:-1:0N100 5:-1NNJ:A:0:0:2N100 A-1:-1NNJ::0:1:3N100 A-2:-1NNJ::0:3:4N100 "
                             "-:50NJN:A / B:1:-1:0N100"));
    // The headers have no description, so they are null here and drop out. The first two entries
    // left are material 5 with its price of 12 and article A-1.
    EXPECT_EQ(liste(QStringLiteral("TEILE_BEZEICHNUNG || '|' || coalesce(MATWERKST, '') || '|' || "
                                   "cast(coalesce(FORMATPREIS, -1) as integer)"))
                  .split(QLatin1Char(' '))
                  .mid(0, 2)
                  .join(QLatin1Char(' ')),
              QStringLiteral("Blech|S235|12 Welle||0"));
    // a list with lines is never built again
    EXPECT_EQ(a._Zaehlliste_Erstellen(kopf, o, p).wertOder(-2), -1);
}

TEST_F(Zaehllistenaufbau, ANumberInUseAmongThePartLinesGivesTheSameLinesLineByLine)
{
    TZaehllistenAufbau a(m_t);
    const int kopf = a._ErstelleInventurKopfDatensatz();
    fest();
    // The lines' own numbers are left out of the comparison, since they differ from run to run.
    // The filter on the head keeps the line added by hand out of it.
    const QString felder = QStringLiteral(
        "select list(coalesce(TEILENR, '-') || ':' || coalesce(SORTIERUNG, -1) || LAGERORT_GRUPPE || LAGERORT_LEER || "
        "LAGERORT_SELEKTIERT || ':' || coalesce(LAGERORT_PFAD, '') || ':' || LAGERORT_BAUM_INDEX || ':' || MEH_NUMMER || "
        "':' || cast(BESTAND_LAGERORT as integer) || ':' || TEILE_BEZEICHNUNG, ' ') from (select * from INVENTUR_LISTE "
        "where NUMMER_INVENTUR_KOPF = %1 order by LAGERORT_BAUM_INDEX, NUMMER)")
                               .arg(kopf);
    EXPECT_EQ(a._Zaehlliste_Erstellen(kopf, orte({10}), TZaehllistenParameter{}).wertOder(-2), 5);
    // The undisturbed run serves as the reference for the run with the occupied number.
    const QString imBlock = spalte(felder);
    exec(QStringLiteral("delete from INVENTUR_LISTE"));
    // a line added by hand with a number the part lines would take
    exec(QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, TEILEART, TEILENR) values "
                        "(gen_id(GEN_INVENTUR_LISTE_ID, 0) + 3, 999, 'A', 'X')"));
    fest();
    // gen_id with step 0 reads the generator without advancing it, so the line added by hand holds
    // a number that is still to be handed out. The build must get past this collision without
    // losing a line.
    EXPECT_EQ(a._Zaehlliste_Erstellen(kopf, orte({10}), TZaehllistenParameter{}).wertOder(-2), 5);
    EXPECT_EQ(a.Fehler, 0);
    EXPECT_EQ(spalte(felder), imBlock);
    // Five built lines and the one added by hand: nothing is missing or written twice.
    EXPECT_EQ(spalte(QStringLiteral("select count(*) from INVENTUR_LISTE")).toInt(), 6);
}

TEST_F(Zaehllistenaufbau, TheSheetFormatChoiceSkipsRemnantsOrEverythingElse)
{
    struct Fall {
        const char* format;
        const char* bereich;
        const char* teile;
    };
    // S leaves out remnant 6, and R keeps nothing else, so the articles go as well. SR takes both
    // kinds, and then only the part type M or A narrows the list. The "-" is the location's header
    // line, present in each case.
    for (const Fall f : {Fall{"S", "0", "-,5,A-1,A-2"}, Fall{"R", "0", "-,6"}, Fall{"SR", "M", "-,5,6"},
                         Fall{"SR", "A", "-,A-1,A-2"}}) {
        SCOPED_TRACE(std::string(f.format) + f.bereich);
        // A list that already has lines is not built again, so each round has to start with an
        // empty table.
        exec(QStringLiteral("delete from INVENTUR_LISTE"));
        fest();
        TZaehllistenAufbau a(m_t);
        TZaehllistenParameter p;
        p.Tafelformat = QLatin1String(f.format);
        p.ListeFuerTeileart = QLatin1String(f.bereich);
        // mid(0, 1) keeps location 10 alone; otherwise the header of its empty sub-location would
        // follow.
        EXPECT_TRUE(mv::testing::erledigt(a._Zaehlliste_Erstellen(1, orte({10}).mid(0, 1), p)));
        EXPECT_EQ(a.Fehler, 0);
        fest();
        EXPECT_EQ(spalte(QStringLiteral("select list(coalesce(TEILENR, '-'), ',') from (select * from INVENTUR_LISTE "
                                        "order by NUMMER)")),
                  QLatin1String(f.teile));
    }
}

TEST_F(Zaehllistenaufbau, ZeroStockIsListedOnlyWhenAskedAndTheSortFollowsTheChoice)
{
    // Takes out the 4 pieces booked in SetUp one minute earlier, which leaves A-2 with a stock of
    // exactly 0.
    bestand(-4, m_tag.addSecs(60), 10, QStringLiteral("A-2"));
    TZaehllistenAufbau a(m_t);
    TZaehllistenParameter p;
    p.ListeFuerTeileart = QStringLiteral("A");
    EXPECT_TRUE(mv::testing::erledigt(a._Zaehlliste_Erstellen(1, orte({10}).mid(0, 1), p)));
    EXPECT_EQ(liste(QStringLiteral("coalesce(TEILENR, '-')")), QStringLiteral("- A-1"));
    exec(QStringLiteral("delete from INVENTUR_LISTE"));
    fest();
    p.AuchNullbestaende = true;
    p.Sortierung = 2;  // by description: Bolzen before Welle
    EXPECT_TRUE(mv::testing::erledigt(a._Zaehlliste_Erstellen(1, orte({10}).mid(0, 1), p)));
    // A-2 now appears with 0 and stands before A-1, which sorting by part number would not give.
    EXPECT_EQ(liste(QStringLiteral("coalesce(TEILENR, '-') || ':' || cast(BESTAND_LAGERORT as integer)")),
              QStringLiteral("-:0 A-2:0 A-1:3"));
}

TEST_F(Zaehllistenaufbau, EvaluationListsFindPartsWithoutStocktakingOrWithoutMovement)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (7, 'Rohr  :  rund')"));  // never moved
    // material 5: counted at location 10 in the period, moved at 1 before it
    bestand(1, m_tag.addDays(-40), 1, QStringLiteral("5"), QStringLiteral("M"));
    // A movement of quantity 0 dated one day after m_tag, inside the period. It leaves the stock
    // unchanged but keeps material 5 at location 10 off the list, while its movement at location
    // 1, 40 days earlier, lies before the period.
    TLagerbewegung b = bewegung(0, 10, 0, QStringLiteral("5"), QStringLiteral("M"));
    b.Datum = m_tag.addDays(1);
    b.Buchungsgrund = 2;
    buchen(b);
    fest();
    struct Fall {
        const char* art;
        const char* zeilen;
    };
    // Both kinds must find the same two lines. Material 7 has no movement and so no location of
    // its own; it goes under number 0 with a collective name.
    for (const Fall f : {Fall{"KI", "5@1 7@0:Sonstiger Lagerort"}, Fall{"KL", "5@1 7@0:Sonstiger Lagerort"}}) {
        SCOPED_TRACE(f.art);
        exec(QStringLiteral("delete from INVENTUR_LISTE"));
        fest();
        TZaehllistenAufbau a(m_t);
        TAuswertungsParameter p;
        p.Art = QLatin1String(f.art);
        p.MitZeitraum = true;
        // The start is given later than the end. The builder has to exchange them, as no date
        // would fall in the period otherwise.
        p.Von = m_tag.addDays(5);  // swapped into order
        p.Bis = m_tag.addDays(-5);
        EXPECT_TRUE(mv::testing::erledigt(a._Auswertungsliste_Erstellen(1, p)));
        EXPECT_EQ(a.Fehler, 0);
        fest();
        EXPECT_EQ(spalte(QStringLiteral("select list(TEILENR || '@' || LAGERORT_NR || iif(LAGERORT_NR = 0, ':' || "
                                        "LAGERORT, ''), ' ') from (select * from INVENTUR_LISTE order by TEILENR, "
                                        "LAGERORT_NR)")),
                  QLatin1String(f.zeilen));
    }
    // Reads what the last round left. Runs of spaces in the description are reduced to one, and a
    // line without a location gets sort value 0, N for selected and tree index 0.
    EXPECT_EQ(spalte(QStringLiteral("select TEILE_BEZEICHNUNG || '|' || SORTIERUNG || LAGERORT_SELEKTIERT || "
                                    "LAGERORT_BAUM_INDEX from INVENTUR_LISTE where TEILENR = '7'")),
              QStringLiteral("Rohr : rund|0N0"));
}

} // namespace

namespace {

// A location or part the database refuses is counted and its failure kept
// (the others go on); a run that cannot start answers the failure. Nothing
// opens a box.
TEST_F(Zaehllistenaufbau, FailuresAreAnsweredNotShown)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (7, 'Rohr')"));  // never moved
    // The trigger raises this exception on each insert, so reading still works while no line can
    // be written.
    exec(QStringLiteral("create exception E_LISTE_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger INVENTUR_LISTE_TEST for INVENTUR_LISTE before insert as begin exception "
                        "E_LISTE_TEST; end"));
    // Firebird puts the new trigger into effect with the commit.
    fest();
    TZaehllistenAufbau a(m_t);
    const TErgebnis<int> zaehlliste = a._Zaehlliste_Erstellen(1, orte({10}), TZaehllistenParameter{});
    // The run itself counts as done and answers 0 lines; refusals are reported through Fehler and
    // ErsterFehler instead.
    EXPECT_EQ(zaehlliste.wertOder(-2), 0);
    // One failure for each of the two locations, not one for each part.
    EXPECT_EQ(a.Fehler, 2);
    EXPECT_EQ(a.ErsterFehler.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(a.ErsterFehler.Meldung(), QStringLiteral("Problem beim Erstellen der Inventurzählliste."));
    // The exception's text must reach the detail, so the database's reason is not lost behind the
    // general message.
    EXPECT_TRUE(a.ErsterFehler.Detail().contains(QStringLiteral("gesperrt")));
    TAuswertungsParameter p;
    p.Art = QStringLiteral("KL");
    EXPECT_EQ(a._Auswertungsliste_Erstellen(1, p).wertOder(-2), 0);
    EXPECT_GE(a.Fehler, 1);
    EXPECT_EQ(a.ErsterFehler.Meldung(), QStringLiteral("Problem beim Erstellen der Inventur-Auswertungsliste."));
    // a run without failures forgets the last one
    exec(QStringLiteral("drop trigger INVENTUR_LISTE_TEST"));
    fest();
    // Location 11 is empty, so its header is the only line. The same builder object is used again
    // to show that a new run clears the kept failure.
    EXPECT_EQ(a._Zaehlliste_Erstellen(1, orte({11}), TZaehllistenParameter{}).wertOder(-2), 1);
    EXPECT_TRUE(a.ErsterFehler.ok());
    // Empties the list again, so that the next run gets as far as reading the parts.
    exec(QStringLiteral("delete from INVENTUR_LISTE"));
    fest();

    // the parts of an evaluation cannot be read: Fehler, not "0 lines"
    dropTableWithDependents(QStringLiteral("MATSTAMM"));
    fest();
    const TErgebnis<int> material = a._Auswertungsliste_Erstellen(1, p);
    EXPECT_EQ(material.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(material.Meldung(), QStringLiteral("Fehler beim Öffnen der Tabelle Materialstamm (Auswertung)"));

    // the list's lines cannot be counted
    dropTableWithDependents(QStringLiteral("INVENTUR_LISTE"));
    fest();
    const QString anzahl = QStringLiteral("Fehler beim Öffnen der Abfrage \"Anzahl Datensätze in der Inventurliste\"");
    // All three calls run while this array is being filled, before the loop starts. The results
    // are held as TErgebnisBasis because only kind, message and detail are compared, not the
    // value.
    const struct {
        const char* was;
        TErgebnisBasis ergebnis;
        QString meldung;
    } faelle[] = {
        {"count list", a._Zaehlliste_Erstellen(1, orte({10}), TZaehllistenParameter{}), anzahl},
        {"evaluation list", a._Auswertungsliste_Erstellen(1, p), anzahl},
        {"counted lines", a._Gezaehlte_Zeilen(1),
         QStringLiteral("Fehler beim Öffnen der Abfrage \"Anzahl erfasster Zählmengen der Inventurliste\"")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(f.ergebnis.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.ergebnis.Meldung(), f.meldung);
        EXPECT_FALSE(f.ergebnis.Detail().isEmpty());
    }
    // Deleting lines fails as well without the table, and answers this with a false result.
    EXPECT_FALSE(a._Zeilen_Loeschen(1));
    // Covers the whole test: none of the failures above may have opened a message box or left a
    // report.
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
