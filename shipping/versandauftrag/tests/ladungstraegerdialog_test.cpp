// The dialog editing mode of the shipping-order window offscreen on the demo
// firm: demo note 9101's angles (Gitterbox of 100 and Euro pallets of one
// box for customer 10001) are packed through the load-carrier dialog; the
// straps without a registered carrier fall back to packing by hand until a
// default carrier for every customer exists.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "output/testing/druckfenstertest.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/fuebernahmeliefpos.h"
#include "shipping/versandauftrag/fversandauftrag.h"

// Packs open positions in the order window's dialog mode and compares the dialog, the stored rows
// and the window afterwards. The load-carrier dialog is modal, so each test installs a modal
// driver, a function that works the dialog while the click on btn_Einbuchen is still running, and
// removes it afterwards. The first test takes a position over completely and opens the dialog a
// second time to see what was kept. The second begins without a registered carrier, where no
// dialog may appear, and adds one halfway.
void Formulare_Versandauftrag_Registrieren(TFormularRegister& r);

namespace {

class Ladungstraegerdialog : public mv::testing::DruckFensterTest {
protected:
    Ladungstraegerdialog() : DruckFensterTest(QStringLiteral(MV_VERSANDAUFTRAG_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Versandauftrag_Registrieren(Formularregister());
        // Set before any test creates its window, which then shows the mode as Bearbeitungsmodus
        // 1.
        m_dg->Versandauftrag_Bearbeitungsmodus = QStringLiteral("Dialog");
    }
    // a new order of demo note 9101, shown
    TFVersandauftrag* fenster()
    {
        // The customer data come from the lowest-numbered delivery address of customer 10001 and
        // are handed to the window together with the note. The caller frees the window.
        TVersandauftragDaten d;
        EXPECT_TRUE(T_dataVersandauftrag()._Get_KundenDaten(
            scalar(QStringLiteral("select min(NUMMER) from KDLIEFAD where KUNDENNR = '10001'")).toInt(), d));
        auto* f = mv::vcl::createForm<TFVersandauftrag>(nullptr, 9101, d, -999);
        f->show();
        return f;
    }
    // highlights and selects the open position of the article
    static void waehlen(TFVersandauftrag* f, const QString& artikel)
    {
        // Clears the old selection, so that only rows of this article take part. An article that
        // is not in the list leaves nothing selected and raises no failure here.
        f->wowgrd_OffenePositionen->SelectNone();
        for (int i = 0; i < f->wowgrd_OffenePositionen->Count(); ++i)
            if (f->wowgrd_OffenePositionen->GetAsStringByIndex(i, QStringLiteral("ARTIKELNR")) == artikel) {
                f->wowgrd_OffenePositionen->SetIndex(i);
                f->wowgrd_OffenePositionen->SetSelectedByIndex(i, true);
            }
    }
    // Serves both grids of the dialog: for the inner one the values are pieces per box, for the
    // outer one boxes per pallet.
    static QList<double> mengen(mv::comp::TwowDBGrid* g)
    {
        QList<double> l;
        for (int i = 0; i < g->Count(); ++i)
            l << g->GetAsFloatByIndex(i, QStringLiteral("VerpackteMenge"));
        return l;
    }
    static QStringList eintraege(const QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
};

TEST_F(Ladungstraegerdialog, OpenPositionPackedIntoItsRegisteredCarriers)
{
    TFVersandauftrag* f = fenster();
    // The demo data already hold order 1, so a higher number proves that a new one was created;
    // the package count inside the dialog relies on this.
    ASSERT_GT(f->Versandauftrag, 1);
    EXPECT_EQ(f->Bearbeitungsmodus, 1);
    // The controls for packing by hand are hidden while the dialog mode is on.
    EXPECT_TRUE(f->lst_Packmittelarten->isHidden());
    EXPECT_TRUE(f->chk_Komplett->isHidden());
    waehlen(f, QStringLiteral("WINKEL-40"));

    // Set inside the driver and checked after the click. Without it the test would pass if the
    // dialog never opened, and a failed ASSERT in the lambda leaves only the lambda.
    bool gesehen = false;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& form) {
        auto* d = qobject_cast<TFVersandauf_Uebernahme_LiefPos*>(&form);
        ASSERT_NE(d, nullptr);
        gesehen = true;
        EXPECT_EQ(d->caption(), QStringLiteral("Übernahme Lieferscheinposition in Packliste"));
        EXPECT_EQ(eintraege(d->cmb_Packstueck), QStringList{QStringLiteral("01 (NEU)")});
        EXPECT_EQ(d->lbl_OffeneMenge->text(), QStringLiteral("200,00"));
        EXPECT_EQ(d->cmb_Verwendung->currentText().left(1), QStringLiteral("S"));
        EXPECT_EQ(d->cmb_Stunde->itemText(0), QStringLiteral("06:00"));
        EXPECT_EQ(d->cmb_Stunde->count(), 24);
        // The open 200 pieces fill two boxes of 100, and each of them gets a pallet of its own.
        EXPECT_EQ(mengen(d->wowgrd_Innen), (QList<double>{100, 100}));
        EXPECT_EQ(mengen(d->wowgrd_Aussen), (QList<double>{1, 1}));  // one box per pallet
        EXPECT_EQ(d->wowgrd_Aussen->GetAsStringByIndex(0, QStringLiteral("Vorgabe")), QStringLiteral("Ja"));
        EXPECT_FALSE(d->btn_Alternative->isEnabled());
        // no carrier chosen yet
        EXPECT_FALSE(d->btn_Uebernehmen->isEnabled());

        // the quantity split again: 250 and 80
        d->edt_Menge->setText(QStringLiteral("250"));
        d->btn_AktualisierenClick();
        // 250 gives 100 + 100 + 50: the remainder gets its own box, filled in part, and that box
        // its own pallet. The 80 further down fit into a single box.
        EXPECT_EQ(mengen(d->wowgrd_Innen), (QList<double>{100, 100, 50}));
        EXPECT_EQ(mengen(d->wowgrd_Aussen), (QList<double>{1, 1, 1}));
        d->edt_Menge->setText(QStringLiteral("80"));
        d->btn_AktualisierenClick();
        EXPECT_EQ(mengen(d->wowgrd_Innen), (QList<double>{80}));

        // the agent brings its transport data; quantity 0 keeps the take-over shut
        const int schnell = d->cmb_Frachtfuehrer->findText(QStringLiteral("Schnell Logistik GmbH\t1"));
        ASSERT_GE(schnell, 0);
        d->cmb_Frachtfuehrer->setCurrentIndex(schnell);
        // Called directly, so the test does not depend on which signal of the combo box leads to
        // the handler.
        d->cmb_FrachtfuehrerChange();
        EXPECT_EQ(d->edt_TransportPartnerNr->text(), QStringLiteral("4711"));
        EXPECT_EQ(d->edt_TransportMittelNr->text(), QStringLiteral("UL-SL 100"));
        EXPECT_EQ(d->cmb_TransportMittelSchluessel->currentText(), QStringLiteral("01 = KFZ-Kennzeichen"));
        EXPECT_TRUE(d->btn_Uebernehmen->isEnabled());
        // The button reacts to the changed text itself; no new split is asked for in between.
        d->edt_Menge->setText(QStringLiteral("0"));
        EXPECT_FALSE(d->btn_Uebernehmen->isEnabled());

        // Back to the full open quantity, since 250, 80 and 0 were only tried out. The rows
        // checked after the dialog come from this split.
        d->edt_Menge->setText(QStringLiteral("200"));
        d->btn_AktualisierenClick();
        d->cmb_Stunde->setCurrentIndex(d->cmb_Stunde->findText(QStringLiteral("14:00")));
        d->wowgrd_Aussen->SelectAll();
        // No to the new package: nothing packed, the dialog stays
        m_boxen->answer(mv::vcl::mrNo);
        d->btn_Uebernehmen->click();
        EXPECT_EQ(m_boxen->texts().last(), QStringLiteral("Möchten Sie ein neues Packstück erzeugen?"));
        EXPECT_EQ(d->modalResult(), mv::vcl::mrNone);
        // Counts in all orders above number 1, which leaves out the packages the demo order
        // already has.
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_PACKSTUECK where VERSANDAUFTRAG_NUMMER > 1")), 0);
        // The dialog is still open after No, so the same button can be clicked again, this time
        // with Yes.
        m_boxen->answer(mv::vcl::mrYes);
        d->btn_Uebernehmen->click();
        EXPECT_EQ(d->modalResult(), mv::vcl::mrOk);
    });
    // Returns only when the dialog has closed, so the driver must be in place before and the
    // database can be checked right after.
    f->btn_Einbuchen->click();
    // The lambda refers to local variables of this test and must not stay installed beyond it.
    mv::vcl::Form::setModalDriver(nullptr);
    ASSERT_TRUE(gesehen);

