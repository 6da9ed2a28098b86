#pragma once
// What the program asks of the workstation: its name, the user logged on to
// it, and the clipboard's text.
#include <QString>

namespace mv::win {

// The computer's network name without the domain part ("werkstatt-03").
QString computerName();
// The user name of the operating system account running the program; empty
// when it cannot be told.
QString userName();

// The clipboard's text; empty when it holds none or there is no GUI
// application (tools, tests without a screen).
QString clipboardText();
// Puts the text on the clipboard; does nothing without a GUI application.
void setClipboardText(const QString& text);

} // namespace mv::win
