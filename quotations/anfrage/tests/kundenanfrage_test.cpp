// Customer enquiries against the real database: new heads and positions,
// the article lookup, the quotation from picked positions, deletion.
#include <gtest/gtest.h>

#include <functional>

#include "core/data/aenderungen.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "quotations/vorkalk/tests/fehlerfaelle.h"
#include "quotations/anfrage/anfrageabfragen.h"
#include "quotations/anfrage/kundenanfragedm.h"

namespace {

// Gives every test the customer 20001 and a service instance of its own. The service works in its
// own transaction, while text() and spalte() read beside it, spalte() in the fixture's
// transaction, so the tests check what the service committed and not its internal state.
class Kundenanfrage : public mv::testing::StammdatenTest {
protected:
    // The base comes first: the insert and the service both need the database it provides.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The terms are chosen for the quotation test: payment 2 and delivery 4 are real customer
        // terms, while the shipping number 0 counts as "not set", so that the enquiry's own value
        // has to step in there.
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, LAND, PLZ, ORT, ZAHLZIELNR, LIEFERBEDNR, "
                            "VERSANDARTNR) values ('20001', 'MUSTER', 'Muster GmbH', 'D', '12345', 'Musterstadt', 2, 4, "
                            "0)"));
        m_dm = std::make_unique<TKundenanfrageDM>();
    }
    void TearDown() override
    {
        // The service goes before the base's TearDown, so that its transaction is gone while the
        // base still holds the database.
        m_dm.reset();
        StammdatenTest::TearDown();
    }
    // The statements passed in mostly join columns with ||. In SQL one NULL part makes the joined
    // text NULL, which arrives here as an empty text, so comparing with a full text also proves
    // that no part was NULL.
    QString text(const QString& sql) { return scalar(sql).toString(); }
    // the values of one column of the statement's rows, joined by ","
    QString spalte(const TAnfrageAbfrage& a, const QString& feld)
    {
        // Runs the statement as the list windows would get it, with its values bound by name. The
        // rows keep the statement's order, so a comparison of the joined text checks the sorting
        // too. No rows give an empty text.
        mv::db::Query q;
        q.setDatabase(m_db.get());
        q.setTransaction(m_tr.get());
        q.setSql(a.Sql);
        for (auto it = a.Werte.cbegin(); it != a.Werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        // The fixture's transaction may have been ended by an earlier step; the query needs it
        // running before it is opened.
        m_tr->ensureActive();
        q.open();
        QStringList werte;
        for (; !q.eof(); q.next())
            werte << q.fieldByName(feld).asString().trimmed();
        q.close();
        return werte.join(QLatin1Char(','));
    }
    std::unique_ptr<TKundenanfrageDM> m_dm;
};

