// The three production pages of the article form, each built alone as the
// article form builds it (through its class, then _Laden with the
// fixture's article), offscreen; modal dialogs run through the form's
// modal driver, message boxes through ScriptedMessages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "articles/artikelform/fartikel.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "articles/fertigung/farbeitsgangtext.h"
#include "articles/testing/fremdfenster.h"
#include "articles/reiter/dialoge.h"
#include "admin/texts/dbrichedit.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "articles/fertigung/fartikelfertigung.h"
#include "articles/fertigung/fartikelkostenkalkulation.h"
#include "articles/fertigung/fartikelstueckliste.h"
#include "articles/fertigung/fartikelstueckliteil.h"
#include "articles/fertigung/fkostartikel.h"
#include "core/globals.h"
#include "articles/fertigung/stuecklistedialoge.h"
#include "components/grid/dbgrid.h"
#include "components/griddialogs/griddialoge.h"
#include "core/data/testing/stammdatentest.h"
#include "core/forms/listenfenster.h"
#include "platform/db/query.h"
#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"

// the cost-centre windows of the partners area, registered by name as the
// program does
void Formulare_Kostenstellen_Registrieren(TFormularRegister& r);

namespace {

// Common ground of the page tests: the assembly AB-1 "Welle" with two bought parts at positions 10
// and 20, and cost centre 10. An hour of production there costs 60 plus 50 % = 90, an hour of
// set-up 120; the amounts expected further down rest on these figures. Changing a row here shifts
// counts, proposed numbers and sums in many tests at once.
class Reiter : public mv::testing::StammdatenTest {
protected:
    // The base comes first, since the lines after it already use its settings object m_dg and its
    // database.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_art = std::make_unique<T_dataArtikel>();
        // The global only borrows the object, m_art owns it. It has to be set before a test builds
        // a page.
        _dataArtikel = m_art.get();
        // Step between two positions. With the highest position at 20 the next one proposed is 20
        // + 10 = 30.
        m_dg->STUECKLISTENPOS_SCHRITT = 10;
        // cost centre 10: 60 per hour, 50 % overhead, set-up 120 per hour
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, RUESTKOSTEN_VORGABE) values "
                            "(10, 'Laser', 60, 50, 120)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('AB-1', 1, 'B', 'Welle')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('K-1', 2, 'K')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('K-2', 3, 'K')"));
        // The row keys 101 and 102 are fixed because several tests address these positions by
        // NUMMER. K-1 has the lower position, so a freshly loaded list stands on it.
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (101, 'AB-1', 10, "
                            "'K-1', 1)"));
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (102, 'AB-1', 20, "
                            "'K-2', 1)"));
    }
    // Undoes SetUp in reverse: the global pointer is emptied before its object goes, and the base
    // with the database comes last.
    void TearDown() override
    {
        // The drivers are lambdas that hold references to locals of the test body. Those are gone
        // by now, so the driver has to be taken out before anything else could open a dialog.
        mv::vcl::Form::setModalDriver(nullptr);
        _dataArtikel = nullptr;
        m_art.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<T_dataArtikel> m_art;
};

// The click on the button opens the dialog modally, and the driver runs while it is open: it reads
// the proposal, types and clicks. The checks after the click therefore see the finished result, in
// the dialog's return value, the two tables and the grid.
TEST_F(Reiter, F4ProposesTheNextPositionAndWritesTheTypedValues)
{
    TFArtikel_Stueckliste tab;
    tab._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")},
                                                 {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Welle")}});
    EXPECT_EQ(tab.grd_Stueckliste->Count(), 2);
    QString vorschlag;
    std::optional<TStuecklisteBearbeitung::TNeuesTeil> teil;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto& dlg = dynamic_cast<TFStueckli_NeuTeil&>(f);
        vorschlag = dlg.edArtikelNr->text();
        // Typed with a decimal comma: "2,500" is two and a half, not two thousand five hundred.
        dlg.edt_Menge->setText(QStringLiteral("2,500"));
        dlg.edt_Vorlauftage->setText(QStringLiteral("3"));
        dlg.AdvGlowBtn_Uebernehmen->click();
        // Fetched inside the driver, because the dialog is only within reach here; the copy in
        // teil outlives it.
        teil = dlg.Teil();
    });
    tab.btn_NeuesTeil->click();
    // The article's number, a hyphen and the next position: highest seeded position 20 plus the
    // step of 10.
    EXPECT_EQ(vorschlag, QStringLiteral("AB-1-30"));
    // handed back typed, nothing left in the hand-over for callers by name
    ASSERT_TRUE(teil.has_value());
    EXPECT_EQ(teil->TeilNr, QStringLiteral("AB-1-30"));
    EXPECT_EQ(teil->Bezeichnung, QStringLiteral("Welle"));
    EXPECT_DOUBLE_EQ(teil->Menge, 2.5);
    EXPECT_EQ(teil->Vorlauftage, 3);
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'AB-1' and POS = 30 and UTEILNR = "
                                    "'AB-1-30' and UTEILMENGE = 2.5 and VORLAUF = 3")),
              1);
    // The new part is more than a line in the list: it gets an article row of its own as well.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'AB-1-30'")), 1);
    EXPECT_EQ(tab.grd_Stueckliste->Count(), 3);
    // After the list has been read again the cursor stands on the new position, not back on the
    // first row.
    EXPECT_EQ(tab.ibStueck_A->fieldByName(QStringLiteral("UTEILNR")).asString(), QStringLiteral("AB-1-30"));

    // cancelled: nothing is written
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto& dlg = dynamic_cast<TFStueckli_NeuTeil&>(f);
        dlg.AdvGlowBtn_Abbruch->click();
        // teil still holds the part of the first run, so the check below proves that a cancelled
        // dialog hands back an empty value and not merely that nothing was assigned.
        teil = dlg.Teil();
    });
    tab.btn_NeuesTeil->click();
    EXPECT_FALSE(teil.has_value());
    // Still the two seeded positions and the one from the first run.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'AB-1'")), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The structure view has one row more than the list, because the article heads its own tree. That
// row has no position behind it in STUECK_A, so deleting and editing both have to stop with a
// message.
TEST_F(Reiter, StructurePageRefusesTheMainArticle)
{
    TFArtikel_Stueckliste tab;
    tab._Laden(QStringLiteral("AB-1"), nullptr, {});
    tab.pc_Stueckliste->setCurrentIndex(1);
    // The article itself plus K-1 and K-2.
    EXPECT_EQ(tab.grd_Struktur->Count(), 3);
    // the first row is the article itself
    tab.btn_PositionLoeschen->click();
    tab.btn_PositionBearbeiten->click();
    // The order of the texts follows the order of the clicks, delete and then edit. The line
    // breaks are part of the compared text.
    EXPECT_EQ(m_boxen->texts(), (QStringList{QStringLiteral("Der Hauptartikel der Stückliste\r\nkann nicht entfernt werden."),
                                            QStringLiteral("Der Hauptartikel der Stückliste kann\r\nnicht bearbeitet oder "
                                                           "ersetzt werden.")}));
    // Counted over the whole table, so a row lost from some other list would show up too.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A")), 2);
}

