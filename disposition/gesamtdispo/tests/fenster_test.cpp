// The overall disposition window, offscreen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/gesamtdispo/dialoge.h"
#include "disposition/gesamtdispo/fdisposition.h"
#include <QTableWidget>
#include <QTextEdit>
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/tool/schemabuilder.h"
#include "schema/testing/testdatabase.h"
#include "platform/win/registry.h"
#include <QDir>
#include <QHeaderView>

// Declared by hand at global scope, ahead of the namespace: inside mv::testing the same line would
// name a different function, and the linker would look for
// mv::testing::Schnittstellen_Zeiterfassung_Registrieren.
void Schnittstellen_Zeiterfassung_Registrieren(TFormularRegister& r);

namespace mv::testing {

// Opens the windows through the form register by class name, as other windows of the program do,
// and keeps a guarded pointer to each. The tests can then free windows themselves, or let them
// free themselves, without upsetting TearDown.
class GesamtDispoFenster : public DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        // The register outlives a single test, so the class is entered just when its name is not
        // there yet; a later test in the same process finds it already present.
        if (!Formularregister().vorhanden(QStringLiteral("TFDisposition")))
            Formularregister().registrieren<TFDisposition>(QStringLiteral("TFDisposition"));
        Schnittstellen_Zeiterfassung_Registrieren(Formularregister());
    }
    // Takes things down in the reverse order of their making: first the windows, then the
    // services, then the base fixture. The windows hold on to both until they are gone.
    void TearDown() override
    {
        // a window that closed itself is gone already
        for (const QPointer<mv::vcl::Form>& f : m_formen)
            delete f.data();
        // The pointers are null by now or turned null with the delete; deleting a null pointer
        // does nothing, so the loop needs no test of its own.
        m_formen.clear();
        Schnittstellen().Dienste_Freigeben();
        DispoTest::TearDown();
    }
    // Creates the window, shows it and lets events run until it has loaded. The result is null
    // when the window freed itself on the way, so a caller that expects this has to test the
    // pointer before using it.
    TFDisposition* oeffnen(const QString& nr, const QString& pos)
    {
        // The cast gives null when the register makes an object of another class; the check after
        // it then names the cause.
        auto* f = qobject_cast<TFDisposition*>(
            Formularregister().erzeugen(QStringLiteral("TFDisposition"), nullptr, TFormularSchluessel(nr, pos)));
        EXPECT_NE(f, nullptr);
        // The key travels to the new form through a global; it has to be used up here, or it would
        // still be standing there when the next form is made.
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
        f->show();
        m_formen << f;
        // a window without an order frees itself while events are processed
        QPointer<TFDisposition> lebt = f;
        // Loading takes place while events are processed, so the loop gives it up to 20 rounds. A
        // window that is still not loaded after that is returned all the same, and the test's own
        // check of Geladen() reports it.
        for (int i = 0; i < 20 && lebt && !lebt->Geladen(); ++i)
            QCoreApplication::processEvents();
        return lebt.data();
    }
    QList<QPointer<mv::vcl::Form>> m_formen;
};