TEST_F(Kundenanfrage, NewHeadHasCustomerZeroAndPositionsCountOn)
{
    // wertOder(-1) turns a failure into a number no record has, so the ASSERT below stops the test
    // before later statements work with a useless number.
    const int nr = m_dm->_Insert_Kundenanfrage_Kopf().wertOder(-1);
    ASSERT_GT(nr, 0);
    // ANFRAGEBESTAETIGUNG is expected to be NULL and would blank the joined text, hence the
    // coalesce to 'offen'. The trim is needed because iif pads the shorter literal: 'heute'
    // becomes as long as 'anders'. The cast compares the day without a time.
    EXPECT_EQ(text(QStringLiteral("select KUNDENNR || '|' || USERNAME || '|' || ZAHLZIELNR || '|' || "
                                  "coalesce(ANFRAGEBESTAETIGUNG, 'offen') || '|' || trim(iif(cast(ANFRAGEDATUM as date) = "
                                  "current_date, 'heute', 'anders')) from KUNDANFRAGEKOPF where NUMMER = %1")
                       .arg(nr)),
              QStringLiteral("0|TESTER|0|offen|heute"));
    // A date other than today, so that the check further down can tell the date passed in from a
    // default of today.
    const QDate termin(2027, 3, 1);
    // a new position tells its enquiry after the commit
    QObject empfaenger;
    // Collects the enquiry number of each message heard. The subscription starts after the head
    // was inserted, so the list holds messages of positions from here on.
    QList<int> gehoert;
    aenderung::abonnieren<aenderung::Anfrage>(&empfaenger, [&](const aenderung::Anfrage& a, const TAenderung&) {
        gehoert << a.AnfrageNr;
    });
    const int p1 = m_dm->_Neue_Position(nr, QDate::currentDate()).wertOder(-1);
    // Compared directly after the first position: exactly one message with this enquiry's number.
    // A message sent twice would give two entries and fail.
    EXPECT_EQ(gehoert, QList<int>{nr});
    const int p2 = m_dm->_Neue_Position(nr, termin).wertOder(-1);
    // another enquiry's positions count on their own
    const int anderer = m_dm->_Insert_Kundenanfrage_Kopf().wertOder(-1);
    ASSERT_TRUE(mv::testing::erledigt(m_dm->_Neue_Position(anderer, termin)));
    // The inner order by NUMMER puts the rows in the order they were created before list() joins
    // them. "1NA" reads as position 1, KALKULIERT "N", PREISART "A"; the second position follows
    // as "2NA", unaffected by the position of the other enquiry.
    EXPECT_EQ(text(QStringLiteral("select list(ANFRAGEPOS || KALKULIERT || PREISART) from (select * from KUNDANFRAGEPOS "
                                  "where ANFRAGENR = %1 order by NUMMER)")
                       .arg(nr)),
              QStringLiteral("1NA,2NA"));
    // Record numbers rise with creation, which the statements sorting by NUMMER build on.
    EXPECT_GT(p2, p1);
    EXPECT_EQ(scalar(QStringLiteral("select ABGABETERMIN from KUNDANFRAGEPOS where NUMMER = %1").arg(p2)).toDate(), termin);
    // the confirmation stamp is set once
    exec(QStringLiteral("update KUNDANFRAGEKOPF set ANFRAGEBESTAETIGUNG = '2026-01-02' where NUMMER = %1").arg(anderer));
    // Both cases of the stamp: the first enquiry has no date yet and gets today's, the second
    // carries 2026-01-02 and has to keep it although the call succeeds.
    ASSERT_TRUE(m_dm->_Bestaetigung_Stempeln(nr));
    ASSERT_TRUE(m_dm->_Bestaetigung_Stempeln(anderer));
    EXPECT_EQ(scalar(QStringLiteral("select ANFRAGEBESTAETIGUNG from KUNDANFRAGEKOPF where NUMMER = %1").arg(nr)).toDate(),
              QDate::currentDate());
    EXPECT_EQ(scalar(QStringLiteral("select ANFRAGEBESTAETIGUNG from KUNDANFRAGEKOPF where NUMMER = %1").arg(anderer))
                  .toDate(),
              QDate(2026, 1, 2));
}

// The three inputs run one after the other on the same position, so each starts from what the one
// before left there.
TEST_F(Kundenanfrage, ArticleLookupFindsThePreCalculationFirst)
{
    const int nr = m_dm->_Insert_Kundenanfrage_Kopf().wertOder(-1);
    const int p = m_dm->_Neue_Position(nr, QDate::currentDate()).wertOder(-1);
    // The same number stands in both article tables with different descriptions and types. The
    // result therefore shows which table answered: "Kalkuliert" and E from VKARTIKEL, "Stamm" and
    // B from ARTIKEL.
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'DOPPELT', 'Kalkuliert', "
                        "'E')"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'DOPPELT', 'Stamm', 'B')"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (2, 'PREIS', 'Zuschlag', 'P')"));
    struct Fall {
        const char* eingabe;
        bool gefunden;
        const char* ergebnis;
    };
    // The order matters: the last row expects "Zuschlag", P and N because the row before it wrote
    // them and an unknown number leaves them alone. The first row is typed in lower case and has
    // to be stored in capitals.
    const Fall faelle[] = {
        {"doppelt", true, "DOPPELT|Kalkuliert|E|J"},
        {"PREIS", true, "PREIS|Zuschlag|P|N"},
        // unknown: only the number changes
        {"UNBEKANNT", false, "UNBEKANNT|Zuschlag|P|N"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        // The fallback is the opposite of the expected answer, so a database failure cannot pass
        // as the right result: for the unknown number false is expected and a failure would give
        // true.
        EXPECT_EQ(m_dm->_ArtikelNr_Setzen(p, QLatin1String(f.eingabe)).wertOder(!f.gefunden), f.gefunden);
        EXPECT_EQ(text(QStringLiteral("select ARTIKELNR || '|' || ARTIKELBEZEICHNUNG || '|' || PREISART || '|' || "
                                      "KALKULIERT from KUNDANFRAGEPOS where NUMMER = %1")
                           .arg(p)),
                  QLatin1String(f.ergebnis));
    }
}

