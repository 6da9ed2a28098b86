// The location window offscreen: a new shelf under a hall, a booking into
// it, its content, the stock report as PDF; cut and paste, delete refusals
// and the pickers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "core/forms/auswahl.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/forms/listendienste.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/globals.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/screen.h"
#include "schema/testing/testdatabase.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/lagerorte/flagerorte.h"
#include "stock/lagerorte/lagerortdialoge.h"

// a partner list as far as the type dialog picks from it: hands back one row
class LagertypPartnerliste : public mv::vcl::Form, public IAuswahlFenster {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    // Always a list of exactly one row, taken from the field when it is called; a test sets the
    // row while the picker is open and before it closes. A row left unset comes back as one empty
    // map, not as an empty list.
    QVariantList Auswahl_Zeilen() const override { return {zeile}; }
    QVariantMap zeile;
};

namespace {

// the picker's column "Verfügbar" is shown
bool verfuegbarSichtbar(const mv::comp::TwowDBGrid* g)
{
    // The column is looked up by its field name, so the check survives a changed column order.
    // False also comes back when the grid has no such column; the later check for true, with all
    // rows shown, proves that the column exists.
    for (int i = 0; i < g->Columns().Count(); ++i)
        if (g->Columns()[i]->FieldName() == QLatin1String("VERFUEGBAR"))
            return g->Columns()[i]->Visible();
    return false;
}

// Fixture for the window tests: a database with two halls (numbers 1 and 2) and "Regal A" (3)
// under the second, plus a main window, the report module and the list services. The tests use
// these numbers literally, so a change to the seed rows has to be carried into the expectations.
class LagerortFenster : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        // The base goes first because the inserts below need its database; TearDown calls the base
        // last for the same reason.
        LagerTest::SetUp();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Aktuelle_Benutzernummer = 7;
        // The closing slash is needed because the tests form the path of a PDF by plain
        // concatenation, directory plus "Lagerortbestand.pdf".
        Aktuelles_Benutzerverzeichnis = QDir(mv::testing::ownTestDir()).absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_LAGERORTE_PROJECTS)).absolutePath() + QLatin1Char('/');
        // LAGERORT is emptied first, so that the numbers 1 to 3 are free and the root has exactly
        // two children. Type 2 carries VERFUEGBAR 'N' and is the row the type picker must hide.
        for (const char* s : {
                 "delete from LAGERORT",
                 "insert into LAGER_KATEGORIEN (NUMMER, BEZEICHNUNG, KURZ) values (1, 'Normal', 'NORM')",
                 "insert into LAGERTYPEN (NUMMER, BEZEICHNUNG, LAGER_KATEGORIE, LAGER_KATEGORIE_NUMMER) values (1, "
                 "'Regal', 'NORM', 1)",
                 "insert into LAGERTYPEN (NUMMER, BEZEICHNUNG, LAGER_KATEGORIE, LAGER_KATEGORIE_NUMMER, VERFUEGBAR) "
                 "values (2, 'Alt', 'NORM', 1, 'N')",
                 "insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER, LAGERTYP) values (1, 'Halle', 0, 1)",
                 "insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER, LAGERTYP) values (2, 'Halle 2', 0, 1)",
                 "insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER, LAGERTYP) values (3, 'Regal A', 2, 1)",
             })
            exec(QString::fromLatin1(s));
        // Uncommitted rows would stay invisible to any other transaction. The check for an active
        // one is needed because a commit only makes sense while one is open.
        if (m_tr->active())
            m_tr->commit();
        // A plain pointer: TearDown has to free it, after the window that was created with it as
        // owner.
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->resize(1200, 800);
        m_haupt->show();
    }
    void TearDown() override
    {
        // The driver is a static setting and outlives the test, while several of the lambdas hold
        // references to the test's local variables. It is therefore dropped before anything else
        // is taken down.
        mv::vcl::Form::setModalDriver(nullptr);
        // Stays null in tests that only use pickers or dialogs and never call oeffnen().
        if (m_fenster)
            m_fenster->free();
        // Cleared before the main window goes, so that the screen object does not keep a pointer
        // to a freed form.
        mv::vcl::Screen::instance().setMainForm(nullptr);
        m_haupt->free();
        // Deferred deletions run only when their events are delivered, and destroying one object
        // can post further ones; hence several rounds. They come before the report module is
        // reset, so the windows are gone while it still exists.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // Puts back a default set of services, so the registration made in SetUp does not reach
        // the next test.
        Listendienste() = TListendienste();
        m_report.reset();
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        LagerTest::TearDown();
    }
    // Has to run before knoten() and fokus(), which use m_fenster without a check. Call it once
    // per test: TearDown frees only the window stored last.
    TFLagerOrte2* oeffnen()
    {
        m_fenster = mv::vcl::createForm<TFLagerOrte2>(m_haupt);
        m_fenster->show();
        return m_fenster;
    }
    // First item with exactly this text at any depth, so "Halle" does not hit "Halle 2". A shelf
    // is found only after its hall has been opened, and the result is null when there is no such
    // item.
    QTreeWidgetItem* knoten(const QString& text)
    {
        const auto l = m_fenster->vtLagerOrt->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return l.isEmpty() ? nullptr : l.first();
    }
    // Makes one item both the current and the only selected one, since the window's actions may
    // look at either. The item must not be null.
    void fokus(QTreeWidgetItem* k)
    {
        m_fenster->vtLagerOrt->clearSelection();
        m_fenster->vtLagerOrt->setCurrentItem(k);
        k->setSelected(true);
    }
    // the location dialog fills name and type and ends with OK
    static void lagerortDialog(const QString& name)
    {
        // The name is captured by value because the driver runs later, when the action opens the
        // dialog and this helper has long returned. A failed ASSERT leaves only the lambda, not
        // the test.
        mv::vcl::Form::setModalDriver([name](mv::vcl::Form& f) {
            auto* d = qobject_cast<TFrmLagerortEdit*>(&f);
            ASSERT_NE(d, nullptr) << f.className().toStdString();
            d->edBezeichnung->setText(name);
            // Sets the type directly by number and name, so no type picker opens on top of the
            // dialog.
            d->Lagertyp_Setzen(1, QStringLiteral("Regal"));
            d->btOk->click();
        });
    }
    std::unique_ptr<T_dataReport> m_report;
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    TFLagerOrte2* m_fenster = nullptr;
};

