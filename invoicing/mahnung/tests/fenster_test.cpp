// The dunning window offscreen: a search lists the due invoice, the
// selected letter prints to PDF with its level and invoice number, and the
// answer to the booking question raises the invoice's level.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "components/grid/dbgrid.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "invoicing/mahnung/fmahnungen.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"

// The tests work the dunning window through its own widgets and then look at the list, the PDF
// text and the rows of RECHKOPF. The fixture registers the window class, so that the window is
// created by name, and lays down two open invoices that differ only in number and due date.
// Answers to message boxes and modal windows are prepared before the step that raises them, since
// that step returns only when the window has finished. The later tests add a booking the database
// refuses and one made by a second service object.
void Formulare_Mahnung_Registrieren(TFormularRegister& r);

namespace {

class Mahnfenster : public mv::testing::DruckFensterTest {
protected:
    Mahnfenster() : DruckFensterTest(QStringLiteral(MV_MAHNUNG_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Mahnung_Registrieren(Formularregister());
        // With steps of 10, 20 and 30 days, an invoice 15 days overdue has passed the first step
        // only, and one 5 days overdue has passed none.
        m_dg->KARENZTAGEMAHNUNG1 = 10;
        m_dg->KARENZTAGEMAHNUNG2 = 20;
        m_dg->KARENZTAGEMAHNUNG3 = 30;
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'ALPHA', 'Alpha GmbH')"));
        // Both were printed 40 days ago. 4711 fell due 15 days ago and 4712 five days ago, so the
        // filter for new letters finds the first, while the plain list of overdue invoices finds
        // both.
        for (int nr : {4711, 4712})
            exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, NAME, GESAMT, NETTOSUMME, MWST, "
                                "DRUCKDATUM, ZIELDATUM, ERLEDIGT, STORNO, MAHNSTUFE) values (%1, 'R', '10001', "
                                "'Alpha GmbH', 119, 100, 19, current_date - 40, current_date - %2, 'N', 'N', 0)")
                     .arg(nr)
                     .arg(nr == 4711 ? 15 : 5));
    }
    void TearDown() override
    {
        // The QPointer turns null when the window has been deleted by other means, so free() is
        // not called on a window that is gone.
        if (m_form)
            m_form->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    TFMahnungen* oeffnen()
    {
        // The cast gives null when the register returns nothing or a window of another class. A
        // fatal assertion is not possible in a function with a return value, so the tests assert
        // the returned pointer themselves.
        m_form = qobject_cast<TFMahnungen*>(Formularregister().erzeugen(QStringLiteral("TFMahnungen"), nullptr));
        EXPECT_TRUE(m_form);
        if (m_form)
            m_form->show();
        return m_form;
    }
    QPointer<TFMahnungen> m_form;
};

TEST_F(Mahnfenster, ALetterPrintsToPdfAndIsBookedOnYes)
{
    berichtAnbieten(13201, QStringLiteral("Mahnung"), QStringLiteral("Mahnung"));
    TFMahnungen* f = oeffnen();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->btn_Drucken_Mahnungen->isEnabled());
    f->cb_Rechnung_Mahnung->setCurrentIndex(1);  // "Neue Mahnungen": due after 10 grace days
    EXPECT_EQ(f->_SucheStarten(), 1);
    EXPECT_TRUE(f->btn_Drucken_Mahnungen->isEnabled());
    EXPECT_EQ(f->lbl_Mahnstatus->text(), QStringLiteral("Mahnstatus / Mahnverlauf von Rechnung 4711"));
    ASSERT_EQ(f->lv_Mahnstatus->topLevelItemCount(), 3);
    EXPECT_EQ(f->lv_Mahnstatus->topLevelItem(0)->text(3), QStringLiteral("30 Tage"));
    // Due 15 days ago plus 10 grace days gives today minus 5.
    EXPECT_EQ(f->lv_Mahnstatus->topLevelItem(1)->text(1),
              QDate::currentDate().addDays(-5).toString(QStringLiteral("dd.MM.yyyy")));

    f->check_Auswahl_Alle->click();
    EXPECT_EQ(f->Ausgewaehlt().size(), 1);
    druckenNachPdf();
    // The answer is laid ready before the click, because printing and the question about booking
    // both run inside it.
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Drucken_Mahnungen->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("1. Mahnung"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("4711"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("4712")));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Soll(en) die Mahnung(en) nach dem Ausdruck verbucht werden?")));
    EXPECT_EQ(scalar(QStringLiteral("select MAHNSTUFE from RECHKOPF where RECHNR = 4711")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select MAHNDATUM1 from RECHKOPF where RECHNR = 4711")).toDate(), QDate::currentDate());
    EXPECT_EQ(scalar(QStringLiteral("select MAHNSTUFE from RECHKOPF where RECHNR = 4712")).toInt(), 0);
    // booked: the invoice is no longer due for a new letter today
    EXPECT_EQ(f->Zeilen().size(), 0);
}

TEST_F(Mahnfenster, TheOverdueListAsksNothingAndChangesNothing)
{
    berichtAnbieten(13202, QStringLiteral("Verzugsliste"), QStringLiteral("Verzugsliste"));
    TFMahnungen* f = oeffnen();
    ASSERT_TRUE(f);
    // Without the filter for new letters both invoices are listed, although 4712 is still within
    // its grace days.
    EXPECT_EQ(f->_SucheStarten(), 2);
    f->tKundenNr->setText(QStringLiteral("1000"));
    f->cb_Sortierung->setCurrentIndex(0);
    // In Qt, setText does not emit textEdited, so the test emits the signal itself. The field
    // still holds the four characters set above; the five characters are in the signal's argument.
    f->tKundenNr->textEdited(QStringLiteral("10001"));  // five characters: sort by due date
    EXPECT_EQ(f->cb_Sortierung->currentIndex(), 1);
    druckenNachPdf();
    f->btn_Drucken_Verzugsliste->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("4711")) && text.contains(QStringLiteral("4712"))) << text.toStdString();
    EXPECT_FALSE(m_boxen->contains(QStringLiteral("verbucht")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF where MAHNSTUFE > 0")), 0);
}

TEST_F(Mahnfenster, TheSqlDisplaySwitchShowsTheSearchBeforeItRuns)
{
    TFMahnungen* f = oeffnen();
    ASSERT_TRUE(f);
    QStringList gezeigt;
    bool fortsetzen = false;
    // The driver stands in for the user at a modal window: it notes the SQL shown and then presses
    // continue or cancel, depending on fortsetzen. The cast relies on the SQL display being the
    // modal window that opens here.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& v) {
        auto& anzeige = static_cast<TFSQL_Text_Viewer&>(v);
        gezeigt << anzeige.mo_SQL->toPlainText();
        (fortsetzen ? anzeige.btn_Fortsetzen : anzeige.btn_Abbrechen)->click();
    });
    f->SetzQuorSQLAnzeige(true);
    // Declining gives -1, which sets it apart from a search that found nothing and returns 0.
    EXPECT_EQ(f->_SucheStarten(), -1);  // declined: nothing listed
    EXPECT_EQ(f->grd_Mahnungen->Count(), 0);
    fortsetzen = true;
    EXPECT_EQ(f->_SucheStarten(), 2);
    // The declined search showed its SQL as well, so two texts were collected.
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_TRUE(gezeigt.last().contains(QStringLiteral("from RECHKOPF R"))) << gezeigt.last().toStdString();
    mv::vcl::Form::setModalDriver(nullptr);
}

