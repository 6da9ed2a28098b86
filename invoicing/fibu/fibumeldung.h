#pragma once
// A message of an accounting export to the user, left in the export's
// answer for the window to show.
#include <QString>

#include "platform/vcl/messages.h"

namespace fibu {

// its text, kind and buttons
struct FibuMeldung {
    QString Text;
    mv::vcl::MsgType Typ = mv::vcl::MsgType::Information;
    int Knoepfe = mv::vcl::mbOK;
};

} // namespace fibu