// Follows one shelf through the window: created, booked into, listed, printed. Each stage needs
// the one before it; the number read from the new tree item is used for the booking and the
// database check.
TEST_F(LagerortFenster, NewShelfBookingContentAndStockReport)
{
    oeffnen();
    QTreeWidgetItem* wurzel = m_fenster->Wurzel();
    ASSERT_NE(wurzel, nullptr);
    EXPECT_EQ(wurzel->text(0), QStringLiteral("Lagerorte"));
    // Two, not three: "Regal A" has OBERNUMMER 2 and so hangs below "Halle 2", not below the root.
    ASSERT_EQ(wurzel->childCount(), 2);
    // the root: only a new sub-location
    fokus(wurzel);
    EXPECT_FALSE(m_fenster->acNeuerLagerort->isEnabled());
    EXPECT_FALSE(m_fenster->acBearbeiten->isEnabled());
    EXPECT_FALSE(m_fenster->acLoeschen->isEnabled());
    EXPECT_FALSE(m_fenster->acAusschneiden->isEnabled());
    EXPECT_FALSE(m_fenster->acInhaltAnzeigen->isEnabled());
    EXPECT_TRUE(m_fenster->acNeuerUnterlagerort->isEnabled());

    // a new shelf under the hall
    fokus(knoten(QStringLiteral("Halle")));
    // The driver has to be in place before the trigger, since the dialog opens and ends inside
    // that call.
    lagerortDialog(QStringLiteral("Regal 7"));
    m_fenster->acNeuerUnterlagerort->trigger();
    QTreeWidgetItem* regal = knoten(QStringLiteral("Regal 7"));
    ASSERT_NE(regal, nullptr) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(regal->parent()->text(0), QStringLiteral("Halle"));
    EXPECT_EQ(m_fenster->vtLagerOrt->currentItem(), regal);
    // The program assigns the number, so it is read from the item instead of being assumed.
    const int nr = regal->data(0, TFLagerOrte2::kNummer).toInt();
    // One count checks three things at once: the row exists, its parent is hall 1 and its type is
    // 1. Any of them wrong gives 0.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERORT where NUMMER = %1 and OBERNUMMER = 1 and LAGERTYP = 1")
                         .arg(nr)),
              1);
    EXPECT_EQ(m_fenster->lblLagertyp->text(), QStringLiteral("Regal"));

    // a booking into it, then its content
    ASSERT_GT(buchen(bewegung(7, nr)), 0);
    fokus(regal);
    // The content is filled by this action, so it has to be triggered again after each change of
    // the focused location.
    m_fenster->acInhaltAnzeigen->trigger();
    ASSERT_EQ(m_fenster->grdLagerBewegung->rowCount(), 1);
    EXPECT_EQ(m_fenster->grdLagerBewegung->item(0, 1)->text(), QStringLiteral("A-1"));
    EXPECT_EQ(m_fenster->grdLagerBewegung->item(0, 2)->text(), QStringLiteral("Welle"));
    // The booked quantity 7 is shown with two decimals and a decimal comma.
    EXPECT_EQ(m_fenster->grdLagerBewegung->item(0, 5)->text(), QStringLiteral("7,00"));
    // The listed row is the article "A-1", so only the jump to the article is offered, not the one
    // to the material.
    EXPECT_TRUE(m_fenster->acArtikel->isEnabled());
    EXPECT_FALSE(m_fenster->acMaterial->isEnabled());
    // the hall itself holds nothing (the shelf below is not counted)
    fokus(knoten(QStringLiteral("Halle")));
    m_fenster->acInhaltAnzeigen->trigger();
    EXPECT_EQ(m_fenster->grdLagerBewegung->rowCount(), 0);

    // the stock report of the shelf as PDF
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (3, "
                        "'Lagerortbestand', 'Lagerorte.rav', 'Lagerortbestand')"));
    // REPORTOBJEKTNR 3 ties this entry to the report object inserted just above; the two numbers
    // have to agree.
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (3, "
                        "'<ALLE>', 'Drucker', 'J')"));
    if (m_tr->active())
        m_tr->commit();
    // Any form other than the print settings is cancelled, so an unexpected dialog ends in a
    // failed check below and does not block the run.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // The document page is what makes the run write a PDF file that the test can read back.
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    // The focus was moved to the hall for the empty content, so the shelf has to be chosen again
    // before printing.
    fokus(regal);
    m_fenster->btnDrucken->click();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Lagerortbestand.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                        << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Regal 7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A-1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Welle"))) << text.toStdString();
    // The rows written for the print run must be gone again afterwards.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TEMP_DRUCK")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Moves location 3 step by step: its OBERNUMMER goes from 2 to 1 to 0, then the row is deleted.
