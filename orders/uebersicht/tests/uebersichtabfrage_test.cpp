// The overview's statements: each filter becomes its condition and bound
// values, and the sources the quick evaluation does not join drop their
// filters.
#include <gtest/gtest.h>

#include "orders/uebersicht/uebersichtabfrage.h"

namespace au = auftragsuebersicht;

namespace {

// Tests the builders of the SQL text without a database. Each test fills a filter, a set of kinds
// or a sort list, calls the builder and searches the returned statement for the expected pieces,
// with the bound values and the description checked beside it. In the table of cases, setzen
// changes the filter for one criterion, and parameter is the name without the colon used in the
// condition. Which sources are joined depends on the kind of evaluation, and conditions and
// sorting must never refer to a source that is not joined.
struct Fall {
    const char* name;
    std::function<void(au::Filter&)> setzen;
    const char* bedingung;
    const char* parameter;
    QVariant wert;
};

TEST(Auftragsuebersicht, EachFilterGivesItsConditionAndBoundValue)
{
    // Input reaches the statement as bound values. A pattern gets "%" appended, so "winkel"
    // becomes "WINKEL%" against the capitalised column. ">5000" is split: the operator goes into
    // the text and 5000.0 into the value. An upper date of 1 March turns into "< 2 March 00:00",
    // so orders with a time on that day still count. The customer number is bound as text.
    const Fall faelle[] = {
        {"order number", [](au::Filter& f) { f.AuftragNr = QStringLiteral("4711"); }, "and A.AUFTRAGNR = :AUFTRAGNR",
         "AUFTRAGNR", 4711},
        {"article pattern", [](au::Filter& f) { f.ArtikelNr = QStringLiteral("AB'; delete"); }, "and A.ARTIKELNR like :ARTIKELNR",
         "ARTIKELNR", QStringLiteral("AB'; delete%")},
        {"due from", [](au::Filter& f) { f.TerminVon = QDate(2026, 3, 1); }, "and A.TERMIN >= :TERMIN_VON", "TERMIN_VON",
         QDate(2026, 3, 1)},
        {"ordered up to the day's end", [](au::Filter& f) { f.BestelltBis = QDate(2026, 3, 1); },
         "and S.BESTDATUM < :BESTELLT_BIS", "BESTELLT_BIS", QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
        {"order value", [](au::Filter& f) { f.Bestellwert = QStringLiteral(">5000"); },
         "and A.BESTELLWERT > :BESTELLWERT", "BESTELLWERT", 5000.0},
        {"user", [](au::Filter& f) { f.Bearbeiter = QStringLiteral("O'Hara"); }, "and S.BEARBEITER = :BEARBEITER",
         "BEARBEITER", QStringLiteral("O'Hara")},
        {"customer", [](au::Filter& f) { f.KundenNr = 10001; }, "and S.KUNDENUM = :KUNDENNR", "KUNDENNR",
         QStringLiteral("10001")},
        {"description in capitals", [](au::Filter& f) { f.Bezeichnung = QStringLiteral("winkel"); },
         "and upper(substring(T.ARTIKELBEZ from 1 for 255)) like :BEZEICHNUNG", "BEZEICHNUNG", QStringLiteral("WINKEL%")},
        {"country type", [](au::Filter& f) {
             f.Landtyp = 3;
             // With this flag the country type must be equal; without it the condition turns into
             // "<>", as the last test shows.
             f.NurLandtyp = true;
         },
         "and LT.NUMMER = :LANDTYP", "LANDTYP", 3},
        {"agent", [](au::Filter& f) { f.VertreterNr = 7; }, "and S.VERTRETERNR = :VERTRETERNR", "VERTRETERNR", 7},
    };
    for (const Fall& f : faelle) {
        // A new filter for each case, so no criterion carries over to the next.
        au::Filter filter;
        f.setzen(filter);
        const au::Abfrage a = au::Positionen(filter, false, QString());
        EXPECT_TRUE(a.Sql.contains(QLatin1String(f.bedingung))) << f.name << "\n" << a.Sql.toStdString();
        EXPECT_EQ(a.Werte.value(QLatin1String(f.parameter)), f.wert) << f.name;
        // The article case has this word in its input; it may appear in the bound value but not in
        // the statement.
        EXPECT_FALSE(a.Sql.contains(QLatin1String("delete"))) << f.name;
    }
}

TEST(Auftragsuebersicht, StatusKindsAndDescription)
{
    au::Filter f;
    // no kind ticked: all orders without cancelled ones
    au::Abfrage a = au::Positionen(f, false, QString());
    // The null check is needed because in SQL a comparison of null with 'Storno' is not true, so
    // positions without a type would be lost.
    EXPECT_TRUE(a.Sql.contains(QLatin1String("and ((A.TYP is null) or (A.TYP <> 'Storno'))")));
    EXPECT_TRUE(a.Sql.contains(QLatin1String("and A.LIEFERKZ = 'N'")));
    EXPECT_TRUE(a.Beschreibung.startsWith(QStringLiteral("offene Aufträge")));
    EXPECT_TRUE(a.Beschreibung.endsWith(QStringLiteral("Alle Aufträge ohne Storno"))) << a.Beschreibung.toStdString();
    // kinds from the fourth on are joined with "or"
    f.Status = 2;
    f.Arten = {4, 5};
    a = au::Positionen(f, false, QString());
    // The outer brackets keep the "or" together, so the other conditions joined with "and" apply
    // to both kinds.
    EXPECT_TRUE(a.Sql.contains(QLatin1String(
        "and ((S.AUFTRAGTYP = 'Mengenkontrakt') or (S.AUFTRAGTYP = 'Abrufauftrag'))")))
        << a.Sql.toStdString();
    // Status 2 does not restrict the delivery mark, whereas the default status asked for 'N'.
    EXPECT_FALSE(a.Sql.contains(QLatin1String("A.LIEFERKZ = ")));
    // With no status condition, the price kind follows directly on the customer condition; the
    // text is compared including its line break and indent.
    EXPECT_TRUE(a.Sql.contains(QLatin1String("where ((K.KUNDENNR <> '0') and (K.KUNDENNR <> ''))\r\n  and A.PREISART = 'A'")));
}

TEST(Auftragsuebersicht, KindTicksKeepTheirRule)
{
    // The set already contains the kind just ticked when the function is called, so its task is to
    // remove what does not go with it.
    QSet<int> arten{au::Art_OhneLager, au::Art_Alle};
    au::Auftragsart_Geklickt(arten, au::Art_Alle);
    EXPECT_EQ(arten, QSet<int>{au::Art_Alle});
    arten = {au::Art_Alle, 5};
    // The other direction: ticking a single kind takes "all" away.
    au::Auftragsart_Geklickt(arten, 5);
    EXPECT_EQ(arten, QSet<int>{5});
    arten = {};
    // An empty set is not allowed to stay empty; it falls back to all orders without cancelled
    // ones.
    au::Auftragsart_Pruefen(arten);
    EXPECT_EQ(arten, QSet<int>{au::Art_OhneStorno});
}

TEST(Auftragsuebersicht, SortOrder)
{
    QList<au::Sortiereintrag> l = au::Sortierung_Liste();
    // A new list has its first entry ticked, and the descending direction is applied to both of
    // that entry's columns.
    EXPECT_EQ(au::Sortierung_Ermitteln(l, true), QStringLiteral("order by A.AUFTRAGNR desc, A.AUFPOS desc"));
    for (auto& e : l)
        e.Gewaehlt = false;
    l[1].Gewaehlt = true;
    l[6].Gewaehlt = true;
    // Ticked entries follow each other in list order, and one entry may bring several columns.
    EXPECT_EQ(au::Sortierung_Ermitteln(l, false),
              QStringLiteral("order by A.ARTIKELNR asc, S.LIEFAD_PLZ_ORT, S.LIEFAD_STRASSE, S.LIEFAD_NAME, "
                             "S.LIEFAD_BEZEICHNUNG, S.LIEFAD_ANREDE asc"));
    for (auto& e : l)
        e.Gewaehlt = false;
    // The list is changed by the call: with nothing ticked the function ticks the first entry
    // itself and sorts by it.
    EXPECT_EQ(au::Sortierung_Ermitteln(l, false), QStringLiteral("order by A.AUFTRAGNR asc, A.AUFPOS asc"));
    EXPECT_TRUE(l[0].Gewaehlt) << "the first entry is ticked when none is";
}

TEST(Auftragsuebersicht, SourcesNotJoinedDropTheirFilters)
{
    au::Filter f;
    f.Status = 5;  // begun: needs the production state
    f.Lagerbestand = QStringLiteral(">0");
    f.Meldebestand = QStringLiteral("erreicht");
    f.Arten = {17};  // delivery schedules not fully covered
    f.Landtyp = 2;
    // Written with the alias of the production state. The quick evaluation does not join it, so
    // the alias has to be removed there.
    const QString sortierung = QStringLiteral("order by AGFS.RFERTIGUNGSGRAD asc");
    // quick evaluation: no stock, coverage or production state
    au::Abfrage a = au::Positionen(f, true, sortierung);
    // The dots make sure that aliases are searched for; "AGF." does not match "AGFS.", so both are
    // listed.
    for (const char* quelle : {"L.ODSUMME", "LPD.", "AGFS.", "AGF."})
        EXPECT_FALSE(a.Sql.contains(QLatin1String(quelle))) << quelle << "\n" << a.Sql.toStdString();
    // The column stays in the result as a constant 0, which also gives the sort order a name to
    // refer to.
    EXPECT_TRUE(a.Sql.contains(QLatin1String("0 as RFERTIGUNGSGRAD")));
    EXPECT_TRUE(a.Sql.endsWith(QLatin1String("order by RFERTIGUNGSGRAD asc")));
    // Of kind 17 only the order type remains, since its coverage part needs a source not joined
    // here.
    EXPECT_TRUE(a.Sql.contains(QLatin1String("and ((S.AUFTRAGTYP = 'Lieferplanauftrag'))")));
    // The country source is joined in the quick evaluation too, so this filter stays.
    EXPECT_TRUE(a.Sql.contains(QLatin1String("LT.NUMMER <> :LANDTYP")));
    // the full evaluation joins them
    a = au::Positionen(f, false, sortierung);
    EXPECT_TRUE(a.Sql.contains(QLatin1String("(L.ODSUMME_BESTAND >0)")));
    EXPECT_TRUE(a.Sql.contains(QLatin1String("LPD.RDECKUNG_STATUS <= 19")));
    EXPECT_TRUE(a.Sql.contains(QLatin1String("AGFS.RFERTIGUNGSGRAD > 0.0")));
    // the orders of an article join the order tables only
    a = au::Artikel_Auftraege(f, QStringLiteral("X-1"));
    // The same filter is used, but here the country condition drops out as well.
    for (const char* quelle : {"L.ODSUMME", "LPD.", "AGFS.", "LT."})
        EXPECT_FALSE(a.Sql.contains(QLatin1String(quelle))) << quelle;
    EXPECT_EQ(a.Werte.value(QStringLiteral("cArtikelNr")).toString(), QStringLiteral("X-1"));
    // the grouped list joins the article costs and groups by them
    a = au::Gruppiert(f, true);
    // These cost columns are selected unsummed, so they must also stand in the "group by" that is
    // checked next.
    for (const char* quelle : {"AGH.ODHERSTELLKOSTEN", "AGM.WERT", "AGF2.WERT"})
        EXPECT_TRUE(a.Sql.contains(QLatin1String(quelle))) << quelle;
    EXPECT_TRUE(a.Sql.contains(QLatin1String("group by\r\n  A.ARTIKELNR,\r\n  A.EINZELPREIS,\r\n  AGH.ODHERSTELLKOSTEN,\r\n"
                                             "  AGF2.WERT,\r\n  AGM.WERT\r\norder by")))
        << a.Sql.toStdString();
}

} // namespace