// Follows an order from its rows in the tree to the marks in the database. BG has K1 in its parts
// list, so the two positions give two root rows and one row below the first: the three parts in "0
// von 3" and "3 von 3".
TEST_F(GesamtDispoFenster, AnOrderIsLoadedAndDisposedToGreen)
{
    material(4711);
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("K1"), 2);
    position(910, 1, QStringLiteral("BG"), 2, QStringLiteral("Kundenauftrag"));
    position(910, 2, QStringLiteral("K1"), 1, QStringLiteral("Kundenauftrag"));
    bestand(QStringLiteral("BG"), 10);
    bestand(QStringLiteral("K1"), 10);

    // Position 0 asks for the order as a whole, which is why both positions turn up as root rows.
    TFDisposition* f = oeffnen(QStringLiteral("910"), QStringLiteral("0"));
    ASSERT_TRUE(f->Geladen());
    EXPECT_EQ(f->className(), QStringLiteral("TFDisposition"));
    EXPECT_EQ(f->caption(), QStringLiteral("Disposition über Auftragspositionen [Auftrag 910]"));
    EXPECT_EQ(f->lbl_AuftragTyp->text(), QStringLiteral("Kundenauftrag"));
    ASSERT_EQ(f->grdTeile->topLevelItemCount(), 2);
    // each position's root row is light yellow
    EXPECT_EQ(f->grdTeile->topLevelItem(1)->background(3).color(), QColor(255, 255, 128));
    EXPECT_EQ(f->lbAnzahl_disponiert->text(), QStringLiteral("0 von 3"));
    EXPECT_FALSE(f->edLagerBestand->text().isEmpty());

    f->btn_Disponieren_Alle->click();
    EXPECT_EQ(f->lbAnzahl_disponiert->text(), QStringLiteral("3 von 3"));
    EXPECT_EQ(f->lbAnzahl_disponiert->palette().color(QPalette::Window), QColor(0, 255, 0));
    // list() joins the values of both rows with a comma, so "J,J" shows that each position was
    // written and not just coloured in the window.
    EXPECT_EQ(scalar(QStringLiteral("select list(DISPONIERT) from AUFPOS where AUFTRAGNR = 910")).toString(),
              QStringLiteral("J,J"));
}

// Runs the four marking commands first without and then with a marked row, and afterwards opens a
// window with an empty key. The message count runs on through the whole test, so the later numbers
// build on the earlier ones.
TEST_F(GesamtDispoFenster, CommandsWithoutMarksAndAWindowWithoutOrderSayWhy)
{
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    position(911, 1, QStringLiteral("K1"), 1, QStringLiteral("Kundenauftrag"));
    TFDisposition* f = oeffnen(QStringLiteral("911"), QStringLiteral("1"));
    ASSERT_EQ(f->grdTeile->topLevelItemCount(), 1);
    // Takes the message dialogs over from here on and records their texts. It is made after the
    // window was opened, so the count starts with the commands.
    mv::vcl::ScriptedMessages antworten;
    for (const char* eintrag : {"SelektierteDisponieren1", "InBedarfsliste1", "Entfernen1", "DisponiertSetzen1"}) {
        // The menu entries are found by object name; a renamed action makes this return null and
        // stops the test with the name in question.
        QAction* a = f->pop_DispoBaum->findChild<QAction*>(QLatin1String(eintrag));
        ASSERT_NE(a, nullptr) << eintrag;
        a->trigger();
    }
    // One message for each command: none of the four stayed silent, and none spoke twice.
    ASSERT_EQ(antworten.count(), 4);
    for (const QString& t : antworten.texts())
        EXPECT_EQ(t, QStringLiteral("Es ist nichts selektiert."));
    // the marks are the tree's check boxes
    f->Alle_Markieren(true);
    EXPECT_EQ(f->Markierte().size(), 1);
    f->Selektierte_Disponiert_Setzen();
    // Setting the parts to disposed also takes the marks off, so the same command would find
    // nothing selected if it were called again.
    EXPECT_TRUE(f->Markierte().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select DISPONIERT from AUFPOS where AUFTRAGNR = 911")).toString(),
              QStringLiteral("J"));

    // the window without an order closes itself (and may be gone already)
    QPointer<TFDisposition> ohne = oeffnen(QString(), QString());
    // Four messages came from the commands; the fifth appears while the window is being opened and
    // is there by the time oeffnen returns.
    ASSERT_EQ(antworten.count(), 5);
    EXPECT_EQ(antworten.texts().last(), QStringLiteral("Es wurde kein Auftrag ausgewählt!"));
    for (int i = 0; i < 50 && ohne && !ohne->isReleased(); ++i)
        QCoreApplication::processEvents();
    // Two outcomes count as closed: the object has been deleted, or it is released and was not
    // loaded. Which of them is met depends on how far the event loop got.
    EXPECT_TRUE(ohne.isNull() || (ohne->isReleased() && !ohne->Geladen()));
}