// Calls the save routine directly on a dialog that is not run modally. It takes one dialog through
// a refused part, a refused quantity and a good save, so each step starts from what the one before
// left in the fields.
TEST_F(Reiter, EditDialogChecksTheTypedPartNumber)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('OBEN', 4, 'B')"));
    // Makes AB-1 a part of OBEN. Entering OBEN below AB-1 would then close a circle: OBEN contains
    // AB-1 contains OBEN.
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (103, 'OBEN', 10, "
                        "'AB-1', 1)"));
    TFStueckliste_ArtikelBearbeiten dlg;
    // 101 is the key of the seeded position that holds K-1; the later checks look at this same
    // row.
    dlg._Vorbelegen(QStringLiteral("AB-1"), 101, 0, 1, 10, QStringLiteral("K-1"));
    dlg.edt_TeileNr->setText(QStringLiteral("OBEN"));
    dlg.btn_SpeichernClick();
    EXPECT_FALSE(dlg.Gespeichert);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("bereits als Unterteil.")));
    // A refusal leaves the row as it was, with K-1 still in it.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where NUMMER = 101 and UTEILNR = 'K-1'")), 1);

    // K-2 already stands at position 20 of the same list. That is no obstacle, the save further
    // down goes through with it.
    dlg.edt_TeileNr->setText(QStringLiteral("K-2"));
    dlg.edt_Menge->setText(QStringLiteral("-1"));
    dlg.btn_SpeichernClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie eine Menge >= 0 an."));
    // Only the quantity is corrected. The part number K-2 is still in its field from the refused
    // attempt and is written together with the 4.
    dlg.edt_Menge->setText(QStringLiteral("4,00"));
    dlg.btn_SpeichernClick();
    EXPECT_TRUE(dlg.Gespeichert);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where NUMMER = 101 and UTEILNR = 'K-2' and UTEILMENGE = "
                                    "4")),
              1);
}

// The three labels show set-up divided by lot size plus production. With 50,00 and 3,00 that is 50
// + 3 = 53,00 for one piece, 5 + 3 = 8,00 for ten and 0,50 + 3 = 3,50 for a hundred.
TEST_F(Reiter, CostPageDividesTheSetUpByTheLotSize)
{
    // set-up 25 min at 120 per hour = 50,00; production 2 min at 90 per hour = 3,00
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('P-1', 5, 'E')"));
    // One piece per run, 2 min each, 25 min set-up: 120 x 25 / 60 = 50 and 90 x 2 / 60 = 3.
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT) values (1, 'P-1', "
                        "10, 1, 10, 2, 25)"));
    TFArtikel_Kostenkalkulation tab;
    tab._Laden(QStringLiteral("P-1"), nullptr, {});
    ASSERT_EQ(tab.tv_KostKalk->topLevelItemCount(), 1);
    EXPECT_EQ(tab.tv_KostKalk->topLevelItem(0)->text(TFArtikel_Kostenkalkulation::spRuest), QStringLiteral("50,00"));
    EXPECT_EQ(tab.pnl_Stueckkosten->title(), QStringLiteral("Stückkosten für Teilenummer \"P-1\""));
    EXPECT_EQ((QStringList{tab.lbl_Kosten1->text(), tab.lbl_Kosten2->text(), tab.lbl_Kosten3->text()}),
              (QStringList{QStringLiteral("53,00"), QStringLiteral("8,00"), QStringLiteral("3,50")}));
    // A lot size that is no number or is 0 cannot divide the set-up. The field goes back to its
    // preset of 10 and the cost is worked out with that, so the label shows 8,00 again.
    for (const char* los : {"abc", "0"}) {
        tab.edt_Losgroesse2->setText(QString::fromLatin1(los));
        tab.btn_Berechnen->click();
        EXPECT_EQ(tab.edt_Losgroesse2->text(), QStringLiteral("10")) << los;
        EXPECT_EQ(tab.lbl_Kosten2->text(), QStringLiteral("8,00")) << los;
    }
    // the article itself is open already
    tab._Knoten_Doppelklick(tab.tv_KostKalk->topLevelItem(0));
    // The top node stands for the article the page was loaded with, so a double click on it gives
    // a message instead of opening it.
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Das Hauptteil der Stückliste ist bereits geöffnet."));
    // an article no procedure row names: an empty tree, no message
    const int boxen = m_boxen->count();
    // The same page is loaded a second time, so the old tree has to be cleared even though there
    // is nothing to put in its place.
    tab._Laden(QStringLiteral("FEHLT"), nullptr, {});
    EXPECT_EQ(tab.tv_KostKalk->topLevelItemCount(), 0);
    EXPECT_EQ(m_boxen->count(), boxen);
}

// The cost-centre list adds one operation per ticked cost centre; with none
// ticked the current row is taken; cancelled, nothing.
TEST_F(Reiter, OperationsForEveryTickedCostCentre)
{
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, AKTIV) values (20, 'Kanten', 'J')"));
    // Reaches cost centre 10 too, which SetUp inserted without a value in AKTIV.
    exec(QStringLiteral("update KOSTENST set AKTIV = 'J'"));
    // The page finds the list window through the register by its name. The entry is taken out
    // again at the end of the test so that it does not stay for the next one.
    Formulare_Kostenstellen_Registrieren(Formularregister());
    QList<int> ticken;
    bool abbrechen = false;
    // One driver serves all three clicks. It holds ticken and abbrechen by reference, so setting
    // them before a click decides what the list does. A failed ASSERT in here leaves the lambda
    // only, not the test.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        ASSERT_EQ(f.className(), QStringLiteral("TFKostlist"));
        auto& l = dynamic_cast<TFListenfenster&>(f);
        for (const int nr : ticken) {
            // SetSelected marks the row the cursor stands on, so the row has to be located first.
            ASSERT_TRUE(l.grd_Liste->Locate(QStringLiteral("KOSTENSTNR"), QString::number(nr)));
            l.grd_Liste->SetSelected(true);
        }
        if (abbrechen)
            l.Auswahl_Abbrechen();
        else
            l.Uebernehmen();
    });
    TFArtikel_Fertigung tab;
    tab._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
    const auto anzahlBei = [this](int kost) {
        return anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1' and KOSTST = %1").arg(kost));
    };
    const auto position = [this](int kost) {
        // The helper that otherwise fetches counts serves here to read any single whole number, in
        // this case the highest position.
        return anzahl(QStringLiteral("select max(AGPOS) from ARBEIT_A where ARTIKELNR = 'AB-1' and KOSTST = %1").arg(kost));
    };
    // ticked 20, then 10: both, in list order
    ticken = {20, 10};
    tab.btn_Arbeitsgangliste->click();
    EXPECT_EQ(anzahlBei(10), 1);
    EXPECT_EQ(anzahlBei(20), 1);
    // Ticked as 20 and then 10, yet 10 gets the lower position: the order of ticking does not
    // count.
    EXPECT_LT(position(10), position(20));
    // none ticked: the current row (the list starts on its first row)
    ticken = {};
    tab.btn_Arbeitsgangliste->click();
    // The two from the first run and one more for the current row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1'")), 3);
    abbrechen = true;
    // A row is ticked as well, to show that cancelling outweighs the ticks and not just an empty
    // selection.
    ticken = {10};
    tab.btn_Arbeitsgangliste->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1'")), 3);
    Formularregister().entfernen(QStringLiteral("TFKostlist"));
}