// Covers the two ways out of _Angebot_Erzeugen that are no failure: 0 without a customer, and a
// quotation whose terms come partly from the customer and partly from the enquiry.
TEST_F(Kundenanfrage, QuotationTakesThePickedPositionsInPickingOrder)
{
    // A new head has KUNDENNR "0", which counts as no customer. The answer must be 0, not the -1
    // of a failure, and no quotation head may be left behind.
    const int nr = m_dm->_Insert_Kundenanfrage_Kopf().wertOder(-1);
    // without a customer nothing happens
    EXPECT_EQ(m_dm->_Angebot_Erzeugen(nr, {}).wertOder(-1), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ANGEBOTSTAMM")).toInt(), 0);
    // PLZ_ORT stays empty here so that the quotation has to fill it from the customer.
    // VERSANDARTNR 3 is set because the customer's is 0.
    exec(QStringLiteral("update KUNDANFRAGEKOPF set KUNDENNR = '20001', NAME = 'Muster GmbH', KUNDANFRAGENR = 'AB-12', "
                        "PROJEKTNR = 'PR-9', VERSANDARTNR = 3 where NUMMER = %1")
             .arg(nr));
    // One article of each kind, so that both branches of the lookup feed the quotation.
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'WELLE', 'Welle', 'E')"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'VK-1', 'Gehäuse', 'B')"));
    const int p1 = m_dm->_Neue_Position(nr, QDate::currentDate()).wertOder(-1);
    const int p2 = m_dm->_Neue_Position(nr, QDate::currentDate()).wertOder(-1);
    ASSERT_TRUE(mv::testing::wertErledigt(m_dm->_ArtikelNr_Setzen(p1, QStringLiteral("WELLE"))));
    ASSERT_TRUE(mv::testing::wertErledigt(m_dm->_ArtikelNr_Setzen(p2, QStringLiteral("VK-1"))));
    // Without a where clause this reaches both positions; the test has no others.
    exec(QStringLiteral("update KUNDANFRAGEPOS set MENGE = 5"));
    // The second position is picked first, against the order of creation, to tell picking order
    // from position order.
    const int angebot = m_dm->_Angebot_Erzeugen(nr, {p2, p1}).wertOder(-1);
    ASSERT_GT(angebot, 0) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The last part joins three terms without a separator: payment 2 and delivery 4 from the
    // customer, shipping 3 from the enquiry, together "243".
    EXPECT_EQ(text(QStringLiteral("select ANFRAGENR || '|' || PROJEKTNR || '|' || PLZ_ORT || '|' || ZAHLZIELNR || "
                                  "LIEFERBEDNR || VERSANDARTNR from ANGEBOTSTAMM where ANGEBOTNR = %1")
                       .arg(angebot)),
              QStringLiteral("AB-12|PR-9|D 12345 Musterstadt|243"));
    // Each entry reads quotation position, article, enquiry number / enquiry position. VK-1 was
    // position 2 of the enquiry and was picked first, so it becomes position 1 and still refers
    // back to 2. The one arg() fills both %1.
    EXPECT_EQ(text(QStringLiteral("select list(POS || ':' || ARTIKELNR || ':' || ANFRAGENR || '/' || ANFRAGEPOS, ' ') "
                                  "from (select * from ANGEBOTPOS where ANGEBOTNR = %1 order by NUMMER)")
                       .arg(angebot)),
              QStringLiteral("1:VK-1:%1/2 2:WELLE:%1/1").arg(nr));
}

