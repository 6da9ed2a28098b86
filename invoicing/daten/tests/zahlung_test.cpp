// The paid check, the payment proposal and booking payments.
#include <gtest/gtest.h>

#include "invoicing/daten/tests/rechnungtest.h"

namespace {

using Zahlung = mv::testing::RechnungTest;

// Runs a table of invoices through both sides of the paid state: the check that answers and
// returns the sums, and the recalculation that writes ERLEDIGT to the head. The two have to agree
// in each case.
TEST_F(Zahlung, ThePaidCheckByKind)
{
    struct Fall {
        const char* art;
        double gesamt;
        QList<double> zahlungen;
        bool bezahlt;
    };
    // An amount of 0, or one below half a cent such as 0.004, is paid without any payment. For
    // kind G the amounts are negative, so -100 without a payment is still open and a payment of
    // -100 settles it.
    const Fall faelle[] = {
        {"R", 0, {}, true},
        {"R", 0.004, {}, true},
        {"R", 100, {60}, false},
        {"R", 100, {60, 40}, true},
        {"G", -100, {}, false},
        {"G", -100, {-100}, true},
    };
    // Runs on across all cases, because payment numbers must differ even between invoices.
    int nummer = 0;
    for (const Fall& f : faelle) {
        const int r = m_re->_Rechnung_Neu(QLatin1String(f.art)).wertOder(-1);
        exec(QStringLiteral("update RECHKOPF set GESAMT = %1 where RECHNR = %2").arg(f.gesamt).arg(r));
        double summe = 0;
        for (double z : f.zahlungen) {
            exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, ZAHLBETRAG, SKONTOBETRAG) values (%1, %2, %3, 0)")
                     .arg(++nummer)
                     .arg(r)
                     .arg(z));
            summe += z;
        }
        double zahlung = -1, skonto = -1;
        // The fallback is the opposite of what is expected, so a failed call cannot pass for the
        // right answer in either direction.
        EXPECT_EQ(m_re->_Rechnung_Ist_Erledigt(r, zahlung, skonto).wertOder(!f.bezahlt), f.bezahlt) << f.art << ' ' << f.gesamt;
        EXPECT_DOUBLE_EQ(zahlung, summe);
        EXPECT_DOUBLE_EQ(skonto, 0);
        // The payments were inserted with plain SQL, past the booking method, so the head has to
        // be recalculated explicitly before ERLEDIGT can be read.
        ASSERT_TRUE(m_re->_Rechne_Zahlungen(r));
        EXPECT_EQ(rkopf(r, QStringLiteral("ERLEDIGT")).toString(), f.bezahlt ? QStringLiteral("J") : QStringLiteral("N"));
    }
    double z = 0, s = 0;
    // Number 0 belongs to no invoice. The call has to answer that it is not paid; a failure would
    // yield true and break the expectation.
    EXPECT_FALSE(m_re->_Rechnung_Ist_Erledigt(0, z, s).wertOder(true));
}

