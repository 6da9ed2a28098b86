// The forwarding-agent order windows offscreen on the demo firm: the order
// handed over once, deleting from the end, the deleted mark, the lists'
// filters and the print to PDF, "Liste F8" and the number field.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/vcl/modaltreiber.h"
#include "shipping/spedauf/fspeditionsauftrag.h"
#include "shipping/spedauf/fuebernahme.h"
#include "shipping/spedition/speditionliste.h"
#include "shipping/versandauftrag/fversandauftrag.h"

// Declared by hand, so name and parameter must follow the definitions in the two modules; a
// mismatch shows up at link time.
void Formulare_Speditionsauftrag_Registrieren(TFormularRegister& r);
void Formulare_Versandauftrag_Registrieren(TFormularRegister& r);

namespace {

// The tests reach the windows both by name through Formularregister() and directly through
// createForm. The first way works just for registered forms, which is why SetUp registers those of
// the forwarding order and of the shipping order before a test body runs.
class Speditionsfenster : public mv::testing::DruckFensterTest {
protected:
    Speditionsfenster() : DruckFensterTest(QStringLiteral(MV_SPEDAUF_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Speditionsauftrag_Registrieren(Formularregister());
        Formulare_Versandauftrag_Registrieren(Formularregister());
    }
    // Opens the window the way the program does, by name and with a key: TFormularSchluessel(1)
    // brings up order 1, the default key an empty window. The caller frees what it gets.
    TFSpeditionsauftrag* oeffnen(const TFormularSchluessel& schluessel = {})
    {
        auto* f = qobject_cast<TFSpeditionsauftrag*>(
            Formularregister().erzeugen(QStringLiteral("TFSpeditionsauftrag"), nullptr, schluessel));
        EXPECT_NE(f, nullptr);
        f->show();
        return f;
    }
};

TEST_F(Speditionsfenster, TheHandedOverOrderOpensOnceAndLastPositionsGo)
{
    auto* f = oeffnen(TFormularSchluessel(1));
    // The global key must be used up by the opening. If it stayed set, the next window opened
    // without a key would show order 1 again, which the second window below checks.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_EQ(f->Speditionsauftrag, 1);
    ASSERT_EQ(f->wowgrd_SpedAufPos->Count(), 7);
    EXPECT_EQ(f->lbl_LieferungAnrede->text(), QStringLiteral("Firma"));
    // the footer sums the weights: the shipment's gross weight
    double gewicht = 0;
    for (int i = 0; i < f->wowgrd_SpedAufPos->Count(); ++i)
        gewicht += f->wowgrd_SpedAufPos->GetAsFloatByIndex(i, QStringLiteral("GEWICHT"));
    EXPECT_GT(gewicht, 0);
    // The column is looked up by field name, since its place in the grid may change. The lambda
    // runs at once and gives nullptr when no column shows GEWICHT, so the assertion below must
    // come before the footer is read.
    const auto* spalte = [&]() -> mv::comp::TwowDBGridColumn* {
        for (int i = 0; i < f->wowgrd_SpedAufPos->Columns().Count(); ++i)
            if (f->wowgrd_SpedAufPos->Columns().Items(i)->FieldName() == QLatin1String("GEWICHT"))
                return f->wowgrd_SpedAufPos->Columns().Items(i);
        return nullptr;
    }();
    ASSERT_NE(spalte, nullptr);
    EXPECT_TRUE(f->wowgrd_SpedAufPos->Options() & mv::comp::FooterVisible);
    EXPECT_DOUBLE_EQ(QString(spalte->FooterValue()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), gewicht);
    // a window opened later from the menu starts empty
    auto* leer = oeffnen();
    EXPECT_EQ(leer->Speditionsauftrag, -1);
    EXPECT_EQ(leer->wowgrd_SpedAufPos->Count(), 0);
    leer->free();

    // With seven rows the first is not the last, so the click is refused with a plain information
    // box and no question. The boxes are cleared beforehand because they are counted further down.
    f->wowgrd_SpedAufPos->First();
    m_boxen->clear();
    f->btn_PositionLoeschen->click();
    EXPECT_EQ(m_boxen->texts().last(), QStringLiteral("Es kann immer nur die letzte Position gelöscht werden!"));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Information);
    // the last one: asked first; "Nein" keeps it
    f->wowgrd_SpedAufPos->Last();
    const int vorher = f->wowgrd_SpedAufPos->Count();
    // The answer has to be laid down before the click, as the question is asked and answered
    // within it.
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_PositionLoeschen->click();
    EXPECT_EQ(m_boxen->texts().last(), QStringLiteral("Möchten Sie diese Position löschen?"));
    EXPECT_EQ(f->wowgrd_SpedAufPos->Count(), vorher);
    // Two boxes since the clearing: the refusal for the first row and the question for the last.
    // Saying no brings no further message.
    EXPECT_EQ(m_boxen->count(), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_PositionLoeschen->click();
    // Seven positions less the confirmed one.
    EXPECT_EQ(f->wowgrd_SpedAufPos->Count(), 6);

    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    // isVisibleTo(f) asks whether the label would show with its window, so the check depends on
    // the label's own state and not on what is really on a screen.
    EXPECT_TRUE(f->lbl_Geloescht->isVisibleTo(f));
    EXPECT_FALSE(f->btn_PositionLoeschen->isEnabled());
    // Taking the mark back goes through the method directly, without a question. Label and button
    // must both follow it, since a deleted order allows no deletion of positions.
    ASSERT_TRUE(f->_Set_Speditionsauftrag_Geloescht(false));
    EXPECT_FALSE(f->lbl_Geloescht->isVisibleTo(f));
    EXPECT_TRUE(f->btn_PositionLoeschen->isEnabled());

    // Typing alone loads nothing here; the refresh button reads the number. Order 99 is not in the
    // demo data, so the message must name it as missing.
    f->edt_SpeditionsauftragNr->setText(QStringLiteral("99"));
    f->btn_Aktualisieren->click();
    EXPECT_EQ(m_boxen->texts().last(), QStringLiteral("Der angegebene Speditionsauftrag existiert nicht."));
    f->free();
}

TEST_F(Speditionsfenster, OrderPrintedForTheAgent)
{
    auto* f = mv::vcl::createForm<TFSpeditionsauftrag>(nullptr, 1);
    f->show();
    // Output must be turned to PDF before the button is clicked, because the click carries the
    // print through to the end.
    druckenNachPdf();
    f->btn_Ausgabe->click();
    const QStringList pdfs = pdfDateien();
    // One order gives exactly one file. If it is missing, the texts of the boxes say what the
    // window complained about.
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    const QString text = pdfText(pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Speditionsauftrag 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Schnell Logistik GmbH"))) << text.toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

// F8 picks an order in the list (reached by name) and shows it; Enter in the
// number field shows the typed one; a deleted order's last position stays.
TEST_F(Speditionsfenster, TheListAndTheNumberFieldShowAnOrder)
{
    // Order 2 is marked deleted and gets no positions. The doubled quote is SQL for a single one,
    // so the stored name is O'Brien.
    exec(QStringLiteral("insert into SPEDAUF (NUMMER, KUNDE_NUMMER, KUNDE_NAME, SPEDITION_NAME, SY_GELOESCHT) values "
                        "(2, 10002, 'O''Brien', 'Paketdienst Süd', 'J')"));
    auto* f = oeffnen();
    EXPECT_EQ(f->wowgrd_SpedAufPos->Count(), 0);
    EXPECT_FALSE(f->btn_Erster->isVisibleTo(f));  // no steps through the orders
    int gezeigt = 0;
    // The driver acts for the user while the list is open modally. ASSERT_NE inside it leaves just
    // the lambda and not the test, so the counter is raised after the cast and checked later: 1
    // means the right window came up, and once.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& m) {
        auto* l = qobject_cast<TFSpeditionsauftragListe*>(&m);
        ASSERT_NE(l, nullptr);
        ++gezeigt;
        l->btn_Uebernehmen->click();  // the one not deleted: order 1
    });
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    // sendEvent() returns after the key has been handled, so by then the list has opened, been
    // answered and closed again.
    QCoreApplication::sendEvent(f->edt_SpeditionsauftragNr, &f8);
    // The driver holds references to locals of this test and must be gone before they are.
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(f->Speditionsauftrag, 1);
    EXPECT_EQ(f->edt_SpeditionsauftragNr->text(), QStringLiteral("1"));
    EXPECT_EQ(f->wowgrd_SpedAufPos->Count(), 7);

    f->edt_SpeditionsauftragNr->setText(QStringLiteral("2"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(f->edt_SpeditionsauftragNr, &enter);
    EXPECT_EQ(f->Speditionsauftrag, 2);
    EXPECT_EQ(f->lbl_KundeName->text(), QStringLiteral("O'Brien"));
    // Showing order 2 has to replace the seven rows of order 1 by none, and the deleted mark has
    // to lock the button again.
    EXPECT_EQ(f->wowgrd_SpedAufPos->Count(), 0);
    EXPECT_TRUE(f->lbl_Geloescht->isVisibleTo(f));
    EXPECT_FALSE(f->btn_PositionLoeschen->isEnabled());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

TEST_F(Speditionsfenster, ListsFilterWithBoundValues)
{
    exec(QStringLiteral("insert into SPEDAUF (NUMMER, KUNDE_NUMMER, KUNDE_NAME, SPEDITION_NAME, SY_GELOESCHT) values "
                        "(2, 10002, 'O''Brien', 'Paketdienst Süd', 'J')"));
    auto* l = mv::vcl::createForm<TFSpeditionsauftragListe>(nullptr);
    l->show();
    EXPECT_EQ(l->wowgrd_Speditionsauftraege->Count(), 1);  // the deleted one is hidden
    // The filters are set first and the query is then run by hand. The quote in "O'B" would end a
    // text literal if it were pasted into the statement; as a bound value it simply matches the
    // start of O'Brien and leaves out order 1.
    l->chbx_Geloescht->setChecked(true);
    l->edt_KundenName->setText(QStringLiteral("O'B"));
    ASSERT_TRUE(l->_Get_Speditionsauftraege());
    ASSERT_EQ(l->wowgrd_Speditionsauftraege->Count(), 1);
    l->btn_Uebernehmen->click();
    // The list hands its choice back through these two fields, so they are read before the form is
    // freed.
    EXPECT_FALSE(l->Abgebrochen);
    EXPECT_EQ(l->SpeditionsauftragNr, 2);
    l->free();

    auto* u = mv::vcl::createForm<TFSpeditionsauftragUebersicht>(nullptr);
    u->show();
    u->chbx_Geloescht->setChecked(true);
    // From today to today must still include both orders, although the insert above gives no date
    // for order 2. The end day therefore counts in full.
    u->dtp_DatumSpedAufVon->setDate(QDate::currentDate());
    u->dtp_DatumSpedAufBis->setDate(QDate::currentDate());
    ASSERT_TRUE(u->_Get_Speditionsauftraege());
    EXPECT_EQ(u->wowgrd_Speditionsauftraege->Count(), 2);
    EXPECT_EQ(u->wowgrd_Speditionsauftraege->GetAsIntegerByIndex(0, QStringLiteral("NUMMER")), 2);  // newest first
    // The agent filter is added to the others: "Schnell" keeps order 1 and drops order 2, whose
    // agent is Paketdienst Süd.
    u->edt_SpeditionName->setText(QStringLiteral("Schnell"));
    ASSERT_TRUE(u->_Get_Speditionsauftraege());
    EXPECT_EQ(u->wowgrd_Speditionsauftraege->Count(), 1);
    EXPECT_TRUE(berichte().isEmpty());
    u->free();
}

// The overview as the shipping order's choice: opened by name with the
// customer preset and "Übernehmen" switched to handing back (Tag 2), it lists
// that customer's orders once shown and hands the highlighted one back.
TEST_F(Speditionsfenster, TheOverviewAsChoiceListsTheCustomersOrdersAndHandsOneBack)
{
    // Order 3 is not deleted and belongs to customer 10002, while order 1 is another customer's.
    // One row in the list thus proves that the preset number filters.
    exec(QStringLiteral("insert into SPEDAUF (NUMMER, KUNDE_NUMMER, KUNDE_NAME, SPEDITION_NAME, SY_GELOESCHT) values "
                        "(3, 10002, 'Andere AG', 'Paketdienst Süd', 'N')"));
    mv::vcl::Form* u = Formularregister().erzeugen(QStringLiteral("TFSpeditionsauftragUebersicht"), nullptr);
    ASSERT_NE(u, nullptr);
    u->setFormStyle(mv::vcl::FormStyle::Normal);
    // The window is known here just as a Form, so its widgets are found by object name. Renaming
    // edt_KundenNr, btn_Uebernehmen or the grid breaks this without a compile error.
    auto* kunde = u->findChild<QLineEdit*>(QStringLiteral("edt_KundenNr"));
    auto* uebernehmen = u->findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"));
    ASSERT_TRUE(kunde && uebernehmen);
    kunde->setText(QStringLiteral("10002"));
    uebernehmen->setProperty("Tag", 2);
    // Stays -1 if the driver never runs or finds no grid, which keeps that apart from an empty
    // list with 0 rows.
    int zeilen = -1;
    {
        // The block bounds the driver's life: it exists while showModal() runs and is gone before
        // the results are checked. Rows are counted inside it because the list is filled when the
        // window is shown, and the click then ends the dialog.
        mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
            auto* g = d.findChild<mv::comp::TwowDBGrid*>(QStringLiteral("wowgrd_Speditionsauftraege"));
            zeilen = g ? g->Count() : -1;
            uebernehmen->click();
        });
        u->showModal();
    }
    EXPECT_EQ(zeilen, 1);
    // The choice is read from the window itself, so this must come before it is freed.
    EXPECT_EQ(_Auswahl_Von(u).Nummer, QStringLiteral("3"));
    // Closing may already have released the window; freeing it a second time must be avoided.
    if (!u->isReleased() && !u->isDestroying())
        u->free();
}

TEST_F(Speditionsfenster, NewForwardingOrderFromTheShippingOrder)
{
    auto* va = qobject_cast<TFVersandauftrag*>(
        Formularregister().erzeugen(QStringLiteral("TFVersandauftrag"), nullptr, TFormularSchluessel(1)));
    ASSERT_NE(va, nullptr);
    va->show();
    // Both flags start at the value that fails the test, so a take-over dialog that never opens
    // cannot pass unnoticed.
    bool dialogGesehen = false, vorausgewaehlt = true;
    // One driver serves the whole chain of modal windows. The agent list takes its first row, the
    // position dialog takes all rows, and whatever else opens is cancelled so the test does not
    // wait for a user.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        if (auto* l = qobject_cast<TFSpeditionListe*>(&f)) {
            l->wowgrd_Spedition->First();
            l->btn_UebernehmenClick();
        } else if (auto* d = qobject_cast<TFSpedAuf_Uebernahme_VersandAufPos*>(&f)) {
            dialogGesehen = true;
            vorausgewaehlt = d->wowgrd_VersandAufPos->SelectedCount() > 0;  // positions are booked already
            d->btn_AllesAuswaehlen->click();
            d->btn_UebernehmenClick();
        } else {
            f.setModalResult(mv::vcl::mrCancel);
        }
    });
    // Shipping order 1 already has a forwarding order, so the window asks before making another.
    // Yes lets it go on.
    m_boxen->answer(mv::vcl::mrYes);
    va->btn_SpeditionsauftragNeu->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_TRUE(m_boxen->texts().last().startsWith(QStringLiteral("Es ist für diesen Versandauftrag schon ein "
                                                                  "Speditionsauftrag vorhanden!")));
    EXPECT_TRUE(dialogGesehen);
    EXPECT_FALSE(vorausgewaehlt);
    // The demo order plus the new one. The new order gets number 2 and all 7 positions, even
    // though they are booked on order 1 already, and shipping order 1 now has two links.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SPEDAUF")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SPEDAUF_POS where SPEDITIONSAUFTRAG_NUMMER = 2")), 7);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_SPEDAUF where VERSANDAUF_NUMMER = 1")), 2);
    // Opening the windows must leave no key behind for the next one.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    va->free();

    // without a shipping order the buttons refuse
    auto* leer = mv::vcl::createForm<TFVersandauftrag>(nullptr);
    leer->btn_SpeditionsauftragNeu->click();
    EXPECT_EQ(m_boxen->texts().last(), QStringLiteral("Es ist kein Versandauftrag ausgewählt!"));
    leer->free();

    // an agent that does not exist: the take-over shows the service's note
    // and makes no order
    auto* d = mv::vcl::createForm<TFSpedAuf_Uebernahme_VersandAufPos>(nullptr);
    d->Versandauftrag = 1;
    d->SpeditionNr = 99;
    d->show();
    d->btn_AllesAuswaehlen->click();
    m_boxen->clear();
    d->btn_UebernehmenClick();
    // Exactly one box, carrying the service's own text: the window passes the refusal on and adds
    // nothing to it.
    ASSERT_EQ(m_boxen->count(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es konnten keine gültigen Speditionsdaten gefunden werden."));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Information);
    // A failed take-over counts as cancelled for the caller, and the order count stays at the 2
    // from above.
    EXPECT_TRUE(d->Abgebrochen);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SPEDAUF")), 2);
    d->free();
}

} // namespace
