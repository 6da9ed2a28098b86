// The invoice overview offscreen: Enter lists the open invoices newest
// first, "Gedruckt Nein" empties the date ranges before searching, the
// status pairs exclude each other, and "Drucken" writes the list with its
// filter text to PDF. Once searched, the list follows an invoice another
// window or service saved.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "admin/lookup/datalookup.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungen.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/rechuebersicht/foffrech.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"

// registrierung.cpp defines this function, and the signature here has to match that definition or
// the test won't link.
void Formulare_Rechnungsuebersicht_Registrieren(TFormularRegister& r);

namespace {

// Gives each test one customer and five invoices, of which only 801 and 802 pass the default
// filters. A test creates the window through the register and keeps it in m_form, so that TearDown
// can free it.
class Uebersichtsfenster : public mv::testing::DruckFensterTest {
protected:
    Uebersichtsfenster() : DruckFensterTest(QStringLiteral(MV_RECHUEBERSICHT_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Rechnungsuebersicht_Registrieren(Formularregister());
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, PLZ_ORT) values ('10001', 'ALPHA', 'Alpha GmbH', "
                            "'89073 Ulm')"));
        // 803 has no print date, 804 is settled and 805 is of kind 'G', so each of them drops out
        // of the default list for one reason of its own.
        const char* kopf[] = {
            "(801, 'R', current_date - 30, current_date - 10, 'N', 'N', 119)",
            "(802, 'R', current_date - 5, current_date + 25, 'N', 'N', 238)",
            "(803, 'R', null, null, 'N', 'N', 50)",
            "(804, 'R', current_date - 30, current_date - 10, 'J', 'N', 10)",
            "(805, 'G', current_date - 30, current_date - 10, 'N', 'N', -20)",
        };
        for (const char* k : kopf)
            exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, DRUCKDATUM, ZIELDATUM, ERLEDIGT, STORNO, GESAMT) "
                                "values ")
                 + QLatin1String(k));
        // Without a where clause this reaches all five rows: one customer for the sums page, and
        // the net sum equal to the total.
        exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001', NETTOSUMME = GESAMT, MWST = 0"));
        // Two payments on one invoice: 50 + 19 = 69 leaves 119 - 69 = 50 open. A plain join on the
        // payments would list 801 twice.
        exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, ZAHLBETRAG, SKONTOBETRAG) values (1, 801, 50, 0)"));
        exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, ZAHLBETRAG, SKONTOBETRAG) values (2, 801, 19, 0)"));
    }
    void TearDown() override
    {
        // The QPointer is null again once a test has destroyed the window itself, so it is not
        // freed a second time.
        if (m_form)
            m_form->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    // Keeps the order of the window's rows, so comparing with the result checks the sorting as
    // well as the hits.
    QList<int> nummern() const
    {
        QList<int> l;
        for (const TOffRechZeile& z : m_form->Zeilen())
            l << z.RECHNR;
        return l;
    }
    QPointer<TFOffRech> m_form;
};