// Takes one operation through the dialog in three attempts: a position that is no number, a value
// the database refuses, and valid input. The same operation is then shown, marked as done and
// deleted in the window.
TEST_F(GesamtDispoFenster, TheOperationEditorWritesOnlyWhatConverts)
{
    artikel(QStringLiteral("E1"), QStringLiteral("E"));
    kostenstelle(5, 1, QStringLiteral("J"));
    position(912, 1, QStringLiteral("E1"), 1, QStringLiteral("Kundenauftrag"));
    TFDisposition* f = oeffnen(QStringLiteral("912"), QStringLiteral("1"));
    ASSERT_EQ(f->grdTeile->topLevelItemCount(), 1);
    const int teil = f->Aktuelle_TeileID();
    // The statements below pick the KOSTRES rows by this ID. With 0 the counts of zero would hold
    // without proving anything.
    ASSERT_GT(teil, 0);
    mv::vcl::ScriptedMessages antworten;

    // The dialog works on the window's own engine, so what it stores is what the window reads
    // afterwards.
    TFArbeitsgang_Editierdialog dlg(f->Dienst()->Engine());
    TDispoArbeitsgang neu;
    neu.TeileID = teil;
    dlg.Setzen(neu);
    dlg.edPosition->setText(QStringLiteral("x"));
    // "x" does not convert to a number: the dialog answers with one message and stays open, and no
    // row is written.
    EXPECT_FALSE(dlg.BtnSpeichernClick());
    EXPECT_EQ(antworten.count(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = %1").arg(teil)), 0);
    dlg.edPosition->setText(QStringLiteral("10"));
    dlg.edKostenstelle->setText(QStringLiteral("5"));
    // a value the database refuses: reported under the engine's routine, the dialog stays
    dlg.edProgrammWerkzeug->setText(QString(200, QLatin1Char('x')));
    EXPECT_FALSE(dlg.BtnSpeichernClick());
    // The refusal by the database goes to the error reports and not to the message dialogs, so it
    // is counted there.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataDisposition._Arbeitsgang_Einfuegen()"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = %1").arg(teil)), 0);
    dlg.edProgrammWerkzeug->clear();
    dlg.edArbeitsgang->setPlainText(QStringLiteral("Fräsen"));
    // Entered with a decimal comma and stored as the number 1.5, as the query below shows.
    dlg.edRuestzeit->setText(QStringLiteral("1,5"));
    EXPECT_TRUE(dlg.BtnSpeichernClick());
    // The database may append further decimals to RZEIT. "10/5/1.5" has eight characters, so the
    // text is cut to eight before it is compared.
    EXPECT_EQ(scalar(QStringLiteral("select AGPOS || '/' || KOSTST || '/' || RZEIT from KOSTRES where TEILEID = %1")
                         .arg(teil))
                  .toString()
                  .left(8),
              QStringLiteral("10/5/1.5"));

    // the window shows it: outside work centre yellow, no dates red; "Löschen" on
    f->_Arbeitsplan_Anzeigen(teil);
    ASSERT_EQ(f->grdArbeitsplan->rowCount(), 1);
    EXPECT_EQ(f->grdArbeitsplan->item(0, 1)->background().color(), QColor(255, 255, 128));
    EXPECT_EQ(f->grdArbeitsplan->item(0, 6)->background().color(), QColor(255, 128, 128));
    EXPECT_TRUE(f->Btn_DeleteAG->isEnabled());
    // done and back; an operation that moves no stock asks nothing
    f->aArbeitsgang_erledigtExecute();
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT from KOSTRES where TEILEID = %1").arg(teil)).toString(),
              QStringLiteral("J"));
    // one whose work centre books the finished part is left to the time
    // recording unless the user insists
    exec(QStringLiteral("update KOSTENST set LAGER_ZUBUCHUNG_FERTIGTEIL = 'J' where KOSTENSTNR = 5"));
    // Both tables are changed without the window's knowledge. The operation is set back to N so
    // that a wrong marking would show, and the work plan is read again before the command runs.
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'N' where TEILEID = %1").arg(teil));
    f->_Arbeitsplan_Anzeigen(teil);
    const int vorher = antworten.count();
    // The answer waits for the next question. Cancel means that the operation must keep its N.
    antworten.answer(mv::vcl::mrCancel);
    f->aArbeitsgang_erledigtExecute();
    EXPECT_EQ(antworten.count(), vorher + 1);
    EXPECT_TRUE(antworten.last().text.startsWith(QStringLiteral("Achtung !\r\nDieser Arbeitsgang erfordert")));
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT from KOSTRES where TEILEID = %1").arg(teil)).toString(),
              QStringLiteral("N"));
    // when it cannot be told what the operation books, the failure shows
    // and the operation stays open
    exec(QStringLiteral("create or alter procedure TEILEID_GET_FIRST_LAST_AG (ITEILEID integer) returns (FIRST_KOSTST "
                        "integer, R_FIRST_KOSTRESNUMMER integer, LAST_KOSTST integer, R_LAST_KOSTRESNUMMER integer) "
                        "as begin FIRST_KOSTST = 1 / 0; suspend; end"));
    // The refused insert from above is still in the list; after clearing it, the one report
    // expected below can only come from this call. The procedure has just been replaced by one
    // that divides by zero.
    FehlerFensterAufzeichnung::berichte().clear();
    f->aArbeitsgang_erledigtExecute();
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_data_Zeit._Lagerbuchungen_Ermitteln()"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Problem beim Ermitteln der Lagerbuchungen des Arbeitsganges.")))
        << berichte().first().fehler.toStdString();
    // The count has not moved: the command ends with the failure and does not go on to ask the
    // user.
    EXPECT_EQ(antworten.count(), vorher + 1);
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT from KOSTRES where TEILEID = %1").arg(teil)).toString(),
              QStringLiteral("N"));
    exec(QStringLiteral("update KOSTENST set LAGER_ZUBUCHUNG_FERTIGTEIL = 'N' where KOSTENSTNR = 5"));
    antworten.answer(mv::vcl::mrYes);
    f->Arbeitsgang_Loeschen(false);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = %1").arg(teil)), 0);
    EXPECT_FALSE(f->Btn_DeleteAG->isEnabled());
}

