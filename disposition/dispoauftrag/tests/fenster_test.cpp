// The disposition window of an order position, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/dispoauftrag/fdispoauftrag.h"
#include "orders/daten/dataauftrag.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/tool/schemabuilder.h"
#include "core/data/transaktionswaechter.h"

// the time recording's registration (shopfloor), linked in
void Formulare_Zeiterfassung_Registrieren(TFormularRegister& r);
// purchasing's interfaces: the demand list of the position, linked in
void Schnittstellen_Einkauf_Registrieren(TFormularRegister& r);
// SetUp calls this for each test of the fixture, whereas the registration of the time recording's
// windows is called in one test, which has to take its windows out of the register again.
void Schnittstellen_Zeiterfassung_Registrieren(TFormularRegister& r);

namespace mv::testing {

// The fixture opens the window through the form register, as the program does by name, and keeps
// each opened window in m_formen. A test drives the public widgets and then compares the window
// with the rows in the database, so a result counts when both agree.
class DispoAuftragFenster : public DispoTest {
protected:
    // The base fixture goes first, because the tests and the window work on the database and the
    // modules it provides. The interfaces have to be in the register before a window is created.
    void SetUp() override
    {
        DispoTest::SetUp();
        Schnittstellen_Einkauf_Registrieren(Formularregister());
        Schnittstellen_Zeiterfassung_Registrieren(Formularregister());
        // The register can still hold the window from an earlier test of the same process, so it
        // is entered when the name is absent.
        if (!Formularregister().vorhanden(QStringLiteral("TFDispoAuftrag")))
            Formularregister().registrieren<TFDispoAuftrag>(QStringLiteral("TFDispoAuftrag"));
    }
    // The windows are deleted before the base fixture is torn down, so that none of them outlives
    // the database it works on.
    void TearDown() override
    {
        for (auto* f : m_formen)
            delete f;
        // The list holds plain pointers that are dangling after the loop, so it is emptied at
        // once.
        m_formen.clear();
        DispoTest::TearDown();
    }
    // Creates the window by name and hands over order number, position, state and root as texts,
    // since the key carries strings. The defaults "N" and "-1" are what the tests here use. The
    // numbers are not checked on this side, so a test can pass "x" and look at how the window
    // reacts.
    TFDispoAuftrag* oeffnen(const QString& nr, const QString& pos, const QString& zustand = QStringLiteral("N"),
                            const QString& wurzel = QStringLiteral("-1"))
    {
        // The window gets no owner, so m_formen is what owns it. The cast gives null if the
        // register returned a form of another type.
        auto* f = qobject_cast<TFDispoAuftrag*>(Formularregister().erzeugen(
            QStringLiteral("TFDispoAuftrag"), nullptr, TFormularSchluessel(nr, pos, zustand, wurzel)));
        EXPECT_NE(f, nullptr);
        // The key travels through a global. It has to be empty again after the creation, otherwise
        // the next form created would pick up this position's key.
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
        f->show();
        m_formen << f;
        return f;
    }
    // Owns the opened windows until TearDown. A test that frees a window itself must take it out
    // of this list first, or it would be deleted twice.
    QList<mv::vcl::Form*> m_formen;
};

// Walks one position through three ways of covering a need: the root is produced because there is
// no stock, K1 is taken from stock, and E1 goes into the demand list. The steps build on each
// other, because each button acts on the node that is current in the tree.
TEST_F(DispoAuftragFenster, APositionIsDisposedThroughReservationOperationAndRequisition)
{
    material(4711);
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"), QStringLiteral("J"), 4711, 2);
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("E1"), 2);
    stueckliste(QStringLiteral("BG"), 20, QStringLiteral("K1"), 1);
    // Two assemblies are ordered. With 2 E1 and 1 K1 in each, the nodes below need 2 x 2 = 4 of E1
    // and 2 x 1 = 2 of K1.
    const int aufposNr = position(800, 1, QStringLiteral("BG"), 2, QStringLiteral("Kundenauftrag"));
    // Stock is booked for K1 alone, which is why reserving gives a production quantity at the root
    // and a full cover at K1.
    bestand(QStringLiteral("K1"), 100);

    TFDispoAuftrag* f = oeffnen(QStringLiteral("800"), QStringLiteral("1"));
    EXPECT_EQ(f->className(), QStringLiteral("TFDispoAuftrag"));
    EXPECT_TRUE(f->lbl_DispoStatus_Aufruf->text().endsWith(QStringLiteral("): Nicht disponiert.")));
    ASSERT_EQ(f->Baum->topLevelItemCount(), 1);
    QTreeWidgetItem* wurzel = f->Baum->topLevelItem(0);
    EXPECT_TRUE(wurzel->text(0).startsWith(QStringLiteral("2,00  BG")));
    ASSERT_EQ(wurzel->childCount(), 2);
    // assembly, part and bought part as images
    for (QTreeWidgetItem* i : {wurzel, wurzel->child(0), wurzel->child(1)})
        EXPECT_FALSE(i->icon(0).isNull());
    // The position's row points to its root node through TEILEID. The window must have taken over
    // the same number, and it starts with the root as the current node, so the first click below
    // needs no selection.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID from AUFPOS where NUMMER = %1").arg(aufposNr)).toInt(), f->Wurzel());
    EXPECT_EQ(f->Aktueller_Knoten().Nummer, f->Wurzel());

