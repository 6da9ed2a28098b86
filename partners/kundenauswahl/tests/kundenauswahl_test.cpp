/*
 * Runs the customer selection against a real test database and compares what comes back with
 * hand-worked lists and sums. The fixture loads four customers and two contacts before each test,
 * rechnung() adds invoices where turnover matters, and suchen() has _Suche_Bauen write a
 * statement, executes it and turns the rows into short strings. The remaining tests cover the
 * turnover procedure, the e-mail checks, the per-user print list in KUNDEN_TEMP and the label
 * rows. Queries and print list writes share the transaction m_ta, which the tests commit
 * themselves.
 */
#include <gtest/gtest.h>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "partners/kundenauswahl/kundenauswahl.h"
#include "platform/db/database.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/data/transaktionswaechter.h"

namespace {

using namespace kundenauswahl;

class KundenAuswahl : public mv::testing::StammdatenTest {
protected:
    // The base class goes first because m_ta is bound to m_db, which must exist by then.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ta = std::make_unique<mv::db::Transaction>();
        m_ta->setDefaultDatabase(m_db.get());
        m_ta->setParams(datenzugriff::rcParameter());
        // The rows differ where filters tend to go wrong: GAMMA has no ART, BETA's GRUPPE is NULL
        // while GAMMA's is an empty string, and DELTA's postcode is just '10'. Changing a value
        // here shifts the expected lists of several tests.
        const char* kunden[] = {
            "('30001', 'ALPHA', 'Kunde', '10000', 'Berlin', 'D', 'ABC', 'a@x.de')",
            "('30002', 'BETA', 'Interessent', '19000', 'Hamburg', 'D', NULL, 'kein')",
            "('30003', 'GAMMA', NULL, '20000', 'Ulm', 'A', '', NULL)",
            "('30004', 'DELTA', 'Kunde', '10', 'Ulm', 'D', 'XYZ', NULL)",
        };
        for (const char* k : kunden)
            exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART, PLZ, ORT, LAND, GRUPPE, EMAIL) values ")
                 + QLatin1String(k));
        // Only 30001 and 30002 get a contact, so that contact mode can be checked with customers
        // that have none.
        exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, FUNKTION, EMAIL) values (1, '30001', 'Maier', "
                            "'Einkauf', 'kein')"));
        exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME, FUNKTION, EMAIL) values (2, '30002', 'Kunz', "
                            "'Technik', 'k@y.de')"));
    }
    void TearDown() override
    {
        // m_ta holds a plain pointer to m_db, so it has to be gone before the base class tears
        // down.
        m_ta.reset();
        StammdatenTest::TearDown();
    }
    // Adds one invoice; a null datum stores NULL and so makes an unprinted one. The texts are put
    // between quotes as they are, so pass only constants without a quote.
    void rechnung(int nr, const char* kunde, const char* art, double netto, const char* datum, const char* storno = "N")
    {
        // Each arg() call fills the lowest markers still open, so the calls must stay in the order
        // of the markers: nr takes %1, the pair %2 and %3, netto %4, the last pair %5 and %6.
        exec(QStringLiteral("insert into RECHKOPF (RECHNR, KUNDENNR, RECHGUTKZ, NETTOSUMME, DRUCKDATUM, STORNO) values "
                            "(%1, '%2', '%3', %4, %5, '%6')")
                 .arg(nr)
                 .arg(QLatin1String(kunde), QLatin1String(art))
                 .arg(netto)
                 .arg(datum ? QStringLiteral("'") + QLatin1String(datum) + QStringLiteral("'") : QStringLiteral("NULL"),
                      QLatin1String(storno)));
    }
    // "KUNDENNR" (contact mode: "KUNDENNR/NR") of the rows found, with the
    // turnover when asked
    QStringList suchen(const TKundenAuswahlFilter& f, bool mitUmsatz = false)
    {
        QString sql;
        QVariantMap werte;
        // Fills both the statement and the values for its parameters; the two belong together and
        // are handed on as a pair.
        _Suche_Bauen(f, sql, werte);
        m_ta->start();
        auto q = datenzugriff::abfrage(m_ta.get(), sql, werte);
        q->open();
        QStringList zeilen;
        for (; !q->eof(); q->next()) {
            // Rows are collected in the order the query delivers them, so every comparison with
            // the result also checks the sorting.
            QString z = q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
            // A customer without a contact has no NR, which leaves the part after the slash empty,
            // as in "30003/".
            if (f.MitAnsprech)
                z += QLatin1Char('/') + q->fieldByName(QStringLiteral("NR")).asString();
            // QString::number drops trailing zeros, so a turnover of 100.00 becomes "=100".
            if (mitUmsatz)
                z += QLatin1Char('=') + QString::number(q->fieldByName(QStringLiteral("UMSATZ")).asDouble());
            zeilen << z;
        }
        q->close();
        transaktionFestschreiben(m_ta.get());
        return zeilen;
    }
    std::unique_ptr<mv::db::Transaction> m_ta;
};

