/*
 * Builds push buttons, the action variant on top of the plain one, and keeps that one in step with
 * its action through connections that end with either object.
 */
#include "platform/vcl/buttons.h"

#include <QAction>
#include <QPushButton>

namespace mv::vcl {

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& toolTip)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

QPushButton* button(QWidget* parent, const QString& name, QAction* action)
{
    auto* b = button(parent, name, action->text(), action->toolTip() == action->text() ? QString() : action->toolTip());
    auto folgen = [b, action] {
        b->setText(action->text());
        b->setEnabled(action->isEnabled());
        // A button without a parent is a top-level window, so showing it here would open it on the
        // screen by itself.
        if (b->parentWidget())
            b->setVisible(action->isVisible());
        if (action->toolTip() != action->text())
            b->setToolTip(action->toolTip());
    };
    folgen();
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, b, folgen);
    return b;
}

} // namespace mv::vcl