// Uses the demo data in place of parts built by the test, and so covers a material requisition as
// a child row.
TEST_F(GesamtDispoFenster, TheDemoOrderShowsDisposedInGreen)
{
    // addDemoData is given the database by its path and not through this transaction, so whatever
    // the fixture still has open is committed first.
    if (m_tr->active())
        m_tr->commit();
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    TFDisposition* f = oeffnen(QStringLiteral("26003"), QStringLiteral("1"));
    ASSERT_TRUE(f->Geladen());
    // Two rows in the service, the root and the material below it, make up the "2 von 2" of the
    // next check.
    ASSERT_EQ(f->Dienst()->Zeilen.size(), 2);
    EXPECT_EQ(f->lbAnzahl_disponiert->text(), QStringLiteral("2 von 2"));
    EXPECT_EQ(f->lbAnzahl_disponiert->palette().color(QPalette::Window), QColor(0, 255, 0));
    // the material's requisition in the tree, its designation from the material master
    QTreeWidgetItem* material = f->grdTeile->topLevelItem(0)->child(0);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->text(10), QStringLiteral("4,17"));
    EXPECT_FALSE(material->text(3).isEmpty());
}

// Opens the same order three times: to change the column layout, to find it again, and to see it
// ignored after the kept value was altered.
TEST_F(GesamtDispoFenster, TheTreeKeepsTheUsersColumnLayoutAndShowsPartKinds)
{
    // Puts the registry into a file in the test's own directory, so that no layout of a real user
    // is read or changed. The last line of the test takes this back for the tests that follow.
    mv::win::Registry::setDefaultStoreFile(QDir(ownTestDir()).filePath(QStringLiteral("registry.json")));
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("K1"), 2);
    position(915, 1, QStringLiteral("BG"), 1, QStringLiteral("Kundenauftrag"));
    TFDisposition* f = oeffnen(QStringLiteral("915"), QStringLiteral("0"));
    ASSERT_TRUE(f && f->Geladen());
    ASSERT_EQ(f->grdTeile->topLevelItemCount(), 1);
    QTreeWidgetItem* bg = f->grdTeile->topLevelItem(0);
    ASSERT_EQ(bg->childCount(), 1);
    // assembly and bought part have their images
    EXPECT_FALSE(bg->icon(0).isNull());
    EXPECT_FALSE(bg->child(0)->icon(0).isNull());
    f->grdTeile->header()->resizeSection(1, 123);
    f->grdTeile->header()->moveSection(2, 5);
    // The saved state covers widths and order alike, so comparing it later also proves that the
    // moved column 2 came back at its place.
    const QByteArray vorher = f->grdTeile->header()->saveState();
    // The first window is freed before the second one opens, so the second can take its layout
    // only from what was kept.
    f->free();

    TFDisposition* g = oeffnen(QStringLiteral("915"), QStringLiteral("0"));
    ASSERT_TRUE(g && g->Geladen());
    EXPECT_EQ(g->grdTeile->header()->sectionSize(1), 123);
    EXPECT_EQ(g->grdTeile->header()->saveState(), vorher);
    g->free();

    // a layout kept for another number of columns is passed over
    {
        mv::win::Registry reg;
        ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFDisposition\\Grids"), false));
        const QStringList namen = reg.valueNames();
        // The window keeps a single layout, so its value can be picked without knowing the name.
        ASSERT_EQ(namen.size(), 1);
        // A kept layout is the number of columns, a semicolon and the header state in Base64. The
        // state here is the valid one from above; only the count of 3 does not match the tree,
        // which has more columns than that.
        reg.writeString(namen.first(), QStringLiteral("3;") + QString::fromLatin1(vorher.toBase64()));
    }
    TFDisposition* h = oeffnen(QStringLiteral("915"), QStringLiteral("0"));
    ASSERT_TRUE(h && h->Geladen());
    // A width of 123 would mean that the state had been applied in spite of the wrong count.
    EXPECT_NE(h->grdTeile->header()->sectionSize(1), 123);
    h->free();
    mv::win::Registry::setDefaultStoreFile(QString());
}

