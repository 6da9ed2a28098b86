// The payment list against the database: the filters, the rows of the
// claims, the stamps after printing and the recalculated late interest.
#include <gtest/gtest.h>

#include "invoicing/daten/tests/rechnungtest.h"
#include "invoicing/zahlungsliste/zahlungsliste.h"
#include "platform/db/memorydataset.h"

namespace {

// Tests the service without its window, on a real database: two invoices and one credit note with
// a payment for each. The payments differ in what they can show: the first has late interest, the
// second days past the discount date, the third is negative. Tests load rows, pass them or their
// payment numbers back to the service and then read the tables directly, so a wrong write is not
// hidden by the service's own reading.
class Zahlungsliste : public mv::testing::RechnungTest {
protected:
    void SetUp() override
    {
        RechnungTest::SetUp();
        m_r1 = rechnung(QStringLiteral("10001"), 1190, QStringLiteral("2026-03-01"));
        m_r2 = rechnung(QStringLiteral("10002"), 500, QStringLiteral("2026-03-10"));
        // The credit note gets a negative total and, unlike the invoices, no due date here.
        m_g = m_re->_Rechnung_Neu(QStringLiteral("G")).wertOder(-1);
        exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001', GESAMT = -100 where RECHNR = %1").arg(m_g));
        zahlung(1, m_r1, QStringLiteral("10001"), QStringLiteral("2026-03-13"), 1000, 20, 12, 3.2, 0);
        zahlung(2, m_r2, QStringLiteral("10002"), QStringLiteral("2026-03-05"), 490, 10, 0, 0, 5);
        zahlung(3, m_g, QStringLiteral("10001"), QStringLiteral("2026-03-20"), -100, 0, 0, 0, 0);
    }
    // Creates an invoice and fills in only what the list reads from it; returns its number. If
    // creating fails the number is -1 and the update finds no row.
    int rechnung(const QString& kunde, double gesamt, const QString& ziel)
    {
        const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
        exec(QStringLiteral("update RECHKOPF set KUNDENNR = '%1', GESAMT = %2, ZIELDATUM = '%3', DRUCKDATUM = '2026-02-01' "
                            "where RECHNR = %4")
                 .arg(kunde)
                 .arg(gesamt)
                 .arg(ziel)
                 .arg(r));
        return r;
    }
    void zahlung(int nr, int rechnr, const QString& kunde, const QString& datum, double betrag, double skonto,
                 double tage, double zinsen, double skTage)
    {
        // The values are put into the statement as text. QString::arg writes doubles with a
        // decimal point whatever the system's locale, so 3.2 stays valid SQL.
        exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, KUNDENNR, DATUM, ZAHLBETRAG, SKONTOBETRAG, VERZUGSTAGE, "
                            "VERZUGSZINSEN, SKONTOVERZUGSTAGE) values (%1, %2, '%3', '%4', %5, %6, %7, %8, %9)")
                 .arg(nr)
                 .arg(rechnr)
                 .arg(kunde, datum)
                 .arg(betrag)
                 .arg(skonto)
                 .arg(tage)
                 .arg(zinsen)
                 .arg(skTage));
    }
    // Returns the payment numbers in the order loaded, so that filters and sorting can be checked
    // with one comparison. An empty list can mean no match or a refusal; ok tells the two apart.
    QList<int> nummern(const TZahlFilter& f, bool* ok = nullptr)
    {
        QList<int> l;
        const TErgebnis<QList<TZahlZeile>> r = m_liste.Laden(f);
        if (ok)
            *ok = r.ok();
        for (const TZahlZeile& z : r.wertOder({}))
            l << z.NUMMER;
        return l;
    }
    TZahlungsliste m_liste;
    int m_r1 = 0, m_r2 = 0, m_g = 0;
};

