// The hourglass guard and the named buttons the forms share.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include "platform/vcl/buttons.h"
#include "platform/vcl/form.h"
#include "platform/vcl/waitcursor.h"

using namespace mv::vcl;

namespace {

// Reads the top of the application's override cursor stack. An empty stack gives a null pointer,
// reported here as the arrow, so an arrow override and no override look alike; tests that need the
// difference compare the pointer itself.
Qt::CursorShape aktuelleForm()
{
    const QCursor* c = QApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

} // namespace

TEST(WaitCursor, SetForItsScopeAndRestoredOnEveryWayOut)
{
    // The override cursor is shared by the whole application, so one left behind earlier would
    // distort every check below.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        WaitCursor w;
        EXPECT_TRUE(w.active());
        EXPECT_EQ(aktuelleForm(), Qt::WaitCursor);
        {
            // Stacks busy on wait; leaving this block takes off only busy, so wait shows again.
            WaitCursor innen(Qt::BusyCursor);
            EXPECT_EQ(aktuelleForm(), Qt::BusyCursor);
        }
        EXPECT_EQ(aktuelleForm(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        // Unwinding destroys the guard before the handler is entered.
        WaitCursor w;
        throw std::runtime_error("Abbruch");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WaitCursor, ModalFormRunsUnderTheNormalCursor)
{
    auto* f = createForm<Form>();
    // Starts with a shape other than the expected arrow, so a driver that never ran fails the
    // check.
    Qt::CursorShape waehrend = Qt::WaitCursor;
    Form::setModalDriver([&](Form& form) {
        waehrend = aktuelleForm();
        form.setModalResult(mrOk);
    });
    {
        WaitCursor w;
        EXPECT_EQ(w.modal(f), mrOk);
        EXPECT_EQ(aktuelleForm(), Qt::WaitCursor);
    }
    EXPECT_EQ(waehrend, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The driver is static and holds a reference to a local, so it must be cleared before the test
    // returns.
    Form::setModalDriver(nullptr);
    f->free();
}

TEST(Buttons, PlainAndActionButtons)
{
    QWidget eltern;
    QPushButton* plain = button(&eltern, QStringLiteral("btn_Historie"), QStringLiteral("Historie"),
                                QStringLiteral("Historie anzeigen / schließen"));
    EXPECT_EQ(plain->objectName(), QStringLiteral("btn_Historie"));
    EXPECT_EQ(plain->text(), QStringLiteral("Historie"));
    EXPECT_EQ(plain->toolTip(), QStringLiteral("Historie anzeigen / schließen"));
    EXPECT_EQ(plain->parentWidget(), &eltern);

    QAction aktion(QStringLiteral("Speichern"));
    int ausgeloest = 0;
    QObject::connect(&aktion, &QAction::triggered, [&] { ++ausgeloest; });
    QPushButton* b = button(&eltern, QStringLiteral("btn_Speichern"), &aktion);
    EXPECT_EQ(b->text(), QStringLiteral("Speichern"));
    // QAction::toolTip() falls back to the action's text, here "Speichern"; the button must not
    // repeat that as a hint.
    EXPECT_TRUE(b->toolTip().isEmpty());
    b->click();
    EXPECT_EQ(ausgeloest, 1);
    // the button follows the action
    aktion.setText(QStringLiteral("Übernehmen"));
    aktion.setToolTip(QStringLiteral("Auswahl übernehmen"));
    aktion.setEnabled(false);
    EXPECT_EQ(b->text(), QStringLiteral("Übernehmen"));
    EXPECT_EQ(b->toolTip(), QStringLiteral("Auswahl übernehmen"));
    EXPECT_FALSE(b->isEnabled());
    b->click();
    EXPECT_EQ(ausgeloest, 1);
    aktion.setVisible(false);
    // The parent is never shown, so isVisible() would be false either way; isHidden() reflects the
    // button's own state.
    EXPECT_TRUE(b->isHidden());
    aktion.setVisible(true);
    aktion.setEnabled(true);
    EXPECT_FALSE(b->isHidden());
    EXPECT_TRUE(b->isEnabled());
}