// Four tasks are set up and one may go: the one with subject kind 11 whose text equals the enquiry
// number exactly.
TEST_F(Kundenanfrage, DeletingTakesPositionsAndExactlyItsOwnTasks)
{
    const int nr = m_dm->_Insert_Kundenanfrage_Kopf().wertOder(-1);
    ASSERT_TRUE(mv::testing::erledigt(m_dm->_Neue_Position(nr, QDate::currentDate())));
    const QString eigene = QString::number(nr);
    int n = 0;
    // For enquiry 5 the texts are "5", "57" and "75", stored as tasks 1, 2 and 3. A comparison by
    // beginning, end or part of the text would take task 2 or 3 along.
    for (const QString& betreff : {eigene, eigene + QLatin1Char('7'), QStringLiteral("7") + eigene})
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT) values (%1, 11, '%2')")
                 .arg(++n)
                 .arg(betreff));
    // The right number under another subject kind: task 9 has to survive as well.
    exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT) values (9, 2, '%1')").arg(eigene));
    ASSERT_TRUE(m_dm->_Anfrage_Loeschen(nr));
    // The tables are counted without a condition, since this test created no other enquiry.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KUNDANFRAGEPOS")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KUNDANFRAGEKOPF")).toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("select list(NUMMER) from (select NUMMER from AUFGABEN order by NUMMER)")),
              QStringLiteral("2,3,9"));
}

// A failing database is answered with the text the enquiry window shows;
// the service itself shows nothing.
TEST_F(Kundenanfrage, ADatabaseErrorIsAnsweredWithItsText)
{
    // Head and position are created while the tables still exist, so the calls below get valid
    // numbers and fail in the database, not on their arguments.
    const int nr = m_dm->_Insert_Kundenanfrage_Kopf().wertOder(-1);
    const int p = m_dm->_Neue_Position(nr, QDate::currentDate()).wertOder(-1);
    ASSERT_GT(p, 0);
    dropTableWithDependents(QStringLiteral("KUNDANFRAGEPOS"));
    dropTableWithDependents(QStringLiteral("KUNDANFRAGEKOPF"));
    QString felder, werte;
    int gruppe = 7;
    // Each case holds a name, a call and the text expected in its answer. Answers that carry a
    // value are turned into a plain TErgebnis<>, so that one list can hold calls of different
    // result types.
    mv::testing::fehlerfaelleErwarten({
        {"kopf", [this] { return TErgebnis<>(m_dm->_Insert_Kundenanfrage_Kopf()); },
         "Es ist ein Problem beim Erstellen einer Kundenanfrage aufgetreten."},
        {"position", [&] { return TErgebnis<>(m_dm->_Neue_Position(nr, QDate::currentDate())); },
         "Problem beim Anlegen der Anfrageposition."},
        {"artikel", [&] { return TErgebnis<>(m_dm->_ArtikelNr_Setzen(p, QStringLiteral("X"))); },
         "Problem beim Ermitteln des Artikels der Anfrageposition."},
        {"angebot", [&] { return TErgebnis<>(m_dm->_Angebot_Erzeugen(nr, {p})); },
         "Problem beim Erzeugen des Angebots aus der Kundenanfrage."},
        {"stempel", [&] { return m_dm->_Bestaetigung_Stempeln(nr); }, "Problem beim Vermerken der Anfragebestätigung."},
        {"index", [&] { return TErgebnis<>(m_dm->_DMS_Indexdaten(nr, QStringLiteral("PDF"), felder, werte, gruppe)); },
         "Problem beim Ermitteln der Indexdaten der Kundenanfrage."},
        {"loeschen", [&] { return m_dm->_Anfrage_Loeschen(nr); }, "Problem beim Löschen der Kundenanfrage."},
    });
    // The failed index call has to leave both texts empty, and none of the calls may have reported
    // anything by itself.
    EXPECT_TRUE(felder.isEmpty() && werte.isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Kundenanfrage, ListFiltersCompareCaseSensitiveAndBound)
{
    // The heads get the numbers 1 to 4 by hand, so the expected results can be written down: 1 =
    // AB-12, 2 = ab-12, 3 = AB, 4 = XY.
    int n = 0;
    for (const char* projekt : {"AB-12", "ab-12", "AB", "XY"})
        exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, PROJEKTNR, ZUSTAENDIG) values (%1, '20001', "
                            "'%2', 'TESTER')")
                 .arg(++n)
                 .arg(QLatin1String(projekt)));
    struct Fall {
        const char* projekt;
        bool joker;
        const char* nummern;
    };
    // The results come with the highest number first. "AB" without the joker is an exact match
    // (3), with it a beginning (3,1). A typed % works as a wildcard even without the joker, and an
    // empty text leaves the filter out.
    const Fall faelle[] = {
        {"", false, "4,3,2,1"},
        {"AB%", false, "3,1"},
        {"AB", false, "3"},
        {"AB", true, "3,1"},
        {"ab", true, "2"},
        // a typed apostrophe is a value, not a statement
        {"x' or '1'='1", true, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.projekt);
        TAnfragelistenFilter filter;
        filter.ProjektNr = QLatin1String(f.projekt);
        EXPECT_EQ(spalte(_Anfrageliste_Abfrage(filter, f.joker), QStringLiteral("NUMMER")), QLatin1String(f.nummern));
    }
    // The customer fits all four heads but the person in charge fits none. An empty result shows
    // that the conditions are joined by "and".
    TAnfragelistenFilter kunde;
    kunde.KundenNr = QStringLiteral("20001");
    kunde.Zustaendig = QStringLiteral("ANDERER");
    EXPECT_EQ(spalte(_Anfrageliste_Abfrage(kunde, false), QStringLiteral("NUMMER")), QString());
}