// F8 in a work-plan grid changes the current operation to the first ticked
// cost centre and appends
// nothing; the production page applies the cost-centre rule (set-up
// default), the bill-of-materials page leaves the set-up time alone.
TEST_F(Reiter, F8ChangesTheCurrentOperationToTheFirstTickedCostCentre)
{
    // Cost centre 20 has a preset set-up time of 15, cost centre 30 below has none. This
    // difference is what separates the two pages in the expected rows.
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANGTEXT, RUESTZEIT_VORGABE) values (20, "
                        "'Kanten', 'Kanten nach Zeichnung', 15)"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANGTEXT) values (30, 'Bohren', 'Bohren')"));
    exec(QStringLiteral("update KOSTENST set AKTIV = 'J'"));
    // Operation 501 belongs to the article itself and is changed by the production page; 502
    // belongs to the part K-1 and is changed by the bill-of-materials page.
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, RZEIT, ARBGANG) values (501, "
                        "'AB-1', 10, 1, 10, 5, 'Lasern')"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, RZEIT, ARBGANG) values (502, "
                        "'K-1', 10, 1, 10, 5, 'Lasern')"));
    Formulare_Kostenstellen_Registrieren(Formularregister());
    QList<int> ticken;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        ASSERT_EQ(f.className(), QStringLiteral("TFKostlist"));
        auto& l = dynamic_cast<TFListenfenster&>(f);
        for (const int nr : ticken) {
            ASSERT_TRUE(l.grd_Liste->Locate(QStringLiteral("KOSTENSTNR"), QString::number(nr)));
            l.grd_Liste->SetSelected(true);
        }
        l.Uebernehmen();
    });
    // Puts an operation into one comparable text: cost centre, set-up time and operation text, for
    // example "20|15|Kanten nach Zeichnung". A number without decimals is printed without them, so
    // 5 stays "5".
    const auto zeile = [this](int nummer) {
        const QString wo = QStringLiteral(" from ARBEIT_A where NUMMER = %1").arg(nummer);
        return QStringLiteral("%1|%2|%3")
            .arg(anzahl(QStringLiteral("select KOSTST") + wo))
            .arg(scalar(QStringLiteral("select RZEIT") + wo).toDouble())
            .arg(scalar(QStringLiteral("select ARBGANG") + wo).toString());
    };
    // The ticks of one case and the row expected afterwards from each of the two pages.
    struct Fall {
        QList<int> ticken;
        QString fertigung, stueckliste;
    };
    // With cost centre 30 both pages keep the old set-up time of 5, as there is no preset to
    // apply. With 20 the production page takes the preset 15 while the bill-of-materials page
    // still keeps 5.
    const Fall faelle[] = {
        {{30}, QStringLiteral("30|5|Bohren"), QStringLiteral("30|5|Bohren")},
        // the first in the list's order
        {{30, 20}, QStringLiteral("20|15|Kanten nach Zeichnung"), QStringLiteral("20|5|Kanten nach Zeichnung")},
    };
    for (const Fall& f : faelle) {
        // Both rows go back to the same start, otherwise the second case would begin with the cost
        // centre and text of the first.
        exec(QStringLiteral("update ARBEIT_A set KOSTST = 10, RZEIT = 5, ARBGANG = 'Lasern'"));
        ticken = f.ticken;
        TFArtikel_Fertigung fertigung;
        fertigung._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
        fertigung._Arbeitsgang_Kostenstelle_Aendern();
        EXPECT_EQ(zeile(501), f.fertigung) << f.ticken.first();
        TFArtikel_Stueckliste stueckliste;
        stueckliste._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
        // The page works on the part of its current position. If that were not K-1, the change
        // would hit another work plan and the check of row 502 would say nothing.
        ASSERT_EQ(stueckliste.TeilNr(), QStringLiteral("K-1"));
        stueckliste._Kostenstelle_Ersetzen();
        EXPECT_EQ(zeile(502), f.stueckliste) << f.ticken.first();
    }
    // Two operations before and two after all cases: they were changed in place, none was added.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A")), 2);

    // an empty plan gets its first operation
    exec(QStringLiteral("delete from ARBEIT_A"));
    // With nothing ticked the list gives its current row, which is enough to make the first
    // operation at position 10.
    ticken = {};
    TFArtikel_Fertigung fertigung;
    fertigung._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
    fertigung._Arbeitsgang_Kostenstelle_Aendern();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1' and AGPOS = 10")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    Formularregister().entfernen(QStringLiteral("TFKostlist"));
}

// One page is taken through its life: two new operations, the sum, dropped files and deletion.
// Each part builds on the rows the one before left behind.
TEST_F(Reiter, ProductionPageNumbersCostsAndGeometryFiles)
{
    TFArtikel_Fertigung tab;
    tab._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
    EXPECT_EQ(tab.lbl_Arbeitsplan->text(), QStringLiteral("Arbeitsplan [0 Arbeitsgänge]"));
    tab.btn_NeuerArbeitsgang->click();
    tab.btn_NeuerArbeitsgang->click();
    // On an empty plan the first operation gets position 10 and the next 20, each with a count of
    // 1.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1' and AGPOS in (10, 20) and "
                                    "ANZAHL = 1")),
              2);
    EXPECT_EQ(tab.lbl_Arbeitsplan->text(), QStringLiteral("Arbeitsplan [2 Arbeitsgänge]"));
    EXPECT_EQ(tab.grd_Arbeitsplan->Count(), 2);

    // EZEIT 6, ANZAHL 2 at cost centre 10: 18,00
    tab.QArbeit->first();
    // The dataset has to be put into edit before fields are set. Two pieces of 6 min are 12 min,
    // and 12 / 60 x 90 gives the 18,00 expected; the second operation, left without a time, adds
    // nothing.
    tab.QArbeit->edit();
    tab.QArbeit->fieldByName(QStringLiteral("ANZAHL")).setAsInteger(2);
    tab.QArbeit->fieldByName(QStringLiteral("EZEIT")).setAsDouble(6);
    tab.QArbeit->fieldByName(QStringLiteral("KOSTST")).setAsInteger(10);
    ASSERT_TRUE(tab._Speichern());
    // The plan is read again so that the sum is taken from the stored rows.
    tab._Arbeitsplan_Lesen();
    EXPECT_EQ(tab.lbl_Summe->text(), QStringLiteral("18,00"));

    // a dropped ".dxf" changes nothing, a ".GEO" names the programme
    tab.QArbeit->first();
    // The key is kept because the later checks have to find this very operation after the cursor
    // has moved.
    const int nr = tab.QArbeit->fieldByName(QStringLiteral("NUMMER")).asInteger();
    tab._Dateien_Abgelegt({QStringLiteral("/cam/teil.dxf")});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where GEOFILE is not null")), 0);
    // The ending is recognised in capitals and in small letters. The current operation takes its
    // programme name from the first file, without path and ending.
    tab._Dateien_Abgelegt({QStringLiteral("/cam/x.GEO"), QStringLiteral("/cam/y.geo")});
    EXPECT_EQ(scalar(QStringLiteral("select PROGWERKZEUG from ARBEIT_A where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("x"));

    // "Arbeitsgang löschen" asks, then the current operation goes
    tab.QArbeit->first();
    // The answer is laid down before the click, since the question is asked and answered while the
    // click is still running.
    m_boxen->answer(mv::vcl::mrNo);
    tab.btn_ArbeitsgangLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den gewählten Arbeitsgang entfernen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1'")), 2);
    m_boxen->answer(mv::vcl::mrYes);
    tab.btn_ArbeitsgangLoeschen->click();
    // The operation remembered by its key is gone and the other one remains, so the right row was
    // deleted and not just any.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where NUMMER = %1").arg(nr)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1'")), 1);
    EXPECT_EQ(tab.lbl_Arbeitsplan->text(), QStringLiteral("Arbeitsplan [1 Arbeitsgänge]"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

// Builds the picker through the register as the program does and reads its tree as text. The pick
// is then asked of the dialog object itself, while the global Auswahl_Nummer must stay untouched.
TEST_F(Reiter, PartPickerTreeAndPick)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('BG-9', 6, 'B', 'Rahmen')"));
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (107, 'AB-1', 30, "
                        "'BG-9', 2)"));
    // 1500 pieces in a sub-assembly that is itself used twice: the tree shows 2 x 1500 = 3.000,
    // the total for the article and not the quantity of the single position.
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (108, 'BG-9', 10, "
                        "'K-1', 1500)"));
    // A marker value: if the dialog wrote its result into the global, it would no longer read
    // "alt".
    Auswahl_Nummer = QStringLiteral("alt");
    // opened by its class with the key: article, quantity, prefix, start
    Formularregister().registrieren<TFArtikelStueckliTeil>(QStringLiteral("TFArtikelStueckliTeil"));
    // Made without a parent, so the unique_ptr is the only owner. The cast gives null for a form
    // of another class, which the check below catches.
    std::unique_ptr<TFArtikelStueckliTeil> dlg(qobject_cast<TFArtikelStueckliTeil*>(Formularregister().erzeugen(
        QStringLiteral("TFArtikelStueckliTeil"), nullptr,
        TFormularSchluessel(QStringLiteral("AB-1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")))));
    Formularregister().entfernen(QStringLiteral("TFArtikelStueckliTeil"));
    ASSERT_NE(dlg, nullptr);
    // The key was taken by the form it was meant for and is not left lying for the next one.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    QStringList zeilen;
    // The iterator goes depth first, a parent before its children, so the part of BG-9 follows
    // straight after BG-9.
    for (QTreeWidgetItemIterator it(dlg->tv_Teile); *it; ++it)
        zeilen << (*it)->text(0) + QLatin1Char('|') + (*it)->data(0, TFArtikelStueckliTeil::RolleTyp).toString()
                      + QLatin1Char('|') + (*it)->data(0, TFArtikelStueckliTeil::RolleTag).toString();
    // Each line is the text of the row, its type and its running number. The numbers 0 to 4 follow
    // the order of the walk, and articles of type 'B' appear as "A" in the tree.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("     1  AB-1  Welle|A|0"), QStringLiteral("P10      1  K-1  |K|1"),
                                   QStringLiteral("P20      1  K-2  |K|2"), QStringLiteral("P30      2  BG-9  Rahmen|A|3"),
                                   QStringLiteral("P10  3.000  K-1  |K|4")}));
    // nothing selected: no pick
    dlg->tv_Teile->clearSelection();
    dlg->btn_UebernehmenClick();
    EXPECT_FALSE(_Auswahl_Von(dlg.get()).Gewaehlt);
    EXPECT_EQ(Auswahl_Nummer, QStringLiteral("alt"));
    // The third child of the article is BG-9 at position 30.
    dlg->tv_Teile->setCurrentItem(dlg->tv_Teile->topLevelItem(0)->child(2));
    dlg->btn_UebernehmenClick();
    EXPECT_EQ(_Auswahl_Von(dlg.get()).Nummer, QStringLiteral("BG-9"));
    // Emptied again, as the global would carry the marker into the next test.
    Auswahl_Nummer.clear();
}

} // namespace