// Each block starts from the state the previous one left, so the order matters.
TEST_F(LagerortFenster, CutPasteAndDeleteFollowTheRules)
{
    oeffnen();
    QTreeWidgetItem* halle2 = knoten(QStringLiteral("Halle 2"));
    // The shelf's item exists only once the hall has been opened; without this the lookup below
    // finds nothing.
    halle2->setExpanded(true);
    QTreeWidgetItem* regalA = knoten(QStringLiteral("Regal A"));
    ASSERT_NE(regalA, nullptr);

    // pasting into the parent it already has is refused, the cut stays
    fokus(regalA);
    m_fenster->acAusschneiden->trigger();
    EXPECT_TRUE(m_fenster->Schnitt_Offen());
    EXPECT_TRUE(regalA->isDisabled());
    fokus(halle2);
    // Earlier messages are thrown away, so the text checked below can only come from this paste.
    m_boxen->clear();
    m_fenster->acEinfuegen->trigger();
    EXPECT_TRUE(m_boxen->texts().join(QLatin1Char('|')).contains(QStringLiteral("Einfügen nicht möglich!")));
    EXPECT_TRUE(m_fenster->Schnitt_Offen());
    // pasted under the hall: database and tree move, the cut ends
    fokus(knoten(QStringLiteral("Halle")));
    // No new cut is needed: this paste uses the one that the refused attempt left open.
    m_fenster->acEinfuegen->trigger();
    EXPECT_FALSE(m_fenster->Schnitt_Offen());
    // The query selects the value itself, not a count: the parent's number is compared with 1.
    EXPECT_EQ(anzahl(QStringLiteral("select OBERNUMMER from LAGERORT where NUMMER = 3")), 1);
    // Looked up by name again, so the check does not depend on whether the move kept the old item
    // or built a new one.
    EXPECT_EQ(knoten(QStringLiteral("Regal A"))->parent()->text(0), QStringLiteral("Halle"));

    // dropping onto its own shelf is not accepted; onto the root it is
    fokus(knoten(QStringLiteral("Halle")));
    // The hall is the parent of the shelf at this point. Accepting the drop would make 1 a child
    // of 3 while 3 is a child of 1, a ring without a way to the root.
    EXPECT_FALSE(m_fenster->Ablegen_Erlaubt(knoten(QStringLiteral("Regal A"))));
    fokus(knoten(QStringLiteral("Regal A")));
    EXPECT_TRUE(m_fenster->Ablegen(m_fenster->Wurzel()));
    // The root is no row of its own; locations directly below it carry OBERNUMMER 0.
    EXPECT_EQ(anzahl(QStringLiteral("select OBERNUMMER from LAGERORT where NUMMER = 3")), 0);
    EXPECT_EQ(knoten(QStringLiteral("Regal A"))->parent(), m_fenster->Wurzel());

    // delete: a location with movements is refused, an empty one goes
    ASSERT_GT(buchen(bewegung(1, 2)), 0);
    fokus(knoten(QStringLiteral("Halle 2")));
    m_boxen->clear();
    // Answers the confirmation with yes, so that the refusal comes from the movements and not from
    // a declined question.
    m_boxen->answer(mv::vcl::mrYes);
    m_fenster->acLoeschen->trigger();
    EXPECT_TRUE(m_boxen->texts().join(QLatin1Char('|')).contains(
        QStringLiteral("Löschen nicht möglich, da Lagerbewegungen für diesen Lagerort vorhanden sind!")))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(knoten(QStringLiteral("Halle 2")), nullptr);
    // This shelf never had a booking, so nothing speaks against deleting it; tree and database are
    // both checked.
    fokus(knoten(QStringLiteral("Regal A")));
    m_boxen->answer(mv::vcl::mrYes);
    m_fenster->acLoeschen->trigger();
    EXPECT_EQ(knoten(QStringLiteral("Regal A")), nullptr);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERORT where NUMMER = 3")), 0);

    // the search finds top-level names by their beginning, case-sensitively
    m_fenster->edSuche->setText(QStringLiteral("Halle 2"));
    EXPECT_EQ(m_fenster->vtLagerOrt->currentItem(), knoten(QStringLiteral("Halle 2")));
    // Only the first letter's case differs from "Halle", which is enough for no match, and the
    // selection of the previous hit is gone too.
    m_fenster->edSuche->setText(QStringLiteral("halle"));
    EXPECT_TRUE(m_fenster->vtLagerOrt->selectedItems().isEmpty());
}

