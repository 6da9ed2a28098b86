// The personnel windows driven as a user does: a new employee through the
// dialog, printing "Personalliste", deleting, the picker, and the
// cost-centre assignment window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "components/grid/dbgrid.h"
#include "core/data/aenderungsdienst.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "partners/personal/fpersonal.h"
#include "partners/personal/fpersonal_kostenstellen.h"
#include "partners/personal/fpersonalbearbeiten.h"
#include "partners/personal/fperslist.h"
#include "partners/daten/personalwahl.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/modaltreiber.h"
#include <QScopeGuard>

namespace {

// Starts each test with two active employees, Berg (10, department FE) and Tal (11, no
// department), two cost centres, and Berg assigned to cost centre 100. Windows opened through
// oeffnen() are freed again in TearDown().
class PersonalFenster : public mv::testing::DruckFensterTest {
protected:
    PersonalFenster() : DruckFensterTest(QStringLiteral(MV_PERSONAL_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        exec(QStringLiteral("insert into ABTEIL (NUMMER, ABTNR, ABTEILUNG) values (1, 'FE', 'Fertigung')"));
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME, ABTNR, AKTIV) values "
                            "(1, 10, 'Berg', 'Anna', 'FE', 'J')"));
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME, AKTIV) values "
                            "(2, 11, 'Tal', 'Ben', 'J')"));
        // The rows above were inserted with fixed NR values 1 and 2, so the generator is moved
        // past them. Otherwise the employee created by a test could collide with an existing NR.
        exec(QStringLiteral("set generator GEN_PERSONAL to 2"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (100, 'Laser')"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (200, 'Kanten')"));
        exec(QStringLiteral("insert into PERSONAL_KOSTENST (NUMMER, PERSONALNR, KOSTENSTNR) values (gen_id(GEN_PERSONAL_KOSTENST_ID, 1), 10, 100)"));
        berichtAnbieten(1, QStringLiteral("Personalliste"), QStringLiteral("Personalliste"));
    }
    // The windows go first, then the pending events are worked off, and the base fixture is taken
    // down last, so that no window outlives the database it reads from.
    void TearDown() override
    {
        for (mv::vcl::Form* f : m_fenster)
            if (f)
                f->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    template <class T>
    T* oeffnen()
    {
        auto* f = mv::vcl::createForm<T>();
        // Registered before the test goes on, so the window is freed even when an ASSERT leaves
        // the test early.
        m_fenster << f;
        return f;
    }
    // QPointer turns null when a window has already been deleted, which the check in TearDown()
    // relies on to avoid freeing it twice.
    QList<QPointer<mv::vcl::Form>> m_fenster;
};

// Follows one path through the list window: create an employee, filter, print, try the user list,
// delete. The steps build on each other, as each works with the rows and the highlighted line left
// by the one before.
TEST_F(PersonalFenster, NewEmployeePrintAndDelete)
{
    TFPersonal* f = oeffnen<TFPersonal>();
    f->show();
    EXPECT_EQ(f->grd_Liste->Count(), 2);
    // the dialog in new mode proposes the next number; the box "Aktiv" cleared keeps him inactive
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFPersonalBearbeiten*>(&d);
        ASSERT_NE(dialog, nullptr);
        // The highest number in the table is 11, so 12 is proposed.
        EXPECT_EQ(dialog->edPersNr->text(), QStringLiteral("12"));
        EXPECT_TRUE(dialog->chkAktiv->isChecked());
        dialog->edNachname->setText(QStringLiteral("Sonnenschein-Berger"));
        dialog->edVorname->setText(QStringLiteral("Paula"));
        // The entry is chosen by the department number kept as item data, not by its name
        // "Fertigung".
        dialog->cbAbteilung->setCurrentIndex(dialog->cbAbteilung->findData(QStringLiteral("FE")));
        dialog->chkAktiv->setChecked(false);
        // Saves through the same button as the user. On success the dialog closes itself, which
        // lets the trigger below return.
        dialog->btnSpeichern->click();
    });
    // The dialog runs modally inside this call, so the driver has to be set beforehand, and the
    // checks after it see the finished save.
    f->Action_Neu->trigger();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL where PERSNR = 12 and NACHNAME = "
                                    "'Sonnenschein-Berger' and ABTNR = 'FE' and AKTIV = 'N'")),
              1);
    // "Nur Aktive": the inactive one is not listed until the box is cleared
    EXPECT_EQ(f->grd_Liste->Count(), 2);
    // Shows that the row was there but filtered: two active employees before, three rows with the
    // inactive one.
    f->chkNurAktive->click();
    EXPECT_EQ(f->grd_Liste->Count(), 3);

    // "Ausgabe" prints the highlighted employee
    f->grd_Liste->Locate(QStringLiteral("NR"), QStringLiteral("1"));
    // Printing is redirected to a PDF before the button is pressed, so the output can be read back
    // as text.
    druckenNachPdf();
    f->btnAusgabe->click();
    const QStringList pdfs = pdfDateien();
    // Must stop the test on failure, because pdfs.first() below needs an entry. The texts of the
    // boxes are printed along, as they usually tell why nothing was printed.
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Personalliste"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Berg, Anna"))) << text.toStdString();
    // The department's name is printed although PERSONAL holds just its number 'FE'.
    EXPECT_TRUE(text.contains(QStringLiteral("Fertigung"))) << text.toStdString();

    // without the administrator the user lists stay as they are; the window
    // tells the service's refusal as a note
    m_boxen->clear();
    f->chkAnwenderliste->click();
    // The tick is taken back after the refusal, so the box keeps showing the real state.
    EXPECT_FALSE(f->chkAnwenderliste->isChecked());
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Mitarbeiter in die Anwenderlisten aufnehmen oder daraus entfernen "
                                                   "darf nur der Administrator."));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Information);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from APPGUARD_USER where PERSONAL_PERSNR = 10")), 0);

    // deleting takes the cost-centre assignment along
    m_boxen->answer(mv::vcl::mrYes);
    f->Action_Loeschen->trigger();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den Mitarbeiter 'Berg' wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL where NR = 1")), 0);
    // Berg's assignment to cost centre 100 from SetUp() must not be left without its employee.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL_KOSTENST where PERSONALNR = 10")), 0);
    // The refusal above is an expected answer and must not appear as a problem report either.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Opens the same employee twice: first cancelled, then refused, disturbed by a change notice and