    // the root first: nothing in stock, 2 to produce; that is what the parts below are needed for
    EXPECT_EQ(f->tResMenge->text(), QStringLiteral("2,00"));
    // Reserving with no stock moves the whole need of 2 into FERTIGUNGSMENGE. The box stays empty,
    // because a quantity still to be produced does not make the node disposed.
    f->BtReservieren->click();
    EXPECT_DOUBLE_EQ(knotenWert(f->Wurzel(), QStringLiteral("FERTIGUNGSMENGE")), 2);
    EXPECT_EQ(wurzel->checkState(0), Qt::Unchecked);

    // the bought part: reserved from stock, nothing left, disposed
    QTreeWidgetItem* k1 = wurzel->child(1);
    f->Baum->setCurrentItem(k1);
    // Stops here if the selection did not reach the window, since the following clicks would then
    // write to the wrong node.
    ASSERT_EQ(f->Aktueller_Knoten().TeileNr, QStringLiteral("K1"));
    EXPECT_EQ(f->edBedarf->text(), QStringLiteral("2,00"));
    f->BtReservieren->click();
    // The 100 in stock cover the 2 needed, so one reservation row for order 800 is enough and both
    // the tree's box and the checkbox of the node turn on.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where TEILENR = 'K1' and OBERAUFNR = 800")), 1);
    EXPECT_EQ(k1->checkState(0), Qt::Checked);
    EXPECT_TRUE(f->cbDisponiert->isChecked());

    // the single part: an operation by hand, then into the demand list
    QTreeWidgetItem* e1 = wurzel->child(0);
    f->Baum->setCurrentItem(e1);
    f->AdvGlowBtn_AddAG->click();
    f->AdvGlowBtn_AddAG->click();
    ASSERT_EQ(f->grdArbeit->rowCount(), 0);  // an operation without a cost centre row is not listed
    // The grid stays empty for these operations, so the two clicks are proved by the two KOSTRES
    // rows of the node.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = %1").arg(f->Aktueller_Knoten().Nummer)), 2);
    EXPECT_TRUE(f->Geaendert());
    // The 4 is E1's need of 2 x 2, typed in here because E1 was not reserved beforehand. The same
    // quantity has to arrive in the requisition row.
    f->edMenge->setText(QStringLiteral("4"));
    f->edBereitstellungsTermin->setDate(kTermin);
    f->BtAnfFertigung->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILENR = 'E1' and OBERAUFNR = 800 and MENGE = 4")),
              1);

    // closing writes the state and the planning flag back
    const int n = scalar(QStringLiteral("select count(*) from AUFPOS where NUMMER = %1 and PLANFAUSERKZ = 'aktualis.'")
                             .arg(aufposNr))
                      .toInt();
    EXPECT_EQ(n, 1);
}

