// The shipping-order window offscreen on the demo firm: a new order of demo
// delivery note 9101 is packed by hand into a package with a lattice box,
// taken out partly, and its labels are printed to PDF with the package
// numbers.
#include <gtest/gtest.h>

#include <QLabel>

#include <QCoreApplication>

#include <QFocusEvent>

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "core/data/datenzugriff.h"
#include "core/launcher/formularregister.h"
#include "platform/db/transaction.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/dialoge.h"
#include "shipping/versandauftrag/fversandauftrag.h"

void Formulare_Versandauftrag_Registrieren(TFormularRegister& r);

namespace {

// Runs the real window against a demo database; the helpers stand in for the user at the quantity
// dialog and in the packing list.
class Auftragsfenster : public mv::testing::DruckFensterTest {
protected:
    // The demo data is requested in the constructor because gtest runs it before SetUp(), where
    // the base class does its preparation.
    Auftragsfenster() : DruckFensterTest(QStringLiteral(MV_VERSANDAUFTRAG_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        // Windows can be created by name only after this, both by the tests themselves and for the
        // order list that F8 opens.
        Formulare_Versandauftrag_Registrieren(Formularregister());
    }
    // answers the quantity dialog with the quantity (0: cancel)
    static void mengeAntworten(double menge)
    {
        // The driver is called later, when a dialog opens, so it captures menge by value. A form
        // other than the quantity dialog is cancelled as well.
        mv::vcl::Form::setModalDriver([menge](mv::vcl::Form& f) {
            auto* d = qobject_cast<TFVersandauftrag_Menge*>(&f);
            if (!d || menge <= 0) {
                f.setModalResult(mv::vcl::mrCancel);
                return;
            }
            // Goes through the dialog's own handler instead of setting a modal result, so the
            // quantity is taken over the way the dialog does it.
            d->edt_Menge->setText(QString::number(menge));
            d->btn_UebernehmenClick();
        });
    }
    // highlights the first packing-list row of the kind
    static void markieren(TFVersandauftrag* f, const QString& typ)
    {
        // Moves the grid's cursor from the top and leaves it on the first match, which the next
        // step then works on. Finding no match is not reported here.
        f->wowgrd_Packliste->First();
        for (int i = 0; i < f->wowgrd_Packliste->Count(); ++i, f->wowgrd_Packliste->Next())
            if (f->aktuellerTyp() == typ)
                return;
    }
};

TEST_F(Auftragsfenster, DemoNotePackedByHandAndLabelsPrinted)
{
    TVersandauftragDaten d;
    ASSERT_TRUE(T_dataVersandauftrag()._Get_KundenDaten(
        scalar(QStringLiteral("select min(NUMMER) from KDLIEFAD where KUNDENNR = '10001'")).toInt(), d));
    auto* f = mv::vcl::createForm<TFVersandauftrag>(nullptr, 9101, d, -999);
    f->show();
    // Order 1 belongs to the demo data, so a number above 1 shows that a new order was created.
    ASSERT_GT(f->Versandauftrag, 1);
    EXPECT_EQ(f->edt_Versandauftragsnummer->text(), QString::number(f->Versandauftrag));
    EXPECT_EQ(f->wowgrd_OffenePositionen->Count(), 2);
    EXPECT_TRUE(m_boxen->texts().contains(QStringLiteral("Lieferschein 9101 wurde den offenen Positionen\r\ndes "
                                                          "Versandauftrags hinzugefügt.")));
    EXPECT_EQ(f->lst_Packmittelarten->item(0)->text(), QStringLiteral("Packstück"));

    // a package, and a lattice box in it
    m_boxen->answer(mv::vcl::mrYes);
    f->_Packstueck_Erzeugen();
    ASSERT_EQ(f->wowgrd_Packliste->Count(), 1);
    for (int i = 0; i < f->lst_Packmittelarten->count(); ++i)
        if (f->lst_Packmittelarten->item(i)->text() == QLatin1String("Gitterbox"))
            f->lst_Packmittelarten->setCurrentRow(i);
    // The package row has to be current before the button is pressed, since the box is meant to go
    // into it.
    markieren(f, QStringLiteral("PACKSTÜCK"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_PackmittelErzeugen->click();
    ASSERT_EQ(f->wowgrd_Packliste->Count(), 2) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();

    // both open positions completely into the box
    markieren(f, QStringLiteral("PACKMITTEL"));
    // With this ticked the whole open quantity is packed, so no answer for the quantity dialog is
    // prepared here.
    f->chk_Komplett->setChecked(true);
    f->wowgrd_OffenePositionen->SelectAll();
    f->btn_Einbuchen->click();
    // Four rows: the package, the box and the two positions in it. The open positions stay listed
    // too, with an open quantity of 0, as the loop below reads both.
    EXPECT_EQ(f->wowgrd_Packliste->Count(), 4);
    for (int i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(f->wowgrd_OffenePositionen->GetAsFloatByIndex(i, QStringLiteral("OFFENE_MENGE")), 0);

    // 50 of a packed position out again
    markieren(f, QStringLiteral("POSITION"));
    mengeAntworten(50);
    f->btn_Ausbuchen->click();
    double offen = 0;
    // Added up over both rows, because it does not matter which position was highlighted: both
    // stood at 0, so 50 taken out of either gives 50.
    for (int i = 0; i < 2; ++i)
        offen += f->wowgrd_OffenePositionen->GetAsFloatByIndex(i, QStringLiteral("OFFENE_MENGE"));
    EXPECT_DOUBLE_EQ(offen, 50);

    // labels of all packages into a PDF
    druckenNachPdf();
    f->btn_Ausgabe->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    const QString text = pdfText(pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Packstück 1 von 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WINKEL-40"))) << text.toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The label rows must still exist while the window is open; the last check of this test
    // expects them gone.
    EXPECT_GT(anzahl(QStringLiteral("select count(*) from DRUCK_VDA_ETIKETT where USERNR = 7")), 0);
    EXPECT_FALSE(f->lbl_AusgabeHinweis->isVisible());  // hidden again once the dialog has its reports

    // the grid with the focus shows it in its title colour, leaving restores it
    const int farbe = f->wowgrd_Packliste->TitleColor();
    // sendEvent() delivers at once and does not take ownership, so the events may live on the
    // stack and the colour can be checked right after each call.
    QFocusEvent rein(QEvent::FocusIn), raus(QEvent::FocusOut);
    QCoreApplication::sendEvent(f->wowgrd_Packliste, &rein);
    EXPECT_EQ(f->wowgrd_Packliste->TitleColor(), 0xCCFFCC);
    QCoreApplication::sendEvent(f->wowgrd_Packliste, &raus);
    EXPECT_EQ(f->wowgrd_Packliste->TitleColor(), farbe);
    f->free();
    abarbeiten();
    // the user's label rows go with the window
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_VDA_ETIKETT where USERNR = 7")), 0);
}

// The first lattice box of an order without packages brings its package;
// the positions to pack are ticked in the grid's selection column with the
// mouse, which opens "Einbuchen >>".
TEST_F(Auftragsfenster, ALatticeBoxForTheFirstPackageAndPositionsTickedByMouse)
{
    TVersandauftragDaten d;
    ASSERT_TRUE(T_dataVersandauftrag()._Get_KundenDaten(
        scalar(QStringLiteral("select min(NUMMER) from KDLIEFAD where KUNDENNR = '10001'")).toInt(), d));
    auto* f = mv::vcl::createForm<TFVersandauftrag>(nullptr, 9101, d, -999);
    f->show();
    ASSERT_GT(f->Versandauftrag, 1);
    // The empty packing list is the precondition of this test: it is what makes the box bring its
    // own package.
    ASSERT_EQ(f->wowgrd_Packliste->Count(), 0);
    for (int i = 0; i < f->lst_Packmittelarten->count(); ++i)
        if (f->lst_Packmittelarten->item(i)->text() == QLatin1String("Gitterbox"))
            f->lst_Packmittelarten->setCurrentRow(i);
    // Creating the order has already shown messages. They are dropped here so that the comparison
    // below sees only what the button asks.
    m_boxen->clear();
    // The answer must be in place before click(), because the question is asked while click() is
    // running.
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_PackmittelErzeugen->click();
    // Comparing the whole list also proves that exactly one question was asked, not a second one
    // for the package.
    EXPECT_EQ(m_boxen->texts(),
              QStringList{QStringLiteral("Möchten Sie ein neues Packstück mit dem Packmittel (Gitterbox) erzeugen?")});
    ASSERT_EQ(f->wowgrd_Packliste->Count(), 2);
    // The grid's two rows are checked against the tables as well: one package and one unit of the
    // type Gitterbox were saved for this order.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_PACKSTUECK where VERSANDAUFTRAG_NUMMER = %1")
                         .arg(f->Versandauftrag)),
              1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_PACKMITTEL m join PALETTENART p on p.NUMMER = "
                                    "m.PALETTENART_NUMMER where m.VERSANDAUFTRAG_NUMMER = %1 and p.BEZEICHNUNG = "
                                    "'Gitterbox'")
                         .arg(f->Versandauftrag)),
              1);

    // ticking a position with the mouse
    mv::comp::TwowDBGrid* g = f->wowgrd_OffenePositionen;
    ASSERT_TRUE(g->ColumnSelector.Enabled());
    // Checked before the click, so that the enabled button at the end can be put down to the tick.
    EXPECT_FALSE(f->btn_Einbuchen->isEnabled());
    g->resize(600, 300);
    // Painting into a discarded picture is enough; the hit rectangles used next depend on the rows
    // having been laid out at this size.
    g->grab();  // lays the rows out
    // RecNoOfIndex() turns the visible row 0 into the record number by which Nodes is indexed; the
    // two need not be equal.
    const QRect haken = g->DataLink().Nodes[size_t(g->DataLink().RecNoOfIndex(0))].HitRect(mv::comp::HitCheck);
    // Stops the test if the check box has no usable place, instead of clicking outside the grid.
    ASSERT_GE(haken.left(), 0);
    QTest::mouseClick(g, Qt::LeftButton, {}, haken.center());
    EXPECT_EQ(g->SelectedCount(), 1);
    EXPECT_TRUE(f->btn_Einbuchen->isEnabled());
    f->free();
    abarbeiten();
}

// Packing by hand and taking out that the database refuses are reported by
// the window under its routine's name with the message the user has always
// been told; the packing list and the open quantities stay as they were.
TEST_F(Auftragsfenster, PackingStepsTheDatabaseRefusesAreReportedByTheWindow)
{
    TVersandauftragDaten d;
    ASSERT_TRUE(T_dataVersandauftrag()._Get_KundenDaten(
        scalar(QStringLiteral("select min(NUMMER) from KDLIEFAD where KUNDENNR = '10001'")).toInt(), d));
    auto* f = mv::vcl::createForm<TFVersandauftrag>(nullptr, 9101, d, -999);
    f->show();
    ASSERT_GT(f->Versandauftrag, 1);
    for (int i = 0; i < f->lst_Packmittelarten->count(); ++i)
        if (f->lst_Packmittelarten->item(i)->text() == QLatin1String("Gitterbox"))
            f->lst_Packmittelarten->setCurrentRow(i);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_PackmittelErzeugen->click();
    ASSERT_EQ(f->wowgrd_Packliste->Count(), 2);
    // everything packed, then 50 taken out again: one position is open with 50
    markieren(f, QStringLiteral("PACKMITTEL"));
    f->chk_Komplett->setChecked(true);
    f->wowgrd_OffenePositionen->SelectAll();
    f->btn_Einbuchen->click();
    ASSERT_EQ(f->wowgrd_Packliste->Count(), 4);
    markieren(f, QStringLiteral("POSITION"));
    mengeAntworten(50);
    f->btn_Ausbuchen->click();
    ASSERT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // Asks the table rather than the grid, so that the comparison at the end shows what is stored
    // and not just what the window displays.
    const QString offen = QStringLiteral("select sum(OFFENE_MENGE) from VERSANDAUF_OFFEN where VERSANDAUFTRAG_NUMMER = %1")
                              .arg(f->Versandauftrag);
    ASSERT_DOUBLE_EQ(scalar(offen).toDouble(), 50);

    // The exception has to exist before the trigger that raises it. Both are created only now,
    // since the packing above still had to write to VERSANDAUF_POS.
    exec(QStringLiteral("create exception E_TEST_PACKEN 'Packen gesperrt'"));
    // From here on each insert, update or delete on packed positions fails, which hits taking out
    // as well as packing.
    exec(QStringLiteral("create trigger T_TEST_POS for VERSANDAUF_POS before insert or update or delete as begin "
                        "exception E_TEST_PACKEN; end"));
    markieren(f, QStringLiteral("POSITION"));
    // Were these 10 taken out after all, the open quantity would be 60 instead of the 50 expected
    // at the end.
    mengeAntworten(10);
    f->btn_Ausbuchen->click();
    markieren(f, QStringLiteral("PACKMITTEL"));
    // chk_Komplett is still ticked from the first packing, so this attempt again covers the whole
    // open quantity.
    f->wowgrd_OffenePositionen->SelectAll();
    f->btn_Einbuchen->click();

    const auto b = berichte();
    // There were no reports before the trigger was created, so these two belong to the two refused
    // steps, in the order of the clicks.
    ASSERT_EQ(b.size(), 2) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b[0].routine, QStringLiteral("TFVersandauftrag._PackmittelPos_Ausbuchen()"));
    EXPECT_TRUE(b[0].fehler.startsWith(QStringLiteral("Problem beim Ausbuchen der Packstück-Position.")))
        << b[0].fehler.toStdString();
    // The database's own text may stand in either field of the report, so both are searched
    // together.
    EXPECT_TRUE((b[0].fehler + b[0].fehlertext).contains(QStringLiteral("Packen gesperrt")));
    EXPECT_EQ(b[1].routine, QStringLiteral("TFVersandauftrag._Packmittel_OPos_Einfuegen()"));
    EXPECT_TRUE(
        b[1].fehler.startsWith(QStringLiteral("Problem beim Übernehmen der offenen Lieferscheinposition in Packmittel.")))
        << b[1].fehler.toStdString();
    EXPECT_EQ(f->wowgrd_Packliste->Count(), 4);
    // One position is still open with 50: neither refused step left a partial change behind.
    EXPECT_DOUBLE_EQ(scalar(offen).toDouble(), 50);
    f->free();
    abarbeiten();
}

// Opens demo order 1, marks it as deleted from within the window and then asks for an order number
// that does not exist.
TEST_F(Auftragsfenster, UnknownOrderAndDeletedMark)
{
    // The register returns a general form; the cast yields null if another class was registered
    // under this name, which the assertion below catches.
    auto* f = qobject_cast<TFVersandauftrag*>(
        Formularregister().erzeugen(QStringLiteral("TFVersandauftrag"), nullptr, TFormularSchluessel(1)));
    ASSERT_NE(f, nullptr);
    // The key given to erzeugen() must not stay behind in the global once the window has been
    // created.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    f->show();
    EXPECT_EQ(f->wowgrd_Packliste->Count(), 7);  // the demo order: two packages, three units, two positions
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    // Deleting sets a mark and leaves the window open on the order, with its packing steps locked.
    EXPECT_TRUE(f->Geloescht);
    EXPECT_FALSE(f->btn_Einbuchen->isEnabled());
    EXPECT_FALSE(f->btn_LieferscheinHinzufuegen->isEnabled());
    f->edt_Versandauftragsnummer->setText(QStringLiteral("77"));
    f->btn_Aktualisieren->click();
    // Only the last message counts, since deleting has already put its question into the list.
    EXPECT_EQ(m_boxen->texts().last(), QStringLiteral("Der angegebene Versandauftrag existiert nicht."));
    f->free();
}

// The mark is set and lifted through a separate data module while the window is open. The test
// calls no refresh in between, so the window has to pick up both changes by itself.
TEST_F(Auftragsfenster, AnOpenOrderFollowsWhatTheServiceSaved)
{
    auto* f = qobject_cast<TFVersandauftrag*>(
        Formularregister().erzeugen(QStringLiteral("TFVersandauftrag"), nullptr, TFormularSchluessel(1)));
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_EQ(f->Versandauftrag, 1);
    ASSERT_FALSE(f->Geloescht);
    const int offen = f->wowgrd_OffenePositionen->Count();
    // marked as deleted by the service: the window shows the mark and locks its steps
    T_dataVersandauftrag dienst;
    ASSERT_TRUE(dienst._Set_Versandauftrag_Geloescht(1, true));
    EXPECT_TRUE(f->Geloescht);
    // isHidden() tells whether the label itself was hidden, independent of whether its parents are
    // visible on a screen.
    EXPECT_FALSE(f->lbl_Geloescht->isHidden());
    EXPECT_FALSE(f->btn_LieferscheinHinzufuegen->isEnabled());
    // Only the lock may change: the rows of both grids stay as they were.
    EXPECT_EQ(f->wowgrd_OffenePositionen->Count(), offen);
    EXPECT_EQ(f->wowgrd_Packliste->Count(), 7);
    // the mark lifted by the service: the steps are free again
    ASSERT_TRUE(dienst._Set_Versandauftrag_Geloescht(1, false));
    EXPECT_FALSE(f->Geloescht);
    EXPECT_TRUE(f->lbl_Geloescht->isHidden());
    EXPECT_TRUE(f->btn_LieferscheinHinzufuegen->isEnabled());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    f->free();
}

// Follows the open quantity of WINKEL-40 through the steps, measured against its start value: 50
// more after F2, 80 more after Enter, back to the start after packing, then 60 more after the note
// has changed. Each step builds on the one before, so their order matters.
TEST_F(Auftragsfenster, KeysMenusAndTitleLinksOfTheDemoOrder)
{
    auto* f = qobject_cast<TFVersandauftrag*>(
        Formularregister().erzeugen(QStringLiteral("TFVersandauftrag"), nullptr, TFormularSchluessel(1)));
    ASSERT_NE(f, nullptr);
    f->show();
    // Calls the grid's key handler directly, so no grid needs the keyboard focus.
    const auto taste = [](mv::comp::TwowDBGrid* g, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        g->OnKeyDown(*g, e);
    };
    // Reads the stored quantity, so a step that only changed the display would fail.
    const auto offen = [this](const char* artikel) {
        return scalar(QStringLiteral("select OFFENE_MENGE from VERSANDAUF_OFFEN where VERSANDAUFTRAG_NUMMER = 1 and "
                                     "ARTIKELNR = '%1'")
                          .arg(QLatin1String(artikel)))
            .toDouble();
    };

    // the distribution of the angles names its note and position
    f->wowgrd_OffenePositionen->Locate(QStringLiteral("ARTIKELNR"), QStringLiteral("WINKEL-40"));
    f->_Get_Verteilung();
    EXPECT_EQ(f->findChild<mv::comp::TInfoPanel*>(QStringLiteral("ip_Verteilung"))->Title(),
              QStringLiteral("Verteilung auf Packstücke - Lieferschein 9101, Position 1"));
    // its package number selects the package; an article without window says so
    markieren(f, QStringLiteral("POSITION"));
    f->wowgrd_Verteilung->OnTitleClick(*f->wowgrd_Verteilung, QStringLiteral("LFDNR"));
    EXPECT_EQ(f->aktuellerTyp(), QStringLiteral("PACKSTÜCK"));
    // The row type alone would not be enough, as the order has two packages; the number proves
    // that the right one was selected.
    EXPECT_EQ(f->wowgrd_Packliste->GetAsInteger(QStringLiteral("NUMMER")),
              f->wowgrd_Verteilung->GetAsInteger(QStringLiteral("VERSANDAUFTRAG_GRUPPEN_NUMMER")));
    f->wowgrd_OffenePositionen->OnTitleClick(*f->wowgrd_OffenePositionen, QStringLiteral("ARTIKELNR"));
    EXPECT_EQ(m_boxen->texts().last(), _Nicht_Enthalten_Text(QStringLiteral("TFArtikel")));

    // F2 on a packed position changes its quantity, Enter takes out
    markieren(f, QStringLiteral("POSITION"));
    const double vorher = offen("WINKEL-40");
    // On F2 the number is the new packed quantity, not a difference: the open quantity grows by
    // 50, so 150 were packed and 100 remain.
    mengeAntworten(100);
    taste(f->wowgrd_Packliste, Qt::Key_F2);
    EXPECT_DOUBLE_EQ(offen("WINKEL-40"), vorher + 50);
    markieren(f, QStringLiteral("POSITION"));
    // Here the number is the quantity to take out: 50 open from the step before plus 30 gives 80.
    mengeAntworten(30);
    taste(f->wowgrd_Packliste, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(offen("WINKEL-40"), vorher + 80);

    // Enter in the open positions packs the selected ones by hand
    markieren(f, QStringLiteral("PACKMITTEL"));
    // The old selection is cleared first, so that only the row found by Locate() is packed.
    f->wowgrd_OffenePositionen->SelectNone();
    f->wowgrd_OffenePositionen->Locate(QStringLiteral("ARTIKELNR"), QStringLiteral("WINKEL-40"));
    f->wowgrd_OffenePositionen->SetSelected(true);
    // Packs exactly the 80 taken out above, which brings the open quantity back to its start.
    mengeAntworten(80);
    taste(f->wowgrd_OffenePositionen, Qt::Key_Enter);
    EXPECT_DOUBLE_EQ(offen("WINKEL-40"), vorher);

    // the menu refreshes the highlighted position from its changed note
    exec(QStringLiteral("update LIEFPOS set LMENGE = 260 where LIEFERSCHEINNR = 9101 and LIEFERSCHEINPOS = 1"));
    f->wowgrd_OffenePositionen->Locate(QStringLiteral("ARTIKELNR"), QStringLiteral("WINKEL-40"));
    QAction* aktualisieren = f->pm_OffenePositionen->findChild<QAction*>(QStringLiteral("pmi_OPosAktualisieren"));
    ASSERT_NE(aktualisieren, nullptr);
    EXPECT_FALSE(f->pm_OffenePositionen->findChild<QAction*>(QStringLiteral("pmi_OPosAlleAktualisieren"))->isEnabled());
    aktualisieren->trigger();
    // The note's quantity is now 260 and the open quantity follows the difference: 60 more fits a
    // former quantity of 200.
    EXPECT_DOUBLE_EQ(offen("WINKEL-40"), vorher + 60);
    // Without this flag the loop would also pass if the article had vanished from the grid.
    bool gefunden = false;
    for (int i = 0; i < f->wowgrd_OffenePositionen->Count(); ++i)
        if (f->wowgrd_OffenePositionen->GetAsStringByIndex(i, QStringLiteral("ARTIKELNR")) == QLatin1String("WINKEL-40")) {
            gefunden = true;
            EXPECT_DOUBLE_EQ(f->wowgrd_OffenePositionen->GetAsFloatByIndex(i, QStringLiteral("MENGE")), 260);
        }
    EXPECT_TRUE(gefunden);

    // the packaging types show their pictures after a reload; their management is another window
    {
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Qt::red);
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, "PNG");
        // The picture is committed in a transaction of its own before the menu reloads the types,
        // so that the reload can find it.
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        t.start();
        datenzugriff::ausfuehren(&t, QStringLiteral("update PALETTENART set BILD = :B where BEZEICHNUNG = 'Gitterbox'"),
                               {{QStringLiteral("B"), png}});
        t.commit();
    }
    f->pm_Packmittelarten->findChild<QAction*>(QStringLiteral("pmi_PackmittelartenAktualisieren"))->trigger();
    // One comparison checks both directions: Gitterbox must have an icon, and each other type must
    // have none.
    for (int i = 0; i < f->lst_Packmittelarten->count(); ++i)
        EXPECT_EQ(f->lst_Packmittelarten->item(i)->icon().isNull(),
                  f->lst_Packmittelarten->item(i)->text() != QLatin1String("Gitterbox"))
            << f->lst_Packmittelarten->item(i)->text().toStdString();
    f->pm_Packmittelarten->findChild<QAction*>(QStringLiteral("pmi_PackmittelartenVerwalten"))->trigger();
    EXPECT_EQ(m_boxen->texts().last(), _Nicht_Enthalten_Text(QStringLiteral("TFPalettenart")));

    // F8 opens the list of orders
    QString liste;
    // The driver notes the class of the window that opens and cancels it, so the test does not
    // wait for input. It refers to the local liste and is therefore removed again below.
    mv::vcl::Form::setModalDriver([&liste](mv::vcl::Form& d) {
        liste = d.className();
        d.setModalResult(mv::vcl::mrCancel);
    });
    mv::vcl::KeyEventArgs f8;
    f8.key = Qt::Key_F8;
    f->keyPreviewDown(f8);
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_TRUE(f8.handled);
    EXPECT_EQ(liste, QStringLiteral("TFVersandauftragListe"));
    // Covers the whole run: none of the steps above may have led to an error report.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

} // namespace