TEST_F(KundenAuswahl, TurnoverOfAPeriodFromPrintedInvoices)
{
    // For 30001 only rows 1, 2 and 3 may count: 100 + 50 - 30 = 120. The correction is stored
    // negative and simply added. The 999 rows each break one condition (kind, cancelled,
    // unprinted, other customer), so a single one slipping in is obvious in the sum.
    rechnung(1, "30001", "R", 100, "2024-01-15");
    rechnung(2, "30001", "R", 50, "2024-03-31");
    rechnung(3, "30001", "G", -30, "2024-02-01");
    rechnung(4, "30001", "P", 999, "2024-02-01");
    rechnung(5, "30001", "R", 999, "2024-02-01", "J");
    rechnung(6, "30001", "R", 999, nullptr);
    rechnung(7, "30002", "R", 999, "2024-02-01");
    rechnung(8, "30001", "V", 999, "2024-02-01");
    rechnung(9, "30001", "I", 999, "2024-02-01");
    // From 2024-01-16 on, 50 - 30 = 20 is left; up to 2024-03-30 the invoice of the 31st drops out
    // and 100 - 30 = 70 remains.
    const struct {
        const char* von;
        const char* bis;
        double umsatz;
    } faelle[] = {
        {nullptr, nullptr, 120},          // invoices less the correction; no pro-forma, cancelled, unprinted
        {"2024-01-15", "2024-01-15", 100},  // bounds are days, both included
        {"2024-01-16", nullptr, 20},
        {nullptr, "2024-03-30", 70},
        {"2025-01-01", "2025-12-31", 0},
    };
    for (const auto& f : faelle) {
        // The bounds are passed with the time 12:00 on purpose. If the time counted, a period
        // starting on 2024-01-15 at noon would lose the invoice dated that day.
        const auto datum = [](const char* d) {
            return d ? QStringLiteral("'") + QLatin1String(d) + QStringLiteral(" 12:00'") : QStringLiteral("NULL");
        };
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ODUMSATZ from KUNDE_GET_UMSATZ('30001', %1, %2)")
                                    .arg(datum(f.von), datum(f.bis)))
                             .toDouble(),
                         f.umsatz)
            << (f.von ? f.von : "-") << " " << (f.bis ? f.bis : "-");
    }
    // A number that is in neither KUNDEN nor RECHKOPF reads as 0.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ODUMSATZ from KUNDE_GET_UMSATZ('39999', NULL, NULL)")).toDouble(), 0);
}