TEST_F(Uebersichtsfenster, EnterListsTheOpenInvoicesAndPrintsThem)
{
    berichtAnbieten(13401, QStringLiteral("OffeneRechnungen"), QStringLiteral("Rechnungsübersicht"));
    m_form = qobject_cast<TFOffRech*>(Formularregister().erzeugen(QStringLiteral("TFOffRech"), nullptr));
    ASSERT_TRUE(m_form);
    m_form->show();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(m_form, &enter);
    EXPECT_EQ(nummern(), (QList<int>{802, 801}));
    // Starts from the sums page on purpose: Aktualisieren has to switch back to the list page and
    // search. invokeMethod looks it up by name and returns false if the method is not invokable.
    m_form->pc_Seiten->setCurrentIndex(1);
    EXPECT_TRUE(QMetaObject::invokeMethod(m_form, "Aktualisieren"));  // the welcome page's way in
    EXPECT_EQ(m_form->pc_Seiten->currentIndex(), 0);
    EXPECT_EQ(nummern(), (QList<int>{802, 801}));
    EXPECT_EQ(m_form->lbl_Anzahl->text(), QStringLiteral("Anzahl: 2"));
    EXPECT_EQ(m_form->lbl_Offen->text(), QStringLiteral("Offen: 288,00"));  // 801 paid twice: 119 - 69 + 238

    // An unprinted invoice has no print date, so a range on that date could never match it. The
    // search therefore unticks chk_Rechdatum first, and 803 is found.
    m_form->chbx_GedrucktNein->setChecked(true);
    EXPECT_FALSE(m_form->chbx_GedrucktJa->isChecked());
    m_form->chk_Rechdatum->setChecked(true);
    m_form->btn_Aktualisieren->click();
    EXPECT_FALSE(m_form->chk_Rechdatum->isChecked());
    EXPECT_EQ(nummern(), QList<int>{803});

    // 805 is printed, so it can only appear if this call has also taken back "Gedruckt Nein" from
    // the step before.
    m_form->_Filter_Loeschen(3);
    m_form->chbx_TypKorrektur->setChecked(true);
    m_form->chbx_TypRechnung->setChecked(false);
    m_form->btn_Aktualisieren->click();
    ASSERT_EQ(nummern(), QList<int>{805});
    // 805 was due ten days ago but shows 0, because a credit note does not fall overdue. The
    // chosen kind adds no line to the filter text either.
    EXPECT_EQ(m_form->Zeilen().first().VERZUGSTAGE, 0);
    EXPECT_TRUE(m_form->Filtertext().isEmpty());

    // With 1 as second argument the due range starts today and its box is ticked; with 0 the box
    // is unticked again.
    m_form->Zeitraum_Setzen(1, 1);  // due today
    EXPECT_TRUE(m_form->chk_Termin->isChecked());
    EXPECT_EQ(m_form->tVonTermin->date(), QDate::currentDate());
    m_form->Zeitraum_Setzen(1, 0);
    EXPECT_FALSE(m_form->chk_Termin->isChecked());

    // The paid status is dropped here too: the PDF below must contain the settled 804, which
    // "Bezahlt Nein" would leave out.
    m_form->_Filter_Loeschen(0);
    // the type-ahead: letters filter by search name, digits by number
    m_form->LCBKundenfilter->setEditText(QStringLiteral("al"));
    m_form->ListeFilternClick();
    ASSERT_EQ(m_form->LCBKundenfilter->count(), 1);
    EXPECT_EQ(m_form->Kundennummer(), QStringLiteral("10001"));
    // A text of digits is compared with the start of the number, and 10001 does not start with 2,
    // so the list becomes empty.
    m_form->LCBKundenfilter->setEditText(QStringLiteral("2"));
    m_form->ListeFilternClick();
    EXPECT_EQ(m_form->LCBKundenfilter->count(), 0);
    // Takes away the selection first, so that the number read below comes from the typed text,
    // with 10001 as the only match for "1000".
    m_form->LCBKundenfilter->setCurrentIndex(-1);
    m_form->LCBKundenfilter->setEditText(QStringLiteral("1000"));
    m_form->ListeFilternClick();
    EXPECT_EQ(m_form->Kundennummer(), QStringLiteral("10001"));
    EXPECT_EQ(m_form->lbl_Kunde->text(), QStringLiteral("10001 (89073 Ulm)"));
    m_form->btn_Aktualisieren->click();
    EXPECT_EQ(m_form->Filtertext(), QStringList{QStringLiteral("Kunde 10001 (ALPHA)")});
    druckenNachPdf();
    m_form->btn_Drucken->click();
    const QStringList pdfs = pdfDateien();
    // If no PDF was written, the texts of the message boxes tell why.
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    for (const char* s : {"Rechnungsübersicht", "Kunde 10001", "801", "804", "119,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

TEST_F(Uebersichtsfenster, TheSqlDisplayShowsTheStatementsAndTheTypeAheadFollowsTheLookupCache)
{
    // The global only points to this object; the test owns it, so it has to outlive the window
    // that reads through it.
    auto lookup = std::make_unique<T_dataLookUp>();
    _dataLookUp = lookup.get();
    m_form = qobject_cast<TFOffRech*>(Formularregister().erzeugen(QStringLiteral("TFOffRech"), nullptr));
    ASSERT_TRUE(m_form);
    m_form->show();

    QStringList gezeigt;
    bool fortsetzen = false;
    // Answers the modal SQL window in place of a user: it notes the statement, then clicks
    // continue or cancel as `fortsetzen` says at that moment. The cast relies on no other modal
    // form opening while the driver is set.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto& v = static_cast<TFSQL_Text_Viewer&>(f);
        gezeigt << v.mo_SQL->toPlainText();
        (fortsetzen ? v.btn_Fortsetzen : v.btn_Abbrechen)->click();
    });
    m_form->SetzQuorSQLAnzeige(true);
    m_form->btn_Aktualisieren->click();  // declined: nothing is read
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_TRUE(gezeigt.first().contains(QStringLiteral("from RECHKOPF"))) << gezeigt.first().toStdString();
    EXPECT_TRUE(nummern().isEmpty());
    fortsetzen = true;
    m_form->btn_Aktualisieren->click();
    EXPECT_EQ(nummern(), (QList<int>{802, 801}));
    EXPECT_GE(m_form->_SummenErmitteln(), 1);
    // The declined list, the accepted list and the sums statement make three; a declined statement
    // is shown and counted too.
    ASSERT_EQ(gezeigt.size(), 3);
    EXPECT_TRUE(gezeigt.last().contains(QStringLiteral("group by rech.KUNDENNR"))) << gezeigt.last().toStdString();
    m_form->LCBKundenfilter->setEditText(QStringLiteral("10"));
    m_form->ListeFilternClick();
    // The type-ahead filters in memory, yet its filter text goes through the same display. "10" is
    // all digits, so the condition is on the number and not on the search name.
    ASSERT_EQ(gezeigt.size(), 4);
    EXPECT_EQ(gezeigt.last(), QStringLiteral("-- <Filterstring für MemTable>\n\n [KUNDENNR_STR] = '10*'"));
    m_form->SetzQuorSQLAnzeige(false);
    m_form->btn_Aktualisieren->click();
    EXPECT_EQ(gezeigt.size(), 4);
    mv::vcl::Form::setModalDriver(nullptr);

    // the type-ahead copies the cached customer list, and again after a change
    m_form->LCBKundenfilter->setEditText(QStringLiteral("al"));
    m_form->ListeFilternClick();
    EXPECT_EQ(m_form->LCBKundenfilter->count(), 1);
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, PLZ_ORT) values ('10002', 'ALBATROS', 'Albatros KG', "
                        "'89077 Ulm')"));
    // ALPHA does not start with "alb", so the single hit must be the customer just inserted. A
    // copy of the list from before the insert would give none.
    m_form->LCBKundenfilter->setEditText(QStringLiteral("alb"));
    m_form->ListeFilternClick();
    ASSERT_EQ(m_form->LCBKundenfilter->count(), 1);
    EXPECT_EQ(m_form->Kundennummer(), QStringLiteral("10002"));
    // The window goes first, then the global pointer, and both before `lookup` is destroyed at the
    // end of the test.
    m_form->free();
    abarbeiten();
    _dataLookUp = nullptr;
}