// A single dialog session with three clicks on OK. The first two are refused and leave the dialog
// open, the third succeeds and ends it.
TEST_F(LagerortFenster, TheLocationDialogRefusesAMissingTypeAndASiblingsName)
{
    oeffnen();
    fokus(knoten(QStringLiteral("Halle 2")));
    QStringList gesehen;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFrmLagerortEdit*>(&f);
        ASSERT_NE(d, nullptr);
        d->edBezeichnung->setText(QStringLiteral("Regal A"));
        d->btOk->click();  // no type yet
        // The texts are collected after each refusal; the boxes are not cleared in between, so the
        // first message turns up twice, which does no harm to the checks below.
        gesehen << m_boxen->texts();
        d->Lagertyp_Setzen(1, QStringLiteral("Regal"));
        d->btOk->click();  // a sibling has the name
        gesehen << m_boxen->texts();
        d->edBezeichnung->setText(QStringLiteral("regal a"));  // only the case differs: another name here
        d->btOk->click();
    });
    m_fenster->acNeuerUnterlagerort->trigger();
    // On the list, contains() wants a whole message equal to the text, whereas the next check
    // joins the messages and looks for a part of one.
    EXPECT_TRUE(gesehen.contains(QStringLiteral("Bitte geben sie einen gültigen Wert ein!"))) << gesehen.join('|').toStdString();
    EXPECT_TRUE(gesehen.join('|').contains(
        QStringLiteral("Ein Lagerort mit der Bezeichnung \"Regal A\" Ist in dieser Ebene bereits vorhanden")));
    // Two rows are "Regal A" from the seed and the new "regal a"; a third would mean that a
    // refused click had written as well.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERORT where OBERNUMMER = 2")), 2);
}