// finally saved, all without leaving the dialog.
TEST_F(PersonalFenster, AnEmployeeIsChangedInTheDialogWhichStaysOpenOnARefusal)
{
    TFPersonal* f = oeffnen<TFPersonal>();
    f->show();
    f->grd_Liste->Locate(QStringLiteral("NR"), QStringLiteral("1"));
    // "Abbrechen" drops what was typed without a question
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFPersonalBearbeiten*>(&d);
        ASSERT_NE(dialog, nullptr);
        // Typed so that there is something to lose; without a change, the missing question would
        // prove nothing.
        dialog->edNachname->setText(QStringLiteral("Verworfen"));
        dialog->btnAbbrechen->click();
    });
    m_boxen->clear();
    f->Action_Aendern->trigger();
    // Closing with typed changes has opened no box.
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL where NACHNAME = 'Berg'")), 1);
    // Counts how often the driver ran. Its checks would be skipped silently if the dialog never
    // appeared, and the count is tested afterwards to exclude that.
    int gezeigt = 0;
    mv::vcl::Form::setModalDriver([this, &gezeigt](mv::vcl::Form& d) {
        ++gezeigt;
        auto* dialog = qobject_cast<TFPersonalBearbeiten*>(&d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("FPersonalBearbeiten"));
        EXPECT_EQ(dialog->caption(), QStringLiteral("Personal bearbeiten"));
        // The key is the personnel number 10, not the NR 1 by which the row was located in the
        // list.
        EXPECT_EQ(dialog->Schluessel(), QStringLiteral("10"));
        EXPECT_EQ(dialog->edNachname->text(), QStringLiteral("Berg"));
        // An existing employee's number is locked, unlike that of a new one.
        EXPECT_TRUE(dialog->edPersNr->isReadOnly());
        EXPECT_EQ(dialog->cbAbteilung->currentData().toString(), QStringLiteral("FE"));
        // a refused save keeps the dialog and what was typed
        dialog->edNachname->clear();
        // An unsaved phone number that must survive both the refusal and the notice below. The
        // empty surname is what makes the save fail.
        dialog->edTel->setText(QStringLiteral("0731 2"));
        dialog->btnSpeichern->click();
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie mindestens den Nachnamen der Person an."));
        EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Information);
        // Anything but mrOk shows that the dialog did not take the refusal for a save.
        EXPECT_NE(dialog->modalResult(), mv::vcl::mrOk);
        // a notice of the employee does not read over what is typed
        TAenderungsdienst::Instanz().Melden(QStringLiteral("PERSONAL"), QStringLiteral("10"), TAenderung::Geaendert);
        // The record is not read again, because Kopf_Geaendert() finds the typed values different
        // from the snapshot. A reload would have emptied the phone number.
        EXPECT_EQ(dialog->edTel->text(), QStringLiteral("0731 2"));
        dialog->edNachname->setText(QStringLiteral("Berg-Tal"));
        dialog->btnSpeichern->click();
        // The second save succeeds in the same dialog, so the refusal has left nothing behind that
        // blocks it.
        EXPECT_EQ(dialog->modalResult(), mv::vcl::mrOk);
    });
    f->Action_Aendern->trigger();
    EXPECT_EQ(gezeigt, 1);
    // The department was not touched and is still 'FE', which shows that loading found the right
    // drop-down entry and saving wrote it back.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL where NR = 1 and PERSNR = 10 and NACHNAME = "
                                    "'Berg-Tal' and TEL = '0731 2' and ABTNR = 'FE'")),
              1);
    // Still two rows: the employee was updated, not inserted again.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL")), 2);
}