    const int nr = f->Versandauftrag;
    const QString auftrag = QString::number(nr);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_PACKSTUECK where VERSANDAUFTRAG_NUMMER = ") + auftrag), 1);
    // Two rows of 100 are expected, not one of 200, because a position is stored per box. The S is
    // the usage the dialog had preselected.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_POS p join VERSANDAUF_PACKSTUECK s on s.NUMMER = "
                                    "p.VERSANDAUFTRAG_GRUPPEN_NUMMER where p.MENGE = 100 and p.VDA_VERWENDUNG_ART = 'S' and "
                                    "s.VERSANDAUFTRAG_NUMMER = ") + auftrag),
              2);
    // Boxes have kind 2 and sort id 0, the pallets checked next have kind 1 and sort id 1, two of
    // each.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_PACKMITTEL where PALETTENART_NUMMER = 2 and "
                                    "SORT_PACKMITTEL_ID = 0 and VERSANDAUFTRAG_NUMMER = ") + auftrag),
              2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_PACKMITTEL where PALETTENART_NUMMER = 1 and "
                                    "SORT_PACKMITTEL_ID = 1 and VERSANDAUFTRAG_NUMMER = ") + auftrag),
              2);
    // 200 open less two boxes of 100 leaves nothing.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select OFFENE_MENGE from VERSANDAUF_OFFEN where ARTIKELNR = 'WINKEL-40' and "
                                           "VERSANDAUFTRAG_NUMMER = ") + auftrag)
                         .toDouble(),
                     0);
    // Four values in one string, so a single comparison covers them; in SQL one null part makes
    // the whole result null and the check fails. The hour 14 comes from the 14:00 chosen in the
    // dialog.
    EXPECT_EQ(scalar(QStringLiteral("select VDA_FRACHT_FUEHRER || '|' || VDA_TRANSPORT_PARTNER_NR || '|' || "
                                    "VDA_TRANSPORT_MITTEL_SCHLUESSEL || '|' || extract(hour from "
                                    "MV_FRACHT_UEBERGABE_DATUM_ZEIT) from VERSANDAUF where NUMMER = ") + auftrag)
                  .toString(),
              QStringLiteral("Schnell Logistik GmbH\t1|4711|01|14"));
    EXPECT_EQ(f->wowgrd_Packliste->Count(), 7);  // package, 2 boxes with a row each, 2 pallets

    // the next run offers the package and a new one, and shows the stored transport data
    waehlen(f, QStringLiteral("WINKEL-40"));
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& form) {
        auto* d = qobject_cast<TFVersandauf_Uebernahme_LiefPos*>(&form);
        ASSERT_NE(d, nullptr);
        // Package 01 now exists and can be filled further, so the new one moves on to 02.
        EXPECT_EQ(eintraege(d->cmb_Packstueck), (QStringList{QStringLiteral("01"), QStringLiteral("02 (NEU)")}));
        EXPECT_EQ(d->cmb_Frachtfuehrer->currentText(), QStringLiteral("Schnell Logistik GmbH\t1"));
        EXPECT_EQ(d->cmb_Stunde->currentText(), QStringLiteral("14:00"));
        // The position is used up, so the dialog proposes 0,00.
        EXPECT_EQ(d->edt_Menge->text(), QStringLiteral("0,00"));
        // Cancelled, as this run is only there to look at the preset values.
        form.setModalResult(mv::vcl::mrCancel);
    });
    f->btn_Einbuchen->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    f->free();
}

