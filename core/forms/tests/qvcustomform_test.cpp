// The handler-driven base forms: buttons, Escape, validation and the
// after-show notification.
#include "rahmen.h"

#include <QPushButton>

#include "components/infopanel/infopanel.h"
#include "components/validation/qvccontrols.h"
#include "components/validation/qvcformhandler.h"
#include "core/forms/qvcustomform.h"

using mv::vcl::createForm;
using mv::vcl::Form;

namespace {

// Edit dialog with one validated field. Its handlers write to the log of the test, so the tests
// can tell saving, cancelling and showing apart and check their order.
class TFTestEdit : public TqvCustomEditDialog {
    Q_OBJECT
public:
    explicit TFTestEdit(QWidget* owner, QStringList* log) : TqvCustomEditDialog(owner), m_log(log)
    {
        edName = new mv::comp::TqvcEdit(pnlContent);
        edName->setObjectName(QStringLiteral("edName"));
        // Only a refusal is written to the result. Blanks alone are trimmed to nothing and
        // refused, while "Regal 4" leaves the result as it came in.
        edName->OnValidate = [](QObject& c, mv::comp::TqvValidateResult& r) {
            if (static_cast<mv::comp::TqvcEdit&>(c).text().trimmed().isEmpty()) {
                r.Valid = false;
                r.AddText(QStringLiteral("Bitte einen Namen eingeben."));
            }
        };
        // Logs the text as it is at the time of saving, which shows which attempt went through.
        FormHandler->OnDataSave = [this](mv::comp::tqvFormHandler&) { *m_log << QStringLiteral("Save ") + edName->text(); };
        FormHandler->OnDataCancel = [this](mv::comp::tqvFormHandler&) { *m_log << QStringLiteral("Cancel"); };
        FormHandler->OnAfterShow = [this](mv::comp::tqvFormHandler&) { *m_log << QStringLiteral("AfterShow"); };
        onShow = [this](Form&) { *m_log << QStringLiteral("Show"); };
    }
    mv::comp::TqvcEdit* edName;

protected:
    void FormCreate() override
    {
        // The base handler runs first, so "Create" is logged once its part is done.
        TqvCustomEditDialog::FormCreate();
        *m_log << QStringLiteral("Create");
    }

private:
    QStringList* m_log;
};

// Adds nothing of its own, so what the test sees is the behaviour of the base class.
class TFTestMDI : public TqvCustomMDIChild {
    Q_OBJECT
public:
    explicit TFTestMDI(QWidget* owner) : TqvCustomMDIChild(owner) {}
};

class QvFormTest : public FormRahmenTest {
protected:
    void TearDown() override
    {
        // The driver is static and outlives the test, and one of them refers to local variables.
        // It is removed before the forms are freed.
        Form::setModalDriver(nullptr);
        FormRahmenTest::TearDown();
    }
    QStringList log;
};

} // namespace

TEST_F(QvFormTest, DialogsCarryTheirPanelsButtonsAndCaptions)
{
    auto* d = createForm<TFTestEdit>(m_haupt, &log);
    EXPECT_EQ(d->FormHandler->objectName(), QStringLiteral("FormHandler"));
    EXPECT_EQ(d->Handler(), d->FormHandler);
    EXPECT_EQ(d->Action_Aktualisieren->text(), QStringLiteral("Aktualisieren"));
    EXPECT_EQ(d->pnlHeader->Title(), QStringLiteral("[Titel]"));
    EXPECT_TRUE(d->pnlContent->Caption().isEmpty());
    EXPECT_FALSE(d->pnlContent->SaveInRegistry());
    EXPECT_EQ(d->btOk->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(d->btAbbrechen->text(), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(d->keyPreview());
    EXPECT_TRUE(d->inheritsClass(QStringLiteral("TqvCustomDialog")));
    d->free();

    auto* s = createForm<TqvCustomSelectDialog>(m_haupt);
    EXPECT_EQ(s->btOk->text(), QStringLiteral("Übernehmen"));
    EXPECT_EQ(s->pnlContent->Caption(), QStringLiteral("Informationstext hier eingeben"));
    s->free();
    auto* p = createForm<TqvCustomDialog>(m_haupt);
    EXPECT_EQ(p->btOk->text(), QStringLiteral("OK"));
    p->free();
}

TEST_F(QvFormTest, EscapeCancelsWithAbortAndFailedValidationKeepsTheDialogOpen)
{
    auto* d = createForm<TFTestEdit>(m_haupt, &log);
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching the dialog.
    QPointer<TFTestEdit> weg(d);
    // The driver acts as the user while showModal runs; without it nobody would end the dialog.
    Form::setModalDriver([](Form& f) { mv::vcl::sendKeyClick(&f, Qt::Key_Escape); });
    EXPECT_EQ(d->showModal(), mv::vcl::mrAbort);
    EXPECT_TRUE(log.contains(QStringLiteral("Cancel")));
    FormRahmenTest::abarbeiten();
    EXPECT_TRUE(weg.isNull());  // frees itself

    log.clear();
    auto* e = createForm<TFTestEdit>(m_haupt, &log);
    bool offenNachOk = false;
    // The first click meets an empty name, so validation refuses it and the dialog must stay
    // visible. After the name is typed the second click saves and ends the dialog with mrOk.
    Form::setModalDriver([&](Form& f) {
        auto& dlg = static_cast<TFTestEdit&>(f);
        dlg.btOk->click();
        offenNachOk = dlg.isVisible();
        dlg.edName->setText(QStringLiteral("Regal 4"));
        dlg.btOk->click();
    });
    EXPECT_EQ(e->showModal(), mv::vcl::mrOk);
    EXPECT_TRUE(offenNachOk);
    // Exactly one save is expected, with the corrected text; the refused click must not have
    // reached OnDataSave.
    EXPECT_EQ(log.filter(QStringLiteral("Save")), QStringList({QStringLiteral("Save Regal 4")}));
}

TEST_F(QvFormTest, AfterShowRunsOnceTheFormIsVisibleAfterItsOwnShowHandler)
{
    auto* d = createForm<TFTestEdit>(m_haupt, &log);
    EXPECT_EQ(log, QStringList({QStringLiteral("Create")}));
    d->show();
    // AfterShow is not there yet when show() returns. It comes through the event queue, which runs
    // next.
    EXPECT_EQ(log.last(), QStringLiteral("Show"));
    FormRahmenTest::abarbeiten();
    EXPECT_EQ(log, QStringList({QStringLiteral("Create"), QStringLiteral("Show"), QStringLiteral("AfterShow")}));
    d->free();
}

TEST_F(QvFormTest, MdiChildShowsItselfAndCloseFreesIt)
{
    auto* f = createForm<TFTestMDI>(m_haupt);
    EXPECT_TRUE(f->isMdiChild());
    // The form is visible although the test has not called show().
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->btAbbrechen->text(), QStringLiteral("Schließen"));
    QPointer<TFTestMDI> weg(f);
    f->btAbbrechen->click();
    // The click closes the form, but its deletion waits in the queue.
    FormRahmenTest::abarbeiten();
    EXPECT_TRUE(weg.isNull());
}

#include "qvcustomform_test.moc"