// Both targets are asked for by class name and are not in the register here, so each command ends
// with a notice naming the class it did not find.
TEST_F(GesamtDispoFenster, ThePlanningBoardAndTimeRecordingAreReachedByName)
{
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    position(916, 1, QStringLiteral("K1"), 1, QStringLiteral("Kundenauftrag"));
    TFDisposition* f = oeffnen(QStringLiteral("916"), QStringLiteral("1"));
    ASSERT_TRUE(f && f->Geladen());
    ASSERT_EQ(f->grdTeile->topLevelItemCount(), 1);
    f->grdTeile->setCurrentItem(f->grdTeile->topLevelItem(0));
    mv::vcl::ScriptedMessages antworten;
    f->btn_Gesamtarbeitsplan->click();
    QAction* zeiten = f->popZeiten->findChild<QAction*>(QStringLiteral("GebuchteZeitenffnen1"));
    ASSERT_NE(zeiten, nullptr);
    zeiten->trigger();
    ASSERT_EQ(antworten.count(), 2);
    // Compared by place: the button was clicked first and the menu entry second. The expected text
    // is built from the class name, so a change of the wording does not break the test.
    EXPECT_EQ(antworten.records().at(0).text, _Nicht_Enthalten_Text(QStringLiteral("TFGesamtarbeitsplan")));
    EXPECT_EQ(antworten.records().at(1).text, _Nicht_Enthalten_Text(QStringLiteral("TFZeitErf")));
}


