// The payment-list window offscreen: the question without a filter, the
// selection rules, the money footers, and an interest claim with nothing
// selected that re-sorts by customer, prints and stamps the payments.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "components/grid/dbgrid.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "invoicing/zahlungsliste/fzahlliste.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"

// Drives the payment-list window through its public slots and buttons and checks the outcome in
// the grid, the labels, the printed PDF and the table ZAHLUNG. The fixture registers the form and
// books three payments, so a test creates the window by its class name as the program does.
// Message boxes are answered from a queue: an answer has to be given before the call that opens
// the box. The two tests cover a complete interest claim and the display of the SQL before
// loading.
void Formulare_Zahlungsliste_Registrieren(TFormularRegister& r);

namespace {

// Holds the window of the running test, so that it is removed even when an assertion ends the test
// early.
class Zahllistenfenster : public mv::testing::DruckFensterTest {
protected:
    Zahllistenfenster() : DruckFensterTest(QStringLiteral(MV_ZAHLUNGSLISTE_PROJECTS)) {}
    void SetUp() override
    {
        // The base fixture comes first: the register and the database used below are its work.
        DruckFensterTest::SetUp();
        Formulare_Zahlungsliste_Registrieren(Formularregister());
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'ALPHA', 'Alpha GmbH')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10002', 'BETA', 'Beta KG')"));
        // Payment 1 belongs to the higher customer number, so sorting by number starts with 10002
        // and sorting by customer with 10001; the re-sort can be seen by that. Payment 3 is
        // negative and stands for a row that no claim may take.
        const char* zahlungen[] = {
            "(1, 501, '10002', '2026-03-01', 1000.5, 20, 12, 3.2)",
            "(2, 502, '10001', '2026-03-02', 250, 5, 3, 1.15)",
            "(3, 503, '10001', '2026-03-03', -100, 0, 0, 0)",
        };
        for (const char* z : zahlungen)
            exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, KUNDENNR, DATUM, ZAHLBETRAG, SKONTOBETRAG, "
                                "VERZUGSTAGE, VERZUGSZINSEN) values ")
                 + QLatin1String(z));
    }
    void TearDown() override
    {
        // The window has to go before the base fixture is taken down. The pointer is null when
        // creating the window failed.
        if (m_form)
            m_form->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    // A QPointer becomes null by itself when the window is destroyed elsewhere.
    QPointer<TFZahlliste> m_form;
};

