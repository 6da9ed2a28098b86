// The shipping-order windows offscreen: the picker's row limit and filters,
// the overview's delivery-note filter, the kind chooser and the quantity
// and weight dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/testing/werterledigt.h"
#include "core/forms/fensterbau.h"
#include "output/testing/druckfenstertest.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/dialoge.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "shipping/versandauftrag/listen.h"

// Drives the order picker, the overview, the kind chooser and the quantity and weight dialogs
// against a test database, by filling their fields, clicking their buttons and reading grids and
// result members. The fixture registers the module's forms so that they can be created by class
// name, and inserts orders of a chosen age. Message boxes are answered through m_boxen, where an
// answer has to be queued before the click that asks. A changed filter counts only after
// _Versandauftraege_Ermitteln has run again. Errors that are reported and not shown in a box are
// collected in berichte().
void Formulare_Versandauftrag_Registrieren(TFormularRegister& r);

namespace {

class Versandfenster : public mv::testing::DruckFensterTest {
protected:
    Versandfenster() : DruckFensterTest(QStringLiteral(MV_VERSANDAUFTRAG_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Versandauftrag_Registrieren(Formularregister());
    }
    // an order created `tageAlt` days ago
    void auftrag(int nr, int kunde, const QString& name, int tageAlt = 0, bool geloescht = false)
    {
        // The name is pasted into the statement text, so its apostrophes are doubled: O'Neill
        // becomes O''Neill. Name and deleted mark go through one arg() call with two strings,
        // which fills %3 and %4 in a single pass; a percent sequence inside the name is therefore
        // not replaced.
        exec(QStringLiteral("insert into VERSANDAUF (NUMMER, KUNDE_NUMMER, KUNDE_NAME, LIEFERUNG_NAME, SY_GELOESCHT) values "
                            "(%1, %2, '%3', '%3', '%4')")
                 .arg(nr)
                 .arg(kunde)
                 .arg(QString(name).replace(QLatin1Char('\''), QStringLiteral("''")), geloescht ? QStringLiteral("J")
                                                                                               : QStringLiteral("N")));
        exec(QStringLiteral("update VERSANDAUF set SY_ERSTELLT_AM = current_date - %1 + 0.5 where NUMMER = %2")
                 .arg(tageAlt)
                 .arg(nr));
    }
    template <class T>
    T* erzeugen(const char* klasse)
    {
        // The cast yields null when the class name and T do not belong together. The window gets
        // no parent, so the test that asked for it ends it with free().
        auto* f = qobject_cast<T*>(Formularregister().erzeugen(QString::fromLatin1(klasse), nullptr));
        EXPECT_NE(f, nullptr);
        return f;
    }
};

TEST_F(Versandfenster, PickerShowsTheNewestHundredWithoutFilterAndAllWithOne)
{
    // The age is 105 - i days, so order 105 is from today and order 1 is 104 days old. Orders 1 to
    // 3 belong to customer 10001, and order 2 alone has an apostrophe in its name.
    for (int i = 1; i <= 105; ++i)
        auftrag(i, i <= 3 ? 10001 : 10002, i == 2 ? QStringLiteral("O'Neill & Co") : QStringLiteral("Kunde %1").arg(i),
                105 - i);
    // As new as order 105 but marked deleted, so it would be near the top if the picker did not
    // leave it out.
    auftrag(200, 10001, QStringLiteral("Weg"), 0, true);
    auto* p = erzeugen<TFVersandauftragListe>("TFVersandauftragListe");
    ASSERT_TRUE(p->_Versandauftraege_Ermitteln());
    // 105 orders are not deleted; the limit keeps numbers 6 to 105.
    EXPECT_EQ(p->wowgrd_Versandauftraege->Count(), 100);
    EXPECT_EQ(p->wowgrd_Versandauftraege->GetAsIntegerByIndex(0, QStringLiteral("NUMMER")), 105);  // newest first

    // The three orders of this customer are the oldest and lie outside the newest hundred, so
    // finding them shows that the filter searches all orders and not the rows already listed.
    p->_Set_Kunde_Nr(QStringLiteral("10001"));
    ASSERT_TRUE(p->_Versandauftraege_Ermitteln());
    EXPECT_EQ(p->wowgrd_Versandauftraege->Count(), 3);
    // The deleted order 200 has the same customer and joins the three.
    p->chk_Geloescht->setChecked(true);
    ASSERT_TRUE(p->_Versandauftraege_Ermitteln());
    EXPECT_EQ(p->wowgrd_Versandauftraege->Count(), 4);

    // a name is a value, an apostrophe in it no part of the statement
    p->btn_FilterLoeschen->click();
    // Only a part of "O'Neill & Co", so the search must match inside the name as well.
    p->edt_KundeName->setText(QStringLiteral("O'Nei"));
    ASSERT_TRUE(p->_Versandauftraege_Ermitteln());
    ASSERT_EQ(p->wowgrd_Versandauftraege->Count(), 1);
    EXPECT_EQ(p->wowgrd_Versandauftraege->GetAsInteger(QStringLiteral("NUMMER")), 2);
    // Pasted in as it stands, this text would close the string and add a condition that is true
    // for every order. No hit means it was compared as a name.
    p->edt_KundeName->setText(QStringLiteral("x' or '1'='1"));
    ASSERT_TRUE(p->_Versandauftraege_Ermitteln());
    EXPECT_EQ(p->wowgrd_Versandauftraege->Count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
    p->free();
}

TEST_F(Versandfenster, PickerDatesAndDeletedOrders)
{
    auftrag(1, 10001, QStringLiteral("Heute"), 0);
    auftrag(2, 10001, QStringLiteral("Gestern"), 1);
    auftrag(3, 10001, QStringLiteral("Geloescht"), 0, true);
    auto* p = erzeugen<TFVersandauftragListe>("TFVersandauftragListe");
    // With the end a day before the start, the search must give up with a message and return
    // false.
    p->dtp_Von->setDate(QDate::currentDate());
    p->dtp_Bis->setDate(QDate::currentDate().addDays(-1));
    EXPECT_FALSE(p->_Versandauftraege_Ermitteln());
    EXPECT_EQ(m_boxen->texts().last(), QStringLiteral("Das Bis-Datum darf nicht kleiner wie das Von-Datum sein."));
    // the same day as from and to date finds the whole day
    p->dtp_Bis->setDate(QDate::currentDate());
    ASSERT_TRUE(p->_Versandauftraege_Ermitteln());
    // Order 2 is from yesterday and order 3 is marked deleted, which leaves order 1.
    EXPECT_EQ(p->wowgrd_Versandauftraege->Count(), 1);

    p->btn_FilterLoeschen->click();
    p->chk_Geloescht->setChecked(true);
    p->edt_Nummer->setText(QStringLiteral("3"));
    ASSERT_TRUE(p->_Versandauftraege_Ermitteln());
    ASSERT_EQ(p->wowgrd_Versandauftraege->Count(), 1);
    // Queued first, because the question opens inside the click. With No the picker stays
    // cancelled; with Yes the same deleted order is handed over.
    m_boxen->answer(mv::vcl::mrNo);
    p->btn_Uebernehmen->click();
    EXPECT_TRUE(p->Abgebrochen);
    EXPECT_TRUE(m_boxen->texts().last().startsWith(QStringLiteral("Achtung! Der gewählte Versandauftrag ist als 'Gelöscht'")));
    m_boxen->answer(mv::vcl::mrYes);
    p->btn_Uebernehmen->click();
    EXPECT_FALSE(p->Abgebrochen);
    EXPECT_EQ(p->VersandauftragNr, 3);

    // a number filter that is no number is reported
    p->edt_Nummer->setText(QStringLiteral("abc"));
    // A wrong number goes to the error reports and not into a message box, so berichte() is
    // counted here and m_boxen is not.
    EXPECT_FALSE(p->_Versandauftraege_Ermitteln());
    EXPECT_EQ(berichte().size(), 1);
    p->free();
}

TEST_F(Versandfenster, PickerTakesNothingFromAnEmptyListAndCancelHandsNothingBack)
{
    auftrag(1, 10001, QStringLiteral("Da"), 0);
    auto* p = erzeugen<TFVersandauftragListe>("TFVersandauftragListe");
    p->edt_Nummer->setText(QStringLiteral("99"));
    ASSERT_TRUE(p->_Versandauftraege_Ermitteln());
    ASSERT_EQ(p->wowgrd_Versandauftraege->Count(), 0);
    // Remembered to show that taking over from an empty list opens no box at all.
    const qsizetype boxen = m_boxen->texts().size();
    p->btn_Uebernehmen->click();
    EXPECT_TRUE(p->Abgebrochen);
    // -1 stands for no order chosen.
    EXPECT_EQ(p->VersandauftragNr, -1);
    EXPECT_EQ(m_boxen->texts().size(), boxen);  // silently

    p->btn_FilterLoeschen->click();
    ASSERT_TRUE(p->_Versandauftraege_Ermitteln());
    ASSERT_EQ(p->wowgrd_Versandauftraege->Count(), 1);
    p->btn_Uebernehmen->click();
    EXPECT_FALSE(p->Abgebrochen);
    EXPECT_EQ(p->VersandauftragNr, 1);
    // Cancelling after a successful take-over sets Abgebrochen again. A caller must therefore look
    // at Abgebrochen before it uses VersandauftragNr.
    p->btn_Abbrechen->click();
    EXPECT_TRUE(p->Abgebrochen);
    p->free();
}

TEST_F(Versandfenster, OverviewFindsANoteInOpenOrPackedPositionsOnce)
{
    auftrag(1, 10001, QStringLiteral("Nur offen"));
    auftrag(2, 10001, QStringLiteral("Nur gepackt"));
    auftrag(3, 10001, QStringLiteral("Anderer"));
    // Order 1 has note 900 in two open rows and order 2 has it in two packed rows, while order 3
    // has neither. A search that lists an order once per matching row would return four rows
    // instead of two.
    exec(QStringLiteral("insert into VERSANDAUF_OFFEN (VERSANDAUFTRAG_NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, "
                        "MENGE, OFFENE_MENGE) values (1, 900, 1, 500, 10, 10)"));
    exec(QStringLiteral("insert into VERSANDAUF_OFFEN (VERSANDAUFTRAG_NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, MENGE, "
                        "OFFENE_MENGE) values (1, 900, 2, 10, 10)"));
    exec(QStringLiteral("insert into VERSANDAUF_PACKSTUECK (NUMMER, VERSANDAUFTRAG_NUMMER, LFDNR) values (1, 2, 1)"));
    // The second package stays empty, yet it counts in ANZAHL_PACKSTUECKE at the end of the test.
    exec(QStringLiteral("insert into VERSANDAUF_PACKSTUECK (NUMMER, VERSANDAUFTRAG_NUMMER, LFDNR) values (2, 2, 2)"));
    exec(QStringLiteral("insert into VERSANDAUF_PACKMITTEL (NUMMER, VERSANDAUFTRAG_NUMMER, PACKSTUECK_NUMMER) values (1, 2, 1)"));
    for (int i = 1; i <= 2; ++i)
        exec(QStringLiteral("insert into VERSANDAUF_POS (VERSANDAUFTRAG_GRUPPEN_NUMMER, PACKMITTEL_NUMMER, LIEFERSCHEINNR, "
                            "LIEFERSCHEINPOS, AUFTRAGNR, MENGE) values (1, 1, 900, %1, 500, 1)")
                 .arg(i));
    // The customer and the note number are handed to the constructor, so the filter is already set
    // when the window appears.
    auto* u = mv::vcl::createForm<TFVersandauftragUebersicht>(nullptr, QStringLiteral("10001"), 900);
    EXPECT_EQ(u->wowgrd_Versandauftraege->Count(), 2);  // searched when shown with a note preset
    QList<int> gefunden;
    for (int i = 0; i < u->wowgrd_Versandauftraege->Count(); ++i)
        gefunden << u->wowgrd_Versandauftraege->GetAsIntegerByIndex(i, QStringLiteral("NUMMER"));
    // Only the set of orders matters here; both were created on the same day, so the test does not
    // rely on their sequence in the grid.
    std::sort(gefunden.begin(), gefunden.end());
    EXPECT_EQ(gefunden, (QList<int>{1, 2}));
    u->edt_LieferscheinNr->clear();
    // Order number 500 is in one open row of order 1 and in both packed rows of order 2, so this
    // filter too has to search both tables and list each order once.
    u->edt_AuftragNr->setText(QStringLiteral("500"));
    ASSERT_TRUE(u->_Versandauftraege_Ermitteln());
    EXPECT_EQ(u->wowgrd_Versandauftraege->Count(), 2);
    u->edt_AuftragNr->clear();
    u->edt_Nummer->setText(QStringLiteral("2"));
    ASSERT_TRUE(u->_Versandauftraege_Ermitteln());
    EXPECT_EQ(u->wowgrd_Versandauftraege->GetAsInteger(QStringLiteral("ANZAHL_PACKSTUECKE")), 2);
    u->free();
}

// An overview that has searched reads its list again when a shipping order
// is saved elsewhere: an order marked deleted leaves it, one taken back returns
TEST_F(Versandfenster, TheOverviewFollowsOrdersSavedElsewhere)
{
    auftrag(1, 10001, QStringLiteral("Eins"));
    auftrag(2, 10001, QStringLiteral("Zwei"));
    // The last argument 0 presets no delivery note, so the window opens without searching, unlike
    // with note 900 above.
    auto* u = mv::vcl::createForm<TFVersandauftragUebersicht>(nullptr, QStringLiteral("10001"), 0);
    // not searched yet: a notice does not fill it
    ASSERT_TRUE(mv::testing::erledigt(_DataVersandauftrag()->_Set_Versandauftrag_Geloescht(2, false)));
    EXPECT_EQ(u->wowgrd_Versandauftraege->Count(), 0);
    ASSERT_TRUE(u->_Versandauftraege_Ermitteln());
    EXPECT_EQ(u->wowgrd_Versandauftraege->Count(), 2);
    // No search is called after this line: the grid has to be up to date as soon as the call
    // returns.
    ASSERT_TRUE(_DataVersandauftrag()->_Set_Versandauftrag_Geloescht(2, true));
    ASSERT_EQ(u->wowgrd_Versandauftraege->Count(), 1);
    EXPECT_EQ(u->wowgrd_Versandauftraege->GetAsIntegerByIndex(0, QStringLiteral("NUMMER")), 1);
    ASSERT_TRUE(_DataVersandauftrag()->_Set_Versandauftrag_Geloescht(2, false));
    EXPECT_EQ(u->wowgrd_Versandauftraege->Count(), 2);
    u->free();
}

// The overview opens the highlighted order in the order window; its number
// belongs to that window alone: one opened right after without a number is
// empty, and no program-wide key is left behind.
TEST_F(Versandfenster, TheOverviewOpensTheHighlightedOrderInItsOwnWindowOnly)
{
    auftrag(1, 10001, QStringLiteral("Eins"));
    auftrag(2, 10001, QStringLiteral("Zwei"));
    auto* u = mv::vcl::createForm<TFVersandauftragUebersicht>(nullptr, QStringLiteral("10001"), 0);
    ASSERT_TRUE(u->_Versandauftraege_Ermitteln());
    ASSERT_EQ(u->wowgrd_Versandauftraege->Count(), 2);
    QList<int> geoeffnet;
    for (int i = 0; i < 2; ++i) {
        // Moves the highlight, from which both the expected number and the window opened next are
        // taken.
        u->wowgrd_Versandauftraege->SetIndex(i);
        const int nr = u->wowgrd_Versandauftraege->GetAsInteger(QStringLiteral("NUMMER"));
        u->_Versandauftrag_Oeffnen();
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
        // The windows are gathered first and freed afterwards, so that the walk over the widgets
        // never meets one already deleted. Freeing them in the same pass leaves the next pass with
        // its own window only.
        QList<TFVersandauftrag*> fenster;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFVersandauftrag*>(w))
                fenster << f;
        for (TFVersandauftrag* f : fenster) {
            geoeffnet << f->Versandauftrag;
            EXPECT_EQ(f->Versandauftrag, nr);
            f->free();
        }
    }
    // The checks in the loop run per window found and would pass silently if none had opened; the
    // count catches that.
    EXPECT_EQ(geoeffnet.size(), 2);
    auto* leer = erzeugen<TFVersandauftrag>("TFVersandauftrag");
    ASSERT_NE(leer, nullptr);
    leer->show();
    EXPECT_EQ(leer->Versandauftrag, -1);
    leer->free();
    u->free();
}

TEST_F(Versandfenster, KindChooserAnswers)
{
    // One row per button: the object name it is found by, then the expected Abbruch and kind.
    struct Fall { const char* knopf; bool abbruch; int art; };
    for (const Fall& f : {Fall{"btn_Versandauftrag_Tarv", false, 1}, Fall{"btn_Versandauftrag", false, 2},
                          Fall{"btn_Abbrechen", true, 0}}) {
        auto* d = erzeugen<TFVersandauftragTyp>("TFVersandauftragTyp");
        d->show();
        // Cancelled is the state from the start, so a dialog closed without any button counts as
        // cancelled.
        EXPECT_TRUE(d->Abbruch);
        d->findChild<QPushButton*>(QString::fromLatin1(f.knopf))->click();
        EXPECT_EQ(d->Abbruch, f.abbruch) << f.knopf;
        EXPECT_EQ(d->Versandauftragsart, f.art) << f.knopf;
        d->free();
    }
    EXPECT_EQ(TFVersandauftragTyp().windowTitle(), QStringLiteral("Versandauftragstyp"));
}

TEST_F(Versandfenster, QuantityDialogByMode)
{
    // One input and its outcome: modus goes into the property Flag, ergebnis is 0 when the
    // quantity is taken and 1 when it is refused, and danach is the text then left in the field.
    struct Fall {
        int modus;
        QString eingabe;
        int antwort;  // to a question, 0 none
        int ergebnis;
        QString danach;
        QString meldung;
    };
    // The limit is 10 in every row. Mode 1 asks about 12 and takes it on Yes, but puts 10,00 back
    // on No; mode 2 refuses 12 with a message and also puts 10,00 back; mode 3 takes 12 as it is.
    // A quantity of 0 is refused and stays in the field.
    const Fall faelle[] = {
        {1, QStringLiteral("5"), 0, 0, QStringLiteral("5"), QString()},
        {1, QStringLiteral("12"), mv::vcl::mrYes, 0, QStringLiteral("12"),
         QStringLiteral("Es stehen nur maximal 10 Teile zur Übernahme zur Verfügung.\r\nMöchten Sie dennoch die angegebene "
                        "Menge übernehmen?")},
        {1, QStringLiteral("12"), mv::vcl::mrNo, 1, QStringLiteral("10,00"), QString()},
        {2, QStringLiteral("12"), 0, 1, QStringLiteral("10,00"), QStringLiteral("Sie können nur maximal 10 Teile übernehmen.")},
        {3, QStringLiteral("12"), 0, 0, QStringLiteral("12"), QString()},
        {1, QStringLiteral("0"), 0, 1, QStringLiteral("0"), QStringLiteral("Bitte geben Sie eine Menge > 0 an.")},
    };
    for (const Fall& f : faelle) {
        auto* d = erzeugen<TFVersandauftrag_Menge>("TFVersandauftrag_Menge");
        // Mode and limit are set before the dialog is shown; the title depends on the mode too, as
        // the last check of this test shows.
        d->setProperty("Flag", f.modus);
        d->setProperty("MaxMenge", 10.0);
        d->show();
        d->edt_Menge->setText(f.eingabe);
        const int vorher = m_boxen->count();
        // Queued only for rows that expect a question, so that no unused answer is left for a
        // later row.
        if (f.antwort)
            m_boxen->answer(f.antwort);
        d->btn_UebernehmenClick();
        EXPECT_EQ(d->Ergebnis, f.ergebnis) << f.modus << " " << f.eingabe.toStdString();
        EXPECT_EQ(d->edt_Menge->text(), f.danach) << f.modus;
        // An empty meldung means that the text is not compared, not that no box came: the row
        // answered with No is asked as well.
        if (!f.meldung.isEmpty()) {
            ASSERT_GT(m_boxen->count(), vorher);
            EXPECT_EQ(m_boxen->texts().last(), f.meldung);
        }
        d->free();
    }
    auto* d = erzeugen<TFVersandauftrag_Menge>("TFVersandauftrag_Menge");
    d->setProperty("Flag", 2);
    d->show();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Menge ausbuchen"));
    d->free();
}

TEST_F(Versandfenster, WeightDialogTakesZeroAndRefusesNegative)
{
    auto* d = erzeugen<TFVersandauftrag_PackstueckGewicht>("TFVersandauftrag_PackstueckGewicht");
    d->_Set_PackstueckNr(QStringLiteral("3"));
    // The value is shown with a decimal comma and two places, 12.5 as 12,50.
    d->_Set_Gewicht(12.5);
    EXPECT_EQ(d->edt_Gewicht->text(), QStringLiteral("12,50"));
    EXPECT_EQ(d->lbl_Gewicht->text(), QStringLiteral("Gewicht Packstück 3"));
    // Just below the limit: even a hundredth under zero is refused, and the dialog remains
    // cancelled.
    d->edt_Gewicht->setText(QStringLiteral("-0.01"));
    d->btn_UebernehmenClick();
    EXPECT_TRUE(d->Abgebrochen);
    EXPECT_EQ(m_boxen->texts().last(), QStringLiteral("Bitte geben Sie ein Gewicht >= 0 an."));
    // Zero is a valid weight here, whereas the quantity dialog demands more than 0.
    d->edt_Gewicht->setText(QStringLiteral("0"));
    d->btn_UebernehmenClick();
    EXPECT_FALSE(d->Abgebrochen);
    EXPECT_DOUBLE_EQ(d->_Get_Gewicht(), 0);
    d->free();
}

} // namespace
