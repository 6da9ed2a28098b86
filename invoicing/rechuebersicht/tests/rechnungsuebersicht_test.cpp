// The invoice overview against the database: the default filters, kinds
// and status, payments counted once per invoice, the overdue days, the
// typed filters and the sums per customer.
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "invoicing/rechuebersicht/rechnungsuebersicht.h"

namespace {

// Lets the invoice service create each invoice, then overwrites by SQL the columns the overview
// filters and sums, so a test knows every amount and date it compares.
class Rechnungsuebersicht : public mv::testing::RechnungTest {
protected:
    // `zielVorTagen` counts back from today: 5 means due five days ago, -5 due in five days. The
    // order number is built from the invoice number, so it differs for each invoice.
    int rechnung(const QString& art, double gesamt, int zielVorTagen, bool gedruckt = true,
                 const QString& kunde = QStringLiteral("10001"))
    {
        // If the service fails, r is -1 and the update finds no such invoice; the test then fails
        // on its expected numbers.
        const int r = m_re->_Rechnung_Neu(art).wertOder(-1);
        exec(QStringLiteral("update RECHKOPF set KUNDENNR = '%1', GESAMT = %2, NETTOSUMME = %2, MWST = 0, ERLEDIGT = 'N', "
                            "DRUCKDATUM = %3, ZIELDATUM = current_date - %4, BESTELLNR = 'B-%5' where RECHNR = %5")
                 .arg(kunde)
                 .arg(gesamt)
                 .arg(gedruckt ? QStringLiteral("current_date - 40") : QStringLiteral("null"))
                 .arg(zielVorTagen)
                 .arg(r));
        return r;
    }
    // The payment numbers count up from 1 within a test. The customer is fixed, so this suits only
    // invoices of 10001.
    void zahlung(int rechnr, double betrag, double skonto)
    {
        exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, KUNDENNR, ZAHLBETRAG, SKONTOBETRAG) values (%1, %2, "
                            "'10001', %3, %4)")
                 .arg(++m_zahlung)
                 .arg(rechnr)
                 .arg(betrag)
                 .arg(skonto));
    }
    // A refused search and one without hits both give an empty list; only `ok` tells them apart.
    QList<int> nummern(const TOffRechFilter& f, bool* ok = nullptr)
    {
        QList<int> l;
        const TErgebnis<QList<TOffRechZeile>> r = m_ue.Suchen(f);
        if (ok)
            *ok = r.ok();
        for (const TOffRechZeile& z : r.wertOder({}))
            l << z.RECHNR;
        return l;
    }
    TRechnungsuebersicht m_ue;
    int m_zahlung = 0;
};

TEST_F(Rechnungsuebersicht, PaymentsAreSummedPerInvoiceWithTheirDiscounts)
{
    // 300 + 200 paid and 20 discount make 520, so 480 of the 1000 stay open, and 680 with the
    // unpaid 200. If r were counted once per payment, the total would be 2200 instead of 1200.
    const int r = rechnung(QStringLiteral("R"), 1000, 10);
    const int r2 = rechnung(QStringLiteral("R"), 200, 10);
    zahlung(r, 300, 0);
    zahlung(r, 200, 20);
    const QList<TOffRechZeile> z = m_ue.Suchen(TOffRechFilter()).wertOder({});
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0].RECHNR, r2);  // newest number first
    EXPECT_EQ(z[1].RECHNR, r);
    EXPECT_DOUBLE_EQ(z[1].ZAHLBETRAG, 520);
    EXPECT_DOUBLE_EQ(z[1].OFFEN, 480);
    EXPECT_EQ(z[1].VERZUGSTAGE, 10);
    const TOffRechSummen s = TRechnungsuebersicht::Summen(z);
    EXPECT_EQ(s.Anzahl, 2);
    EXPECT_DOUBLE_EQ(s.Gesamt, 1200);
    EXPECT_DOUBLE_EQ(s.Offen, 680);

    // An empty number and null dates set no limit. Both invoices belong to one customer, so the
    // single row has to agree with the totals of the list.
    const QList<TKundenSumme> k = m_ue.Kundensummen(QString(), QDate(), QDate()).wertOder({});
    ASSERT_EQ(k.size(), 1);
    EXPECT_DOUBLE_EQ(k[0].GESAMT, 1200);
    EXPECT_DOUBLE_EQ(k[0].ZAHLUNG, 520);
    EXPECT_DOUBLE_EQ(k[0].Offen(), 680);
}

