#pragma once
// Message boxes of the own components. They go through one function so that
// tests can answer them; the types and results are those of the program's
// message box service.
#include <QString>
#include <functional>

#include "platform/vcl/messages.h"

namespace mv::comp {

// plain information box with OK
void ShowMessage(const QString& text);
// a box with caption, icon type and buttons; returns the result
int MessageDlgCaption(const QString& caption, const QString& text, mv::vcl::MsgType type, int buttons);

// Tests: every message goes to the answerer instead of a window.
using ComponentMessageAnswerer = std::function<int(const mv::vcl::MessageRecord&)>;
void SetComponentMessageAnswerer(ComponentMessageAnswerer answerer);

} // namespace mv::comp