// The node's requisitions and the part's purchase positions with the
// requisition list's menu: deleting only the position's own open ones, the
// purchase order, the production order and its disposition by name.
TEST_F(DispoAuftragFenster, TheNodesRequisitionAndPurchaseListsWithTheirMenu)
{
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("K1"), 1);
    position(810, 1, QStringLiteral("BG"), 2, QStringLiteral("Kundenauftrag"));
    TFDispoAuftrag* f = oeffnen(QStringLiteral("810"), QStringLiteral("1"));
    QTreeWidgetItem* k1 = f->Baum->topLevelItem(0)->child(0);
    f->Baum->setCurrentItem(k1);
    ASSERT_EQ(f->Aktueller_Knoten().TeileNr, QStringLiteral("K1"));
    // The number of the node ties requisition 901 to it through TEILEID. Requisition 902 has no
    // such link and shares nothing but the part number K1.
    const int id = f->Aktueller_Knoten().Nummer;
    // the node's own, an open one of another order, a done one of another order (not listed)
    for (const QString& sql :
         {QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, MENGE, TEILEART, TEILENR, "
                         "ERLEDIGT, TEILEID, BESTELLNR, BESTPOS) values (901, 810, 1, 'K', 2, 'K', 'K1', 'N', %1, 7001, 1)")
              .arg(id),
          QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, MENGE, TEILEART, TEILENR, "
                         "ERLEDIGT, UNTERAUFNR, UNTERAUFPOS) values (902, 999, 3, 'K', 5, 'K', 'K1', 'N', 4400, 2)"),
          QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, MENGE, TEILEART, TEILENR, "
                         "ERLEDIGT) values (903, 999, 4, 'K', 1, 'K', 'K1', 'J')"),
          QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART) values (7001, 'B')"),
          QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART) values (7002, 'A')"),
          QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, TEILENR, BMENGE, LMENGE, LIEFERKZ, BELEGART) values "
                         "(1, 7001, 1, 'K1', 2, 0, 'N', 'B')"),
          // an enquiry is no order
          QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, TEILENR, BMENGE, LMENGE, LIEFERKZ, BELEGART) values "
                         "(2, 7002, 1, 'K1', 9, 0, 'N', 'A')")})
        exec(sql);
    // The rows are committed before the window is asked to read them. The check is needed because
    // there may be no open transaction at this point.
    if (m_tr->active())
        transaktionFestschreiben(m_tr.get());
    // The current node has not changed since the rows were inserted, so the tree sends no signal.
    // The lists are reloaded by calling the handler directly.
    f->BaumChange();
    // Three requisitions for K1 exist and two are listed: 901 of the node itself comes first, 902
    // of order 999 second. The row numbers 0 and 1 used further down rely on this order.
    ASSERT_EQ(f->grdAnforderungen->rowCount(), 2);
    EXPECT_EQ(f->Anforderungen()[0].Nummer, 901);
    // Yellow marks what belongs to the node: requisition 901 here, and below it purchase position
    // 7001/1, which 901 names in BESTELLNR and BESTPOS.
    EXPECT_EQ(f->grdAnforderungen->item(0, 0)->background().color(), QColor(Qt::yellow));
    EXPECT_NE(f->grdAnforderungen->item(1, 0)->background().color(), QColor(Qt::yellow));
    ASSERT_EQ(f->grdBestellung->rowCount(), 1);
    EXPECT_EQ(f->grdBestellung->item(0, 0)->text(), QStringLiteral("7001"));
    EXPECT_EQ(f->grdBestellung->item(0, 0)->background().color(), QColor(Qt::yellow));
    // The direct order is off for this node, which has no reservation and an open requisition. In
    // the test of the direct order at the end, a reserved node with a done requisition finds the
    // button on.
    EXPECT_FALSE(f->BtBestellung->isEnabled());

    // the windows the menu and the title open, noted by name
    QStringList geoeffnet;
    for (const QString& k : {QStringLiteral("TFBestell"), QStringLiteral("TFLagerAuf"), QStringLiteral("TFAnforderung")})
        Formularregister().registrieren(k, [&geoeffnet, k](QWidget* owner) -> mv::vcl::Form* {
            // The key is available while the form is being created, so it is read inside the
            // factory. A call with 7001 and no second key is noted as "TFBestell:7001/".
            const TFormularSchluessel s = _Formularschluessel_Beim_Erzeugen();
            geoeffnet << k + QLatin1Char(':') + s.Schluessel + QLatin1Char('/') + s.Schluessel_2;
            return mv::vcl::createForm<mv::vcl::Form>(owner);
        });
    // the order's requisition: its purchase order; the production entries off
    f->grdAnforderungen->selectRow(0);
    // The popup handler sets the entries' enabled state from the current row. No menu is really
    // opened here, so it has to be called again after each change of row.
    f->PM_BedarfslistePopup();
    EXPECT_TRUE(f->PM_BestellungOeffnen->isEnabled());
    EXPECT_FALSE(f->PM_FertigungsauftragOeffnen->isEnabled());
    f->PM_BestellungOeffnen->trigger();
    // the other one: its production order
    f->grdAnforderungen->selectRow(1);
    // Requisition 902 has UNTERAUFNR 4400 and no purchase order, so the two entries swap their
    // state compared with row 0.
    f->PM_BedarfslistePopup();
    EXPECT_FALSE(f->PM_BestellungOeffnen->isEnabled());
    EXPECT_TRUE(f->PM_FertigungsauftragOeffnen->isEnabled());
    f->PM_FertigungsauftragOeffnen->trigger();
    f->PM_BedarfslisteOeffnen->trigger();
    f->grdBestellung->setCurrentCell(0, 0);
    // The click on the column title is simulated by emitting the header's signal. The purchase row
    // made current just before decides which order opens.
    emit f->grdBestellung->horizontalHeader()->sectionClicked(0);
    // The entries stand in the order of the calls. The menu hands over just the order number 7001,
    // while the title hands over order and position, hence the "/1" in the last one.
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("TFBestell:7001/"), QStringLiteral("TFLagerAuf:4400/"),
                                      QStringLiteral("TFAnforderung:/"), QStringLiteral("TFBestell:7001/1")}));

    // deleting: another order's requisition is refused, the own one goes after the question
    f->grdAnforderungen->selectRow(1);
    // Row 1 belongs to order 999. The refusal comes as a message and not as a question, so no
    // answer is prepared for it.
    f->PM_Anforderungloeschen->trigger();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Anforderungen können nur vom zugehörigen Auftrag gelöscht werden!"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where NUMMER = 902")), 1);
    f->grdAnforderungen->selectRow(0);
    // The answer has to be queued before the trigger, because the question is asked and answered
    // inside that call.
    m_boxen->answer(mv::vcl::mrYes);
    f->PM_Anforderungloeschen->trigger();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die ausgewählte Anforderung löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where NUMMER = 901")), 0);
    // The list has been reloaded after the deletion and still holds the foreign requisition 902.
    EXPECT_EQ(f->grdAnforderungen->rowCount(), 1);
    for (const QString& k : {QStringLiteral("TFBestell"), QStringLiteral("TFLagerAuf"), QStringLiteral("TFAnforderung")}) {
        for (mv::vcl::Form* o : Formularregister().instanzen(k))
            o->free();
        Formularregister().entfernen(k);
    }
}