TEST_F(KundenAuswahl, FiltersOfTheCustomerMode)
{
    // Switches the automatic wildcard on, since short texts such as "ul" and "g" are expected to
    // find Ulm and GAMMA.
    m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("J");
    // Gives each case a fresh filter sorted by Suchname, and the case then sets only the fields it
    // is about.
    const auto filter = [](auto setzen) {
        TKundenAuswahlFilter f;
        f.Sortierung = {QStringLiteral("Suchname")};
        setzen(f);
        return f;
    };
    // Some expectations are easy to misread. Postcode 19000 lies within "10 to 19" because the
    // upper bound is a prefix too. Group "-1" means no group and covers NULL as well as the empty
    // string; with GruppeAusser it turns into any group. "Other groups" than ABC lists 30003 with
    // its empty group but not 30002, whose group is NULL. The quick filter finds GAMMA although
    // Art and Ort would both rule it out.
    const struct {
        const char* was;
        TKundenAuswahlFilter filter;
        // Order counts: by SUCHNAME, DELTA (30004) comes before GAMMA (30003).
        QStringList erwartet;
    } faelle[] = {
        {"all", filter([](auto&) {}), {"30001", "30002", "30004", "30003"}},
        {"postcodes 10 to 19 as prefixes",
         filter([](auto& f) { f.PlzVon = QStringLiteral("10"); f.PlzBis = QStringLiteral("19"); }),
         {"30001", "30002", "30004"}},
        {"customers with ART null", filter([](auto& f) { f.Art = 1; }), {"30001", "30004", "30003"}},
        {"prospects", filter([](auto& f) { f.Art = 2; }), {"30002"}},
        {"country excluded",
         filter([](auto& f) { f.Land = QStringLiteral("D"); f.NichtLand = true; }), {"30003"}},
        {"without group", filter([](auto& f) { f.GruppeGewaehlt = true; f.Gruppe = QStringLiteral("-1"); }),
         {"30002", "30003"}},
        {"any group",
         filter([](auto& f) { f.GruppeGewaehlt = true; f.Gruppe = QStringLiteral("-1"); f.GruppeAusser = true; }),
         {"30001", "30004"}},
        {"other groups",
         filter([](auto& f) { f.GruppeGewaehlt = true; f.Gruppe = QStringLiteral("ABC"); f.GruppeAusser = true; }),
         {"30004", "30003"}},
        {"town", filter([](auto& f) { f.Ort = QStringLiteral("ul"); }), {"30004", "30003"}},
        {"quick filter wins",
         filter([](auto& f) { f.Schnellsuche = QStringLiteral("g"); f.Art = 2; f.Ort = QStringLiteral("Berlin"); }),
         {"30003"}},
        {"a quote is a value", filter([](auto& f) { f.Suchname = QStringLiteral("A' or 'a'='a"); }), {}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(suchen(f.filter), f.erwartet) << f.was;
}

TEST_F(KundenAuswahl, TurnoverColumnAndCondition)
{
    rechnung(1, "30001", "R", 100, "2024-01-15");
    rechnung(2, "30002", "R", 40, "2024-02-01");
    TKundenAuswahlFilter f;
    // Umsatz sorts the highest first; the two customers at 0 are then ordered by number.
    f.Sortierung = {QStringLiteral("Umsatz"), QStringLiteral("KundenNr")};
    f.Umsatz = true;
    EXPECT_EQ(suchen(f, true), (QStringList{QStringLiteral("30001=100"), QStringLiteral("30002=40"),
                                            QStringLiteral("30003=0"), QStringLiteral("30004=0")}));
    f.UmsatzRelation = QStringLiteral(">=");
    // The value is typed with a decimal comma. 40 is below 40.5, so only 30001 stays.
    f.UmsatzWert = QStringLiteral("40,5");
    EXPECT_EQ(suchen(f, true), QStringList{QStringLiteral("30001=100")});
    // the period lists only customers with an invoice printed in it
    f.UmsatzRelation.clear();
    f.UmsatzVon = QDate(2024, 2, 1);
    // 30001 was invoiced in January only and drops out, instead of being listed with 0.
    EXPECT_EQ(suchen(f, true), QStringList{QStringLiteral("30002=40")});
    // a quick filter makes the turnover 0
    f.Schnellsuche = QStringLiteral("ALPHA");
    // The February period is still set, yet 30001 is listed: the quick filter overrides the period
    // as well.
    EXPECT_EQ(suchen(f, true), QStringList{QStringLiteral("30001=0")});
}

TEST_F(KundenAuswahl, ContactModeAndThePoolsAddresses)
{
    TKundenAuswahlFilter f;
    f.MitAnsprech = true;
    f.Sortierung = {QStringLiteral("KundenNr")};
    // Customers without a contact keep one row in contact mode.
    EXPECT_EQ(suchen(f), (QStringList{QStringLiteral("30001/1"), QStringLiteral("30002/2"), QStringLiteral("30003/"),
                                      QStringLiteral("30004/")}));
    f.AspFunktion = QStringLiteral("tech");
    // A condition on the contact removes the customers that have none.
    EXPECT_EQ(suchen(f), QStringList{QStringLiteral("30002/2")});

    // The word "kein" stands for no address, also with blanks around it. In contact mode the
    // contact's entry decides, whichever way the customer's own one turns out.
    const struct {
        QVariantMap zeile;
        bool mitAnsprech;
        bool gueltig;
    } faelle[] = {
        {{{"EMAIL", "a@x.de"}}, false, true},
        {{{"EMAIL", " kein "}}, false, false},
        {{{"EMAIL", "kein"}, {"ANSPRECH_EMAIL", "k@y.de"}}, true, true},  // the contact's own address counts
        {{{"EMAIL", "a@x.de"}, {"ANSPRECH_EMAIL", "kein"}}, true, false},
    };
    for (const auto& c : faelle)
        EXPECT_EQ(_Gueltige_EMail(c.zeile, c.mitAnsprech), c.gueltig) << c.zeile.value("EMAIL").toString().toStdString();
}

TEST_F(KundenAuswahl, EachUserPrintsOnlyItsOwnRows)
{
    // O'BRIEN checks that a quote survives the insert, and the second row leaves out UMSATZ and
    // SUCHNAME.
    const QList<QVariantMap> zeilen = {
        {{"KUNDENNR", "30002"}, {"BERART", "I"}, {"SUCHNAME", "O'BRIEN"}, {"UMSATZ", 1234.5}},
        {{"KUNDENNR", "30001"}, {"BERART", "K"}, {"NAME", "Alpha"}, {"ANSPRECH_NAME", "Maier"}},
    };
    ASSERT_TRUE(_Druckliste_Fuellen(m_ta.get(), QStringLiteral("ANNA"), zeilen, true));
    // BERT gets the first row only, so customer 30002 is stored for both users at the same time.
    ASSERT_TRUE(_Druckliste_Fuellen(m_ta.get(), QStringLiteral("BERT"), zeilen.mid(0, 1), false));
    transaktionFestschreiben(m_ta.get());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN_TEMP where BENUTZER = 'ANNA'")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select SUCHNAME || '|' || UMSATZ from KUNDEN_TEMP where BENUTZER = 'BERT'")).toString(),
              QStringLiteral("O'BRIEN|1234.5"));
    EXPECT_EQ(scalar(QStringLiteral("select ANSPRECH_NAME from KUNDEN_TEMP where BENUTZER = 'ANNA' and KUNDENNR = "
                                    "'30001'"))
                  .toString(),
              QStringLiteral("Maier"));
    // the print data of a user hold only that user's rows
    m_ta->start();
    // Three rows are in the table by now, two of ANNA and one of BERT; the BENUTZER parameter has
    // to cut them down to one.
    auto q = datenzugriff::abfrage(m_ta.get(), Druckdaten, {{QStringLiteral("BENUTZER"), QStringLiteral("BERT")}});
    q->open();
    int n = 0;
    for (; !q->eof(); q->next())
        ++n;
    q->close();
    transaktionFestschreiben(m_ta.get());
    EXPECT_EQ(n, 1);
    ASSERT_TRUE(_Druckliste_Leeren(m_ta.get(), QStringLiteral("ANNA")));
    transaktionFestschreiben(m_ta.get());
    // The row left over is BERT's: emptying one user's list must not touch another's.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN_TEMP")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A print list that cannot be written or emptied is the error with its
