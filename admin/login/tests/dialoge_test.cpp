// The administrator dialog and the password dialog.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/login/dataadmin.h"
#include "admin/login/fadmin.h"
#include "admin/login/fchangepasswort.h"

using mv::vcl::Form;

// The modal driver stands in for the user: it works the widgets of the form that _Admin_Dialog()
// opens. The outcome is read from admin.Admin_Modus after each call, as the dialog itself is gone
// by then.
TEST(TFAdmin, SwitchesTheModeBehindThePassword)
{
    T_dataAdmin admin;
    // Starts at the opposite of the expected value, so the check after the dialog also fails when
    // the driver never ran.
    bool knopfAnfangs = true;
    QString status;
    Form::setModalDriver([&](Form& f) {
        auto& d = dynamic_cast<TFAdmin&>(f);
        knopfAnfangs = d.btnModus->isEnabled();
        status = d.lblStatus->text();
        EXPECT_EQ(d.caption(), QStringLiteral("Administratorzugang"));
        EXPECT_TRUE(d.edPasswort->isEnabled());
        d.edPasswort->setText(QStringLiteral("quibe"));
        EXPECT_FALSE(d.btnModus->isEnabled());
        d.btnModus->click();  // disabled: nothing
        // Blanks around the entry must not count, while the shorter entry before it leaves the
        // button disabled.
        d.edPasswort->setText(QStringLiteral("  QuiBez "));
        // ASSERT_TRUE returns from the lambda alone; the checks after _Admin_Dialog() still run.
        ASSERT_TRUE(d.btnModus->isEnabled());
        d.btnModus->click();
    });
    admin._Admin_Dialog();
    EXPECT_FALSE(knopfAnfangs);
    EXPECT_EQ(status, QStringLiteral("Der Administrator-Modus ist nicht aktiv."));
    EXPECT_TRUE(admin.Admin_Modus);

    // while on, only switching off is offered
    Form::setModalDriver([&](Form& f) {
        auto& d = dynamic_cast<TFAdmin&>(f);
        EXPECT_FALSE(d.edPasswort->isEnabled());
        EXPECT_EQ(d.btnModus->text(), QStringLiteral("Administrator-Modus ausschalten"));
        EXPECT_EQ(d.lblStatus->text(), QStringLiteral("Der Administrator-Modus ist aktiv."));
        EXPECT_TRUE(d.lblStatus->font().bold());
        d.btnModus->click();
    });
    admin._Admin_Dialog();
    EXPECT_FALSE(admin.Admin_Modus);
    // cancel leaves it
    Form::setModalDriver([](Form& f) { dynamic_cast<TFAdmin&>(f).btnAbbrechen->click(); });
    admin._Admin_Dialog();
    EXPECT_FALSE(admin.Admin_Modus);
    Form::setModalDriver(nullptr);
}

// Each case opens a form of its own. Three blanks are refused like an empty entry, and " abc "
// matches "abc" because the blanks around it are dropped.
TEST(TFChangePasswort, AcceptsOnlyTwoEqualNonBlankEntries)
{
    struct Fall {
        const char* neu;
        const char* bestaetigung;
        bool ok;
    };
    for (const Fall& f : {Fall{"   ", "   ", false}, Fall{"abc", "abd", false}, Fall{"", "", false},
                          Fall{" abc ", "abc", true}}) {
        Form::setModalDriver([&](Form& form) {
            auto& d = dynamic_cast<TFChangePasswort&>(form);
            d.edNeuesPasswort->setText(QString::fromLatin1(f.neu));
            d.edPasswortBestaetigung->setText(QString::fromLatin1(f.bestaetigung));
            d.btnUebernehmen->click();
            // refused: still open without a result
            if (!f.ok) {
                EXPECT_EQ(d.modalResult(), mv::vcl::mrNone);
            }
        });
        auto* d = mv::vcl::createForm<TFChangePasswort>();
        // A refused entry sets no result, and showModal() then answers mrCancel once the driver
        // returns.
        EXPECT_EQ(d->showModal(), f.ok ? mv::vcl::mrOk : mv::vcl::mrCancel) << f.neu;
        if (f.ok) {
            EXPECT_EQ(d->NeuesPasswort, QStringLiteral("abc"));
        }
        EXPECT_EQ(d->caption(), QStringLiteral("Passwort ändern"));
        // Comes last, because the caption and NeuesPasswort are read from the form until here.
        d->free();
    }
    Form::setModalDriver(nullptr);
}