// The conditions count only with Aktiv set, and a value that cannot be used is refused instead of
// being ignored.
TEST_F(Zahlungsliste, FiltersNarrowTheListOnlyWhenActive)
{
    // Switches the filter on and lets the case set the one field it is about.
    const auto mit = [](auto setzen) {
        TZahlFilter f;
        f.Aktiv = true;
        setzen(f);
        return f;
    };
    // The expected lists include the order. Up to 13 March keeps payment 1, booked on that very
    // day, and payment 2 of 5 March. The typed " 10 " is trimmed and keeps only the 12 days of
    // payment 1. Sorting by customer puts 1 and 3 of customer 10001 before 2. Quotes in the
    // customer number lead to an empty result, not to an error.
    const struct {
        const char* fall;
        TZahlFilter filter;
        QList<int> erwartet;
    } faelle[] = {
        {"kein Filter", TZahlFilter(), {1, 2, 3}},
        {"Filter aus", [] { TZahlFilter f; f.KundenNr = QStringLiteral("10002"); return f; }(), {1, 2, 3}},
        {"Kunde", mit([](TZahlFilter& f) { f.KundenNr = QStringLiteral(" 10002 "); }), {2}},
        {"Datum bis einschließlich", mit([](TZahlFilter& f) { f.DatumBis = QDate(2026, 3, 13); }), {1, 2}},
        {"Datum von", mit([](TZahlFilter& f) { f.DatumVon = QDate(2026, 3, 13); }), {1, 3}},
        {"Verzugstage", mit([](TZahlFilter& f) { f.VerzugsTage = QStringLiteral(" 10 "); }), {1}},
        {"Skontoverzugstage", mit([](TZahlFilter& f) { f.SkontoVerzugsTage = QStringLiteral("1"); }), {2}},
        {"Sortierung Kunde", mit([](TZahlFilter& f) { f.Sortierung = TZahlSortierung::Kundennummer; }), {1, 3, 2}},
        {"Sortierung Datum", mit([](TZahlFilter& f) { f.Sortierung = TZahlSortierung::Zahlungsdatum; }), {2, 1, 3}},
        {"eingeschleuster Text", mit([](TZahlFilter& f) { f.KundenNr = QStringLiteral("1' or '1'='1"); }), {}},
    };
    for (const auto& fall : faelle) {
        bool ok = false;
        EXPECT_EQ(nummern(fall.filter, &ok), fall.erwartet) << fall.fall;
        EXPECT_TRUE(ok) << fall.fall;
    }
    // Day thresholds must be whole numbers, so here the load itself fails, unlike the odd customer
    // number above.
    TZahlFilter f = mit([](TZahlFilter& x) { x.VerzugsTage = QStringLiteral("1 or 1=1"); });
    bool ok = true;
    EXPECT_TRUE(nummern(f, &ok).isEmpty());
    EXPECT_FALSE(ok);
    // refused with the message the window shows; the service shows nothing
    const TErgebnis<QList<TZahlZeile>> abgelehnt = m_liste.Laden(f);
    EXPECT_EQ(abgelehnt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_FALSE(abgelehnt.Meldung().isEmpty());
    // The service hands the message back and opens no box itself.
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_FALSE(TZahlFilter().Gesetzt());
    EXPECT_TRUE(mit([](TZahlFilter& x) { x.Skonto = TNachforderung::Berechnet; }).Gesetzt());
}

// Follows a claim through both halves: the rows written for the print, then the stamps on the
// payments and their effect on the filter.
TEST_F(Zahlungsliste, AnInterestClaimWritesItsRowsAndStampsThePayments)
{
    const QList<TZahlZeile> alle = m_liste.Laden(TZahlFilter()).wertOder({});
    ASSERT_EQ(alle.size(), 3);
    EXPECT_FALSE(alle[2].Waehlbar());
    // another workstation's claim stays untouched
    ASSERT_TRUE(m_liste.ZahlungTmp_Schreiben({alle[1]}, TZahlDruck::Skonto, 8));
    // The same list goes to user 7, negative payment included; the service leaves that one out by
    // itself. The row of user 8 must survive, since only the caller's own rows are cleared first.
    ASSERT_TRUE(m_liste.ZahlungTmp_Schreiben(alle, TZahlDruck::Verzugszinsen, 7));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNGTEMP where USERNR = 7")), 2);  // not the negative one
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNGTEMP where USERNR = 8")), 1);
    // QString::arg fills the lowest place marker first, so the first call sets the column and the
    // second the invoice number.
    const QString zeile = QStringLiteral("select %1 from ZAHLUNGTEMP where USERNR = 7 and RECHNR = %2");
    // Payment 1 has a discount of 20, but an interest claim writes 0 for the discount columns and
    // keeps days and interest.
    EXPECT_DOUBLE_EQ(scalar(zeile.arg(QStringLiteral("SKONTOBETRAG")).arg(m_r1)).toDouble(), 0);
    EXPECT_DOUBLE_EQ(scalar(zeile.arg(QStringLiteral("SKONTOVERZUGSTAGE")).arg(m_r1)).toDouble(), 0);
    EXPECT_DOUBLE_EQ(scalar(zeile.arg(QStringLiteral("VERZUGSTAGE")).arg(m_r1)).toDouble(), 12);
    EXPECT_DOUBLE_EQ(scalar(zeile.arg(QStringLiteral("VERZUGSZINSEN")).arg(m_r1)).toDouble(), 3.2);
    EXPECT_DOUBLE_EQ(scalar(zeile.arg(QStringLiteral("ZAHLBETRAG")).arg(m_r1)).toDouble(), 1000);
    // The due date comes from the invoice, not from the payment.
    EXPECT_EQ(scalar(zeile.arg(QStringLiteral("FAELLIGAM")).arg(m_r1)).toDate(), QDate(2026, 3, 1));
    // The other way round for a discount claim: the discount of 10 is kept and the interest is 0.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select SKONTOBETRAG from ZAHLUNGTEMP where USERNR = 8")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VERZUGSZINSEN from ZAHLUNGTEMP where USERNR = 8")).toDouble(), 0);

    const QDate heute = QDate::currentDate();
    // Payment 3 is passed as well; the update's own condition on the amount skips it and the call
    // still succeeds.
    ASSERT_TRUE(m_liste.Nachberechnung_Vermerken({1, 3}, TZahlDruck::Verzugszinsen, heute));
    EXPECT_EQ(scalar(QStringLiteral("select DRUCKDATUM from ZAHLUNG where NUMMER = 1")).toDate(), heute);
    EXPECT_TRUE(scalar(QStringLiteral("select DRUCKDATUM from ZAHLUNG where NUMMER = 3")).isNull());
    // An interest claim leaves the stamp of the discount claim alone.
    EXPECT_TRUE(scalar(QStringLiteral("select SKONTODRUCKDATUM from ZAHLUNG where NUMMER = 1")).isNull());
    TZahlFilter f;
    f.Aktiv = true;
    f.Zinsen = TNachforderung::NichtBerechnet;
    // Payment 3 has no stamp and therefore still counts as not claimed, although no claim can take
    // it.
    EXPECT_EQ(nummern(f), (QList<int>{2, 3}));
    f.Zinsen = TNachforderung::Berechnet;
    EXPECT_EQ(nummern(f), QList<int>{1});
}

TEST_F(Zahlungsliste, LateInterestRecalculatedAtATypedRate)
{
    // Gives a result easy to follow: (1000 + 20) * 30 days * 8.5 / 100 / 360 = 7.225.
    exec(QStringLiteral("update ZAHLUNG set VERZUGSTAGE = 30 where NUMMER = 1"));
    // Spaces around the rate and a decimal comma are accepted.
    ASSERT_TRUE(m_liste.Verzugszinsen_Neu_Rechnen({1}, QStringLiteral(" 8,5 ")));
    EXPECT_NEAR(scalar(QStringLiteral("select VERZUGSZINSEN from ZAHLUNG where NUMMER = 1")).toDouble(), 7.225, 1e-9);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VERZUGSZINSEN from ZAHLUNG where NUMMER = 2")).toDouble(), 0);
    // Text that is no number is refused before any statement is run.
    const TErgebnis<> falsch = m_liste.Verzugszinsen_Neu_Rechnen({1}, QStringLiteral("8.5); delete from ZAHLUNG; --"));
    EXPECT_EQ(falsch.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(falsch.Meldung(), QStringLiteral("ungültige Zahleneingabe"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNG")), 3);
}

// Writes the database refuses: each step answers with the message the
// window reports and the database's reason, and nothing is half written.
TEST_F(Zahlungsliste, RefusedWritesAreAnsweredWithTheirReason)
{
    const QList<TZahlZeile> alle = m_liste.Laden(TZahlFilter()).wertOder({});
    ASSERT_EQ(alle.size(), 3);
    exec(QStringLiteral("create exception E_TEST_ZAHLUNG 'Zahlung gesperrt'"));
    // Any update of a payment now fails, which stops both the stamps and the interest.
    exec(QStringLiteral("create trigger T_TEST_ZAHLUNG for ZAHLUNG before update as begin exception E_TEST_ZAHLUNG; end"));
    // Only the second row is refused, so the first has already been inserted when the error comes;
    // that is what makes the rollback visible.
    exec(QStringLiteral("create trigger T_TEST_ZAHLUNGTEMP for ZAHLUNGTEMP before insert as begin "
                        "if (new.RECHNR = %1) then exception E_TEST_ZAHLUNG; end")
             .arg(alle[1].RECHNR));
    // Puts number, stamp and interest of the payments into one text for comparing before and
    // after. The coalesce calls are needed because a null would turn the whole entry into null and
    // list would drop it.
    const auto zahlungen = [this] {
        return scalar(QStringLiteral("select list(NUMMER || '/' || coalesce(DRUCKDATUM, '-') || '/' || "
                                     "coalesce(VERZUGSZINSEN, 0), ';') from ZAHLUNG"))
            .toString();
    };
    const QString vorher = zahlungen();
    struct Fall {
        const char* was;
        TErgebnis<> r;
        QString meldung;
    };
    // The three steps run while this array is being built, one after the other; the loop below
    // only looks at their answers.
    const Fall faelle[] = {
        {"print rows", m_liste.ZahlungTmp_Schreiben(alle, TZahlDruck::Liste, 7),
         QStringLiteral("Problem beim Schreiben in Zwischentabelle.")},
        {"claim stamps", m_liste.Nachberechnung_Vermerken({1, 3}, TZahlDruck::Verzugszinsen, QDate(2026, 5, 1)),
         QStringLiteral("Fehler beim Speichern des Druckdatums !")},
        {"late interest", m_liste.Verzugszinsen_Neu_Rechnen({1}, QStringLiteral("8")),
         QStringLiteral("Fehler beim Speichern der Verzugszinsen !")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // A database error is a Fehler, whereas wrong input is an Abgelehnt; the window can tell
        // them apart.
        EXPECT_EQ(f.r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.r.Meldung(), f.meldung);
        EXPECT_TRUE(f.r.Detail().contains(QStringLiteral("Zahlung gesperrt"))) << f.r.Detail().toStdString();
    }
    // the print rows name the invoice whose row failed
    EXPECT_TRUE(faelle[0].r.Detail().startsWith(QStringLiteral("RechNr: %1").arg(alle[1].RECHNR)));
    // The row inserted before the failing one has been rolled back too.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNGTEMP where USERNR = 7")), 0);
    EXPECT_EQ(zahlungen(), vorher);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Zahlungsliste, InvoiceDataSumsAndCustomers)
{
    // Cancelling the second invoice must take its total and due date from the list but leave the
    // payment in it.
    exec(QStringLiteral("update RECHKOPF set STORNO = 'J' where RECHNR = %1").arg(m_r2));
    const QList<TZahlZeile> z = m_liste.Laden(TZahlFilter()).wertOder({});
    ASSERT_EQ(z.size(), 3);
    EXPECT_DOUBLE_EQ(z[0].Gesamt.toDouble(), 1190);
    EXPECT_EQ(z[0].Zieldatum, QDate(2026, 3, 1));
    EXPECT_EQ(z[0].KundenName, scalar(QStringLiteral("select SUCHNAME from KUNDEN where KUNDENNR = '10001'")).toString());
    // Invalid rather than 0, so a missing total cannot be taken for an invoice over nothing.
    EXPECT_FALSE(z[1].Gesamt.isValid());
    EXPECT_FALSE(z[1].Zieldatum.isValid());
    const TZahlSummen s = TZahlungsliste::Summen(z);
    // 1000 + 490 - 100 = 1390: negative payments reduce the sum.
    EXPECT_DOUBLE_EQ(s.Zahlbetrag, 1390);
    EXPECT_DOUBLE_EQ(s.Skontobetrag, 30);
    EXPECT_DOUBLE_EQ(s.Verzugszinsen, 3.2);
    EXPECT_DOUBLE_EQ(s.VerzugsTage, 12);
    EXPECT_DOUBLE_EQ(s.SkontoVerzugsTage, 5);
    EXPECT_FALSE(TZahlungsliste::EinKunde(z));
    const auto export_ = TZahlungsliste::Exportdaten(z);
    EXPECT_EQ(export_->recordCount(), 3);
    // Read without moving the cursor, so this also checks that the export data stands on its first
    // row.
    EXPECT_DOUBLE_EQ(export_->fieldByName(QStringLiteral("GESAMT")).asDouble(), 1190);
    EXPECT_TRUE(TZahlungsliste::EinKunde({z[0], z[2]}));
}

} // namespace