// A booking the database refuses: the window shows the service's message in
// the problem report under its routine, and nothing is booked.
TEST_F(Mahnfenster, AFailedBookingShowsTheServicesMessage)
{
    TFMahnungen* f = oeffnen();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->_SucheStarten(), 2);
    exec(QStringLiteral("create exception E_TEST_MAHNUNG 'keine Mahnung'"));
    // The trigger is created after the search and fires on updates alone: the list is already
    // filled, and it is the booking's write that fails.
    exec(QStringLiteral("create trigger T_TEST_MAHNUNG for RECHKOPF before update as begin "
                        "exception E_TEST_MAHNUNG; end"));
    f->Auswahl_Setzen(0, true);
    EXPECT_FALSE(f->_Mahnungen_Verbuchen());
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFMahnungen._Mahnungen_Verbuchen()"));
    EXPECT_TRUE(berichte().first().fehler.contains(QStringLiteral("Fehler beim Verbuchen der Mahnungen.")))
        << berichte().first().fehler.toStdString();
    // The database's own text may stand in any of the three fields of the report, so they are
    // searched together.
    EXPECT_TRUE((berichte().first().fehler + berichte().first().fehlertext + berichte().first().meldung)
                    .contains(QStringLiteral("keine Mahnung")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from RECHKOPF where MAHNSTUFE > 0")).toInt(), 0);
}

// A booking made elsewhere shows in the open list without a new search.
TEST_F(Mahnfenster, AnOpenListFollowsABookingMadeElsewhere)
{
    TFMahnungen* f = oeffnen();
    ASSERT_TRUE(f);
    TMahnwesen anderswo;
    // not searched yet: a notice searches nothing
    ASSERT_EQ(anderswo.Mahnungen_Verbuchen({4712}, QDate::currentDate()).wertOder(-1), 1);
    EXPECT_EQ(f->grd_Mahnungen->Count(), 0);
    // Takes the first booking back by plain SQL, so that both invoices start at level 0 and a
    // later change can only come from the second booking.
    exec(QStringLiteral("update RECHKOPF set MAHNSTUFE = 0, MAHNDATUM1 = null where RECHNR = 4712"));
    ASSERT_EQ(f->_SucheStarten(), 2);
    // Looks the row up by invoice number, so the test does not depend on the sort order. The -1
    // for an invoice that is not listed cannot be mistaken for level 0.
    const auto stufe = [f](int nr) {
        for (int i = 0; i < f->grd_Mahnungen->Count(); ++i)
            if (f->grd_Mahnungen->GetAsIntegerByIndex(i, QStringLiteral("RECHNR")) == nr)
                return f->grd_Mahnungen->GetAsIntegerByIndex(i, QStringLiteral("MAHNSTUFE"));
        return -1;
    };
    EXPECT_EQ(stufe(4711), 0);
    // No search is called between this booking and the next check, so the new level can only have
    // come through the change notice.
    ASSERT_EQ(anderswo.Mahnungen_Verbuchen({4711}, QDate::currentDate()).wertOder(-1), 1);
    EXPECT_EQ(stufe(4711), 1);
    EXPECT_EQ(stufe(4712), 0);
    ASSERT_EQ(f->Zeilen().size(), 2);
}

} // namespace