namespace {

TEST_F(Reiter, LinkedArticlesOfTheCostCentreAreTakenOver)
{
    // Links K-2 to the cost centre with a copy wanted. The part that arrives in the list is
    // therefore called "AB-1-K-2", after the article and the linked part, and not K-2.
    exec(QStringLiteral("insert into KOST_ARTIKEL (NUMMER, KOSTENSTELLE, ARTIKELNR, ARTIKELKOPIE_ERZEUGEN) values (1, 10, "
                        "'K-2', 'J')"));
    TFArtikel_Fertigung tab;
    // The page is told that the article is a single part. Such an article cannot take parts as it
    // is, which is why the message about the change to an assembly is expected at the end.
    tab._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("E")}});
    tab.btn_NeuerArbeitsgang->click();
    QString titel;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto& dlg = dynamic_cast<TFKost_Artikel&>(f);
        titel = dlg.lbl_Titel->text();
        dlg.btn_Uebernehmen->click();
    });
    // Entering the cost centre and saving is what brings up the dialog with the linked articles;
    // the driver above accepts it.
    tab.QArbeit->edit();
    tab.QArbeit->fieldByName(QStringLiteral("KOSTST")).setAsInteger(10);
    ASSERT_TRUE(tab._Speichern());
    // Works off what the save left in the event queue before the title and the new position are
    // looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(titel, QStringLiteral("Mit Kostenstelle 10 verknüpfte Artikel [Anzahl: 1]"));
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    // Position 21 is one after the highest seeded position 20, not the next full step of 30.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'AB-1' and POS = 21 and UTEILNR = "
                                    "'AB-1-K-2'")),
              1);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("automatisch auf Baugruppe umgestellt.")))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// The panel of a list position: the part's material is written into the
// part's article row (one is made for a part without), a purchased part
// gets none, the dimensions give the parts per format; the part's work
// plan is listed and an operation deleted after the question.
// The tabs open the work plan of the article and the material master of a
// position with that record as the new window's key; nothing stays behind.
TEST_F(Reiter, WindowsOpenedFromTheTabsTakeTheirRecordAsKey)
{
    // Puts recording windows in the place of the two real ones. Every opening is noted as class
    // name, blank and key.
    artikeltest::TFremdfenster fremd({QStringLiteral("TFGesamtarbeitsplan"), QStringLiteral("TFMatstamm")});
    QStringList& geoeffnet = fremd.geoeffnet;
    TFArtikel_Fertigung fertigung;
    fertigung._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
    fertigung.btn_Gesamtarbeitsplan->click();
    TFArtikel_Stueckliste stueckliste;
    stueckliste._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
    // The blanks around the number are deliberate: the key handed on has to be the bare "5".
    stueckliste.edt_MaterialNr->setText(QStringLiteral(" 5 "));
    stueckliste.btn_InMaterialstamm->click();
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("TFGesamtarbeitsplan AB-1"), QStringLiteral("TFMatstamm 5")}));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    // made next without a key: none
    geoeffnet.clear();
    // Opened directly and without a key. The recorded entry ends after the blank, which shows that
    // the 5 of the previous opening did not survive.
    _Formular_Oeffnen(QStringLiteral("TFMatstamm"));
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("TFMatstamm ")});
}

