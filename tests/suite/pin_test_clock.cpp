// Linked into every test binary: core's clock runs from the suite's moment on, before the first
// test, so nothing a test shows or sends depends on the day it runs. Tests that need another moment
// fix the clock for a scope (core::ScopedClock) and come back to this one.
#include "core/clock.h"
#include "suite/test_day.h"

namespace {
[[maybe_unused]] const bool kClockPinned = [] {
    core::StartClockForTesting(testing_support::TestNow());
    return true;
}();
}  // namespace