TEST_F(Uebersichtsfenster, TheSearchedListFollowsAnInvoicePaidElsewhereAndTheSumsPageShowsItsRows)
{
    m_form = qobject_cast<TFOffRech*>(Formularregister().erzeugen(QStringLiteral("TFOffRech"), nullptr));
    ASSERT_TRUE(m_form);
    m_form->show();
    // the overview reads nothing before the user asks for it, a notice neither
    aenderung::melden(aenderung::Rechnung{802});
    EXPECT_TRUE(nummern().isEmpty());
    EXPECT_EQ(m_form->grd_Rechnungen->Count(), 0);

    m_form->btn_Aktualisieren->click();
    ASSERT_EQ(m_form->grd_Rechnungen->Count(), 2);
    EXPECT_EQ(m_form->grd_Rechnungen->GetAsStringByIndex(0, QStringLiteral("RECHNR")), QStringLiteral("802"));
    // Row 1 is 801, as the higher number comes first: 119 - 69 = 50, formatted as text with a
    // decimal comma.
    EXPECT_EQ(m_form->grd_Rechnungen->GetAsStringByIndex(1, QStringLiteral("OFFEN")), QStringLiteral("50,00"));
    EXPECT_EQ(m_form->grd_Rechnungen->GetAsStringByIndex(1, QStringLiteral("ART")), QStringLiteral("Rechnung"));
    // painted: the kind and the cancel mark colour the rows
    m_form->resize(1300, 900);
    EXPECT_NO_THROW(m_form->grab());

    // 802 paid in full through the invoice service: it leaves the open list
    exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, ZAHLBETRAG, SKONTOBETRAG) values (3, 802, 238, 0)"));
    T_dataRechnung rechnung;
    // The payment of 238 covers the whole total of 802. Nothing touches the window between this
    // call and the checks, so the list has to search again by itself, and at once.
    ASSERT_TRUE(rechnung._Rechne_Zahlungen(802));
    EXPECT_EQ(nummern(), QList<int>{801});
    EXPECT_EQ(m_form->grd_Rechnungen->Count(), 1);
    EXPECT_EQ(m_form->lbl_Anzahl->text(), QStringLiteral("Anzahl: 1"));

    // the sums page: F5 there sums per customer
    m_form->pc_Seiten->setCurrentIndex(1);
    m_form->grd_Summen->setFocus();
    // Sent to the sums grid, F5 must sum and stay on this page; the list's Aktualisieren would
    // switch back to page 0, which the last check rules out.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(m_form->grd_Summen, &f5);
    ASSERT_EQ(m_form->grd_Summen->Count(), 1);
    EXPECT_EQ(m_form->grd_Summen->GetAsStringByIndex(0, QStringLiteral("KUNDENNR")), QStringLiteral("10001"));
    // 50 + 50 - 20 = 80. Unlike the default list, the sums take in the unprinted 803 and the
    // credit note 805; the settled 802 and 804 stay out.
    EXPECT_EQ(m_form->grd_Summen->GetAsStringByIndex(0, QStringLiteral("OFFEN")), QStringLiteral("80,00"));  // 801, 803 and 805
    EXPECT_EQ(m_form->pc_Seiten->currentIndex(), 1);
}

} // namespace