TEST_F(Rechnungsuebersicht, KindsStatusAndOverdueDays)
{
    const int offen = rechnung(QStringLiteral("R"), 100, 5);
    const int ungedruckt = rechnung(QStringLiteral("R"), 100, 5, false);
    const int bezahlt = rechnung(QStringLiteral("R"), 100, 5);
    exec(QStringLiteral("update RECHKOPF set ERLEDIGT = 'J' where RECHNR = %1").arg(bezahlt));
    const int storniert = rechnung(QStringLiteral("R"), 100, 5);
    exec(QStringLiteral("update RECHKOPF set STORNO = 'J' where RECHNR = %1").arg(storniert));
    const int korrektur = rechnung(QStringLiteral("G"), -100, 5);
    const int proforma = rechnung(QStringLiteral("P"), 100, 5);
    // Kind 'V' must not show up under any filter here, not even when no kind is chosen.
    const int vorlage = rechnung(QStringLiteral("V"), 100, 5);
    const int kuenftig = rechnung(QStringLiteral("R"), 100, -5);

    // Ascending numbers follow the order of creation, so the expected lists read like the lines
    // above.
    TOffRechFilter f;
    f.Absteigend = false;
    EXPECT_EQ(nummern(f), (QList<int>{offen, kuenftig}));
    f.TypProforma = true;
    EXPECT_EQ(nummern(f), (QList<int>{offen, proforma, kuenftig}));
    f.TypProforma = false;
    f.InVerzug = TJaNein::Ja;
    EXPECT_EQ(nummern(f), QList<int>{offen});
    f.InVerzug = TJaNein::Nein;
    EXPECT_EQ(nummern(f), QList<int>{kuenftig});

    // With no kind ticked, the list takes the kinds together instead of coming back empty. Eight
    // invoices were created and 'V' is left out, which makes seven.
    TOffRechFilter alle;
    alle.TypRechnung = false;
    alle.Gedruckt = alle.Bezahlt = alle.Storniert = TJaNein::Egal;
    alle.Absteigend = false;
    const QList<TOffRechZeile> z = m_ue.Suchen(alle).wertOder({});
    QList<int> n;
    for (const TOffRechZeile& x : z) {
        n << x.RECHNR;
        // The days run negative before the due date, hence -5. The credit note and the unprinted
        // invoice were due five days ago but count 0.
        if (x.RECHNR == korrektur || x.RECHNR == ungedruckt || x.RECHNR == kuenftig)
            EXPECT_EQ(x.VERZUGSTAGE, x.RECHNR == kuenftig ? -5 : 0) << x.RECHNR;
    }
    EXPECT_FALSE(n.contains(vorlage));
    EXPECT_EQ(n.size(), 7);
    alle.Gedruckt = TJaNein::Nein;
    EXPECT_EQ(nummern(alle), QList<int>{ungedruckt});
}

TEST_F(Rechnungsuebersicht, TypedFiltersAreBoundAndDescribed)
{
    const int a = rechnung(QStringLiteral("R"), 100, 5);
    const int b = rechnung(QStringLiteral("R"), 100, 5, true, QStringLiteral("10002"));
    // Only b gets a position with this article, so the article filter must find b alone.
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, GPREIS) values (%1, 1, 'A', "
                        "'A-1', 1, 100)").arg(b));
    // Each case starts from the default filter and changes one field, so a wrong result points to
    // that field.
    const auto mit = [](auto setzen) {
        TOffRechFilter f;
        setzen(f);
        return f;
    };
    // Both invoices were due exactly five days ago: "bis" that day includes them, "ab" one day
    // later finds none. "Bereich" has no upper end, and b has the higher number. The last two
    // cases carry quotes and SQL words, which as bound values merely match no row, so the search
    // still succeeds.
    const struct {
        const char* fall;
        TOffRechFilter filter;
        QList<int> erwartet;
    } faelle[] = {
        {"Nummer", mit([&](TOffRechFilter& f) { f.RechNr = QString::number(a); }), {a}},
        {"Bereich", mit([&](TOffRechFilter& f) { f.RechVon = QString::number(b); }), {b}},
        {"Kunde", mit([](TOffRechFilter& f) { f.KundenNr = QStringLiteral("10002"); }), {b}},
        {"Artikel", mit([](TOffRechFilter& f) { f.ArtikelNr = QStringLiteral("A-1"); }), {b}},
        {"Bestellnummer", mit([&](TOffRechFilter& f) { f.BestellNr = QStringLiteral("B-") + QString::number(a); }), {a}},
        {"Fälligkeit bis", mit([](TOffRechFilter& f) { f.BisTermin = QDate::currentDate().addDays(-5); }), {b, a}},
        {"Fälligkeit ab", mit([](TOffRechFilter& f) { f.VonTermin = QDate::currentDate().addDays(-4); }), {}},
        {"Text im Kunden", mit([](TOffRechFilter& f) { f.KundenNr = QStringLiteral("1' or '1'='1"); }), {}},
        {"Text in Bestellnummer", mit([](TOffRechFilter& f) { f.BestellNr = QStringLiteral("' or 1=1 --"); }), {}},
    };
    for (const auto& fall : faelle) {
        bool ok = false;
        EXPECT_EQ(nummern(fall.filter, &ok), fall.erwartet) << fall.fall;
        EXPECT_TRUE(ok) << fall.fall;
    }
    bool ok = true;
    // A number field has to be a whole number, so this search is refused rather than left without
    // hits. `ok` starts as true to show that the refusal sets it.
    EXPECT_TRUE(nummern(mit([](TOffRechFilter& f) { f.RechNr = QStringLiteral("1 or 1=1"); }), &ok).isEmpty());
    EXPECT_FALSE(ok);

    QStringList beschreibung;
    TOffRechFilter f;
    f.KundenNr = QStringLiteral("10002");
    f.KundenName = QStringLiteral("ANDERE");
    f.VonRechdatum = QDate(2026, 1, 1);
    f.BisRechdatum = QDate(2026, 1, 31);
    // Only success and description are checked, not the rows: the print dates move with the
    // current day, while this range is fixed. The name ANDERE comes straight from the filter and
    // needs no customer record.
    EXPECT_TRUE(mv::testing::erledigt(m_ue.Suchen(f, &beschreibung)));
    EXPECT_EQ(beschreibung, (QStringList{QStringLiteral("Kunde 10002 (ANDERE)"),
                                         QStringLiteral("von Rechungsdatum: 01.01.2026 bis 31.01.2026")}));
    EXPECT_EQ(m_ue.Kundensummen(QStringLiteral("10002"), QDate(), QDate()).wertOder({}).size(), 1);
}

} // namespace
