#pragma once
// The moment the suite runs at, the same for the tests and for the local service they start:
// LNLDL_TEST_NOW ("YYYY-MM-DD HH:MM:SS", local time) or an ordinary day in the middle of a year.
// No test reads the machine's day; scripts/test runs the date-sensitive tests (ctest label "date")
// once more at the turn of a year, in UTC+8.
#include <string>

#include "core/clock.h"

namespace testing_support {

inline constexpr const char* kOrdinaryTestNow = "2026-07-15 10:00:00";

// The suite's moment as local date-time text. A value of LNLDL_TEST_NOW that is no date-time ends the
// process: a run on an unknown day would not test what it claims to.
std::string TestNowText();
// The same moment on core's clock.
core::TimePoint TestNow();
// Today (on core's clock) at a local time of day.
core::TimePoint TodayAt(int hour, int minute = 0, int second = 0);
// A year that the demo's records fill: the one half a year before core's now. The demo holds a
// year of history before its seed day, so that year has months of movements on any day, while the
// current year holds only a few records on 1 January.
int FullHistoryYear();
// A local date-time text ("YYYY-MM-DD HH:MM:SS") as a moment; ends the process on a bad text.
core::TimePoint LocalMoment(const std::string& text);

}  // namespace testing_support