TEST_F(Reiter, ListPositionPanelKeepsThePartsMaterialAndWorkPlan)
{
    T_dataMaterial material;
    // The global borrows a local of this test, so it has to be emptied again before the test ends.
    _dataMaterial = &material;
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, FORMATX, FORMATY, FORMATZ, GEWICHT) "
                        "values (5, 'Blech', 'S235', 1000, 500, 2, 20)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('E-1', 4, 'E')"));
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (103, 'AB-1', 30, "
                        "'E-1', 1)"));
    // F-9 is used in the list but has no row in ARTIKEL; the last part of the test depends on
    // that.
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (104, 'AB-1', 40, "
                        "'F-9', 1)"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST, ARBGANG) values (1, 'E-1', 10, 10, "
                        "'Laser')"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST, ARBGANG) values (2, 'E-1', 20, 10, "
                        "'Kanten')"));
    TFArtikel_Stueckliste tab;
    tab._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
    // Moving the cursor of the dataset is followed by an explicit call that fills the panel, so
    // that the fields belong to the part just located.
    auto teil = [&](const char* nr) {
        ASSERT_TRUE(tab.ibStueck_A->locate(QStringLiteral("UTEILNR"), QString::fromLatin1(nr)));
        tab._Teil_Anzeigen();
    };
    // Setting a text by code neither marks the field as changed nor reports the end of typing.
    // Both are done by hand, the mark after setText because setText takes it away.
    auto tippen = [](QLineEdit* e, const QString& t) {
        e->setText(t);
        e->setModified(true);
        emit e->editingFinished();
    };

    // a purchased part cannot get a material
    teil("K-1");
    // The field is locked for a bought part, and the button beside it, which can still be clicked,
    // answers with the reason.
    EXPECT_FALSE(tab.edt_MaterialNr->isEnabled());
    tab.btn_MaterialAuswahl->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Ein Kaufteil darf keinen Materialbedarf haben."));

    // a single part: material typed, then the dimensions with web width
    teil("E-1");
    EXPECT_TRUE(tab.pnl_Teil->isEnabled());
    EXPECT_EQ(tab.grd_TeilArbeitsplan->Count(), 2);
    tippen(tab.edt_MaterialNr, QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("select MATERIALNR from ARTIKEL where ARTIKELNR = 'E-1'")).toInt(), 5);
    EXPECT_EQ(tab.lbl_MatBez->text(), QStringLiteral("Blech"));
    // Width and height are only filled and marked. The end of typing is reported once, by the web
    // width, and by then all three values are in place.
    tab.edt_MassX->setText(QStringLiteral("240"));
    tab.edt_MassX->setModified(true);
    tab.edt_MassY->setText(QStringLiteral("90"));
    tab.edt_MassY->setModified(true);
    tippen(tab.edt_Steg, QStringLiteral("10"));
    // Each part takes its size plus the web: 1000 / (240 + 10) = 4 across and 500 / (90 + 10) = 5
    // down, so 4 x 5 = 20 parts per format.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select TEILEPROFORMAT from ARTIKEL where ARTIKELNR = 'E-1'")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select STEGBREITE_MM from ARTIKEL where ARTIKELNR = 'E-1'")).toDouble(), 10);
    // The format weighs 20 and gives 20 parts, so one part weighs 1; "1,000" has three decimals
    // and is not a thousand.
    EXPECT_EQ(tab.lbl_Rohgewicht->text(), QStringLiteral("1,000"));

    tab.resize(1300, 700);
    // Leaves a picture of the filled panel in the test's work folder. Nothing is compared with it.
    tab.grab().save(mv::testing::testWorkDir() + QStringLiteral("/stueckliste_position.png"));
    // deleting an operation asks first
    m_boxen->answer(mv::vcl::mrNo);
    tab.btn_ArbeitsgangLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'E-1'")), 2);
    // The question names the operation the cursor stands on, the first of the two, so the user can
    // see which one would go.
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Soll der Arbeitsgang 'Laser'\r\n(Kostenstelle 10, "
                                                               "Position 10)")));
    m_boxen->answer(mv::vcl::mrYes);
    tab.btn_ArbeitsgangLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'E-1'")), 1);

    // a part without an article row gets one holding its material
    teil("F-9");
    tippen(tab.edt_MaterialNr, QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("select MATERIALNR from ARTIKEL where ARTIKELNR = 'F-9'")).toInt(), 5);
    // "Material löschen" asks and clears it
    m_boxen->answer(mv::vcl::mrYes);
    tab.btn_MaterialLoeschen->click();
    // An empty column also reads as 0 here, so the check accepts either way of clearing the
    // material.
    EXPECT_EQ(scalar(QStringLiteral("select MATERIALNR from ARTIKEL where ARTIKELNR = 'F-9'")).toInt(), 0);

    // without positions the panel is off and adding an operation says why
    TFArtikel_Stueckliste leer;
    // K-2 is a bought part with no list of its own, which gives a page without any position.
    leer._Laden(QStringLiteral("K-2"), nullptr, {});
    EXPECT_FALSE(leer.pnl_Teil->isEnabled());
    leer._Arbeitsgaenge_Aus_Kostenstellenliste();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Arbeitsgang hinzufügen nicht möglich:\r\nEs ist kein Stücklistenteil vorhanden."));
    _dataMaterial = nullptr;
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// "Stückliste kopieren" and "Arbeitsplan kopieren" ask for the target in
// the copy dialog; a target that does not exist is named, one that exists
// gets the copy. "Position einfügen" appends an empty position.
TEST_F(Reiter, CopyMenusAndInsertedPosition)
{
    // The copy routines look the dialog up by this name, so it has to be registered before they
    // are called and is removed again at the end.
    Formularregister().registrieren<TFKopieName>(QStringLiteral("TFKopieName"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('ZIEL', 5, 'B')"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (900, 'AB-1', 10, 10)"));
    QString ziel;
    // The target is read when the dialog opens, so one driver serves all copies and the test only
    // changes ziel in between.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* dlg = qobject_cast<TFKopieName*>(&f);
        ASSERT_NE(dlg, nullptr);
        dlg->ed_Nummer->setText(ziel);
        dlg->btn_OK->click();
    });
    TFArtikel_Stueckliste tab;
    tab._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
    // Typed in small letters while the message names "FEHLT": the number is turned into capitals
    // before it is looked up. That is also why "ziel" below finds the article ZIEL.
    ziel = QStringLiteral("fehlt");
    tab._Stueckliste_Kopieren();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Artikelnummer \"FEHLT\" existiert nicht. Bitte legen Sie zuerst "
                                                   "den Artikel an."));
    ziel = QStringLiteral("ziel");
    tab._Stueckliste_Kopieren();
    // Both positions of AB-1 have arrived at the target.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'ZIEL'")), 2);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Stückliste wurde kopiert."));

    TFArtikel_Fertigung fert;
    fert._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
    // ziel still holds the existing target from the step before.
    fert._Arbeitsplan_Kopieren();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'ZIEL' and KOSTST = 10")), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Arbeitsplan wurde kopiert."));

    tab._Position_Einfuegen();
    // The inserted position has no part yet but already a quantity of 1. It is the third row of
    // AB-1; the copy to ZIEL did not change this list.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'AB-1' and UTEILNR is null and "
                                    "UTEILMENGE = 1")),
              1);
    EXPECT_EQ(tab.grd_Stueckliste->Count(), 3);
    Formularregister().entfernen(QStringLiteral("TFKopieName"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The production page: the operation text in the rich-text editor, the
// planning page of the disposition area not yet there.
TEST_F(Reiter, ProductionPageOperationTextAndPlanning)
{
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST, ARBGANG) values (1, 'AB-1', 10, 10, "
                        "'alt')"));
    TFArtikel_Fertigung tab;
    tab._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
    // In place of the planning page the panel holds a label. Its text and the message box come
    // from the same function, so label and box cannot say different things.
    auto* planung = tab.pnl_Planung->findChild<QLabel*>(QStringLiteral("lbl_PlanungNichtVerfuegbar"));
    ASSERT_NE(planung, nullptr);
    EXPECT_EQ(planung->text(), _Nicht_Enthalten_Text(QStringLiteral("TFArtikel_Planung")));
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFArtikel_Planung")));
    struct Fall {
        const char* name;
        bool uebernehmen;
        const char* erwartet;
    };
    // The cancelled case has to run first: it relies on the stored text still being "alt", which
    // the second case overwrites.
    for (const Fall& c : {Fall{"cancelled", false, "alt"}, Fall{"taken over", true, "Laserschneiden"}}) {
        SCOPED_TRACE(c.name);
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
            auto* dlg = qobject_cast<TFArbeitsgangText*>(&f);
            ASSERT_NE(dlg, nullptr);
            // The new text is entered in both cases and only the button differs, so the cancelled
            // case proves that typed text is thrown away.
            dlg->re_Arbeitsgang->setRtfText(QStringLiteral("Laserschneiden"));
            (c.uebernehmen ? dlg->btn_Uebernehmen : dlg->btn_Abbrechen)->click();
        });
        tab._Arbeitsgang_Text();
        const QString text = scalar(QStringLiteral("select ARBGANG from ARBEIT_A where NUMMER = 1")).toString();
        // Looks for the words inside the stored value and does not ask for an exact match.
        EXPECT_TRUE(text.contains(QLatin1String(c.erwartet))) << text.toStdString();
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace


