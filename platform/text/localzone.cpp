/*
 * Fills in TZ only where it is absent, then makes the C library load it.
 */
#include "platform/text/localzone.h"

#include <cstdlib>
#include <ctime>

namespace mv::text {

void pinLocalTimeZone()
{
    if (std::getenv("TZ") == nullptr)
        ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
}

} // namespace mv::text
