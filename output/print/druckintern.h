#pragma once
// Helpers shared by the sources of the print dialog.
#include <QString>
#include <exception>

#include "platform/db/fehlertext.h"
#include "platform/report/error.h"

namespace druck {

// the text of an exception as the user sees it
inline QString fehlertext(const std::exception& e)
{
    if (auto* r = dynamic_cast<const mv::report::ReportError*>(&e))
        return r->message();
    return mv::db::fehlerText(e);
}

// "J" test of the flags: trimmed, upper-cased
inline bool istJ(const QString& s) { return s.trimmed().toUpper() == QLatin1String("J"); }

} // namespace druck