namespace {

// types the text into the cell of the row (0-based) and column as a user
// does: a click into the cell, the keys (the first opens the program's
// in-place editor), Return
void zelleTippen(mv::comp::TwowCustomDBGrid* g, int zeile, const char* feld, const QString& text)
{
    mv::comp::GridDialogeInstallieren();
    int spalte = -1;
    // Searches by the position shown, as the same number is needed below for the cell's rectangle.
    // It stops at the first column with this field name.
    for (int pos = 0; pos < g->Columns().Count() && spalte < 0; ++pos)
        if (const mv::comp::TwowDBGridColumn* c = g->Columns().ColumnAtPosition(pos);
            c && c->FieldName() == QLatin1String(feld))
            spalte = pos;
    // A failed ASSERT ends this helper only. The calling test goes on and fails at its own checks.
    ASSERT_GE(spalte, 0) << feld;
    const QRect r = g->GetCellRect(zeile, spalte);
    ASSERT_TRUE(r.isValid()) << feld;
    // Without an active window the application has no focus widget and the keys would have nowhere
    // to go.
    if (!g->window()->isActiveWindow()) {
        g->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(g->window()));
    }
    QTest::mouseClick(g, Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The focus widget is asked for again before each step, because the first key can open an
    // editor that takes the focus from the grid.
    QTest::keyClicks(QApplication::focusWidget(), text);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

// Adds a switch that makes the database refuse changes, so that the pages meet a real database
// error and not a simulated one. The two helpers belong together: each refusal has to be lifted
// before the same table can be refused again, as the names would otherwise exist already.
class ReiterSchreiben : public Reiter {
protected:
    // the table refuses every change of its rows from now on
    void verweigern(const QString& tabelle)
    {
        // The exception has to exist before the trigger that raises it. For ARBEIT_A the names are
        // E_ARBEIT_A_TEST and ARBEIT_A_TEST. Only updates fire the trigger; inserting and deleting
        // still work.
        exec(QStringLiteral("create exception E_%1_TEST 'gesperrt'").arg(tabelle));
        exec(QStringLiteral("create trigger %1_TEST for %1 before update as begin exception E_%1_TEST; end").arg(tabelle));
    }
    void erlauben(const QString& tabelle)
    {
        // Taken away in the opposite order, since the trigger depends on the exception.
        exec(QStringLiteral("drop trigger %1_TEST").arg(tabelle));
        exec(QStringLiteral("drop exception E_%1_TEST").arg(tabelle));
    }
};

// a value typed into the operations' grid is written and committed; a
// refused one is told under the page's save and not written
TEST_F(ReiterSchreiben, ProductionGridWritesTheTypedCountOrTellsTheRefusal)
{
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, ARBGANG) values (1, "
                        "'AB-1', 10, 1, 10, 6, 'Laser')"));
    TFArtikel_Fertigung tab;
    tab.resize(1300, 700);
    // The page has to be visible, as the helper works with real clicks on cell rectangles.
    tab.show();
    tab._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
    ASSERT_EQ(tab.grd_Arbeitsplan->Count(), 1);
    zelleTippen(tab.grd_Arbeitsplan, 0, "ANZAHL", QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL from ARBEIT_A where NUMMER = 1")).toInt(), 3);
    // Three pieces of 6 min are 18 min, at 90 per hour 27,00. The sum follows the typed value
    // without a separate reload by the test.
    EXPECT_EQ(tab.lbl_Summe->text(), QStringLiteral("27,00"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    verweigern(QStringLiteral("ARBEIT_A"));
    zelleTippen(tab.grd_Arbeitsplan, 0, "ANZAHL", QStringLiteral("4"));
    // The 3 from the first entry stays in the table; the refused 4 did not get there.
    EXPECT_EQ(scalar(QStringLiteral("select ANZAHL from ARBEIT_A where NUMMER = 1")).toInt(), 3);
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFArtikel_Fertigung._Speichern()"));
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Es ist ein Datenbankfehler aufgetreten.")))
        << berichtTexte().first().toStdString();
    erlauben(QStringLiteral("ARBEIT_A"));
}

// the bill of materials' positions and the part's operations: a refused
// change is told under the routine that saves it, stays in edit and is
// not written
TEST_F(ReiterSchreiben, RefusedPositionsAndPartOperationsAreToldAndKeptInEdit)
{
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, ARBGANG) values (1, 'K-1', 10, 1, "
                        "10, 'Laser')"));
    // Which table refuses, which routine must appear in the report and which text the user gets.
    struct Fall {
        const char* tabelle;
        const char* routine;
        const char* text;
    };
    // The first and third case refuse the same table. They differ in the way to the save: once by
    // saving directly, once by reading the list again while a row is still in edit, and the second
    // has a message of its own.
    const Fall faelle[] = {
        {"STUECK_A", "TFArtikel_Stueckliste._Speichern()", "Es ist ein Datenbankfehler aufgetreten."},
        {"ARBEIT_A", "TFArtikel_Stueckliste._Arbeitsplan_Speichern()", "Es ist ein Datenbankfehler aufgetreten."},
        {"STUECK_A", "TFArtikel_Stueckliste._StuecklisteErmitteln_Liste()",
         "Fehler beim Ermitteln der Stückliste (Listenansicht)."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.routine);
        // The reports are collected across cases, and the check below wants exactly one.
        FehlerFensterAufzeichnung::berichte().clear();
        TFArtikel_Stueckliste tab;
        tab._Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
        ASSERT_TRUE(tab.ibStueck_A->locate(QStringLiteral("UTEILNR"), QStringLiteral("K-1")));
        tab._Teil_Anzeigen();
        ASSERT_EQ(tab.grd_TeilArbeitsplan->Count(), 1);
        const QString tabelle = QString::fromLatin1(f.tabelle);
        // The positions and the part's operations are two datasets of the same page, so the
        // refused table decides which one is edited.
        mv::db::Query* q = tabelle == QLatin1String("STUECK_A") ? tab.ibStueck_A : tab.ibStArbeitsplan;
        verweigern(tabelle);
        // The refusal is in place before the edit begins, yet the edit succeeds: the database
        // objects only when the row is written.
        q->edit();
        q->fieldByName(tabelle == QLatin1String("STUECK_A") ? QStringLiteral("UTEILMENGE") : QStringLiteral("ANZAHL"))
            .setAsInteger(7);
        if (QString::fromLatin1(f.routine).endsWith(QLatin1String("_Liste()")))
            tab._StuecklisteErmitteln_Liste();
        else
            EXPECT_FALSE(tab._Speichern());
        ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(berichte().first().routine, QString::fromLatin1(f.routine));
        EXPECT_TRUE(berichtTexte().first().contains(QString::fromUtf8(f.text))) << berichtTexte().first().toStdString();
        EXPECT_TRUE(q->isEditing());
        // Drops the held 7 before the page goes at the end of the pass. A row still in edit would
        // be written on the way out, and by then the table accepts changes again.
        q->cancel();
        erlauben(tabelle);
    }
    // 7 appears nowhere in the seeded rows, so a single hit would mean that a refused value had
    // been written after all.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where UTEILMENGE = 7")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ANZAHL = 7")), 0);
}

} // namespace