// A disposition window closed after a change hands the change to the
// planning link through the order module; a database without the link's
// procedure (PLANUNG_UEBERGABE_INS) takes that without a problem report.
TEST_F(DispoAuftragFenster, ClosingAfterAChangeWithoutThePlanningLinkReportsNoProblem)
{
    // The order module is registered for this test alone. It has to be there until the window has
    // closed, as closing is what calls it.
    Formularregister().modulRegistrieren<T_dataAuftrag>(QStringLiteral("T_dataAuftrag"));
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("K1"), 1);
    const int aufposNr = position(800, 1, QStringLiteral("BG"), 2, QStringLiteral("Kundenauftrag"));
    TFDispoAuftrag* f = oeffnen(QStringLiteral("800"), QStringLiteral("1"));
    ASSERT_GT(f->Baum->topLevelItemCount(), 0);
    f->Baum->setCurrentItem(f->Baum->topLevelItem(0)->child(0));
    f->AdvGlowBtn_AddAG->click();
    // Without a change the closing would have nothing to hand over and the checks below would
    // prove nothing, so the test stops here if the flag is not set.
    ASSERT_TRUE(f->Geaendert());
    // The window is freed by the test itself, so it leaves the list first and TearDown does not
    // delete it a second time.
    m_formen.removeOne(f);
    f->free();
    Formularregister().modulEntfernen(QStringLiteral("T_dataAuftrag"));
    // The texts of the reports are appended to the failure message, so a failing run shows which
    // problem was reported.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The planning flag is expected on the position even though the link's procedure is absent.
    EXPECT_EQ(scalar(QStringLiteral("select PLANFAUSERKZ from AUFPOS where NUMMER = %1").arg(aufposNr)).toString(),
              QStringLiteral("aktualis."));
}

// Two different failures: 999/1 is a well-formed key without a row, while "x" cannot be read as an
// order number. In both cases the window is still created and stays open, with its own message for
// each.
TEST_F(DispoAuftragFenster, AMissingPositionOrABadHandOverShowsAnEmptyWindow)
{
    TFDispoAuftrag* f = oeffnen(QStringLiteral("999"), QStringLiteral("1"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der Auftrag wurde nicht gefunden !")));
    EXPECT_EQ(f->Baum->topLevelItemCount(), 0);
    // Emptied so that the next check sees what the second window said.
    m_boxen->clear();
    f = oeffnen(QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Fehler bei Auswertung der Übergabeparameter.")));
    // The position keeps order number 0 when the key cannot be evaluated, which is how it can be
    // told from a loaded one.
    EXPECT_EQ(f->Position().AuftragNr, 0);
}

// An assembly without a parts list gives a single node, so the one STUECKFERT row left after the
// click is the root itself.
TEST_F(DispoAuftragFenster, TheRootCannotBeRemoved)
{
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    position(810, 1, QStringLiteral("BG"), 1, QStringLiteral("Kundenauftrag"));
    TFDispoAuftrag* f = oeffnen(QStringLiteral("810"), QStringLiteral("1"));
    f->btn_Teil_Loeschen->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Achtung: Dies ist das Hauptteil der Stückliste")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 1);
}

TEST_F(DispoAuftragFenster, AllReservationsAreRemovedFromTheTreeMenuAndPlanningNeedsADueDate)
{
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("K1"), 1);
    position(820, 1, QStringLiteral("BG"), 1, QStringLiteral("Kundenauftrag"));
    bestand(QStringLiteral("K1"), 100);
    TFDispoAuftrag* f = oeffnen(QStringLiteral("820"), QStringLiteral("1"));
    ASSERT_EQ(f->Baum->topLevelItemCount(), 1);
    // The helper returns the first value of a query as a number, so it serves here to read the
    // node's key and not a count.
    const int k1 = anzahl(QStringLiteral("select NUMMER from STUECKFERT where TEILENR = 'K1'"));
    // The reservation is made through the data module and not through the window, so the menu
    // entry also has to deal with rows the window did not write itself.
    m_dispo->_Reservierung_Anlegen(QStringLiteral("A"), QStringLiteral("K1"), QDate(2027, 3, 1), 1, k1, 820, 1,
                                   QStringLiteral("TESTER"));
    // The node is marked as disposed directly in the table, so that the later check for zero
    // disposed nodes has something to reset.
    exec(QStringLiteral("update STUECKFERT set DISPONIERT = 'J' where NUMMER = %1").arg(k1));
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 820 and OBERAUFART = 'K'")), 1);

    QAction* alle = f->PM_StueckListe->findChild<QAction*>(QStringLiteral("PM_AlleReservierungLoeschen"));
    ASSERT_NE(alle, nullptr);
    EXPECT_EQ(alle->text(), QStringLiteral("Alle Reservierungen löschen"));
    // Whether the entry is enabled is decided when the menu pops up, so the handler runs before
    // the state is checked.
    f->PM_StueckListePopup();
    EXPECT_TRUE(alle->isEnabled());
    // "no" keeps them
    m_boxen->answer(mv::vcl::mrNo);
    alle->trigger();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Möchten Sie alle Reservierungen des Auftrags löschen?")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 820")), 1);
    m_boxen->answer(mv::vcl::mrYes);
    // The same entry is triggered again with the other answer. Now the reservation row goes, the
    // disposed flag is taken back, and the root becomes the current node.
    alle->trigger();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 820")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where DISPONIERT = 'J'")), 0);
    EXPECT_EQ(f->Aktueller_Knoten().Nummer, f->Wurzel());
    // The iterator visits the nodes of each level, not just the top one, and yields null after the
    // last.
    QTreeWidgetItemIterator it(f->Baum);
    for (; *it; ++it)
        EXPECT_EQ((*it)->checkState(0), Qt::Unchecked) << (*it)->text(0).toStdString();

    // the overall work plan and the scheduling dialog are reached by name
    m_boxen->clear();
    // Whether the work plan window is in the register depends on what is linked into the program.
    // The message about the absent form is therefore expected only when the name is unknown.
    f->btn_Gesamtarbeitsplan->click();
    if (!Formularregister().vorhanden(QStringLiteral("TFGesamtarbeitsplan")))
        EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TFGesamtarbeitsplan"))));
    m_boxen->clear();
    // The date is removed after the window was opened, so the scheduling has to notice the state
    // of the row at the time of the click.
    exec(QStringLiteral("update AUFPOS set TERMIN = null where AUFTRAGNR = 820"));
    f->AdvGlowBtn_Terminierung->click();
    EXPECT_TRUE(m_boxen->contains(
        QStringLiteral("Die Terminierung kann ohne gültigen Termin nicht gestartet werden.\r\nBitte prüfen Sie die "
                       "Terminangabe in der Auftragsposition.")));
}

