#pragma once
// How long a window test waits at most for the event or state it waits
// for: only a last guard, the test goes on as soon as the state is there.
// CI runs on loaded two-core machines, where a window's work takes many
// times its usual time.
namespace mv::e2e {

inline constexpr int kGeduldMs = 30000;

} // namespace mv::e2e
