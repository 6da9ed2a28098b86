// Letter salutations in their order, a numbering procedure that fails, the
// question before deleting; and the contact person dialog, which numbers a
// new person, overwrites an existing one and puts the cursor into the
// field the launcher names.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include "components/grid/dbgrid.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include "communication/contacts/daten/briefanreden.h"
#include "communication/contacts/fenster/fansprechpartnerbearbeiten.h"
#include "communication/contacts/fenster/fbriefanredeformen.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/form.h"

using namespace mv::testing;
using mv::vcl::Form;

namespace {

// Fixture for the salutation and contact person tests. Rows are stored through the data functions
// or the forms and then read back from the database.
class Briefanreden : public StammdatenTest {
protected:
    void TearDown() override
    {
        // The drivers refer to local variables of the test that set them, so none may remain set
        // after it ends.
        Form::setModalDriver(nullptr);
        StammdatenTest::TearDown();
    }
    // Keeps the order in which the rows are read, so the tests can check the sorting by comparing
    // lists.
    QStringList anreden()
    {
        QStringList l;
        const TErgebnis<QList<TAnredeForm>> r = _AnredeFormen_Lesen(m_tr.get());
        EXPECT_TRUE(r.ok());
        for (const TAnredeForm& f : *r)
            l << f.Anrede;
        return l;
    }
};

TEST_F(Briefanreden, TheListFollowsSortierungAndAFailedNumberAddsNoRow)
{
    // Removes rows already present, so the counts and the order below depend only on what this
    // test adds.
    exec(QStringLiteral("delete from BRIEFANREDEFORMEN"));
    const TErgebnis<int> eins = _AnredeForm_Nummer(m_tr.get());
    ASSERT_TRUE(eins.ok());
    // The last argument is the number of the row to overwrite, and 0 adds a new one. The number
    // itself is fetched beforehand in a separate step that can fail on its own.
    ASSERT_TRUE(_AnredeForm_Speichern(m_tr.get(), {*eins, QStringLiteral("Sehr geehrte Damen und Herren,"), 2}, 0).ok());
    const int zwei = *_AnredeForm_Nummer(m_tr.get());
    // Stored second but with sort value 1, so it must be listed before the row with 2.
    ASSERT_TRUE(_AnredeForm_Speichern(m_tr.get(), {zwei, QStringLiteral("Hallo"), 1}, 0).ok());
    EXPECT_EQ(anreden(), (QStringList{QStringLiteral("Hallo"), QStringLiteral("Sehr geehrte Damen und Herren,")}));
    // a changed order moves the row
    ASSERT_TRUE(_AnredeForm_Speichern(m_tr.get(), {zwei, QStringLiteral("Hallo"), 5}, zwei).ok());
    EXPECT_EQ(anreden().last(), QStringLiteral("Hallo"));

    std::unique_ptr<TFBriefanredeFormen> f(mv::vcl::createForm<TFBriefanredeFormen>(nullptr));
    f->show();
    ASSERT_EQ(f->grd_Anredeformen->Count(), 2);
    // Replaces the numbering procedure with one that returns -1, to see that the form takes this
    // as a failure: the grid keeps its two rows and one report is made.
    exec(QStringLiteral("create or alter procedure BRIEFANREDEFORMEN_NEXTNUMMER returns (NEXT_ID integer) as begin "
                        "NEXT_ID = -1; end"));
    f->_Neue_AnredeForm();
    EXPECT_EQ(f->grd_Anredeformen->Count(), 2);
    EXPECT_EQ(berichte().size(), 1);
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Fehler beim Ermitteln einer neuen Satznummer.")));

    // "Löschen" asks; "Nein" keeps the row
    f->grd_Anredeformen->SetIndex(0);
    // The answer has to be set before the call, because the question is asked and answered inside
    // it. Index 0 is the row with sort value 2, so "Hallo" is what remains after "Ja".
    m_boxen->answer(mv::vcl::mrNo);
    f->_AnredeForm_Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie diese Anredeform wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BRIEFANREDEFORMEN")), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->_AnredeForm_Loeschen();
    EXPECT_EQ(anreden(), QStringList{QStringLiteral("Hallo")});

    // an edited row is stored on the question when closing
    f->grd_Anredeformen->SetIndex(0);
    // Leaves the row in edit state without posting it, so the new text reaches the database only
    // if closing the form stores it.
    f->qry_Liste->edit();
    f->qry_Liste->fieldByName(QStringLiteral("ANREDE")).setAsString(QStringLiteral("Liebe Kunden,"));
    m_boxen->answer(mv::vcl::mrYes);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(anreden(), QStringList{QStringLiteral("Liebe Kunden,")});
}

TEST_F(Briefanreden, TheContactPersonDialogNumbersANewPersonAndOverwritesAnExistingOne)
{
    exec(QStringLiteral("insert into BRIEFANREDEFORMEN (NUMMER, ANREDE, SORTIERUNG) values (901, 'Lieber Max', 1)"));
    // Shows the dialog for one person and lets tun act as the user. Number 0 means a new person,
    // another number loads that row.
    const auto zeigen = [&](int nr, const QString& fokus, const std::function<void(TAnsprechpartnerBearbeitenF&)>& tun) {
        Form::setModalDriver([&](Form& f) { tun(dynamic_cast<TAnsprechpartnerBearbeitenF&>(f)); });
        auto* d = mv::vcl::createForm<TAnsprechpartnerBearbeitenF>();
        d->setProperty("AnsprechNr", nr);
        d->setProperty("KundenNr", 10010);
        // Called by name through Qt's meta-object system, and before the dialog is shown; the
        // check for the fax field runs later, inside showModal.
        QMetaObject::invokeMethod(d, "_Fokus_Feld", Q_ARG(QString, fokus));
        const int r = d->showModal();
        d->free();
        return r;
    };
    EXPECT_EQ(zeigen(0, QStringLiteral("FAX"),
                     [](TAnsprechpartnerBearbeitenF& d) {
                         EXPECT_TRUE(d.ed_Name->text().isEmpty());
                         // findText returns -1 when the text is missing, so this shows that the
                         // list is filled from the stored salutations.
                         EXPECT_NE(d.cb_Briefanrede->findText(QStringLiteral("Lieber Max")), -1);
                         EXPECT_EQ(d.focusWidget(), d.ed_Fax);
                         d.ed_Name->setText(QStringLiteral("Maier"));
                         d.cb_Briefanrede->setCurrentText(QStringLiteral("Lieber Max"));
                         d.chk_Weihnachtskarte->setChecked(true);
                         d.btn_Speichern->click();
                     }),
              mv::vcl::mrOk);
    const int nr = scalar(QStringLiteral("select max(NR) from ANSPRECH")).toInt();
    ASSERT_GT(nr, 0);
    // "JN" is the ticked Christmas card followed by the newsletter lock that was not ticked. The
    // latter must be stored as "N": a null would make the whole joined text null.
    EXPECT_EQ(scalar(QStringLiteral("select KUNDENNR || '|' || NAME || '|' || BRIEFANREDE || '|' || "
                                    "ANSPRECH_WEIHNACHTSKARTE || NEWSLETTER_SPERRE from ANSPRECH where NR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("10010|Maier|Lieber Max|JN"));

    // The dialog must load the stored values, then save to the same number; the count of one
    // afterwards rules out a second row.
    EXPECT_EQ(zeigen(nr, QStringLiteral("NAME"),
                     [](TAnsprechpartnerBearbeitenF& d) {
                         EXPECT_EQ(d.ed_Name->text(), QStringLiteral("Maier"));
                         EXPECT_TRUE(d.chk_Weihnachtskarte->isChecked());
                         d.ed_Name->setText(QStringLiteral("Maier-Roth"));
                         d.chk_Newslettersperre->setChecked(true);
                         d.btn_Speichern->click();
                     }),
              mv::vcl::mrOk);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select NAME || NEWSLETTER_SPERRE from ANSPRECH where NR = %1").arg(nr)).toString(),
              QStringLiteral("Maier-RothJ"));

    // "Abbrechen" writes nothing
    EXPECT_EQ(zeigen(0, QString(),
                     [](TAnsprechpartnerBearbeitenF& d) {
                         d.ed_Name->setText(QStringLiteral("Niemand"));
                         d.btn_Abbrechen->click();
                     }),
              mv::vcl::mrCancel);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH")), 1);
}

TEST_F(Briefanreden, TheCustomerFormsRoutineOpensTheContactDialogByNameForTheCustomer)
{
    // The routine called below finds the dialog by its class name, so it has to be registered
    // first.
    Formularregister().registrieren<TAnsprechpartnerBearbeitenF>(QStringLiteral("TAnsprechpartnerBearbeitenF"));
    // Both pointers are only compared after the dialog has closed, never dereferenced. The null
    // check on fax matters because two null pointers would also be equal.
    QWidget* fokus = nullptr;
    QLineEdit* fax = nullptr;
    Form::setModalDriver([&](Form& f) {
        auto& d = dynamic_cast<TAnsprechpartnerBearbeitenF&>(f);
        fokus = d.focusWidget();
        fax = d.ed_Fax;
        d.ed_Name->setText(QStringLiteral("Roth"));
        d.btn_Speichern->click();
    });
    // as the customer form's contact page calls it: a new contact person, the cursor in "Fax"
    ::_Ansprechpartner_Bearbeiten(0, 10010, QStringLiteral("FAX"));
    EXPECT_NE(fax, nullptr);
    EXPECT_EQ(fokus, fax);
    // The query needs no condition because the new person is the only row in the table.
    EXPECT_EQ(scalar(QStringLiteral("select KUNDENNR || '|' || NAME from ANSPRECH")).toString(), QStringLiteral("10010|Roth"));
    Formularregister().entfernen(QStringLiteral("TAnsprechpartnerBearbeitenF"));
}

} // namespace
