#pragma once
// Named push buttons as the forms build them: a plain one (text, optional
// tool tip) or one that stands for an action (a click triggers it; it
// follows the action's text, tool tip, enabled state and visibility).
//
//     btn_Neu = mv::vcl::button(pnlButtons, "btn_Neu", Action_Neu);
//     btn_Historie = mv::vcl::button(ip_Kopf, "btn_Historie", "Historie", "Historie anzeigen / schließen");
#include <QString>

class QAction;
class QPushButton;
class QWidget;

namespace mv::vcl {

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& toolTip = QString());
QPushButton* button(QWidget* parent, const QString& name, QAction* action);

} // namespace mv::vcl