TEST_F(DispoAuftragFenster, TickingTheLastOperationDoneWarnsAboutTimeRecording)
{
    // The cost centres are created before the operations that refer to them. With them in place
    // the operations appear in the grid, unlike the ones added by hand in the first test.
    kostenstelle(100, 0);
    kostenstelle(200, 0);
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    arbeitsgang(QStringLiteral("BG"), 10, 100);
    arbeitsgang(QStringLiteral("BG"), 20, 200);
    position(830, 1, QStringLiteral("BG"), 1, QStringLiteral("Kundenauftrag"));
    TFDispoAuftrag* f = oeffnen(QStringLiteral("830"), QStringLiteral("1"));
    ASSERT_EQ(f->grdArbeit->rowCount(), 2);
    // Finds the grid row by the operation number in column 0, so the test does not depend on the
    // sorting. It gives -1 when the number is not listed.
    const auto zeile = [&](int agPos) {
        for (int r = 0; r < f->grdArbeit->rowCount(); ++r)
            if (f->grdArbeit->item(r, 0)->text() == QString::number(agPos))
                return r;
        return -1;
    };
    const QString warnung = QStringLiteral("Sie haben den letzten Arbeitsgang auf erledigt gesetzt.");
    m_boxen->clear();
    // Column 6 carries the done box. Setting its state fires the grid's change signal, just as a
    // click of the user would. With 10 ticked, operation 20 is still open and no warning may come;
    // ticking 20 brings it.
    f->grdArbeit->item(zeile(10), 6)->setCheckState(Qt::Checked);
    EXPECT_FALSE(m_boxen->contains(warnung));
    f->grdArbeit->item(zeile(20), 6)->setCheckState(Qt::Checked);
    EXPECT_TRUE(m_boxen->contains(warnung));
    // Both ticks must have reached the database as well, one row for each of the operations 10 and
    // 20.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = %1 and ERLEDIGT = 'J'").arg(f->Wurzel())),
              2);
    EXPECT_TRUE(f->Geaendert());

    // the start dates after the current operation move one day each
    exec(QStringLiteral("update KOSTRES set STARTTERMIN = '2027-03-10' where TEILEID = %1").arg(f->Wurzel()));
    // The current row is the point the dates are moved from: with operation 10 current, operation
    // 20 goes from 10 March to 11 March 2027.
    f->grdArbeit->setCurrentCell(zeile(10), 0);
    f->PM_Arbeitsgang->findChild<QAction*>(QStringLiteral("PM_Starttermin_plus_ein_Tag"))->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select STARTTERMIN from KOSTRES where TEILEID = %1 and AGPOS = 20").arg(f->Wurzel()))
                  .toDateTime()
                  .date(),
              QDate(2027, 3, 11));
    // booked times are reached by name
    m_boxen->clear();
    f->PM_Arbeitsgang->findChild<QAction*>(QStringLiteral("GebuchteZeitenffnen1"))->trigger();
    if (!Formularregister().vorhanden(QStringLiteral("TFZeitErf")))
        EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TFZeitErf"))));
}

// "Gebuchte Zeiten öffnen" of the operations lists the position's booked
// times in the time record overview.
TEST_F(DispoAuftragFenster, BookedTimesOpenOnThePositionsRows)
{
    kostenstelle(100, 0);
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    arbeitsgang(QStringLiteral("BG"), 10, 100);
    position(830, 1, QStringLiteral("BG"), 1, QStringLiteral("Kundenauftrag"));
    // Each text fills record number, order and position. Record 2 is on another position and
    // record 3 on order 831, so 1 and 4 are the ones that belong to 830/1.
    const char* zeiten[] = {"1, '830', 1", "2, '830', 2", "3, '831', 1", "4, '830', 1"};
    for (const char* z : zeiten)
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, KOSTENST, ERFASSDAT, FERTIGZEIT) values (")
             + QLatin1String(z) + QStringLiteral(", '100', current_timestamp, 10)"));
    // the time recording's windows, known by name only
    Formulare_Zeiterfassung_Registrieren(Formularregister());
    TFDispoAuftrag* f = oeffnen(QStringLiteral("830"), QStringLiteral("1"));
    ASSERT_EQ(f->grdArbeit->rowCount(), 1);
    f->grdArbeit->setCurrentCell(0, 0);
    f->PM_Arbeitsgang->findChild<QAction*>(QStringLiteral("GebuchteZeitenffnen1"))->trigger();
    // The window was opened by the register, not by the test, so its pointer is fetched as the
    // newest instance of that name.
    mv::vcl::Form* liste = Formularregister().letzteInstanz(QStringLiteral("TFZeitErf"));
    // The entries go before the assertions below, because a failing ASSERT leaves the test at once
    // and would let the windows stay in the register for the tests that follow.
    Formularregister().entfernen(QStringLiteral("TFZeitErf"));
    Formularregister().entfernen(QStringLiteral("TZeiterfassungBearbeiten"));
    ASSERT_NE(liste, nullptr);
    // Handed to the fixture, so TearDown deletes it together with the disposition window.
    m_formen << liste;
    auto* raster = liste->findChild<mv::comp::TwowDBGrid*>(QStringLiteral("wGZeiterfassung"));
    ASSERT_NE(raster, nullptr);
    QStringList nummern;
    for (int i = 0; i < raster->Count(); ++i)
        nummern << raster->GetAsStringByIndex(i, QStringLiteral("ZEITNR"));
    // Sorted, so that the check covers which records are listed and not their order in the grid.
    nummern.sort();
    EXPECT_EQ(nummern.join(QLatin1Char(' ')), QStringLiteral("1 4"));
    EXPECT_EQ(liste->property("Aufrufer").toString(), QStringLiteral("A"));
}

