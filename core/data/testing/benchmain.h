#pragma once
// The end of a benchmark program: its main() runs the actions given here
// (the last given first) after the benchmarks and before it returns. A
// fixture kept from one benchmark to the next that holds a database closes
// it here, while the database client still works: the destructors of
// statics run after main(), when the client may have shut down already
// (the program then crashes and leaves its database copy behind).
#include <functional>

namespace mv::testing {

void amBenchEnde(std::function<void()> Aktion);

} // namespace mv::testing