TEST_F(LagerortFenster, PickersHandBackTheRowAndHideUnavailableRows)
{
    // Hides the second hall from the location picker, and with it the shelf below, until all rows
    // are asked for.
    exec(QStringLiteral("update LAGERORT set VERFUEGBAR = 'N' where NUMMER = 2"));
    if (m_tr->active())
        m_tr->commit();
    auto* t = mv::vcl::createForm<TfrmLagerTypAuswahl>(nullptr);
    t->Laden();
    // Of the two seeded types only "Regal" is available; "Alt" joins it once the box is ticked.
    EXPECT_EQ(t->grdLagerTypen->Count(), 1);
    t->cbAlle->setChecked(true);
    EXPECT_EQ(t->grdLagerTypen->Count(), 2);
    t->free();

    // the program's pick by name: the highlighted type handed back, nothing on "Abbrechen"
    const QString typwahl = QStringLiteral("TfrmLagerTypAuswahl");
    // The register is shared by the whole program. The test adds the picker only if it is absent
    // and later removes only what it added, so it leaves the register as it found it.
    const bool typRegistriert = Formularregister().vorhanden(typwahl);
    if (!typRegistriert)
        Formularregister().registrieren<TfrmLagerTypAuswahl>(typwahl);
    bool nehmen = true;
    // Captured by reference, so the same driver confirms the first pick and cancels the second
    // once the flag is switched.
    mv::vcl::Form::setModalDriver([&nehmen](mv::vcl::Form& f) {
        auto* p = qobject_cast<TfrmLagerTypAuswahl*>(&f);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->grdLagerTypen->Count(), 1);
        (nehmen ? p->btOk : p->btAbbrechen)->click();
    });
    int typ = 0;
    QString typName;
    EXPECT_TRUE(_Lagertyp_Auswahl(typ, typName));
    EXPECT_EQ(typ, 1);
    EXPECT_EQ(typName, QStringLiteral("Regal"));
    nehmen = false;
    // Both results are reset first; otherwise the values of the successful pick could pass for an
    // outcome of the cancelled one.
    typ = 0;
    typName.clear();
    EXPECT_FALSE(_Lagertyp_Auswahl(typ, typName));
    EXPECT_EQ(typ, 0);
    if (!typRegistriert)
        Formularregister().entfernen(typwahl);

    auto* o = mv::vcl::createForm<TfrmLagerortAuswahl>(nullptr);
    ASSERT_EQ(o->tvLagerorte->topLevelItemCount(), 1);
    EXPECT_EQ(o->tvLagerorte->topLevelItem(0)->text(0), QStringLiteral("Halle"));
    o->cbAlle->setChecked(true);
    ASSERT_EQ(o->tvLagerorte->topLevelItemCount(), 2);
    QTreeWidgetItem* h2 = o->tvLagerorte->topLevelItem(1);
    // The shelf is read when the hall is opened, so the child count is valid only after this step.
    h2->setExpanded(true);
    ASSERT_EQ(h2->childCount(), 1);
    o->tvLagerorte->setCurrentItem(h2->child(0));
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) { static_cast<TfrmLagerortAuswahl&>(f).btOk->click(); });
    EXPECT_EQ(o->showModal(), mv::vcl::mrOk);
    // The results are fields of the form and are read after showModal() has returned, so the form
    // has to exist beyond its modal run.
    EXPECT_EQ(o->Nummer, 3);
    EXPECT_EQ(o->Name, QStringLiteral("Regal A"));
}