// Goes from the proposal to the booking to the deletion of a payment made within the discount
// period, and checks after each step what the invoice head says.
TEST_F(Zahlung, ADiscountInTimeIsProposedAndBookedAsTheRest)
{
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, SKONTOTAGE1, SKONTOZIELDEF1, SKONTOPROZENT1, "
                        "NETTOTAGE, NETTOZIELDEF) values (3, '10 Tage 2 %, 30 netto', 10, 1, 2, 30, 1)"));
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // The periods of the payment terms are counted from DRUCKDATUM, so it is fixed here and the
    // expected days do not depend on today's date.
    exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001', GESAMT = 119, ZAHLZIELNR = 3, DRUCKDATUM = '2026-03-02' "
                        "where RECHNR = %1").arg(r));
    TZahlungsVorschlag v;
    ASSERT_TRUE(m_re->_Zahlung_Vorschlag(r, QDate(2026, 3, 5), v));
    EXPECT_EQ(v.Skontostufe, 1);
    // 5 March is three days after printing and so within the ten days of the first stage: 119 less
    // 2 % is 116.62. The tolerance allows for binary rounding.
    EXPECT_NEAR(v.Betrag, 116.62, 1e-9);
    // 2 March plus 30 days is 1 April, and 5 March lies 27 days before it. Days before the due
    // date are negative and bear no interest.
    EXPECT_EQ(v.Verzugstage, -27);
    EXPECT_DOUBLE_EQ(v.Verzugszinsen, 0);

    TZahlungBuchung b;
    b.RechNr = r;
    b.Datum = QDate(2026, 3, 5);
    b.Zahlbetrag = 116.62;
    // Payment and discount together make the full 119.00; 116.62 alone would leave the invoice
    // open.
    b.Skontobetrag = 2.38;
    const int nr = m_re->_Zahlung_Verbuchen(b).wertOder(-1);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(rkopf(r, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("J"));
    // The ZAHLUNG field of the head holds the amount paid plus the discount granted, not just the
    // money received.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("ZAHLUNG")).toDouble(), 119.00);
    // The booking was given no customer, so the number was taken over from the invoice.
    EXPECT_EQ(scalar(QStringLiteral("select KUNDENNR from ZAHLUNG where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("10001"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VERZUGSTAGE from ZAHLUNG where NUMMER = %1").arg(nr)).toDouble(), 0);

    // deleting the payment opens the invoice again at once; a payment that
    // is gone is no success
    ASSERT_TRUE(m_re->_Zahlung_Loeschen(nr));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNG where RECHNR = %1").arg(r)), 0);
    // The deletion recalculates the head itself. No separate call of _Rechne_Zahlungen is needed
    // here.
    EXPECT_EQ(rkopf(r, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("ZAHLUNG")).toDouble(), 0);
    EXPECT_FALSE(m_re->_Zahlung_Loeschen(nr));
}

// Looks at the same invoice once after and once before its due date, then books a part payment
// with the negative day count that the second proposal returned.
TEST_F(Zahlung, LateInterestAfterTheNetDate)
{
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, NETTOTAGE, NETTOZIELDEF) values (4, '30 netto', "
                        "30, 1)"));
    // The rate is set in the table and in the loaded settings object alike, so both hold the same
    // 8 %.
    exec(QStringLiteral("update SYSTEM set VERZUGSZINSEN = 8"));
    m_dg->VERZUGSZINSEN = 8;
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    exec(QStringLiteral("update RECHKOPF set GESAMT = 1000, ZAHLZIELNR = 4, DRUCKDATUM = '2026-03-01' where RECHNR = %1")
             .arg(r));
    TZahlungsVorschlag v;
    ASSERT_TRUE(m_re->_Zahlung_Vorschlag(r, QDate(2026, 4, 10), v));
    // 1 March plus 30 days is 31 March, which makes 10 April ten days late.
    EXPECT_EQ(v.Verzugstage, 10);
    // 1000 * 8 % * 10 / 360 = 2.22. A year of 365 days would give 2.19 and fall outside the
    // tolerance.
    EXPECT_NEAR(v.Verzugszinsen, 2.22, 0.005);
    EXPECT_EQ(v.Skontostufe, 0);
    // The interest is proposed separately and is not added to the amount.
    EXPECT_DOUBLE_EQ(v.Betrag, 1000);
    ASSERT_TRUE(m_re->_Zahlung_Vorschlag(r, QDate(2026, 3, 28), v));
    EXPECT_EQ(v.Verzugstage, -3);
    EXPECT_DOUBLE_EQ(v.Verzugszinsen, 0);
    TZahlungBuchung b;
    b.RechNr = r;
    b.Zahlbetrag = 400;
    // This passes on the -3 of the proposal of 28 March. The booking stores 0 instead, so no
    // negative delay ends up in the payment table.
    b.Verzugstage = v.Verzugstage;
    const int nr = m_re->_Zahlung_Verbuchen(b).wertOder(-1);
    ASSERT_GT(nr, 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VERZUGSTAGE from ZAHLUNG where NUMMER = %1").arg(nr)).toDouble(), 0);
    EXPECT_EQ(rkopf(r, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("ZAHLUNG")).toDouble(), 400);
}