TEST_F(DispoAuftragFenster, TheDemoFramesPositionIsDisposedInTheWindow)
{
    // The demo data are added through the path of the database and not through this transaction,
    // so the open work is committed beforehand.
    if (m_tr->active())
        transaktionFestschreiben(m_tr.get());
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    // the frame is no stock article: opening it disposes the whole tree, the position turns green
    const int gestellPos = scalar(QStringLiteral("select NUMMER from AUFPOS where AUFTRAGNR = 26006 and AUFPOS = 1")).toInt();
    // No button is pressed for this position. Opening it has to be enough to tick the nodes, show
    // the hint and write DISPONIERT = 'J' to the position's row.
    TFDispoAuftrag* f = oeffnen(QStringLiteral("26006"), QStringLiteral("1"));
    ASSERT_EQ(f->Baum->topLevelItemCount(), 1);
    QTreeWidgetItem* gestell = f->Baum->topLevelItem(0);
    EXPECT_TRUE(gestell->text(0).startsWith(QStringLiteral("20,00  GESTELL-BG")));
    ASSERT_GE(gestell->childCount(), 2);
    EXPECT_TRUE(gestell->child(0)->text(0).contains(QStringLiteral("HALTER-BG")));
    EXPECT_GE(gestell->child(0)->childCount(), 3);
    // Checks the whole tree, including the parts below HALTER-BG, so a node left open deeper down
    // is found and named in the failure message.
    for (QTreeWidgetItemIterator it(f->Baum); *it; ++it)
        EXPECT_EQ((*it)->checkState(0), Qt::Checked) << (*it)->text(0).toStdString();
    EXPECT_EQ(f->Lbl_Hinweis_Dispo->text(), QStringLiteral("    Hinweis: Die Auftragsposition ist vollständig disponiert."));
    EXPECT_EQ(scalar(QStringLiteral("select DISPONIERT from AUFPOS where NUMMER = %1").arg(gestellPos)).toString(),
              QStringLiteral("J"));

    // the holders of order 26004 are made: reserved, an operation by hand, a part into the demand list
    f = oeffnen(QStringLiteral("26004"), QStringLiteral("1"));
    ASSERT_EQ(f->Baum->topLevelItemCount(), 1);
    QTreeWidgetItem* halter = f->Baum->topLevelItem(0);
    EXPECT_TRUE(halter->text(0).startsWith(QStringLiteral("50,00  HALTER-BG")));
    f->BtReservieren->click();
    // The demo stock decides how much is left to produce, so the check asks for more than zero and
    // not for a fixed number.
    EXPECT_GT(knotenWert(f->Wurzel(), QStringLiteral("FERTIGUNGSMENGE")), 0);
    f->AdvGlowBtn_AddAG->click();
    EXPECT_GT(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = %1").arg(f->Wurzel())), 0);
    // The part is sought by its text, because its place among the children comes from the demo
    // data. The pointer stays null if it is not there, and the assertion stops the test before it
    // is used.
    QTreeWidgetItem* lasche = nullptr;
    for (int i = 0; i < halter->childCount(); ++i)
        if (halter->child(i)->text(0).contains(QStringLiteral("LASCHE-60")))
            lasche = halter->child(i);
    ASSERT_NE(lasche, nullptr);
    f->Baum->setCurrentItem(lasche);
    f->edMenge->setText(QStringLiteral("50"));
    // The date is set relative to today, so it lies in the future on whatever day the test runs.
    f->edBereitstellungsTermin->setDate(QDate::currentDate().addDays(5));
    f->BtAnfFertigung->click();
    // an open requisition of the order: the demand list shows it
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = 26004 and OBERAUFART = 'K' and "
                                    "TEILENR = 'LASCHE-60' and ERLEDIGT = 'N' and MENGE = 50")),
              1);
    // The message list is not cleared in this test, so this covers both windows: neither opening
    // nor any of the clicks may have shown a box.
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DispoAuftragFenster, PartsAreAddedBelowTheCurrentAssemblyThroughTheTreeMenu)
{
    material(4712);
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    artikel(QStringLiteral("NEU"), QStringLiteral("E"));
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("E1"), 2);
    position(801, 1, QStringLiteral("BG"), 2, QStringLiteral("Kundenauftrag"));
    TFDispoAuftrag* f = oeffnen(QStringLiteral("801"), QStringLiteral("1"));
    ASSERT_EQ(f->Baum->topLevelItemCount(), 1);
    auto* artikelHinzu = f->PM_StueckListe->findChild<QAction*>(QStringLiteral("PM_Artikel_Hinzu"));
    auto* materialHinzu = f->PM_StueckListe->findChild<QAction*>(QStringLiteral("PM_Material_Hinzu"));
    ASSERT_NE(artikelHinzu, nullptr);
    // on the assembly: articles may be added, captioned with it
    f->PM_StueckListePopup();
    EXPECT_TRUE(artikelHinzu->isEnabled());
    EXPECT_EQ(artikelHinzu->text(), QStringLiteral("Artikel unter 'BG' hinzufügen"));
    EXPECT_FALSE(materialHinzu->isEnabled());
    // Calls the step behind the menu entry directly, with the part number and "A" for an article.
    // The new node lands below the current one, so BG now has E1 and NEU as children.
    EXPECT_TRUE(f->_Teil_Hinzufuegen(QStringLiteral("NEU"), QStringLiteral("A")));
    EXPECT_EQ(f->Baum->topLevelItem(0)->childCount(), 2);
    EXPECT_TRUE(f->Geaendert());
    // an unknown part says so and adds nothing
    mv::vcl::ScriptedMessages antworten;
    // An unknown number gives false and one message. The message is caught by the object created
    // just before, which is why it is counted there and not in m_boxen.
    EXPECT_FALSE(f->_Teil_Hinzufuegen(QStringLiteral("GIBTSNICHT"), QStringLiteral("A")));
    EXPECT_EQ(antworten.count(), 1);
    // on the single part: a material may be added
    f->Baum->setCurrentItem(f->Baum->topLevelItem(0)->child(0));
    // E1 is a single part, so after the renewed popup the two entries have swapped their state:
    // material may be added, an article may not.
    f->PM_StueckListePopup();
    EXPECT_EQ(f->Aktueller_Knoten().TeileArt, QStringLiteral("E"));
    EXPECT_TRUE(materialHinzu->isEnabled());
    EXPECT_FALSE(artikelHinzu->isEnabled());
    // A material is passed by its number as text with the kind "M", and both are found again in
    // the new STUECKFERT row.
    EXPECT_TRUE(f->_Teil_Hinzufuegen(QStringLiteral("4712"), QStringLiteral("M")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where TEILENR = '4712' and TEILEART = 'M'")), 1);
}

} // namespace mv::testing