// The requisition carries an order number, which keeps its position from being deleted. Position
// and requisition have to survive, and the user has to learn why.
TEST_F(GesamtDispoFenster, DeletingTheWholeDispositionShowsWhyAPositionStays)
{
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    position(912, 1, QStringLiteral("K1"), 1, QStringLiteral("Kundenauftrag"));
    TFDisposition* f = oeffnen(QStringLiteral("912"), QStringLiteral("0"));
    ASSERT_TRUE(f->Geladen());
    // a requisition of the position taken over by a purchase order
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, BESTELLNR) "
                        "values (9120, 912, 1, 'K', 77)"));
    mv::vcl::ScriptedMessages antworten;
    antworten.answer(mv::vcl::mrYes);
    f->Gesamte_Disposition_Loeschen();
    // The whole list is compared, so the order counts as well: the question, the reason for the
    // position, and the summary at the end.
    EXPECT_EQ(antworten.texts(),
              (QStringList{QStringLiteral("Soll die gesamte Disposition gelöscht werden?"),
                           QStringLiteral("Zur Auftragsposition 1 gibt es bereits Bestellungen oder Unteraufträge !"),
                           QStringLiteral("Es konnten nicht alle Dispositionen gelöscht werden. ")}));
    // the first is a question, not an error
    EXPECT_EQ(antworten.records().at(0).type, mv::vcl::MsgType::Confirmation);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = 912")), 1);
}

// The positions' dispositions are deleted, but their overall work plans and
// base dates cannot follow: the window tells both before it closes.
TEST_F(GesamtDispoFenster, DeletingTheWholeDispositionTellsThePlanRowsThatStay)
{
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    position(913, 1, QStringLiteral("K1"), 1, QStringLiteral("Kundenauftrag"));
    exec(QStringLiteral("insert into KOSTRES_GESAMT_KOPF (NUMMER, NUMMER_ARBEITSPLAN, AUFTRAGNR, AUFTRAGPOS) values "
                        "(1, 70, 913, 1)"));
    exec(QStringLiteral("insert into DISPO_AUFTRAG (NUMMER, AUFTRAGNR, AUFTRAGPOS, GELOESCHT) values (1, 913, 1, 'N')"));
    // Makes both tables refuse changes by a trigger that raises an exception. For DISPO_AUFTRAG
    // this gives the exception E_DISPO_AUFTRAG_TEST and the trigger DISPO_AUFTRAG_TEST. The rows
    // were inserted before; only updates and deletes are refused.
    for (const char* tabelle : {"KOSTRES_GESAMT_KOPF", "DISPO_AUFTRAG"}) {
        const QString t = QLatin1String(tabelle);
        exec(QStringLiteral("create exception E_%1_TEST 'gesperrt'").arg(t));
        exec(QStringLiteral("create trigger %1_TEST for %1 before update or delete as begin exception E_%1_TEST; end")
                 .arg(t));
    }
    TFDisposition* f = oeffnen(QStringLiteral("913"), QStringLiteral("0"));
    ASSERT_TRUE(f->Geladen());
    // There must be something to delete, or the count of 0 at the end would prove nothing.
    ASSERT_GT(anzahl(QStringLiteral("select count(*) from STUECKFERT where AUFTRAGNR = 913")), 0);
    mv::vcl::ScriptedMessages antworten;
    antworten.answer(mv::vcl::mrYes);
    f->Gesamte_Disposition_Loeschen();
    // The question is the only message dialog; the two failures arrive as error reports.
    EXPECT_EQ(antworten.texts(), QStringList{QStringLiteral("Soll die gesamte Disposition gelöscht werden?")});
    const QStringList erwartet{
        QStringLiteral("Problem beim Löschen der Kopfsätze für Dispositions-Arbeitspläne zu Auftragsposition."),
        QStringLiteral("Problem beim Löschenkennzeichen setzen in Tabelle DISPO_AUFTRAG.")};
    // Has to stop the test on a different number, because the loop below reads the list by index.
    // The texts are printed along to show what was reported instead.
    ASSERT_EQ(berichte().size(), erwartet.size()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(berichte().at(i).routine, QStringLiteral("T_dataDisposition"));
        EXPECT_TRUE(berichtTexte().at(i).contains(erwartet.at(i))) << berichtTexte().at(i).toStdString();
    }
    // the disposition itself is gone, the plan rows stay
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where AUFTRAGNR = 913")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES_GESAMT_KOPF")), 1);
    // Marking the row as deleted is an update, which the trigger refused, so the old N is still
    // there.
    EXPECT_EQ(scalar(QStringLiteral("select GELOESCHT from DISPO_AUFTRAG")).toString(), QStringLiteral("N"));
}

} // namespace mv::testing