TEST_F(Zahllistenfenster, AnInterestClaimOfAllRowsResortsPrintsAndStamps)
{
    berichtAnbieten(13301, QStringLiteral("Nachberechnung"), QStringLiteral("Verzugszinsen-Nachberechnung"));
    m_form = qobject_cast<TFZahlliste*>(Formularregister().erzeugen(QStringLiteral("TFZahlliste"), nullptr));
    ASSERT_TRUE(m_form);
    m_form->show();
    TFZahlliste* f = m_form;

    // Declining the question about the missing filter leaves the list unloaded, which the call
    // reports as -1.
    m_boxen->answer(mv::vcl::mrNo);
    EXPECT_EQ(f->_Zahlungsliste_Laden(), -1);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Achtung! Sie haben keinen Filter gesetzt.")));
    f->btn_SummenRechnen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Summen berechnen nicht möglich:\r\nZahlungsliste enthält keine Einträge."));

    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_EQ(f->_Zahlungsliste_Laden(), 3);
    EXPECT_FALSE(f->Auswahl_Setzen(2, true));  // a negative payment cannot be selected
    // its row stands in yellow, the others keep the grid's colour
    ASSERT_TRUE(f->grd_Zahlungen->OnCalcCellColors);
    // The colour handler is given the column but no row, so the loop moves DisplayIndex to the row
    // under test and puts the old value back afterwards.
    const int angezeigt = f->grd_Zahlungen->DataLink().DisplayIndex;
    for (int i = 0; i < f->grd_Zahlungen->Count(); ++i) {
        f->grd_Zahlungen->DataLink().DisplayIndex = i;
        // Starts out white, so a brush the handler leaves alone still compares as white.
        QBrush pinsel(Qt::white);
        QPen stift(Qt::black);
        QFont schrift;
        bool kontrast = true;
        f->grd_Zahlungen->OnCalcCellColors(*f->grd_Zahlungen, *f->grd_Zahlungen->Columns()[1], pinsel, stift, schrift,
                                            kontrast);
        const bool negativ = f->grd_Zahlungen->GetAsStringByIndex(i, QStringLiteral("ZAHLBETRAG")).startsWith(QLatin1Char('-'));
        EXPECT_EQ(pinsel.color(), negativ ? QColor(255, 255, 0) : QColor(Qt::white)) << i;
    }
    f->grd_Zahlungen->DataLink().DisplayIndex = angezeigt;
    // nor ticked in the list itself
    for (int i = 0; i < f->grd_Zahlungen->Count(); ++i)
        f->grd_Zahlungen->SetSelectedByIndex(i, true);
    // The loop tries to tick three rows; row 2, the payment of -100, refuses, which leaves 0 and
    // 1.
    EXPECT_EQ(f->Ausgewaehlt(), (QList<int>{0, 1}));
    EXPECT_TRUE(f->Verzugszinsenneurechnen1->isEnabled());
    f->btn_AuswahlAufheben->click();
    EXPECT_TRUE(f->Ausgewaehlt().isEmpty());
    EXPECT_FALSE(f->Verzugszinsenneurechnen1->isEnabled());
    // Nothing is selected here, yet the sums cover the whole list, the negative payment included:
    // 1000.5 + 250 - 100 = 1150.5, interest 3.2 + 1.15 = 4.35 and days 12 + 3 = 15.
    f->btn_SummenRechnen->click();
    EXPECT_TRUE(f->lbl_Summen->text().contains(QStringLiteral("Zahlbetrag: 1.150,50"))) << f->lbl_Summen->text().toStdString();
    EXPECT_TRUE(f->lbl_Summen->text().contains(QStringLiteral("Verzugszinsen: 4,35")));
    EXPECT_TRUE(f->lbl_Summen->text().contains(QStringLiteral("Verzugstage: 15,0")));

    druckenNachPdf();
    // The answers are used in the order of the boxes: first the re-sort, then the missing filter,
    // which the reload asks about again.
    m_boxen->answer(mv::vcl::mrOk);   // re-sort by customer
    m_boxen->answer(mv::vcl::mrYes);  // reload without a filter
    f->btn_DruckenVerzugsszinsenNB->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Sortierung nach Kundennummer benötigt")));
    EXPECT_TRUE(f->AdvOfficeRBtn_Sort_KndNr->isChecked());
    // Before the re-sort the first row was payment 1 of customer 10002.
    EXPECT_EQ(f->Zeilen().first().KUNDENNR, QStringLiteral("10001"));
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    for (const char* s : {"501", "502", "3,20", "1,15", "Beta KG", "Alpha GmbH"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("503")));
    // Payments 1 and 2 are stamped; the negative one was not part of the claim and keeps its null.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNG where DRUCKDATUM = current_date")), 2);
    EXPECT_TRUE(scalar(QStringLiteral("select DRUCKDATUM from ZAHLUNG where NUMMER = 3")).isNull());
    // the list shows the stamps at once and keeps the claimed payments ticked
    ASSERT_EQ(f->grd_Zahlungen->Count(), 3);
    // Rows are recognised by invoice number, because sorting by customer has changed the order to
    // 502, 503, 501.
    for (int i = 0; i < 3; ++i) {
        const bool geltend = f->grd_Zahlungen->GetAsStringByIndex(i, QStringLiteral("RECHNR")) != QLatin1String("503");
        EXPECT_EQ(f->grd_Zahlungen->GetAsStringByIndex(i, QStringLiteral("DRUCKDATUM")),
                  geltend ? QDate::currentDate().toString(QStringLiteral("dd.MM.yy")) : QString())
            << i;
    }
    EXPECT_EQ(f->Ausgewaehlt().size(), 2);
}

// With the SQL display on, cancelling in the viewer gives -1 and an empty list, and continuing
// loads the three rows.
TEST_F(Zahllistenfenster, TheSqlDisplaySwitchShowsTheListStatementFirst)
{
    m_form = qobject_cast<TFZahlliste*>(Formularregister().erzeugen(QStringLiteral("TFZahlliste"), nullptr));
    ASSERT_TRUE(m_form);
    m_form->show();
    QStringList gezeigt;
    bool fortsetzen = false;
    // Stands in for the user in the modal viewer. The cast holds only while the viewer is the one
    // modal form opened here.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& v) {
        auto& anzeige = static_cast<TFSQL_Text_Viewer&>(v);
        gezeigt << anzeige.mo_SQL->toPlainText();
        (fortsetzen ? anzeige.btn_Fortsetzen : anzeige.btn_Abbrechen)->click();
    });
    m_form->SetzQuorSQLAnzeige(true);
    m_boxen->answer(mv::vcl::mrYes);  // no filter set
    EXPECT_EQ(m_form->_Zahlungsliste_Laden(), -1);
    EXPECT_TRUE(m_form->Zeilen().isEmpty());
    fortsetzen = true;
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_EQ(m_form->_Zahlungsliste_Laden(), 3);
    // One statement was shown per load, the cancelled one included.
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_TRUE(gezeigt.last().contains(QStringLiteral("from ZAHLUNG z"))) << gezeigt.last().toStdString();
    // The driver refers to local variables of this test, so it must be removed before they go out
    // of scope.
    mv::vcl::Form::setModalDriver(nullptr);
}

} // namespace