namespace mv::testing {

// "Selektierte in Bedarfsliste stellen" puts every selected node into the
// demand list with its production quantity and keeps its operations; the
// root, a disposed and an unreserved node stay out, the last one named
TEST_F(DispoAuftragFenster, EverySelectedNodeGoesIntoTheDemandList)
{
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    for (const char* k : {"K1", "K2", "K3", "K4"})
        artikel(QLatin1String(k), QStringLiteral("K"));
    // The number is raised before it is used, so the four parts get the positions 20, 30, 40 and
    // 50. With 2 in each of 3 assemblies, each part is needed 6 times.
    int pos = 10;
    for (const char* k : {"K1", "K2", "K3", "K4"})
        stueckliste(QStringLiteral("BG"), pos += 10, QLatin1String(k), 2);
    position(830, 1, QStringLiteral("BG"), 3, QStringLiteral("Kundenauftrag"));
    TFDispoAuftrag* f = oeffnen(QStringLiteral("830"), QStringLiteral("1"));
    ASSERT_EQ(f->Baum->topLevelItemCount(), 1);
    // Looks the node up by part number alone, which is unambiguous because each part occurs once
    // in this database.
    const auto knotenNr = [&](const char* teil) {
        return anzahl(QStringLiteral("select NUMMER from STUECKFERT where TEILENR = '%1'").arg(QLatin1String(teil)));
    };
    // K1, K2 reserved with 6 and 4 to procure; K3 reserved but disposed; K4 not reserved
    for (const char* k : {"K1", "K2", "K3"})
        m_dispo->_Reservierung_Anlegen(QStringLiteral("A"), QLatin1String(k), QDate(2027, 3, 1), 6, knotenNr(k), 830, 1,
                                       QStringLiteral("TESTER"));
    exec(QStringLiteral("update STUECKFERT set FERTIGUNGSMENGE = 6, TERMIN = '2027-03-01' where NUMMER = %1")
             .arg(knotenNr("K1")));
    // K2 gets 4 although 6 are needed. The 4 in the result thus shows that the requisition takes
    // the production quantity and not the need. The two dates differ so that each can be
    // recognised in its row.
    exec(QStringLiteral("update STUECKFERT set FERTIGUNGSMENGE = 4, TERMIN = '2027-03-02' where NUMMER = %1")
             .arg(knotenNr("K2")));
    exec(QStringLiteral("update STUECKFERT set DISPONIERT = 'J' where NUMMER = %1").arg(knotenNr("K3")));
    // An operation on K1 that must still exist after the node has gone into the demand list.
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST) values (9001, %1, 10, 1)").arg(knotenNr("K1")));
    if (m_tr->active())
        transaktionFestschreiben(m_tr.get());
    QAction* menue = f->PM_StueckListe->findChild<QAction*>(QStringLiteral("PM_InBedarfsliste"));
    ASSERT_NE(menue, nullptr);
    EXPECT_EQ(menue->text(), QStringLiteral("Selektierte in Bedarfsliste stellen"));

    // nothing selected: said after the question, nothing written
    f->Baum->clearSelection();
    m_boxen->clear();
    // The question comes even when nothing is selected, so an answer is needed before the hint
    // about the selection can appear.
    m_boxen->answer(mv::vcl::mrYes);
    menue->trigger();
    EXPECT_EQ(m_boxen->texts(), (QStringList{QStringLiteral("Möchten Sie die selektierten Teile in die Bedarfsliste stellen ?"),
                                             QStringLiteral("Sie haben keine Teile/Material selektiert (Strg+Mausklick)")}));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = 830")), 0);