// One invoice for each ground of refusal: a normal one, a correction, a proforma and a cancelled
// one. All refusals must leave the payment table empty before the one valid booking at the end.
TEST_F(Zahlung, PaymentsThatMustNotBeBooked)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    const int g = m_re->_Rechnung_Neu(QStringLiteral("G")).wertOder(-1);
    const int p = m_re->_Rechnung_Neu(QStringLiteral("P")).wertOder(-1);
    const int s = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    // The cancelled invoice gets an open amount too, so that its cancellation is the reason for
    // the refusal and not a total of 0.
    exec(QStringLiteral("update RECHKOPF set GESAMT = 100 where RECHNR in (%1, %2)").arg(r).arg(s));
    exec(QStringLiteral("update RECHKOPF set GESAMT = -50 where RECHNR = %1").arg(g));
    exec(QStringLiteral("update RECHKOPF set STORNO = 'J' where RECHNR = %1").arg(s));
    struct Fall {
        int rechNr;
        double betrag;
        QString meldung;
    };
    // The sign has to fit the kind: an invoice takes positive amounts and a correction invoice
    // negative ones. The number r + 1000 stands for an invoice that does not exist.
    const Fall faelle[] = {
        {r, 0, QStringLiteral("Zahlung kann nicht verbucht werden:\r\nZahlungsbetrag ist 0.")},
        {r + 1000, 10, QStringLiteral("Zahlung kann nicht verbucht werden:\r\nRechnung fehlt.")},
        {r, -10, QStringLiteral("Zahlung kann nicht verbucht werden:\r\nNegative Buchungen für eine Rechnung im Sinne "
                                "einer Korrekturrechnung auf diese Rechnung sind nicht möglich.")},
        {g, 10, QStringLiteral("Zahlung kann nicht verbucht werden:\r\nFür eine Korrekturrechnung sind nur negative "
                               "Zahlungsbeträge möglich.")},
        {p, 10, QStringLiteral("Achtung: Proforma-Rechnungen dürfen keine\r\nZahlungseingänge zugeordnet werden.\r\n"
                               "Der Vorgang wird abgebrochen.")},
        {s, 10, QStringLiteral("Achtung: Stornierten Rechnungen dürfen keine\r\nZahlungseingänge zugeordnet werden.\r\n"
                               "Der Vorgang wird abgebrochen.")},
    };
    for (const Fall& f : faelle) {
        TZahlungBuchung b;
        b.RechNr = f.rechNr;
        b.Zahlbetrag = f.betrag;
        const TErgebnis<int> r = m_re->_Zahlung_Verbuchen(b);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << f.meldung.toStdString();
        EXPECT_EQ(r.Meldung(), f.meldung);
    }
    // Counts over the whole table, so a payment booked under a wrong invoice number would be
    // noticed as well.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNG")), 0);
    // a correction invoice takes its negative amount and is paid by it
    TZahlungBuchung b;
    b.RechNr = g;
    b.Zahlbetrag = -50;
    b.Skontobetrag = 3;  // no discount on a correction invoice
    ASSERT_GT(m_re->_Zahlung_Verbuchen(b).wertOder(-1), 0);
    EXPECT_EQ(rkopf(g, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("J"));
    // The discount of 3 was dropped. Had it been counted, the field would show -47 and not the
    // full -50.
    EXPECT_DOUBLE_EQ(rkopf(g, QStringLiteral("ZAHLUNG")).toDouble(), -50);
}