// the article form with its pages and the other areas' parts of it,
// registered as the program does
void Formulare_Artikelform_Registrieren(TFormularRegister& r);
// These declarations stand outside the unnamed namespace on purpose. Inside it they would name new
// functions private to this file and not the ones defined elsewhere.
void Formulare_Fertigung_Registrieren(TFormularRegister& r);
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);
void Schnittstellen_Qualitaetsseiten_Registrieren(TFormularRegister& r);

namespace {

// The production page inside the article form: an operation the page
// cannot write keeps the form as it is (nothing typed is lost), and goes
// with the form once it can be written.
class ArtikelformReiter : public ReiterSchreiben {
protected:
    void SetUp() override
    {
        ReiterSchreiben::SetUp();
        // All areas register into the same register before the first form is made, because the
        // article form gets its pages from there.
        Schnittstellen_Lager_Registrieren(Formularregister());
        Schnittstellen_Qualitaetsseiten_Registrieren(Formularregister());
        Formulare_Artikelform_Registrieren(Formularregister());
        Formulare_Fertigung_Registrieren(Formularregister());
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, ARBGANG) values (1, "
                            "'AB-1', 10, 1, 10, 6, 'Laser')"));
    }
    void TearDown() override
    {
        // m_form turns null by itself when the form is destroyed, so a form already closed by the
        // test is not freed twice.
        if (m_form)
            m_form->free();
        for (int i = 0; i < 3; ++i) {
            // Deletions put off until later are not reliably carried out by processEvents alone,
            // so they are sent explicitly. Several rounds are run because a form that goes can
            // leave new events behind.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // Register and services are emptied only after the forms are gone, and before the base
        // takes down the database.
        Formularregister().leeren();
        Schnittstellen().Dienste_Freigeben();
        ReiterSchreiben::TearDown();
    }
    // the form on the article, its page "Fertigung" clicked
    TFArtikel_Fertigung* oeffnen()
    {
        // The form takes its article from this global while it is being built. It is set just
        // before and cleared right after, so that no later form picks it up.
        Formular_Schluessel = QStringLiteral("AB-1");
        m_form = mv::vcl::createForm<TFArtikel>();
        Formular_Schluessel.clear();
        m_form->resize(1366, 768);
        m_form->show();
        // Gives null when the form has no such page; the caller checks for that before it goes on.
        auto* seite = m_form->aopgr_Artikel->findChild<QWidget*>(QStringLiteral("aop_Fertigung"));
        if (!seite)
            return nullptr;
        QTabBar* reiter = m_form->aopgr_Artikel->tabBar();
        // A real click on the tab, so the page is opened the way a user opens it. Only then is the
        // production page looked for inside.
        QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier,
                          reiter->tabRect(m_form->aopgr_Artikel->indexOf(seite)).center());
        return seite->findChild<TFArtikel_Fertigung*>();
    }
    QPointer<TFArtikel> m_form;
};

TEST_F(ArtikelformReiter, AnOperationThatCannotBeWrittenKeepsTheArticleAndTheForm)
{
    // Each case is a way of leaving the article. The step runs twice, first while the operation
    // cannot be written and then once it can; danach is the article shown at the end, or null when
    // the form is to close.
    struct Fall {
        const char* name;
        std::function<void(TFArtikel*)> schritt;
        // after the step, once the operation can be written
        const char* danach;
    };
    const Fall faelle[] = {
        {"another article by its number",
         [](TFArtikel* f) {
             f->edt_Artikelnummer->setFocus();
             f->edt_Artikelnummer->selectAll();
             QTest::keyClicks(f->edt_Artikelnummer, QStringLiteral("K-1"));
             QTest::keyClick(f->edt_Artikelnummer, Qt::Key_Return);
         },
         "K-1"},
        {"the next article", [](TFArtikel* f) { QTest::mouseClick(f->btn_Vor, Qt::LeftButton); }, "K-1"},
        {"closing", [](TFArtikel* f) { f->close(); }, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Every case ends with a 4 in the table, so the count is set back before the next form
        // reads it.
        exec(QStringLiteral("update ARBEIT_A set ANZAHL = 1"));
        FehlerFensterAufzeichnung::berichte().clear();
        TFArtikel_Fertigung* tab = oeffnen();
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->grd_Arbeitsplan->Count(), 1);
        // Only now, after the form has been opened and has read its rows, does the table begin to
        // refuse.
        verweigern(QStringLiteral("ARBEIT_A"));
        zelleTippen(tab->grd_Arbeitsplan, 0, "ANZAHL", QStringLiteral("4"));
        ASSERT_TRUE(tab->QArbeit->isEditing());
        ASSERT_FALSE(berichte().isEmpty());

        // Clears the report made by typing, so that the ones checked next can only come from the
        // step.
        FehlerFensterAufzeichnung::berichte().clear();
        fall.schritt(m_form);
        // the page told it again, and nothing moved
        ASSERT_FALSE(berichte().isEmpty());
        for (const FehlerBericht& b : berichte())
            EXPECT_EQ(b.routine, QStringLiteral("TFArtikel_Fertigung._Speichern()"));
        ASSERT_TRUE(m_form);
        EXPECT_TRUE(m_form->isVisible());
        EXPECT_EQ(m_form->Angezeigte_Nummer(), QStringLiteral("AB-1"));
        EXPECT_TRUE(tab->QArbeit->isEditing());
        // The typed 4 is still in the field: the refused step has neither moved on nor put the old
        // value back.
        EXPECT_EQ(tab->QArbeit->fieldByName(QStringLiteral("ANZAHL")).asInteger(), 4);

        // written now, the step goes on
        erlauben(QStringLiteral("ARBEIT_A"));
        FehlerFensterAufzeichnung::berichte().clear();
        // The same step again without typing anything. The 4 that now reaches the table is the one
        // the page kept in edit all along.
        fall.schritt(m_form);
        EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select ANZAHL from ARBEIT_A where NUMMER = 1")).toInt(), 4);
        if (fall.danach) {
            EXPECT_EQ(m_form->Angezeigte_Nummer(), QString::fromLatin1(fall.danach));
            m_form->free();
        } else {
            // The form may hide first and be destroyed later, so either counts as closed, with up
            // to five seconds to get there.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !m_form || !m_form->isVisible(); }, 5000));
            if (m_form)
                m_form->free();
        }
        // Completes the deletion inside the case, so that the old form is gone before the next one
        // opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// A page that goes while a row of its lists cannot be written (the article
// form writes them before, a page alone meets it here): the user is told
// under the routine that saves that list, and nothing is written.
TEST_F(ReiterSchreiben, APageGoingTellsARowThatCannotBeWritten)
{
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, ARBGANG) values (1, 'AB-1', 10, 1, "
                        "10, 'Laser')"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, ARBGANG) values (2, 'K-1', 10, 1, "
                        "10, 'Laser')"));
    // The page is made by a function because each case needs a different class and a different row
    // in edit. The caller receives a bare pointer and has to delete it.
    struct Fall {
        const char* routine;
        const char* tabelle;
        std::function<mv::vcl::Form*()> seite;  // the page loaded, its row in edit with 7
    };
    const Fall faelle[] = {
        {"TFArtikel_Fertigung._Speichern()", "ARBEIT_A",
         [] {
             auto* tab = new TFArtikel_Fertigung;
             tab->_Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
             tab->QArbeit->edit();
             tab->QArbeit->fieldByName(QStringLiteral("ANZAHL")).setAsInteger(7);
             return tab;
         }},
        {"TFArtikel_Stueckliste._Speichern()", "STUECK_A",
         [] {
             auto* tab = new TFArtikel_Stueckliste;
             tab->_Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
             tab->ibStueck_A->edit();
             tab->ibStueck_A->fieldByName(QStringLiteral("UTEILMENGE")).setAsInteger(7);
             return tab;
         }},
        {"TFArtikel_Stueckliste._Arbeitsplan_Speichern()", "ARBEIT_A",
         [] {
             auto* tab = new TFArtikel_Stueckliste;
             tab->_Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
             // The operations in question belong to the part, so the position of K-1 has to be
             // current and shown before its work plan can be edited.
             tab->ibStueck_A->locate(QStringLiteral("UTEILNR"), QStringLiteral("K-1"));
             tab->_Teil_Anzeigen();
             tab->ibStArbeitsplan->edit();
             tab->ibStArbeitsplan->fieldByName(QStringLiteral("ANZAHL")).setAsInteger(7);
             return tab;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.routine);
        FehlerFensterAufzeichnung::berichte().clear();
        const QString tabelle = QString::fromLatin1(f.tabelle);
        mv::vcl::Form* seite = f.seite();
        // Installed after the page has been loaded and its row changed, right before it goes.
        verweigern(tabelle);
        // The deletion is the step under test: on its way out the page tries to save the open row
        // and has to report the refusal itself, as no caller is left to ask.
        delete seite;
        ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(berichte().first().routine, QString::fromLatin1(f.routine));
        EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Es ist ein Datenbankfehler aufgetreten.")))
            << berichtTexte().first().toStdString();
        erlauben(tabelle);
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where UTEILMENGE = 7")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ANZAHL = 7")), 0);
}

} // namespace