    // "Nein" keeps everything as it is
    QTreeWidgetItem* wurzel = f->Baum->topLevelItem(0);
    // Selects the root and its four children, including the nodes that must be left out. It is
    // called before each run, so no run depends on the selection the previous one left behind.
    const auto auswaehlen = [&] {
        wurzel->setSelected(true);
        for (int i = 0; i < wurzel->childCount(); ++i)
            wurzel->child(i)->setSelected(true);
    };
    auswaehlen();
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrNo);
    menue->trigger();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = 830")), 0);

    auswaehlen();
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    menue->trigger();
    // The count of 2 stands for K1 and K2. The root and the disposed K3 are passed over without a
    // word, while K4 causes the last message.
    EXPECT_EQ(m_boxen->texts(),
              (QStringList{QStringLiteral("Möchten Sie die selektierten Teile in die Bedarfsliste stellen ?"),
                           QStringLiteral("Es wurden 2 Teile/Material in die Bedarfsliste gestellt."),
                           QStringLiteral("Es gibt nicht reservierte Teile/Material ! \r\nDiese müssen erst reserviert "
                                          "werden, bevor sie in die Bedarfsliste gestellt werden können !")}));
    // Joins part, quantity, kind and day of the date into one text for each row. The inner select
    // sorts by part, so the text has a fixed order: K1 with 6 on the 1st, K2 with 4 on the 2nd.
    EXPECT_EQ(scalar(QStringLiteral("select list(TEILENR || ':' || cast(MENGE as integer) || ':' || TEILEART || ':' || "
                                    "extract(day from TERMIN), ' ') from (select * from ANFORDERUNG where OBERAUFNR = "
                                    "830 order by TEILENR)"))
                  .toString(),
              QStringLiteral("K1:6:K:1 K2:4:K:2"));
    // both disposed with their quantities; the operation stays
    EXPECT_EQ(scalar(QStringLiteral("select list(TEILENR || ':' || DISPONIERT || ':' || cast(FERTIGUNGSMENGE as "
                                    "integer), ' ') from (select * from STUECKFERT where TEILENR starting with 'K' "
                                    "order by TEILENR)"))
                  .toString(),
              QStringLiteral("K1:J:6 K2:J:4 K3:J:0 K4:N:0"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where NUMMER = 9001")), 1);
    // The first two children are K1 and K2 by their positions 20 and 30. K4 is the fourth, index
    // 3, and stays unticked.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(wurzel->child(i)->checkState(0), Qt::Checked) << i;
    EXPECT_EQ(wurzel->child(3)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(f->Aktueller_Knoten().Nummer, f->Wurzel());
}

// a reserved, open bought part whose purchase order exists already is
// ordered once more only after the question
TEST_F(DispoAuftragFenster, ADirectOrderBesideTheNodesPurchaseOrderAsksFirst)
{
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("K1"), 1);
    position(840, 1, QStringLiteral("BG"), 2, QStringLiteral("Kundenauftrag"));
    TFDispoAuftrag* f = oeffnen(QStringLiteral("840"), QStringLiteral("1"));
    const int id = anzahl(QStringLiteral("select NUMMER from STUECKFERT where TEILENR = 'K1'"));
    m_dispo->_Reservierung_Anlegen(QStringLiteral("A"), QStringLiteral("K1"), QDate(2027, 3, 1), 2, id, 840, 1,
                                   QStringLiteral("TESTER"));
    exec(QStringLiteral("update STUECKFERT set FERTIGUNGSMENGE = 2, TERMIN = '2027-03-01' where NUMMER = %1").arg(id));
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART) values (7101, 'B')"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, TEILENR, BMENGE, LMENGE, LIEFERKZ, BELEGART) values "
                        "(11, 7101, 1, 'K1', 2, 0, 'N', 'B')"));
    // This requisition links the node to purchase order 7101/1 through TEILEID, BESTELLNR and
    // BESTPOS. It is already done, so no open requisition is left on the node.
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, MENGE, TEILEART, TEILENR, "
                        "ERLEDIGT, TEILEID, BESTELLNR, BESTPOS) values (911, 840, 1, 'K', 2, 'K', 'K1', 'J', %1, 7101, 1)")
             .arg(id));
    if (m_tr->active())
        transaktionFestschreiben(m_tr.get());
    // The node is selected after the commit, so its lists are loaded with the new rows and need no
    // separate reload.
    f->Baum->setCurrentItem(f->Baum->topLevelItem(0)->child(0));
    ASSERT_EQ(f->Aktueller_Knoten().Nummer, id);
    ASSERT_EQ(f->grdBestellung->rowCount(), 1);
    // The button has to be on, because a click on a disabled button does nothing and the question
    // would never be asked.
    ASSERT_TRUE(f->BtBestellung->isEnabled());
    // The count is taken before the click, and the check after it compares with this value instead
    // of a fixed number.
    const int bestellungen = anzahl(QStringLiteral("select count(*) from BESTKOPF"));
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrNo);
    f->BtBestellung->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Es liegt bereits eine Bestellung für diesen Auftrag vor.\r\n"
                                                           "Möchten Sie eine weitere Bestellung anlegen?")});
    // After "no" there must be neither a new order header nor a second requisition for the node.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), bestellungen);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1").arg(id)), 1);
}

} // namespace mv::testing