// An employee deleted elsewhere: "Ändern" says so and shows no empty
// dialog to save; deleted while the dialog is open, saving fails instead
// of reporting an update of nothing as done.
TEST_F(PersonalFenster, AnEmployeeDeletedElsewhereIsNotEditedAsAnEmptyRecord)
{
    TFPersonal* f = oeffnen<TFPersonal>();
    f->show();
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NR"), QStringLiteral("2")));
    // Deleted directly in the database, so the list still shows the row and the user can still
    // choose it.
    exec(QStringLiteral("delete from PERSONAL where NR = 2"));
    int gezeigt = 0;
    mv::vcl::Form::setModalDriver([&gezeigt](mv::vcl::Form& d) {
        ++gezeigt;
        // Closes the dialog should it appear after all; the test then fails on the count and not
        // by waiting.
        d.close();
    });
    m_boxen->clear();
    f->Action_Aendern->trigger();
    EXPECT_EQ(gezeigt, 0);
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Mitarbeiter 11 ist nicht vorhanden.")});
    // The list has been read again and no longer offers the deleted employee.
    EXPECT_EQ(f->grd_Liste->Count(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL")), 1);

    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NR"), QStringLiteral("1")));
    mv::vcl::Form::setModalDriver([this, &gezeigt](mv::vcl::Form& d) {
        ++gezeigt;
        auto* dialog = qobject_cast<TFPersonalBearbeiten*>(&d);
        ASSERT_NE(dialog, nullptr);
        // Makes sure the employee was loaded before he is deleted below. Otherwise this would
        // repeat the first case instead of testing a loss during editing.
        ASSERT_EQ(dialog->edNachname->text(), QStringLiteral("Berg"));
        exec(QStringLiteral("delete from PERSONAL_KOSTENST where PERSONALNR = 10"));
        exec(QStringLiteral("delete from PERSONAL where NR = 1"));
        dialog->edNachname->setText(QStringLiteral("Berg-Tal"));
        dialog->btnSpeichern->click();
        // The update found no row, and that must not be reported as success.
        EXPECT_NE(dialog->modalResult(), mv::vcl::mrOk);
        // The failed save leaves the dialog open, so it is dismissed by "Abbrechen".
        dialog->btnAbbrechen->click();
    });
    f->Action_Aendern->trigger();
    EXPECT_EQ(gezeigt, 1);
    // the failed save in the problem report under the saving routine's label,
    // the reason as its error text
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // Kopf_Speichern() chooses this label for results of the kind Fehler; a refusal would carry
    // the label of Kopf_Speichern itself.
    EXPECT_EQ(berichte()[0].routine, QStringLiteral("TFPersonalBearbeiten._PersonalSpeichern()"));
    EXPECT_TRUE(berichte()[0].fehler.startsWith(QStringLiteral("Fehler beim Speichern der Personaldaten.")));
    EXPECT_TRUE(berichte()[0].fehlertext.contains(QStringLiteral("Der Mitarbeiter ist nicht vorhanden.")))
        << berichte()[0].fehlertext.toStdString();
    // The failed update has not brought the employee back as a new row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL")), 0);
}

TEST_F(PersonalFenster, PickerHandsBackThePersonnelNumber)
{
    TFPersList* f = oeffnen<TFPersList>();
    f->show();
    f->edNachname->setText(QStringLiteral("ta"));
    // "ta" finds Tal whatever the case and leaves out Berg, so the accepted row is clear.
    f->Suchen(QStringLiteral("ta"));
    f->btnUebernehmen->click();
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("11"));
    m_fenster.clear();
    // The hand-over variable outlives the window and is emptied so that no later test finds this
    // number in it.
    Auswahl_Nummer.clear();
}

// the typed hand-over: the employee taken over; none when the list was
// closed without one (a caller's field keeps what the user typed), and
// nothing shown without the right to the list
TEST_F(PersonalFenster, PickerHandsBackATypedEmployee)
{
    // The picker is opened through the register by its class name, and the test program has to
    // enter it there itself.
    Formularregister().registrieren<TFPersList>(QStringLiteral("TFPersList"));
    int recht = 0;
    // The check reads recht by reference, so assigning the variable later changes the right
    // without setting a new check. 0 lets the list open, 2 refuses it.
    _Launcher_Rechtepruefung_Setzen([&](const QString& k) { return k == QLatin1String("FPersList") ? recht : 0; });
    // The check refers to a local variable of this test, so it must be gone before the test ends,
    // even when an ASSERT ends it early. The registration is taken back at the same time.
    const auto weg = qScopeGuard([] {
        _Launcher_Rechtepruefung_Setzen(nullptr);
        Formularregister().entfernen(QStringLiteral("TFPersList"));
    });
    int gezeigt = 0;
    // Builds a driver for the picker: with a search text it searches and accepts the match, with
    // nullptr it closes the list without a choice.
    const auto treiber = [&gezeigt](const char* suche) {
        return [&gezeigt, suche](mv::vcl::Form& d) {
            ++gezeigt;
            auto* l = qobject_cast<TFPersList*>(&d);
            ASSERT_NE(l, nullptr);
            if (!suche) {
                l->btn_Schliessen->click();
                return;
            }
            l->Suchen(QLatin1String(suche));
            l->btnUebernehmen->click();
        };
    };
    {
        // The driver is bound to its block, so each call of the picker gets its own.
        mv::vcl::ModalTreiber t(treiber("ta"));
        const std::optional<TMitarbeiterGewaehlt> p = _Mitarbeiter_Waehlen();
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->PersNr, 11);
        EXPECT_EQ(p->Nachname, QStringLiteral("Tal"));
        EXPECT_EQ(p->Vorname, QStringLiteral("Ben"));
    }
    {
        mv::vcl::ModalTreiber t(treiber(nullptr));
        // Closing without a choice gives an empty optional rather than an employee with number 0,
        // so a caller can tell the two apart.
        EXPECT_FALSE(_Mitarbeiter_Waehlen().has_value());
    }
    EXPECT_EQ(gezeigt, 2);
    recht = 2;
    {
        mv::vcl::ModalTreiber t(treiber("ta"));
        EXPECT_FALSE(_Mitarbeiter_Waehlen().has_value());
    }
    // Still 2 from the calls before: without the right the list was not even shown, instead of
    // being shown and closed.
    EXPECT_EQ(gezeigt, 2);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Ihnen fehlen die Rechte um dieses Formular zu öffnen.")));
}