// Changing a payment must recalculate the head in both directions, from open to paid and back. The
// second half checks that a refused change leaves the stored payment as it was.
TEST_F(Zahlung, AChangedPaymentSetsThePaidStateAnew)
{
    const int r = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    const int g = m_re->_Rechnung_Neu(QStringLiteral("G")).wertOder(-1);
    const int s = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    exec(QStringLiteral("update RECHKOPF set GESAMT = 119 where RECHNR in (%1, %2)").arg(r).arg(s));
    exec(QStringLiteral("update RECHKOPF set GESAMT = -50 where RECHNR = %1").arg(g));
    TZahlungBuchung b;
    b.RechNr = r;
    b.Zahlbetrag = 100;
    const int z = m_re->_Zahlung_Verbuchen(b).wertOder(-1);
    ASSERT_GT(z, 0);
    EXPECT_EQ(rkopf(r, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("N"));

    // the rest as cash discount: paid; a smaller amount again: open
    ASSERT_TRUE(m_re->_Zahlung_Aendern(z, QDate(2026, 4, 1), 116.62, 2.38));
    EXPECT_EQ(rkopf(r, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("J"));
    // 116.62 + 2.38 = 119, the full total, which is what closes the invoice.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("ZAHLUNG")).toDouble(), 119);
    EXPECT_EQ(scalar(QStringLiteral("select DATUM from ZAHLUNG where NUMMER = %1").arg(z)).toDate(), QDate(2026, 4, 1));
    ASSERT_TRUE(m_re->_Zahlung_Aendern(z, QDate(2026, 4, 1), 50, 0));
    EXPECT_EQ(rkopf(r, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("N"));
    // The head follows the new amount instead of adding to the old one: 50, and not 119 + 50.
    EXPECT_DOUBLE_EQ(rkopf(r, QStringLiteral("ZAHLUNG")).toDouble(), 50);

    b.RechNr = g;
    b.Zahlbetrag = -20;
    const int zg = m_re->_Zahlung_Verbuchen(b).wertOder(-1);
    b.RechNr = s;
    b.Zahlbetrag = 10;
    // This payment has to be booked before the invoice is cancelled below, because a cancelled
    // invoice accepts no new payment.
    const int zs = m_re->_Zahlung_Verbuchen(b).wertOder(-1);
    ASSERT_GT(zg, 0);
    ASSERT_GT(zs, 0);
    exec(QStringLiteral("update RECHKOPF set STORNO = 'J' where RECHNR = %1").arg(s));
    struct Fall {
        int nummer;
        QDate datum;
        double betrag, skonto;
        QString grund;
    };
    const QDate d(2026, 4, 2);
    // Each row breaks a single rule. For the correction invoice both a positive amount and a
    // discount on a correct negative amount are refused, and with the same text.
    const Fall faelle[] = {
        {z, QDate(), 10, 0, QStringLiteral("Das Datum fehlt.")},
        {z, d, 0, 0, QStringLiteral("Zahlungsbetrag ist 0.")},
        {z, d, -10, 0, QStringLiteral("Negative Beträge sind für eine Rechnung nicht möglich.")},
        {z, d, 10, -1, QStringLiteral("Negative Beträge sind für eine Rechnung nicht möglich.")},
        {zg, d, 20, 0, QStringLiteral("Für eine Korrekturrechnung sind nur negative Zahlungsbeträge ohne Skonto möglich.")},
        {zg, d, -20, 1, QStringLiteral("Für eine Korrekturrechnung sind nur negative Zahlungsbeträge ohne Skonto möglich.")},
        {zs, d, 5, 0, QStringLiteral("Die Rechnung ist storniert.")},
        {z + 1000, d, 5, 0, QStringLiteral("Die Zahlung ist nicht mehr vorhanden.")},
    };
    for (const Fall& f : faelle) {
        const TErgebnis<> r = m_re->_Zahlung_Aendern(f.nummer, f.datum, f.betrag, f.skonto);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << f.grund.toStdString();
        // All refusals begin with the same sentence, so the table lists just the reason that
        // follows it.
        EXPECT_EQ(r.Meldung(), QStringLiteral("Zahlung kann nicht geändert werden:\r\n") + f.grund);
    }
    // nothing of the refused changes was written
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ZAHLBETRAG from ZAHLUNG where NUMMER = %1").arg(z)).toDouble(), 50);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ZAHLBETRAG from ZAHLUNG where NUMMER = %1").arg(zg)).toDouble(), -20);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ZAHLBETRAG from ZAHLUNG where NUMMER = %1").arg(zs)).toDouble(), 10);
    // the correction invoice paid in full by a changed amount
    ASSERT_TRUE(m_re->_Zahlung_Aendern(zg, d, -50, 0));
    // -50 equals the total of the correction invoice. The -20 booked before had left it open.
    EXPECT_EQ(rkopf(g, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("J"));
}

} // namespace
