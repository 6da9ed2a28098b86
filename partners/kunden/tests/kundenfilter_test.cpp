/*
 * Tests how customer filter settings become text and back, how they select customers, and how they
 * are saved per user. The first tests work on the text form alone. The search tests build SQL and
 * its values from a filter, run both against a few inserted customers and compare the customer
 * numbers in order. The storage tests save, list, change and delete filters through one store
 * object, then read the table back to see what was really written. Refusals, questions and errors
 * are expected as returned results, and the storage tests also check that no message box was
 * raised.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "partners/kunden/kundenfilter.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

namespace {

using namespace kundenfilter;

// Fills all four sections on top of the defaults, with one expanded and one collapsed panel so
// that both states are covered. The storage tests save this filter too, and one of them expects to
// read MEI back from FLT_NAME, so a change here reaches them.
TKundenFilter beispiel()
{
    TKundenFilter f = Vorgabe();
    f.Filter[QStringLiteral("FLT_ART")] = QStringLiteral("1");
    f.Filter[QStringLiteral("FLT_NAME")] = QStringLiteral("MEI");
    f.Filter[QStringLiteral("FLT_STANDORT_LAND")] = QStringLiteral("Deutschland");
    f.Filter[QStringLiteral("FLT_VERTRETER")] = QStringLiteral("Huber, Stefan");
    f.Id[QStringLiteral("ID_STANDORT_LAND")] = QStringLiteral("D");
    f.Id[QStringLiteral("ID_VERTRETER")] = QStringLiteral("1");
    f.Aufklappstatus[QStringLiteral("STANDORT")] = true;
    f.Aufklappstatus[QStringLiteral("ABC")] = false;
    f.Sortierung = {{QStringLiteral("Erfassungsdatum"), QStringLiteral("K.DATUM_ERFASST")},
                    {QStringLiteral("Suchname"), QStringLiteral("K.SUCHNAME")}};
    return f;
}

TEST(KundenFilterdaten, RoundTripsItsFourSections)
{
    const TKundenFilter f = beispiel();
    const QString text = _Filterdaten_Schreiben(f);
    for (const char* sektion : {"[FILTER]", "[ID]", "[EXPAND_STATUS]", "[FLT_SORTIERUNG_AUSWAHL]"})
        EXPECT_TRUE(text.contains(QLatin1String(sektion))) << sektion;
    // The second argument names the panels whose expand state is accepted. Both panels from
    // beispiel() must be in it, otherwise their entries are dropped and the comparison of
    // Aufklappstatus fails.
    const TKundenFilter g = _Filterdaten_Lesen(text, {QStringLiteral("STANDORT"), QStringLiteral("ABC")});
    // Goes through the full key list, not just the keys that beispiel() sets, so a default that
    // gets lost on the way is noticed as well.
    for (const QString& s : FilterSchluessel())
        EXPECT_EQ(g.flt(s), f.Filter.value(s)) << s.toStdString();
    for (const QString& s : IdSchluessel())
        EXPECT_EQ(g.id(s), f.Id.value(s)) << s.toStdString();
    EXPECT_EQ(g.Aufklappstatus, f.Aufklappstatus);
    EXPECT_EQ(g.Sortierung, f.Sortierung);
}

TEST(KundenFilterdaten, TakesOnlyThePanelsItemsAndKnownSortFields)
{
    // Each section mixes entries to keep with entries to drop. FLT_ART is left out on purpose, to
    // show that a missing key falls back to its default "0". The lower-case standort and
    // k.suchname must be recognised and come back in the spelling the program uses.
    const QString text = QStringLiteral("[FILTER]\nFLT_NAME=MEI\nFLT_FREMD=x\n[ID]\nID_VERTRETER=3\nID_FREMD=4\n"
                                        "[EXPAND_STATUS]\nstandort=1\nUNBEKANNT=1\n"
                                        "[FLT_SORTIERUNG_AUSWAHL]\nKundennummer=K.KUNDENNR\n"
                                        "Boese=K.SUCHNAME; delete from KUNDEN\nName=K.NAME\nSuchname=k.suchname\n");
    const TKundenFilter f = _Filterdaten_Lesen(text, {QStringLiteral("STANDORT")});
    EXPECT_EQ(f.flt(QStringLiteral("FLT_ART")), QStringLiteral("0"));
    EXPECT_EQ(f.flt(QStringLiteral("FLT_NAME")), QStringLiteral("MEI"));
    EXPECT_FALSE(f.Filter.contains(QStringLiteral("FLT_FREMD")));
    EXPECT_FALSE(f.Id.contains(QStringLiteral("ID_FREMD")));
    EXPECT_EQ(f.id(QStringLiteral("ID_VERTRETER")), QStringLiteral("3"));
    EXPECT_EQ(f.Aufklappstatus.keys(), QStringList{QStringLiteral("STANDORT")});
    // Two of the four sort lines survive, in their order in the text. K.NAME is dropped although
    // it looks like a plain column, because a sort field has to be one of the known ones.
    const QList<QPair<QString, QString>> sortierung = {{QStringLiteral("Kundennummer"), QStringLiteral("K.KUNDENNR")},
                                                       {QStringLiteral("Suchname"), QStringLiteral("K.SUCHNAME")}};
    EXPECT_EQ(f.Sortierung, sortierung);
}

// Gives the search tests one agent and four customers, and a helper that runs a filter as a real
// query.
class KundenSuche : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into VERTRETER (NUMMER, NACHNAME) values (7, 'Huber')"));
        // The rows differ just where the filters must tell them apart: 20002 has no ART, 20003 has
        // no ABC rating, has its town in capitals and contains MEI only in the middle of its name,
        // and 20004 has the short name ME, which is also the start of MEIER and MEISTER. Changing
        // a row shifts the expected lists of several cases.
        const char* zeilen[] = {
            "('20001', 'MEIER', 'Kunde', '89073', 'Ulm', 'D', 7, 'A', '12345')",
            "('20002', 'MEISTER', NULL, '10115', 'Berlin', 'D', NULL, 'B', NULL)",
            "('20003', 'SCHMEIER', 'Interessent', '89075', 'ULM', 'A', 7, NULL, NULL)",
            "('20004', 'ME', 'Kunde', '80331', 'München', 'D', NULL, 'C', NULL)",
        };
        for (const char* z : zeilen)
            exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART, PLZ, ORT, LAND, VERTRETERNR, ABC, "
                                "DEBITORNR) values ")
                 + QLatin1String(z));
    }

    // the search numbers found, or "ABC" with the message when refused
    QStringList suchen(const TKundenFilter& f)
    {
        QString sql, meldung;
        QVariantMap werte;
        // A refused filter runs no query. The marker "ABC" cannot be mistaken for a result, since
        // the customer numbers here are numeric, and the message after it lets a case check the
        // wording too.
        if (!_Suche_Bauen(f, sql, werte, meldung))
            return {QStringLiteral("ABC"), meldung};
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        t.setParams(datenzugriff::rcParameter());
        t.start();
        // The SQL text and the values travel separately, so what the user typed is bound as a
        // parameter and does not become part of the statement.
        auto q = datenzugriff::abfrage(&t, sql, werte);
        q->open();
        QStringList nummern;
        // The end is tested before the first read, so a search without hits gives an empty list.
        for (; !q->eof(); q->next())
            nummern << q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
        q->close();
        t.commit();
        return nummern;
    }
};

TEST_F(KundenSuche, ItemsFilterAsThePanelSays)
{
    // With "J" the search name matches as a prefix: "mei" finds MEIER and MEISTER but not
    // SCHMEIER.
    m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("J");
    // One row per search. The expected numbers are in result order, which by default follows the
    // search name: ME, MEIER, MEISTER, SCHMEIER, hence 20004 before 20001.
    const struct {
        const char* was;
        QMap<QString, QString> flt;
        QMap<QString, QString> id;
        QStringList erwartet;
    } faelle[] = {
        {"all", {}, {}, {"20004", "20001", "20002", "20003"}},
        {"customers find ART null", {{"FLT_ART", "1"}}, {}, {"20004", "20001", "20002"}},
        {"prospects", {{"FLT_ART", "2"}}, {}, {"20003"}},
        {"search name with joker", {{"FLT_NAME", "mei"}}, {}, {"20001", "20002"}},
        {"postcode prefix", {{"FLT_STANDORT_PLZ", "890"}}, {}, {"20001", "20003"}},
        {"town in any case", {{"FLT_STANDORT_ORT", "ulm"}}, {}, {"20001", "20003"}},
        {"country needs its key", {{"FLT_STANDORT_LAND", "Deutschland"}}, {}, {"20004", "20001", "20002", "20003"}},
        {"country", {{"FLT_STANDORT_LAND", "Österreich"}}, {{"ID_STANDORT_LAND", "A"}}, {"20003"}},
        {"agent", {{"FLT_VERTRETER", "Huber"}}, {{"ID_VERTRETER", "7"}}, {"20001", "20003"}},
        {"agent key no number", {{"FLT_VERTRETER", "Huber"}}, {{"ID_VERTRETER", "7 or 1=1"}}, {}},
        {"debtor", {{"FLT_DEBITOR_NR", "12345"}}, {}, {"20001"}},
        {"ABC letters", {{"FLT_ABC_KUNDEN_EINSTUFUNG", "a, c"}}, {}, {"20004", "20001"}},
        {"no rating", {{"FLT_ABC_KUNDEN_EINSTUFUNG", "Keine Einstufung"}}, {}, {"20003"}},
        {"ABC refused", {{"FLT_ABC_KUNDEN_EINSTUFUNG", "E"}}, {},
         {"ABC", "Die Eingabe der ABC-Werte im Feld \"ABC -> Einstufung des Kunden\" ist nicht korrekt."}},
        {"quote stays a value", {{"FLT_NAME", "X' or '1'='1"}}, {}, {}},
    };
    for (const auto& f : faelle) {
        TKundenFilter filter = Vorgabe();
        for (auto it = f.flt.cbegin(); it != f.flt.cend(); ++it)
            filter.Filter[it.key()] = it.value();
        // The keys replace the default ones completely, while the filter texts above are laid over
        // the defaults. A case without a key therefore really has none, which is why "Deutschland"
        // alone still finds all four customers.
        filter.Id = f.id;
        EXPECT_EQ(suchen(filter), f.erwartet) << f.was;
    }
}

// With "N" no wildcard is added, so "me" finds only ME and not MEIER. Case is still ignored.
TEST_F(KundenSuche, JokerSettingNComparesTheSearchNameByEquality)
{
    m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("N");
    TKundenFilter f = Vorgabe();
    f.Filter[QStringLiteral("FLT_NAME")] = QStringLiteral("me");
    EXPECT_EQ(suchen(f), QStringList{QStringLiteral("20004")});
    f.Filter[QStringLiteral("FLT_NAME")] = QStringLiteral("me%");
    // A % typed by the user still works as a wildcard. SCHMEIER stays out because the pattern has
    // to match from the start of the name.
    EXPECT_EQ(suchen(f), (QStringList{QStringLiteral("20004"), QStringLiteral("20001"), QStringLiteral("20002")}));
    // the chosen order, and only the panel's own fields
    f.Sortierung = {{QStringLiteral("Kundennummer"), QStringLiteral("K.KUNDENNR")},
                    {QStringLiteral("x"), QStringLiteral("(select 1 from rdb$database)")}};
    // Sorting by number moves 20004 from first to last place.
    EXPECT_EQ(suchen(f), (QStringList{QStringLiteral("20001"), QStringLiteral("20002"), QStringLiteral("20004")}));
}

// Holds a filter store on a transaction of its own, opened on the test database.
class GespeicherteFilter : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        // The base class must run first, because the transaction needs m_db.
        StammdatenTest::SetUp();
        m_ta = std::make_unique<mv::db::Transaction>();
        m_ta->setDefaultDatabase(m_db.get());
        m_ta->setParams(datenzugriff::rcParameter());
        m_speicher = std::make_unique<TKundenFilterSpeicher>(m_ta.get());
    }
    void TearDown() override
    {
        // Taken down in reverse order: the store was given a plain pointer to the transaction, and
        // the transaction one to the database, so each has to go before what it points to.
        m_speicher.reset();
        m_ta.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<mv::db::Transaction> m_ta;
    std::unique_ptr<TKundenFilterSpeicher> m_speicher;
};

TEST_F(GespeicherteFilter, OwnAndPublicFiltersAreListedAndSaved)
{
    const QString daten = _Filterdaten_Schreiben(beispiel());
    // Number 0 asks for a new filter, and the call returns the number it was given. The fourth
    // argument is the owner, with 0 standing for a public filter, and the last one is the
    // administrator right. A failure becomes 0 through wertOder, which the assertion below catches
    // before the number is used.
    const int eigen =
        m_speicher->_Filter_Speichern(0, QStringLiteral("Meine"), QStringLiteral("B"), 5, daten, false).wertOder(0);
    ASSERT_GT(eigen, 0);
    const int fremd = m_speicher->_Filter_Speichern(0, QStringLiteral("Fremd"), QString(), 6, daten, false).wertOder(0);
    ASSERT_GT(fremd, 0);
    const int oeffentlich =
        m_speicher->_Filter_Speichern(0, QStringLiteral("Alle"), QString(), 0, daten, true).wertOder(0);
    ASSERT_GT(oeffentlich, 0);
    const QList<TGespeicherterFilter> liste = m_speicher->_Filter_Liste(5).wertOder({});
    // Three filters were saved, but user 5 sees two: the own one and the public one, not that of
    // user 6. The own filter comes first, although "Alle" would precede "Meine" by name. This has
    // to be an assertion that stops the test, since the entries are indexed next.
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].Filtername, QStringLiteral("Meine"));
    EXPECT_EQ(liste[0].Filtertyp, QString());
    EXPECT_EQ(liste[1].Filtername, QStringLiteral("Alle"));
    EXPECT_EQ(liste[1].Filtertyp, QStringLiteral("Öffentlich"));
    EXPECT_EQ(_Filterdaten_Lesen(liste[0].Filterdaten, {}).flt(QStringLiteral("FLT_NAME")), QStringLiteral("MEI"));
    // The box name is not passed by the caller; the store writes it itself.
    EXPECT_EQ(scalar(QStringLiteral("select FILTERBOXNAME from USERFILTER where NUMMER = %1").arg(eigen)).toString(),
              QStringLiteral("PAN_FILTERBOX_KUNDEN"));
    // a change of the own filter
    EXPECT_EQ(m_speicher->_Filter_Speichern(eigen, QStringLiteral("Meine 2"), QString(), 5, daten, false).wertOder(0),
              eigen);
    EXPECT_EQ(scalar(QStringLiteral("select FILTERNAME from USERFILTER where NUMMER = %1").arg(eigen)).toString(),
              QStringLiteral("Meine 2"));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(GespeicherteFilter, PublicFiltersChangeOnlyWithTheAdministratorRight)
{
    const QString daten = _Filterdaten_Schreiben(beispiel());
    const QString nichtAenderbar = QStringLiteral("Öffentliche Filter können nicht geändert werden.");
    // a user cannot make a public filter
    TErgebnis<int> r = m_speicher->_Filter_Speichern(0, QStringLiteral("Alle"), QString(), 0, daten, false);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), nichtAenderbar);
    // The refusal must come before anything is written, so the table is still empty.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER")), 0);

    const int nr = m_speicher->_Filter_Speichern(0, QStringLiteral("Alle"), QString(), 0, daten, true).wertOder(0);
    ASSERT_GT(nr, 0);
    // User 5 passes the own number as owner, which does not help: what counts is that the stored
    // filter is public. The row read below still has its old name and owner 0.
    r = m_speicher->_Filter_Speichern(nr, QStringLiteral("Geändert"), QString(), 5, QString(), false);
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), nichtAenderbar);
    EXPECT_EQ(scalar(QStringLiteral("select FILTERNAME || '|' || PERSID from USERFILTER")).toString(),
              QStringLiteral("Alle|0"));

    // deleting asks first; a user's "Ja" to a public filter is refused
    TErgebnis<> weg = m_speicher->_Filter_Loeschen(nr, false, false);
    EXPECT_EQ(weg.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(weg.Meldung(), QStringLiteral("Möchten Sie den aktuellen Filter wirklich löschen?"));
    weg = m_speicher->_Filter_Loeschen(nr, false, true);
    EXPECT_EQ(weg.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(weg.Meldung(), QStringLiteral("Öffentliche Filter können nicht gelöscht werden."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER")), 1);

    // the administrator changes it; it stays public
    EXPECT_EQ(m_speicher->_Filter_Speichern(nr, QStringLiteral("Geändert"), QString(), 3, daten, true).wertOder(0), nr);
    // Owner 3 was passed in the call above, yet the row keeps owner 0 and its public type.
    EXPECT_EQ(scalar(QStringLiteral("select FILTERNAME || '|' || PERSID || '|' || FILTERTYP from USERFILTER")).toString(),
              QStringLiteral("Geändert|0|Öffentlich"));
    // The administrator right does not replace the confirmation: without it the row stays.
    EXPECT_EQ(m_speicher->_Filter_Loeschen(nr, true, false).art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER")), 1);
    EXPECT_TRUE(m_speicher->_Filter_Loeschen(nr, true, true).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER")), 0);
    // gone meanwhile: nothing to ask
    EXPECT_EQ(m_speicher->_Filter_Loeschen(nr, true, false).art(), TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Without its database each step of the saved filters is the error with the
// text the user has always read, and nothing is shown.
TEST_F(GespeicherteFilter, FailingStepsAreTheErrorWithTheirText)
{
    // The path does not exist, so the failure appears when a step first needs the connection, not
    // while the objects are set up.
    mv::db::Database fehlt;
    fehlt.setDatabaseName(QStringLiteral("/nicht/vorhanden/moltrevo.fdb"));
    mv::db::Transaction t;
    t.setDefaultDatabase(&fehlt);
    TKundenFilterSpeicher speicher(&t);
    const struct {
        const char* meldung;
        // The steps return results of different types. Turning each into the plain TErgebnis<>
        // lets one table hold them, with kind, message and detail still readable.
        std::function<TErgebnis<>()> schritt;
    } faelle[] = {
        {"Fehler beim Ermitteln der gespeicherten Filter.", [&] { return TErgebnis<>(speicher._Filter_Liste(5)); }},
        {"Fehler beim Speichern des Filters.",
         [&] { return TErgebnis<>(speicher._Filter_Speichern(0, QStringLiteral("Neu"), QString(), 5, QString(), false)); }},
        {"Fehler beim Löschen des Filters.", [&] { return TErgebnis<>(speicher._Filter_Loeschen(3, true, false)); }},
        {"Fehler beim Löschen des Filters.", [&] { return TErgebnis<>(speicher._Filter_Loeschen(3, true, true)); }},
    };
    for (const auto& f : faelle) {
        // Names the case in any failure message, which matters because two rows expect the same
        // text.
        SCOPED_TRACE(f.meldung);
        const TErgebnis<> r = f.schritt();
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // The detail depends on the database, so the test only asks that there is one.
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