TEST_F(Kundenanfrage, PositionPickerFiltersCalculatedAndOffered)
{
    const int nr = m_dm->_Insert_Kundenanfrage_Kopf().wertOder(-1);
    exec(QStringLiteral("update KUNDANFRAGEKOPF set KUNDENNR = '20001' where NUMMER = %1").arg(nr));
    QList<int> p;
    for (int i = 0; i < 3; ++i)
        p << m_dm->_Neue_Position(nr, QDate::currentDate()).wertOder(-1);
    // Together with the quotation row below this gives three different positions: 1 is calculated,
    // 2 is calculated and offered, 3 is neither.
    exec(QStringLiteral("update KUNDANFRAGEPOS set KALKULIERT = 'J' where ANFRAGEPOS in (1, 2)"));
    exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ANFRAGENR, ANFRAGEPOS) values (1, 900, 1, %1, 2)")
             .arg(nr));
    struct Fall {
        const char* kalkuliert;
        const char* angeboten;
        const char* anfrage;
        const char* positionen;
    };
    // The table below keeps bare pointers into this array, so it has to live as long as the cases
    // do.
    const QByteArray eigene = QByteArray::number(nr);
    // "Kalkuliert" and "kalkuliert" have to work alike, and "<Keine Auswahl>" switches a filter
    // off. The last row types SQL as the enquiry number: it has to find nothing, where pasted into
    // the statement it would open up the rows.
    const Fall faelle[] = {
        {"Kalkuliert", "Nicht angeboten", eigene.constData(), "1"},
        {"kalkuliert", "angeboten", eigene.constData(), "2"},
        {"Nicht kalkuliert", "<Keine Auswahl>", eigene.constData(), "3"},
        {"<Keine Auswahl>", "<Keine Auswahl>", eigene.constData(), "1,2,3"},
        {"<Keine Auswahl>", "<Keine Auswahl>", "1 or 1=1", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kalkuliert);
        TAnfragePosFilter filter;
        filter.Kalkuliert = QLatin1String(f.kalkuliert);
        filter.Angeboten = QLatin1String(f.angeboten);
        filter.AnfrageNr = QLatin1String(f.anfrage);
        filter.KundenNr = QStringLiteral("20001");
        // The order of the rows is not the point here, so they are sorted before comparing.
        // Sorting as text is enough for the one-digit positions.
        QStringList sortiert = spalte(_AnfragePositionen_Abfrage(filter, false), QStringLiteral("ANFRAGEPOS"))
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts);
        sortiert.sort();
        EXPECT_EQ(sortiert.join(QLatin1Char(',')), QLatin1String(f.positionen));
    }
    // The quotation number alone is a sufficient filter: 900 leads to its one row, which has POS
    // 1.
    TAnfragePosFilter angebot;
    angebot.AngebotNr = QStringLiteral("900");
    EXPECT_EQ(spalte(_AnfragePositionen_Abfrage(angebot, false), QStringLiteral("ANGEBOTPOS")), QStringLiteral("1"));
}

} // namespace