// the category pick: the unavailable row and the "Verfügbar" column only
// with all rows; the row's number, description and short code handed back
TEST_F(LagerortFenster, CategoryPickHidesUnavailableRowsAndHandsBackTheShortCode)
{
    exec(QStringLiteral("insert into LAGER_KATEGORIEN (NUMMER, BEZEICHNUNG, KURZ, VERFUEGBAR) values (2, 'Gesperrt', "
                        "'GESP', 'N')"));
    if (m_tr->active())
        m_tr->commit();
    auto* k = mv::vcl::createForm<TfrmLagerKategorieAuswahl>(nullptr);
    k->Laden();
    ASSERT_EQ(k->grdLagerKategorien->Count(), 1);
    EXPECT_FALSE(verfuegbarSichtbar(k->grdLagerKategorien));
    EXPECT_TRUE(k->btOk->isEnabled());
    k->cbAlle->setChecked(true);
    ASSERT_EQ(k->grdLagerKategorien->Count(), 2);
    EXPECT_TRUE(verfuegbarSichtbar(k->grdLagerKategorien));
    // ordered by description: "Gesperrt" before "Normal"
    mv::db::DataSet* zeilen = k->ds_Liste->dataSet();
    // Moving to the first row also takes the dataset away from category 1, so the driver below has
    // to locate that row before it confirms.
    zeilen->first();
    EXPECT_EQ(zeilen->fieldByName(QStringLiteral("VERFUEGBAR")).asString(), QStringLiteral("N"));
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        auto& p = static_cast<TfrmLagerKategorieAuswahl&>(f);
        // the picker reads its rows when it is shown; the option stays
        ASSERT_EQ(p.grdLagerKategorien->Count(), 2);
        // OK hands back the highlighted row; without this step that need not be number 1.
        ASSERT_TRUE(p.grdLagerKategorien->Locate(QStringLiteral("NUMMER"), QStringLiteral("1")));
        p.btOk->click();
    });
    EXPECT_EQ(k->showModal(), mv::vcl::mrOk);
    EXPECT_EQ(k->Nummer, 1);
    EXPECT_EQ(k->Name, QStringLiteral("Normal"));
    EXPECT_EQ(k->Kurz, QStringLiteral("NORM"));
}

