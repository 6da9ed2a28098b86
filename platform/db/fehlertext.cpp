/*
 * Turns an exception into text; the dynamic_cast also matches subclasses of Error such as
 * UpdateConflict.
 */
#include "platform/db/fehlertext.h"

#include "platform/db/error.h"

namespace mv::db {

QString fehlerText(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const Error*>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

} // namespace mv::db
