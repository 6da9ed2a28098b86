// The payment entry offscreen: the discount proposal within the term, the
// question that grants the rest as discount, and what Enter must not book.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "invoicing/daten/tests/rechnungtest.h"
#include "invoicing/zahlung/fzahlung.h"
#include "platform/vcl/form.h"

void Formulare_Zahlung_Registrieren(TFormularRegister& r);
void Formulare_Zahlungsliste_Registrieren(TFormularRegister& r);

namespace {

// Fixture with one printed invoice over 119,00 whose payment term grants 2 % within 10 days. Each
// test opens the window through the register, the way the program does, and reads the results back
// from the database.
class Zahlungsfenster : public mv::testing::RechnungTest {
protected:
    void SetUp() override
    {
        RechnungTest::SetUp();
        Formulare_Zahlung_Registrieren(Formularregister());
        exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG, SKONTOTAGE1, SKONTOZIELDEF1, SKONTOPROZENT1, "
                            "NETTOTAGE, NETTOZIELDEF) values (3, '10 Tage 2 %, 30 netto', 10, 1, 2, 30, 1)"));
        m_nr = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
        // Printed two days ago, so a booking today lies well within the ten discount days whatever
        // date the test runs on.
        exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001', GESAMT = 119, ZAHLZIELNR = 3, DRUCKDATUM = "
                            "current_date - 2 where RECHNR = %1")
                 .arg(m_nr));
    }
    void TearDown() override
    {
        // The QPointer is null when the test opened no window or it is already gone. The window is
        // destroyed before the register and the database of the base class, which it may still
        // use.
        if (m_form)
            m_form->free();
        // No event loop runs here, so deferred deletions are carried out by hand before the next
        // step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Formularregister().leeren();
        RechnungTest::TearDown();
    }
    TFZahlung* oeffnen(const QString& schluessel)
    {
        // The key travels in a global that the new window picks up while it is created. It is
        // cleared right afterwards, so that a window opened later does not load this invoice.
        Formular_Schluessel = schluessel;
        auto* f = qobject_cast<TFZahlung*>(Formularregister().erzeugen(QStringLiteral("TFZahlung"), nullptr));
        Formular_Schluessel.clear();
        EXPECT_NE(f, nullptr);
        if (f)
            f->show();
        m_form = f;
        return f;
    }

    int m_nr = 0;
    QPointer<TFZahlung> m_form;
};

TEST_F(Zahlungsfenster, TheDiscountWithinTheTermIsProposedAndGrantedOnYes)
{
    TFZahlung* f = oeffnen(QString::number(m_nr));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Rechnungsnummer(), m_nr);
    EXPECT_TRUE(f->rbSkonto1->isChecked());
    // 119,00 less 2 % is 116,62; the rest of 2,38 is what the question below offers as discount.
    EXPECT_EQ(f->tZahlungsbetrag->text(), QStringLiteral("116,62"));
    EXPECT_TRUE(f->BtVerbuchen->isEnabled());
    EXPECT_EQ(f->edVerzZinsen->text(), QStringLiteral("0,00"));

    // The answer is laid down before the click, because the question opens and returns inside it.
    m_boxen->answer(mv::vcl::mrYes);
    f->BtVerbuchen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll der Restbetrag von 2,38 als Skonto verbucht werden?"));
    EXPECT_EQ(rkopf(m_nr, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("J"));
    // The paid sum of the invoice includes the discount (116,62 + 2,38), while the window's own
    // total at the end counts only the 116,62 received.
    EXPECT_DOUBLE_EQ(rkopf(m_nr, QStringLiteral("ZAHLUNG")).toDouble(), 119.00);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select SKONTOBETRAG from ZAHLUNG where RECHNR = %1").arg(m_nr)).toDouble(), 2.38);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ZAHLBETRAG from ZAHLUNG where RECHNR = %1").arg(m_nr)).toDouble(), 116.62);
    EXPECT_FALSE(f->lZahlungVerbucht->isHidden());
    EXPECT_DOUBLE_EQ(f->Summe_Zahlungen(), 116.62);
}

TEST_F(Zahlungsfenster, EnterBooksNoNegativeAmountOnAnInvoice)
{
    TFZahlung* f = oeffnen(QString::number(m_nr));
    ASSERT_NE(f, nullptr);
    f->tZahlungsbetrag->setText(QStringLiteral("-10"));
    EXPECT_FALSE(f->BtVerbuchen->isEnabled());
    // The signal is emitted directly and so reaches the handler even though the button is
    // disabled; only the handler's own check prevents the booking.
    emit f->tZahlungsbetrag->returnPressed();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNG")), 0);
    // a part payment without discount when "No" is answered
    f->tZahlungsbetrag->setText(QStringLiteral("100"));
    // Setting the text leaves step 1 selected, so 100 of 119 raises the discount question for the
    // rest of 19,00. "No" must leave that rest open.
    m_boxen->answer(mv::vcl::mrNo);
    emit f->tZahlungsbetrag->returnPressed();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select SKONTOBETRAG from ZAHLUNG where RECHNR = %1").arg(m_nr)).toDouble(), 0);
    EXPECT_EQ(rkopf(m_nr, QStringLiteral("ERLEDIGT")).toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(rkopf(m_nr, QStringLiteral("ZAHLUNG")).toDouble(), 100);
}

TEST_F(Zahlungsfenster, AProformaTakesNoPayment)
{
    const int p = m_re->_Rechnung_Neu(QStringLiteral("P")).wertOder(-1);
    TFZahlung* f = oeffnen(QString::number(p));
    ASSERT_NE(f, nullptr);
    // The refusal comes before the number is taken over, so the window holds no invoice although
    // the key named an existing one.
    EXPECT_EQ(f->Rechnungsnummer(), 0);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Achtung: Proforma-Rechnungen dürfen keine\r\nZahlungseingänge "
                                                   "zugeordnet werden.\r\nDer Vorgang wird abgebrochen."));
    EXPECT_FALSE(f->BtVerbuchen->isEnabled());
}

TEST_F(Zahlungsfenster, TheButtonOpensThePaymentList)
{
    Formulare_Zahlungsliste_Registrieren(Formularregister());
    // An empty key loads nothing: the payment list must open without an invoice.
    TFZahlung* f = oeffnen(QString());
    ASSERT_NE(f, nullptr);
    f->BtZahlungsliste->click();
    mv::vcl::Form* liste = Formularregister().letzteInstanz(QStringLiteral("TFZahlliste"));
    ASSERT_NE(liste, nullptr);
    // TearDown() frees only the window kept in m_form, so the list is freed here.
    liste->free();
}

} // namespace