// the type dialog's home location pick: the picked location's name goes into
// the field, a cancelled pick leaves it
TEST_F(LagerortFenster, TheTypeDialogTakesThePickedHomeLocation)
{
    const QString picker = QStringLiteral("TfrmLagerortAuswahl");
    const bool registriert = Formularregister().vorhanden(picker);
    if (!registriert)
        Formularregister().registrieren<TfrmLagerortAuswahl>(picker);
    TLagertypSatz satz;
    // The dialog works on the caller's record through a pointer, so it has to be deleted before
    // that record goes out of scope.
    auto* d = new TFrmLagerTypEdit(nullptr, &satz);
    bool ok = true;
    mv::vcl::Form::setModalDriver([&ok](mv::vcl::Form& f) {
        auto* o = qobject_cast<TfrmLagerortAuswahl*>(&f);
        ASSERT_NE(o, nullptr);
        if (!ok) {
            f.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // Both halls are available in this test, so the second hall is at index 1 without ticking
        // the box for all rows.
        QTreeWidgetItem* h2 = o->tvLagerorte->topLevelItem(1);
        h2->setExpanded(true);
        ASSERT_EQ(h2->childCount(), 1);
        o->tvLagerorte->setCurrentItem(h2->child(0));
        o->btOk->click();
    });
    d->btnStammlagerortAuswahl->click();
    EXPECT_EQ(d->edStammlagerort->text(), QStringLiteral("Regal A")) << m_boxen->texts().join('|').toStdString();
    ok = false;
    d->btnStammlagerortAuswahl->click();
    EXPECT_EQ(d->edStammlagerort->text(), QStringLiteral("Regal A"));
    delete d;
    if (!registriert)
        Formularregister().entfernen(picker);
}

// the picked customer and supplier go into the type with their search names;
// a cancelled pick keeps what the type had
TEST_F(LagerortFenster, TheTypeDialogTakesThePickedCustomerAndSupplier)
{
    // Both class names lead to the same stand-alone list form. The lambda may keep the plain
    // pointer because string literals live as long as the program.
    for (const char* klasse : {"TFKundlist", "TFLiefLst"})
        Formularregister().registrieren(QLatin1String(klasse), [klasse](QWidget* o) -> mv::vcl::Form* {
            auto* f = mv::vcl::createForm<LagertypPartnerliste>(o);
            // The form takes the name it was asked for, since one class serves both names here.
            f->setClassName(QLatin1String(klasse));
            return f;
        });
    TLagertypSatz satz;
    auto* d = new TFrmLagerTypEdit(nullptr, &satz);
    d->edBezeichnung->setText(QStringLiteral("Konsignation"));
    d->Kategorie_Setzen(1, QStringLiteral("Normal"), QStringLiteral("NORM"));
    QVariantMap zeile;
    bool ok = true;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        // Handed over before the modal result is set, because the dialog reads the row as soon as
        // the pick is over.
        qobject_cast<LagertypPartnerliste*>(&f)->zeile = zeile;
        f.setModalResult(ok ? mv::vcl::mrOk : mv::vcl::mrCancel);
    });
    zeile = {{QStringLiteral("KUNDENNR"), 10001}, {QStringLiteral("SUCHNAME"), QStringLiteral("MUSTER")}};
    d->btnKundeAuswahl->click();
    zeile = {{QStringLiteral("LIEFNR"), 70001}, {QStringLiteral("SUCHNAME"), QStringLiteral("STAHL")}};
    d->btnLieferantAuswahl->click();
    // The row still holds the supplier at this point. If the cancelled pick were taken over,
    // "MUSTER" would no longer be in the customer field.
    ok = false;
    d->btnKundeAuswahl->click();
    // The driver casts without a check and would fail on any form but the partner list, so it is
    // removed before OK is pressed.
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(d->edKunde->text(), QStringLiteral("MUSTER"));
    EXPECT_EQ(d->edLieferant->text(), QStringLiteral("STAHL"));
    d->btOk->click();
    // The record is compared only after OK, the step that carries the dialog's values into it.
    EXPECT_EQ(satz.NUMMER_KUNDE, 10001) << m_boxen->texts().join('|').toStdString();
    EXPECT_EQ(satz.LCK_KUNDESUCHNAME, QStringLiteral("MUSTER"));
    EXPECT_EQ(satz.NUMMER_LIEFERANT, 70001);
    EXPECT_EQ(satz.LCK_LIEFERANTSUCHNAME, QStringLiteral("STAHL"));
    delete d;
    for (const char* klasse : {"TFKundlist", "TFLiefLst"})
        Formularregister().entfernen(QLatin1String(klasse));
}

