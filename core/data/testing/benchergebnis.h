#pragma once
// An answer a benchmark needs done: when it is not, the benchmark is stopped
// with the answer's message (and the database's text), so that its run counts
// as failed; the benchmark then leaves its loop.
//
//   for (auto _ : state)
//       if (!mv::testing::benchErledigt(state, dienst.Baum_Erzeugen(p)))
//           break;
#include <benchmark/benchmark.h>

#include "core/data/ergebnis.h"

namespace mv::testing {

inline bool benchErledigt(benchmark::State& state, const TErgebnisBasis& r)
{
    if (r.ok())
        return true;
    // the first failure is the one reported
    if (!state.error_occurred())
        state.SkipWithError(
            ("nicht erledigt: " + r.Meldung().toStdString() + " / " + r.Detail().toStdString()).c_str());
    return false;
}

} // namespace mv::testing