namespace {

// the date of today as the refusal names the time of the other change
QString heute()
{
    // Only the day is compared, since the minute of the other change cannot be known beforehand.
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Two workstations (two windows, each reading in a transaction of its own)
// change one position of a bill of materials and one operation of a work
// plan: the second save is refused with who changed the row and when, the
// first change stays. The second user reads the row anew ("Ja": he sees
// the first change) or keeps his value ("Nein": his next save writes it
// over the change he was told of).
TEST_F(ReiterSchreiben, TheSecondOfTwoWorkstationsChangingOneRowIsRefusedWithWhoAndWhen)
{
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, ARBGANG) values (1, "
                        "'AB-1', 10, 1, 10, 6, 'Laser')"));
    // Two full rounds that differ only in the answer to the question: first "Ja", then "Nein".
    for (const bool neuLaden : {true, false}) {
        SCOPED_TRACE(neuLaden ? "read anew" : "kept");
        // The first round leaves 5 and 9 in the tables, so both values are put back to their start
        // before the windows read them.
        exec(QStringLiteral("update STUECK_A set UTEILMENGE = 1 where NUMMER = 101"));
        exec(QStringLiteral("update ARBEIT_A set EZEIT = 6 where NUMMER = 1"));
        m_boxen->clear();

        // the quantity of a position of the bill of materials
        TFArtikel_Stueckliste a, b;
        // Both windows read the row and go into edit before either of them saves. The second one
        // therefore holds the old quantity of 1 while the first writes its 5.
        for (TFArtikel_Stueckliste* t : {&a, &b}) {
            t->_Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
            ASSERT_TRUE(t->ibStueck_A->locate(QStringLiteral("NUMMER"), 101));
            t->ibStueck_A->edit();
        }
        a.ibStueck_A->fieldByName(QStringLiteral("UTEILMENGE")).setAsInteger(5);
        ASSERT_TRUE(a._Speichern());
        b.ibStueck_A->fieldByName(QStringLiteral("UTEILMENGE")).setAsInteger(7);
        // The answer has to be waiting before the save, because the question comes up in the
        // middle of it.
        m_boxen->answer(neuLaden ? mv::vcl::mrYes : mv::vcl::mrNo);
        EXPECT_FALSE(b._Speichern());
        ASSERT_EQ(m_boxen->count(), 1);
        // Only the parts that matter are looked for: the day, the user who made the change, that
        // nothing was saved and the offer to reload. SYSDBA is the database user the test's
        // changes run under.
        for (const QString& teil : {QStringLiteral("am ") + heute(), QStringLiteral("von SYSDBA geändert"),
                                    QStringLiteral("nicht gespeichert"), QStringLiteral("neu laden")})
            EXPECT_TRUE(m_boxen->last().text.contains(teil)) << m_boxen->last().text.toStdString();
        // Checked before the two answers part ways: whatever the user chooses, the refused save
        // itself has not touched the 5.
        EXPECT_EQ(scalar(QStringLiteral("select UTEILMENGE from STUECK_A where NUMMER = 101")).toInt(), 5);
        if (neuLaden) {
            // Reading anew ends the edit, and the field shows the 5 of the other window; the 7 is
            // given up.
            EXPECT_FALSE(b.ibStueck_A->isEditing());
            EXPECT_EQ(b.ibStueck_A->fieldByName(QStringLiteral("UTEILMENGE")).asInteger(), 5);
        } else {
            ASSERT_TRUE(b.ibStueck_A->isEditing());
            // Nothing is typed in between. The same 7 that was just refused goes through now,
            // because the user has been told of the 5 and decided to keep his own value.
            EXPECT_TRUE(b._Speichern());
            EXPECT_EQ(scalar(QStringLiteral("select UTEILMENGE from STUECK_A where NUMMER = 101")).toInt(), 7);
        }

        // the time of an operation typed into the work plan's grid
        TFArtikel_Fertigung c, d;
        // The same conflict once more through the grid: here the save is set off by leaving the
        // cell with Return and not by a call. Both pages have read the 6 before the first entry.
        for (TFArtikel_Fertigung* t : {&c, &d}) {
            t->resize(1300, 700);
            t->show();
            t->_Laden(QStringLiteral("AB-1"), nullptr, {{QStringLiteral("TYP"), QStringLiteral("B")}});
            ASSERT_EQ(t->grd_Arbeitsplan->Count(), 1);
        }
        // The question from the first half is cleared away, as the counts below start from zero.
        m_boxen->clear();
        zelleTippen(c.grd_Arbeitsplan, 0, "EZEIT", QStringLiteral("9"));
        EXPECT_EQ(scalar(QStringLiteral("select EZEIT from ARBEIT_A where NUMMER = 1")).toInt(), 9);
        // The first of the two changes meets no conflict and so asks nothing.
        EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
        m_boxen->answer(neuLaden ? mv::vcl::mrYes : mv::vcl::mrNo);
        zelleTippen(d.grd_Arbeitsplan, 0, "EZEIT", QStringLiteral("4"));
        // Exactly one question, so a single Return does not lead to the same conflict being
        // reported twice.
        ASSERT_EQ(m_boxen->count(), 1) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("von SYSDBA geändert"))) << m_boxen->last().text.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select EZEIT from ARBEIT_A where NUMMER = 1")).toInt(), 9);
        if (neuLaden) {
            EXPECT_FALSE(d.QArbeit->isEditing());
            EXPECT_EQ(d.QArbeit->fieldByName(QStringLiteral("EZEIT")).asInteger(), 9);
        } else {
            ASSERT_TRUE(d.QArbeit->isEditing());
            // After "Nein" the row is still open with the 4, and an explicit save writes it over
            // the 9.
            EXPECT_TRUE(d._Speichern());
            EXPECT_EQ(scalar(QStringLiteral("select EZEIT from ARBEIT_A where NUMMER = 1")).toInt(), 4);
        }
        // A conflict between two users is a question in a message box, not an error: the error
        // reports stay empty in both rounds.
        EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
