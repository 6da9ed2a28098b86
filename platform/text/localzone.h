#pragma once
// The local time zone, read once per process.

namespace mv::text {

// With TZ unset the C library checks /etc/localtime again (a stat call) for
// every local-time conversion, that is for every timestamp a query fetches
// and every date a grid sorts. Setting TZ to that same file (":/etc/localtime")
// keeps the zone and ends the checks; a TZ the user set stays as it is.
// A change of the machine's zone is then seen from the next program start.
// Call at the very start of main, before any thread starts.
void pinLocalTimeZone();

} // namespace mv::text