// Prints the same two shelves with two reports and searches each PDF for the texts that report has
// to show.
TEST_F(LagerortFenster, TheLocationReportsPrintTheSelectedLocationsWithTypeCategoryAndParent)
{
    // Differs from "Regal A" in type and availability on purpose: only with both shelves can "Alt"
    // as well as "ja" and "nein" appear in one report.
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER, LAGERTYP, VERFUEGBAR) values (4, 'Regal B', 2, "
                        "2, 'N')"));
    if (m_tr->active())
        m_tr->commit();
    oeffnen();
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    // One case: the report's name, which is also the file name of its PDF, and the texts that must
    // occur in it.
    struct Fall {
        const char* bericht;
        QStringList enthalten;
    };
    const QList<Fall> faelle{
        {"Lagerort",
         {QStringLiteral("Regal A"), QStringLiteral("Regal B"), QStringLiteral("Halle 2"), QStringLiteral("Regal"),
          QStringLiteral("Alt"), QStringLiteral("Normal"), QStringLiteral("NORM"), QStringLiteral("Normallager"),
          QStringLiteral("ja"), QStringLiteral("nein")}},
        {"Lagerortliste",
         {QStringLiteral("Regal A"), QStringLiteral("Regal B"), QStringLiteral("Halle 2"), QStringLiteral("Alt"),
          QStringLiteral("Anzahl Lagerorte: 2")}},
    };
    int objekt = 10;
    for (const Fall& f : faelle) {
        const QString bericht = QString::fromLatin1(f.bericht);
        SCOPED_TRACE(f.bericht);
        // Leaves only this round's report to choose from; otherwise the second round would still
        // find the first one.
        exec(QStringLiteral("delete from REPORTLISTE"));
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (%1, '%2', "
                            "'Lagerorte.rav', '%2')")
                 .arg(objekt)
                 .arg(bericht));
        // The counter is raised only here, after both inserts have used it: 10 for both in the
        // first round, 11 in the second.
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (%1, "
                            "'<ALLE>', 'Drucker', 'J')")
                 .arg(objekt++));
        if (m_tr->active())
            m_tr->commit();
        // the two shelves of the second hall, not the hall itself
        m_fenster->vtLagerOrt->clearSelection();
        // the shelves are loaded when their hall opens
        ASSERT_NE(knoten(QStringLiteral("Halle 2")), nullptr);
        knoten(QStringLiteral("Halle 2"))->setExpanded(true);
        QTreeWidgetItem* a = knoten(QStringLiteral("Regal A"));
        QTreeWidgetItem* b = knoten(QStringLiteral("Regal B"));
        ASSERT_TRUE(a && b);
        // Setting the current item may replace the selection, so it comes first and the two
        // shelves are marked after it.
        m_fenster->vtLagerOrt->setCurrentItem(a);
        a->setSelected(true);
        b->setSelected(true);
        m_fenster->btnDrucken->click();
        const QString pdf = Aktuelles_Benutzerverzeichnis + bericht + QStringLiteral(".pdf");
        ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                            << berichtTexte().join(QLatin1Char('|')).toStdString();
        const QString text = pdfText(pdf);
        for (const QString& t : f.enthalten)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        // only the selected locations
        EXPECT_FALSE(text.contains(QStringLiteral("Halle\n"))) << text.toStdString();
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TEMP_DRUCK")), 0);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

#include "lagerortfenster_test.moc"