// text, and nothing is shown; a run that fails halfway keeps none of its rows.
TEST_F(KundenAuswahl, FailingPrintListWritesAreTheErrorWithTheirText)
{
    // The good row comes first, so that something has already been written when the second one
    // fails.
    const QList<QVariantMap> zeilen = {
        {{"KUNDENNR", "30002"}, {"SUCHNAME", "GUT"}},
        {{"KUNDENNR", "30001"}, {"SUCHNAME", QString(500, QLatin1Char('X'))}},  // longer than the column
    };
    TErgebnis<> r = _Druckliste_Fuellen(m_ta.get(), QStringLiteral("ANNA"), zeilen, false);
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Füllen der Druckliste."));
    EXPECT_FALSE(r.Detail().isEmpty());
    // Committing after the failure shows that GUT was already undone and not merely waiting for a
    // commit.
    transaktionFestschreiben(m_ta.get());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN_TEMP")), 0);

    // A database file that does not exist makes the delete fail before any statement can run. It
    // is declared ahead of the transaction that points to it, so it outlives it.
    mv::db::Database fehlt;
    fehlt.setDatabaseName(QStringLiteral("/nicht/vorhanden/moltrevo.fdb"));
    mv::db::Transaction t;
    t.setDefaultDatabase(&fehlt);
    r = _Druckliste_Leeren(&t, QStringLiteral("ANNA"));
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Leeren der Druckliste."));
    // Both failures travel in the result alone; nothing may be reported on the side.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(KundenAuswahl, TheEMailExportFallsBackToTheCustomersAddress)
{
    // In contact mode a blank contact address falls back to the customer's, while "kein" is an
    // entry of its own and blocks the fallback. A row without either field is not valid.
    const struct {
        QVariantMap zeile;
        bool mitAnsprech;
        bool gueltig;
    } faelle[] = {
        {{{"EMAIL", " a@x.de "}}, false, true},
        {{{"EMAIL", "kein"}, {"ANSPRECH_EMAIL", "k@y.de"}}, false, false},  // customer mode: the customer's only
        {{{"EMAIL", "a@x.de"}, {"ANSPRECH_EMAIL", " "}}, true, true},         // no own address: the customer's
        {{{"EMAIL", "a@x.de"}, {"ANSPRECH_EMAIL", "kein"}}, true, false},     // an own address that is no address
        {{{"EMAIL", "kein"}, {"ANSPRECH_EMAIL", "k@y.de"}}, true, true},
        {{}, true, false},
    };
    for (const auto& c : faelle)
        EXPECT_EQ(_Export_EMail_Gueltig(c.zeile, c.mitAnsprech), c.gueltig)
            << c.zeile.value("EMAIL").toString().toStdString() << " / "
            << c.zeile.value("ANSPRECH_EMAIL").toString().toStdString();
}

TEST_F(KundenAuswahl, LabelsThreeSideBySideAndPrintRowsInMarkOrder)
{
    QList<QVariantMap> zeilen;
    // Four rows do not divide by three, so the last label row is only partly filled.
    for (const char* n : {"A", "B", "C", "D"})
        zeilen << QVariantMap{{"NAME", QLatin1String(n)}, {"ORT", QStringLiteral("Ort ") + QLatin1String(n)}};
    mv::db::MemoryDataSet etiketten;
    _Etiketten_Dreireihig(etiketten, zeilen, {QStringLiteral("NAME"), QStringLiteral("ORT")});
    QStringList gelesen;
    for (etiketten.first(); !etiketten.eof(); etiketten.next()) {
        QStringList z;
        // Etikettenfelder gives the column names of one field across the three labels; ORT is
        // filled too but not compared.
        for (const QString& f : Etikettenfelder({QStringLiteral("NAME")}))
            z << etiketten.fieldByName(f).asString();
        gelesen << z.join(QLatin1Char(','));
    }
    // The unused places of the second row read as empty texts: "D,,".
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral("A,B,C"), QStringLiteral("D,,")}));

    // the print rows come back in the order they were marked, not by key
    const QList<QVariantMap> markiert = {{{"KUNDENNR", "30003"}}, {{"KUNDENNR", "30001"}}, {{"KUNDENNR", "30002"}}};
    ASSERT_TRUE(_Druckliste_Fuellen(m_ta.get(), QStringLiteral("ANNA"), markiert, false));
    auto q = datenzugriff::abfrage(m_ta.get(), Druckdaten, {{QStringLiteral("BENUTZER"), QStringLiteral("ANNA")}});
    q->open();
    QStringList reihe;
    // The marked rows carry no UMSATZ, which has to read as 0 in the print data.
    for (; !q->eof(); q->next())
        reihe << q->fieldByName(QStringLiteral("KUNDENNR")).asString() + QLatin1Char('=')
                     + QString::number(q->fieldByName(QStringLiteral("UMSATZ")).asDouble());
    q->close();
    transaktionFestschreiben(m_ta.get());
    EXPECT_EQ(reihe, (QStringList{QStringLiteral("30003=0"), QStringLiteral("30001=0"), QStringLiteral("30002=0")}));
}

} // namespace