// Covers both directions of the assignment: view 0 lists the cost centres of an employee, view 1
// the employees of a cost centre.
TEST_F(PersonalFenster, CostCentreAssignment)
{
    auto* f = oeffnen<TFPersonal_Kostenstellen>();
    // Opens the employee view for number 10; -1 stands for the cost centre that is not given. The
    // call near the end does the reverse.
    f->Einstellen(0, 10, -1);
    // Both cost centres are listed, not just the assigned 100, as the others must be available for
    // ticking.
    ASSERT_EQ(f->grdKostenstellen->rowCount(), 2);
    EXPECT_EQ(f->lblPersonalNr->text(), QStringLiteral("[10]"));
    EXPECT_EQ(f->Speichern(), 0);  // no change: nothing written
    f->Waehlen(200, true);
    // switching with unsaved changes keeps the view
    f->grdKostenstellen->setCurrentCell(0, 0);
    // Refused because the tick for 200 is not saved yet and would be lost by loading the other
    // view.
    EXPECT_FALSE(f->Ansicht_Wechseln());
    EXPECT_EQ(f->Ansicht(), 0);
    // One row is written, not two: 100 was assigned before and is left alone.
    EXPECT_EQ(f->Speichern(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PERSONAL_KOSTENST where PERSONALNR = 10")), 2);
    // the cost-centre view of the current row
    f->grdKostenstellen->setCurrentCell(0, 0);
    // The same switch succeeds now that nothing is unsaved.
    ASSERT_TRUE(f->Ansicht_Wechseln());
    EXPECT_EQ(f->Ansicht(), 1);
    // Again all employees are listed, including Tal, who has no assignment.
    EXPECT_EQ(f->grdPersonal->rowCount(), 2);
    // a handed-over number that does not exist leaves the view empty
    f->Einstellen(1, -1, 999);
    EXPECT_EQ(f->grdPersonal->rowCount(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
