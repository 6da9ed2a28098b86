/*
 * Runs the dialog for the properties of a filter without showing it, against a handful of users
 * and one stored filter. The helper sets the owner, the name and the new-filter flag as fields,
 * FQuorForm_MVShow then fills the controls from them, and btnSpeichernClick checks the controls
 * and writes accepted values back to the same fields. A refused save shows up as the last text in
 * m_boxen, so the tests read either that text or the fields after each click. The show call has to
 * come before any control is read.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "output/lists/filtereigenschaften.h"
#include "output/testing/outputtest.h"

namespace {

class FilterEigenschaftenTest : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME) values (0, 'Standard')"));
        exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME) values (7, 'tester')"));
        exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME) values (8, 'anna')"));
        // A user without a name: the full list expected below has three entries, so this row must
        // not be offered as an owner.
        exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME) values (9, '')"));
        exec(QStringLiteral("insert into USERFILTER (PERSID, FILTERNAME, FILTERBOXNAME) values (7, 'Offene Posten', "
                            "'PAN_FILTERBOX_KUNDEN')"));
    }
    // Only sets the inputs. The test calls FQuorForm_MVShow itself, so it can set further fields
    // such as User_Fest or Oeffentlich_Aus first.
    std::unique_ptr<TFFilterEigenschaften> dialog(int persId, const QString& name, bool neu)
    {
        std::unique_ptr<TFFilterEigenschaften> d(mv::vcl::createForm<TFFilterEigenschaften>());
        d->PersID = persId;
        d->Filtername = name;
        d->Neuer_Filter = neu;
        return d;
    }
    QStringList benutzer(const TFFilterEigenschaften& d)
    {
        QStringList l;
        for (int i = 0; i < d.lc_User->count(); ++i)
            l << d.lc_User->itemText(i);
        return l;
    }
};

} // namespace

TEST_F(FilterEigenschaftenTest, NewNamesMustBeNewForTheOwner)
{
    // User 7 already owns 'Offene Posten'. The padding and the different case check that the name
    // is trimmed and then compared without regard to case.
    auto d = dialog(7, QStringLiteral("  offene POSTEN "), true);
    d->FQuorForm_MVShow();
    // The order is by name, not by number: 0, 8, 7.
    EXPECT_EQ(benutzer(*d), (QStringList{"Standard", "anna", "tester"}));
    EXPECT_EQ(d->lc_User->currentText(), QStringLiteral("tester"));
    d->btnSpeichernClick();
    EXPECT_EQ(d->db_Filtername->text(), QStringLiteral("offene POSTEN"));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es existiert bereits ein Filter unter der Bezeichnung \"offene "
                                                   "POSTEN\" .Geben Sie einen anderen Filternamen an."));
    // mrNone means that the refused save leaves the dialog open, so the same object can be
    // corrected and saved again below.
    EXPECT_EQ(d->modalResult(), mv::vcl::mrNone);

    // the same name as a public filter is allowed
    d->wwCheckBox_OeffentlicherFilter->setChecked(true);
    d->memBeschreibung->setPlainText(QStringLiteral("für alle"));
    d->btnSpeichernClick();
    EXPECT_EQ(d->Filtername, QStringLiteral("offene POSTEN"));
    EXPECT_EQ(d->Beschreibung, QStringLiteral("für alle"));
    // Saving as a public filter does not change the owner number in the dialog.
    EXPECT_EQ(d->PersID, 7);
}

TEST_F(FilterEigenschaftenTest, OwnerAndProposedName)
{
    auto d = dialog(7, QString(), false);
    d->FQuorForm_MVShow();
    EXPECT_EQ(d->db_Filtername->text(), QStringLiteral("Neuer Filter"));
    // another user picked: the filter goes to that user
    d->lc_User->setCurrentIndex(1);
    // The handler is called with the list index, not the user number: index 1 is "anna", whose
    // number is 8.
    d->lc_UserChange(1);
    EXPECT_EQ(d->PersID, 8);
    d->db_Filtername->setText(QStringLiteral("   "));
    d->btnSpeichernClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Geben Sie einen Namen für den Filter an."));
    // the standard user's row cannot take the properties of another owner
    d->lc_User->setCurrentIndex(0);
    d->db_Filtername->setText(QStringLiteral("X"));
    d->btnSpeichernClick();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Die Filtereigenschaften für den Standard-User können nicht geändert werden."));
    d->lc_User->setCurrentIndex(1);
    d->btnSpeichernClick();
    EXPECT_EQ(d->PersID, 8);
    EXPECT_EQ(d->Filtername, QStringLiteral("X"));
}

TEST_F(FilterEigenschaftenTest, FixedUserAndUnknownOwner)
{
    auto d = dialog(8, QStringLiteral("Mein Filter"), false);
    d->User_Fest = true;
    d->FQuorForm_MVShow();
    // With User_Fest the list shrinks to the owner, and the choice of a public filter is hidden as
    // well.
    EXPECT_EQ(benutzer(*d), (QStringList{"anna"}));
    EXPECT_FALSE(d->lc_User->isEnabled());
    EXPECT_TRUE(d->wwCheckBox_OeffentlicherFilter->isHidden());

    auto o = dialog(7, QStringLiteral("x"), false);
    o->wwCheckBox_OeffentlicherFilter->setChecked(true);
    o->Oeffentlich_Aus = true;
    o->FQuorForm_MVShow();
    // The box was ticked before the show call, so this proves that Oeffentlich_Aus clears the tick
    // and does not merely hide it.
    EXPECT_FALSE(o->wwCheckBox_OeffentlicherFilter->isChecked());
    EXPECT_TRUE(o->wwCheckBox_OeffentlicherFilter->isHidden());

    // an owner that no longer exists: nothing can be saved
    auto u = dialog(42, QStringLiteral("x"), false);
    u->FQuorForm_MVShow();
    EXPECT_FALSE(u->btnSpeichern->isEnabled());
    EXPECT_FALSE(u->grpFiltereigenschaften->isEnabled());
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Die Anwenderdaten konnten nicht ermittelt werden.")));
    EXPECT_EQ(u->caption(), QStringLiteral("Filtereigenschaften-Details"));
}
