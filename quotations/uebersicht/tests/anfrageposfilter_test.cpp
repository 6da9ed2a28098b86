// The enquiry position overview's criteria: the statement they give, their
// saved text FILTERDATEN and the saved filters of USERFILTER.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "quotations/uebersicht/anfrageposfilter.h"

namespace {

namespace af = anfrageposfilter;

// One row of the table below: the filter values to set, then the exact condition lines and bound
// values expected from them.
struct AnfrageFall {
    const char* name;
    QMap<QString, QString> werte;
    QStringList bedingungen;
    QVariantMap parameter;
};

// the conditions after "where P.NUMMER > 0", without the order clause
QStringList bedingungen(const af::Abfrage& a)
{
    // Cuts the statement down to the lines a criterion can add. If the where line is missing,
    // indexOf gives -1 and mid(0) returns the whole statement, so the comparison fails visibly
    // instead of passing on an empty list.
    QStringList zeilen = a.Sql.split(QLatin1Char('\n'));
    zeilen = zeilen.mid(zeilen.indexOf(QStringLiteral("where P.NUMMER > 0")) + 1);
    if (!zeilen.isEmpty() && zeilen.last().startsWith(QStringLiteral("order by")))
        zeilen.removeLast();
    return zeilen;
}

// Checks text, order and bound values together. The statement holds only parameter names, so a
// changed name or a value written into the text fails here too.
TEST(Anfrageposfilter, EachCriterionAddsItsConditionWithBoundValues)
{
    const QString unbestaetigt = QStringLiteral("and K.ANFRAGEBESTAETIGUNG is null");
    // The condition on unconfirmed enquiries appears in each row except those where "Ja" is set.
    // Upper dates are bound as midnight of the following day with "<": 31.03.2026 becomes
    // 01.04.2026 00:00, which keeps the whole last day. A quotation number beyond 64 bits gives "1
    // = 0", so it finds nothing rather than being ignored.
    const QList<AnfrageFall> faelle{
        {"cleared: only unconfirmed enquiries", {}, {unbestaetigt}, {}},
        {"customer", {{"FLT_KUNDEN_NR", " 10001 "}}, {"and K.KUNDENNR = :KUNDENNR", unbestaetigt},
         {{"KUNDENNR", "10001"}}},
        {"customer's enquiry number as typed", {{"FLT_KUNDEN_ANFRAGE_NR", "A'%"}},
         {"and K.KUNDANFRAGENR like :KUNDANFRAGENR", unbestaetigt}, {{"KUNDANFRAGENR", "A'%"}}},
        {"project", {{"FLT_PROJEKT_NR", "P-1"}}, {"and K.PROJEKTNR like :PROJEKTNR", unbestaetigt},
         {{"PROJEKTNR", "P-1"}}},
        {"quotation number", {{"FLT_ANGEBOT_NR", "12"}}, {"and A.ANGEBOTNR = :ANGEBOTNR", unbestaetigt},
         {{"ANGEBOTNR", qint64(12)}}},
        {"quotation number too long for a number", {{"FLT_ANGEBOT_NR", "99999999999999999999"}},
         {"and 1 = 0", unbestaetigt}, {}},
        {"calculated", {{"FLT_ANGEBOT_KALKULIERT", "Kalkuliert"}}, {"and P.KALKULIERT = :KALKULIERT", unbestaetigt},
         {{"KALKULIERT", "J"}}},
        {"not calculated", {{"FLT_ANGEBOT_KALKULIERT", "nicht kalkuliert"}},
         {"and P.KALKULIERT = :KALKULIERT", unbestaetigt}, {{"KALKULIERT", "N"}}},
        {"offered", {{"FLT_ANGEBOT_ANGEBOTEN", "Angeboten"}}, {"and A.ANGEBOTNR is not null", unbestaetigt}, {}},
        {"not offered", {{"FLT_ANGEBOT_ANGEBOTEN", "Nicht angeboten"}}, {"and A.ANGEBOTNR is null", unbestaetigt}, {}},
        {"enquiry date range, the last day whole",
         {{"FLT_ANGEBOT_DATUM_VON", "01.03.2026"}, {"FLT_ANGEBOT_DATUM_BIS", "31.03.2026"}},
         {"and K.ANFRAGEDATUM >= :ANGEBOTSDATUM_VON", "and K.ANFRAGEDATUM < :ANGEBOTSDATUM_BIS", unbestaetigt},
         {{"ANGEBOTSDATUM_VON", QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
          {"ANGEBOTSDATUM_BIS", QDateTime(QDate(2026, 4, 1), QTime(0, 0))}}},
        {"due date from", {{"FLT_ABGABE_DATUM_VON", "02.01.2026"}},
         {"and P.ABGABETERMIN >= :ABGABE_VON", unbestaetigt}, {{"ABGABE_VON", QDateTime(QDate(2026, 1, 2), QTime(0, 0))}}},
        {"a date that is none is left out", {{"FLT_ABGABE_DATUM_BIS", "31.02.2026"}}, {unbestaetigt}, {}},
        {"confirmed without dates: no condition on it", {{"FLT_ANGEBOT_BESTAETIGT", "Ja"}}, {}, {}},
        {"confirmed with dates",
         {{"FLT_ANGEBOT_BESTAETIGT", "ja"}, {"FLT_BESTAETIGT_DATUM_VON", "01.02.2026"}},
         {"and K.ANFRAGEBESTAETIGUNG >= :BESTAETIGT_VON"},
         {{"BESTAETIGT_VON", QDateTime(QDate(2026, 2, 1), QTime(0, 0))}}},
        {"confirmation dates without \"Ja\" are ignored", {{"FLT_BESTAETIGT_DATUM_VON", "01.02.2026"}},
         {unbestaetigt}, {}},
        {"responsible", {{"FLT_ZUSTAENDIG", "meier"}}, {unbestaetigt, "and K.ZUSTAENDIG = :ZUSTAENDIG"},
         {{"ZUSTAENDIG", "meier"}}},
    };
    // Each case starts from the cleared criteria and inserts only its own values, so no case
    // depends on the one before.
    for (const AnfrageFall& fall : faelle) {
        af::Kriterien k = af::Aufgehoben();
        for (auto it = fall.werte.cbegin(); it != fall.werte.cend(); ++it)
            k.Filter.insert(it.key(), it.value());
        const af::Abfrage a = af::Positionen(k);
        EXPECT_EQ(bedingungen(a), fall.bedingungen) << fall.name;
        EXPECT_EQ(a.Werte, fall.parameter) << fall.name;
    }
    // The enquiry date range is a pair of QDate members and not a filter key, so it cannot be a
    // row of the table. It applies to ERFASSDATUM, while the FLT_ANGEBOT_DATUM keys apply to
    // ANFRAGEDATUM.
    af::Kriterien k = af::Aufgehoben();
    k.AnfrageVon = QDate(2026, 5, 1);
    EXPECT_EQ(bedingungen(af::Positionen(k)).first(), QStringLiteral("and K.ERFASSDATUM >= :ANFRAGE_VON"));
}

TEST(Anfrageposfilter, NewWindowsStartWithOpenPositionsAndSortByDueDate)
{
    const af::Kriterien k = af::Anfangswerte();
    const af::Abfrage a = af::Positionen(k);
    EXPECT_EQ(bedingungen(a), (QStringList{"and P.KALKULIERT = :KALKULIERT", "and A.ANGEBOTNR is null",
                                           "and K.ANFRAGEBESTAETIGUNG is null"}));
    EXPECT_TRUE(a.Sql.endsWith(QStringLiteral("\norder by P.AbgabeTermin asc")));
    af::Kriterien s = af::Aufgehoben();
    // The middle entry is no known sort field and drops out; the other two keep their order and
    // are joined without a gap.
    s.Sortierung = {{"Kunde", "S.Suchname desc"}, {"Böse", "1; delete from KUNDEN"}, {"Kd-Nr.", "K.KundenNr"}};
    EXPECT_TRUE(af::Positionen(s).Sql.endsWith(QStringLiteral("\norder by S.Suchname desc, K.KundenNr")))
        << "only the frame's own fields are sorted by";
}

// Writes criteria as text, reads them back and compares, then reads a text that does not fit the
// present keys.
TEST(Anfrageposfilter, SavedTextComesBackAsValuesWithDefaults)
{
    af::Kriterien k = af::Aufgehoben();
    k.Filter.insert(QStringLiteral("FLT_ANGEBOT_BESTAETIGT"), QStringLiteral("Ja"));
    k.Filter.insert(QStringLiteral("FLT_KUNDEN_NR"), QStringLiteral("10001' or 1=1 --"));
    k.Filter.insert(QStringLiteral("FLT_ABGABE_DATUM_VON"), QStringLiteral("01.03.2026"));
    // Set only to show that it gets lost: the text must not contain the date in either notation,
    // and the criteria read back have no valid AnfrageVon.
    k.AnfrageVon = QDate(2026, 1, 1);
    k.Aufklappstatus = {{QStringLiteral("FLT_KUNDE"), true}, {QStringLiteral("FLT_ANGEBOT"), false}};
    k.Sortierung = {{QStringLiteral("Kunde"), QStringLiteral("S.Suchname")},
                    {QStringLiteral("Abgabe-Datum"), QStringLiteral("P.AbgabeTermin desc")}};
    const QString text = af::Filterdaten_Schreiben(k);
    EXPECT_LT(text.indexOf(QStringLiteral("[FILTER]")), text.indexOf(QStringLiteral("[EXPAND_STATUS]")));
    EXPECT_LT(text.indexOf(QStringLiteral("[EXPAND_STATUS]")), text.indexOf(QStringLiteral("[FLT_SORTIERUNG_AUSWAHL]")));
    EXPECT_FALSE(text.contains(QStringLiteral("2026-01-01")) || text.contains(QStringLiteral("01.01.2026")))
        << "the enquiry-date range is not saved";

    // The second argument names the groups of the tree. Expand states are taken over only for
    // these, so both groups set above have to be listed for the comparison to hold.
    const af::Kriterien g = af::Filterdaten_Lesen(text, {QStringLiteral("FLT_KUNDE"), QStringLiteral("FLT_ANGEBOT")});
    EXPECT_EQ(g.flt(QStringLiteral("FLT_ANGEBOT_BESTAETIGT")), QStringLiteral("Ja"));
    EXPECT_EQ(g.flt(QStringLiteral("FLT_KUNDEN_NR")), QStringLiteral("10001' or 1=1 --"));
    EXPECT_EQ(g.datum(QStringLiteral("FLT_ABGABE_DATUM_VON")), QDate(2026, 3, 1));
    EXPECT_FALSE(g.AnfrageVon.isValid());
    EXPECT_EQ(g.Aufklappstatus, k.Aufklappstatus);
    EXPECT_EQ(g.Sortierung, k.Sortierung);
    // The quote and the dashes survive saving and loading unchanged and end up in the bound
    // values, not in the statement.
    EXPECT_EQ(af::Positionen(g).Werte.value(QStringLiteral("KUNDENNR")), QStringLiteral("10001' or 1=1 --"))
        << "a stored value stays a value";

    // an old or foreign text: missing keys take their defaults, unknown
    // sort fields and items are skipped
    const af::Kriterien alt = af::Filterdaten_Lesen(
        QStringLiteral("[FILTER]\r\nFLT_ZUSTAENDIG=meier\r\nFREMD=x\r\n[EXPAND_STATUS]\r\nFLT_UNBEKANNT=1\r\n"
                       "[FLT_SORTIERUNG_AUSWAHL]\r\nBöse=KUNDEN.PASSWORT\r\nzuständig=K.Zustaendig\r\n"),
        {QStringLiteral("FLT_KUNDE")});
    // Neither of these two keys is in the text, so the defaults come in: "Nein" for confirmed and
    // "Egal" for offered.
    EXPECT_EQ(alt.flt(QStringLiteral("FLT_ANGEBOT_BESTAETIGT")), QStringLiteral("Nein"));
    EXPECT_EQ(alt.flt(QStringLiteral("FLT_ANGEBOT_ANGEBOTEN")), QStringLiteral("Egal"));
    EXPECT_EQ(alt.flt(QStringLiteral("FLT_ZUSTAENDIG")), QStringLiteral("meier"));
    EXPECT_FALSE(alt.Filter.contains(QStringLiteral("FREMD")));
    EXPECT_TRUE(alt.Aufklappstatus.isEmpty());
    // The entry with the unknown field is dropped. The other one keeps its label exactly as
    // stored, in lower case.
    EXPECT_EQ(alt.Sortierung, (QList<QPair<QString, QString>>{{QStringLiteral("zuständig"), QStringLiteral("K.Zustaendig")}}));
}

// PersId 0 marks a public filter. Only user 0 may change it, while a private one may be changed by
// its owner.
TEST(Anfrageposfilter, PublicFiltersAreChangedOnlyByUserZero)
{
    af::Gespeichert oeffentlich;
    oeffentlich.PersId = 0;
    af::Gespeichert privat;
    privat.PersId = 7;
    EXPECT_TRUE(af::Darf_Aendern(oeffentlich, 0));
    EXPECT_FALSE(af::Darf_Aendern(oeffentlich, 7));
    EXPECT_TRUE(af::Darf_Aendern(privat, 7));
    privat.Filtername = QStringLiteral("Offen");
    privat.Beschreibung = QStringLiteral("Zeile 1\r\nZeile 2");
    privat.Erstellt = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    // The line break in the description becomes a space, so the hint keeps one line for each piece
    // of information. The time of 9:00 is not shown, only the day.
    EXPECT_EQ(af::Hinweis(privat),
              QStringLiteral("Offen\nZeile 1 Zeile 2\nFilter erstellt / geändert am: 02.03.2026\n(Privater Filter)"));
}

class Anfrageposfilter_DB : public mv::testing::StammdatenTest {
protected:
    // The base class has to set up the test database before a transaction can be made on it.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ta = datenzugriff::neueTransaktion(&m_besitzer, QStringLiteral("ta_Filter"));
    }
    QObject m_besitzer;
    mv::db::Transaction* m_ta = nullptr;
};

// Follows one private and one public filter through saving, listing, refusal, change and deletion.
// The steps share the same table, so their order matters.
TEST_F(Anfrageposfilter_DB, SavesListsAndDeletesFiltersOfTheOverview)
{
    af::Speicher s(m_ta);
    // The first argument 0 asks for a new record; the owner comes after the description, and the
    // acting user is last. A failure turns into 0 through wertOder, which the ASSERT_GT checks
    // below catch before the numbers are used.
    const int privat =
        s.Speichern(0, QStringLiteral("Meine"), QStringLiteral("b"), 7, QStringLiteral("[FILTER]"), 7).wertOder(0);
    const int oeffentlich =
        s.Speichern(0, QStringLiteral("Alle"), QString(), 0, QStringLiteral("[FILTER]"), 0).wertOder(0);
    ASSERT_GT(privat, 0);
    ASSERT_GT(oeffentlich, 0);
    // Two records that must not appear for user 7: this one belongs to another private user, the
    // next one to user 7 but to a different filter box.
    exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, FILTERBOXNAME) values (99, 8, 'Fremd', "
                        "'WWDINSP_FILTER_VIEW_KNDANFRAGE_OP')"));
    exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, FILTERBOXNAME) values (98, 7, 'Kunden', "
                        "'PAN_FILTERBOX_KUNDEN')"));
    const QList<af::Gespeichert> liste = s.Liste(7).wertOder({});
    ASSERT_EQ(liste.size(), 2) << "own and public ones of this overview";
    // The own filter precedes the public one although "Alle" would come before "Meine" by name.
    EXPECT_EQ(liste.at(0).Filtername, QStringLiteral("Meine"));
    EXPECT_EQ(liste.at(1).Filtertyp, QStringLiteral("Öffentlich"));

    // another user's change or deletion of a public filter is refused, no box without a window
    const TErgebnis<int> geaendert = s.Speichern(oeffentlich, QStringLiteral("Alle"), QString(), 7, QStringLiteral("x"), 7);
    EXPECT_EQ(geaendert.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(geaendert.Meldung(), QStringLiteral("Öffentliche Filter können nicht geändert werden."));
    // The refusal comes with and without the yes, so the user is not asked about a deletion that
    // would then be declined.
    for (bool ja : {false, true}) {
        const TErgebnis<bool> geloescht = s.Loeschen(oeffentlich, 7, ja);
        EXPECT_EQ(geloescht.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(geloescht.Meldung(), QStringLiteral("Öffentliche Filter können nicht gelöscht werden."));
    }
    EXPECT_EQ(m_boxen->count(), 0);
    // Saving under an existing number returns that same number: the record is changed in place and
    // no second one is created.
    EXPECT_EQ(s.Speichern(oeffentlich, QStringLiteral("Alle"), QString(), 0, QStringLiteral("neu"), 0).wertOder(0),
              oeffentlich);
    EXPECT_EQ(scalar(QStringLiteral("select FILTERDATEN from USERFILTER where NUMMER = %1").arg(oeffentlich)).toString(),
              QStringLiteral("neu"));
    // the own filter: first the question, deleted only with the yes
    const TErgebnis<bool> frage = s.Loeschen(privat, 7, false);
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Möchten Sie den aktuellen Filter wirklich löschen?"));
    // The question alone deletes nothing, so both filters are still listed.
    EXPECT_EQ(s.Liste(7).wertOder({}).size(), 2);
    EXPECT_TRUE(s.Loeschen(privat, 7, true).wertOder(false));
    EXPECT_EQ(s.Liste(7).wertOder({}).size(), 1);
    // a failing database is answered
    dropTableWithDependents(QStringLiteral("USERFILTER"));
    const TErgebnis<QList<af::Gespeichert>> kaputt = s.Liste(7);
    EXPECT_EQ(kaputt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(kaputt.Meldung(), QStringLiteral("Fehler beim Ermitteln der gespeicherten Filter."));
    const TErgebnis<int> nichtGespeichert =
        s.Speichern(0, QStringLiteral("Neu"), QString(), 7, QStringLiteral("[FILTER]"), 7);
    EXPECT_EQ(nichtGespeichert.Meldung(), QStringLiteral("Fehler beim Speichern des Filters."));
    EXPECT_EQ(m_boxen->count(), 0);
}

// Runs the built statement against real tables, which shows the effect of the conditions and of
// the join to the quotations.
TEST_F(Anfrageposfilter_DB, ListsOpenPositionsAndEachQuotationOfAPosition)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
    exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, ANFRAGEDATUM) values (1, '10001', '2026-03-02')"));
    exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, ANFRAGEDATUM, ANFRAGEBESTAETIGUNG) values "
                        "(2, '10001', '2026-03-03', '2026-03-04 10:30:00')"));
    // open; calculated; offered twice; of a confirmed enquiry
    const char* positionen[] = {"(1, 1, 1, 'N')", "(2, 1, 2, 'J')", "(3, 1, 3, 'N')", "(4, 2, 1, 'N')"};
    for (const char* p : positionen)
        exec(QStringLiteral("insert into KUNDANFRAGEPOS (NUMMER, ANFRAGENR, ANFRAGEPOS, KALKULIERT) values %1")
                 .arg(QLatin1String(p)));
    // Both quotation positions refer to enquiry 1, position 3, which is the record with NUMMER 3.
    exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ANFRAGENR, ANFRAGEPOS) values (1, 5, 1, 1, 3)"));
    exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ANFRAGENR, ANFRAGEPOS) values (2, 6, 2, 1, 3)"));
    // Gives each row as "position/quotation", for example "3/5". A position without a quotation
    // has a null ANGEBOTNR, which reads as 0.
    const auto liste = [&](const af::Kriterien& k) {
        const af::Abfrage a = af::Positionen(k);
        // Each call ends with a commit, so the next one has to start the transaction again.
        m_ta->ensureActive();
        auto q = datenzugriff::abfrage(m_ta, a.Sql, a.Werte);
        q->open();
        QStringList l;
        for (; !q->eof(); q->next())
            l << QStringLiteral("%1/%2").arg(q->fieldByName(QStringLiteral("NUMMER")).asInteger())
                     .arg(q->fieldByName(QStringLiteral("ANGEBOTNR")).asInteger());
        q->close();
        m_ta->commit();
        // Sorted as text, so the expected lists do not depend on the order in which the database
        // returns the rows.
        l.sort();
        return l;
    };
    // Only position 1 is left: 2 is calculated, 3 is offered and 4 belongs to a confirmed enquiry.
    EXPECT_EQ(liste(af::Anfangswerte()), (QStringList{"1/0"}));
    af::Kriterien k = af::Aufgehoben();
    EXPECT_EQ(liste(k), (QStringList{"1/0", "2/0", "3/5", "3/6"})) << "a position offered twice is listed twice";
    k.Filter.insert(QStringLiteral("FLT_ANGEBOT_BESTAETIGT"), QStringLiteral("Ja"));
    // The bound becomes "before 05.03.2026 00:00", so the confirmation at 10:30 on the 4th is
    // inside. Enquiry 1 has no confirmation date, and a comparison with null is not true, so its
    // positions drop out.
    k.Filter.insert(QStringLiteral("FLT_BESTAETIGT_DATUM_BIS"), QStringLiteral("04.03.2026"));
    EXPECT_EQ(liste(k), (QStringList{"4/0"})) << "confirmed that day, after midnight";
}

} // namespace
