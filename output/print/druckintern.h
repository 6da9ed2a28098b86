#pragma once
// Helpers shared by the sources of the print dialog.
#include <QString>
#include <exception>

#include "platform/db/error.h"
#include "platform/report/error.h"

namespace druck {

// the text of an exception as the user sees it
inline QString fehlertext(const std::exception& e)
{
    if (auto* r = dynamic_cast<const mv::report::ReportError*>(&e))
        return r->message();
    if (auto* d = dynamic_cast<const mv::db::Error*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// "J" test of the flags: trimmed, upper-cased
inline bool istJ(const QString& s) { return s.trimmed().toUpper() == QLatin1String("J"); }

} // namespace druck