TEST_F(Ladungstraegerdialog, WithoutCarrierByHandUntilADefaultForEveryCustomerExists)
{
    TFVersandauftrag* f = fenster();
    waehlen(f, QStringLiteral("LASCHE-60"));
    // Counts the openings across both clicks: 0 after the first, 1 after the second.
    int dialoge = 0;
    // Installed before the first click, although no dialog is expected there, so that one
    // appearing by mistake would be counted.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& form) {
        ++dialoge;
        auto* d = qobject_cast<TFVersandauf_Uebernahme_LiefPos*>(&form);
        ASSERT_NE(d, nullptr);
        // the default of customer "0": boxes of 50
        EXPECT_EQ(mengen(d->wowgrd_Innen), (QList<double>{50, 50, 50, 50}));
        // That row names only the box kind 2, so there is no outer carrier to propose.
        EXPECT_EQ(d->wowgrd_Aussen->Count(), 0);
        // alternatives: the types that hold carriers, by name, without a fill
        ASSERT_TRUE(d->btn_Alternative->isEnabled());
        d->btn_AlternativeClick();
        QStringList namen;
        for (int i = 0; i < d->wowgrd_Aussen->Count(); ++i)
            namen << d->wowgrd_Aussen->GetAsStringByIndex(i, QStringLiteral("OberLadungsBez")) + QLatin1Char('/') +
                         d->wowgrd_Aussen->GetAsStringByIndex(i, QStringLiteral("Vorgabe"));
        // Both are marked Nein in Vorgabe, while the registered pallet in the test above is marked
        // Ja. Once they are listed, the button is disabled.
        EXPECT_EQ(namen, (QStringList{QStringLiteral("Abdeckplatte/Nein"), QStringLiteral("Europalette/Nein")}));
        EXPECT_FALSE(d->btn_Alternative->isEnabled());
        // a fill quantity of 0 divides nothing
        d->wowgrd_Innen->DataLink().SetAsFloatByRecNo(0, QStringLiteral("Fuellmenge"), 0);
        d->btn_AktualisierenClick();
        // With no usable fill quantity the list ends up empty, and the user is told the reason.
        EXPECT_EQ(d->wowgrd_Innen->Count(), 0);
        EXPECT_TRUE(m_boxen->texts().last().contains(QStringLiteral("ist keine Füllmenge hinterlegt")));
        form.setModalResult(mv::vcl::mrCancel);
    });
    f->btn_Einbuchen->click();
    // Instead of the dialog comes a hint, and the window switches to packing by hand with the list
    // of packing kinds visible.
    EXPECT_EQ(dialoge, 0);
    EXPECT_EQ(m_boxen->texts().last(), QStringLiteral("Hinweis:\r\nFür diesen Artikel gibt es keine Vorgabe des Kunden für "
                                                      "den Ladungsträger.\r\nBitte den Ladungsträger manuell zuordnen. "));
    EXPECT_EQ(f->Bearbeitungsmodus, 0);
    EXPECT_FALSE(f->lst_Packmittelarten->isHidden());

    // Customer '0' makes the row a default for every customer. It is inserted only now, because
    // the first click needs the article without a carrier.
    exec(QStringLiteral("insert into LADUNGSTRAEGER (NUMMER, TEILENR, KUNDNR, PALETTENART_NUMMER, FUELLMENGE, SY_GELOESCHT) "
                        "values (10, 'LASCHE-60', '0', 2, 50, 'N')"));
    waehlen(f, QStringLiteral("LASCHE-60"));  // a new selection brings the dialog mode back
    EXPECT_EQ(f->Bearbeitungsmodus, 1);
    f->btn_Einbuchen->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(dialoge, 1);
    // The dialog was shown but cancelled, so no position may have been packed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_POS p join VERSANDAUF_PACKSTUECK s on s.NUMMER = "
                                    "p.VERSANDAUFTRAG_GRUPPEN_NUMMER where s.VERSANDAUFTRAG_NUMMER = ") +
                     QString::number(f->Versandauftrag)),
              0);
    f->free();
}

} // namespace
