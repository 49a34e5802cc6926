#include "suite/test_day.h"

#include <cstdio>
#include <cstdlib>

#include "core/date_time_text.h"

namespace testing_support {

std::string TestNowText() {
    const char* pinned = std::getenv("LNLDL_TEST_NOW");
    const std::string text = pinned && *pinned ? pinned : kOrdinaryTestNow;
    LocalMoment(text);
    return text;
}

core::TimePoint TestNow() {
    return LocalMoment(TestNowText());
}

core::TimePoint TodayAt(int hour, int minute, int second) {
    using namespace std::chrono;
    const local_days today = floor<days>(core::ToLocalSeconds(core::Now()));
    return core::FromLocal(today + hours(hour) + minutes(minute) + seconds(second));
}

int FullHistoryYear() {
    return core::ToLocal(core::Now() - std::chrono::days(183)).year;
}

core::TimePoint LocalMoment(const std::string& text) {
    const auto local = text.size() == 19 ? core::ParseLocalDateTime(text) : std::nullopt;
    if (!local) {
        std::fprintf(stderr, "not a local date-time \"YYYY-MM-DD HH:MM:SS\": %s\n", text.c_str());
        std::abort();
    }
    return core::FromLocal(*local);
}

}  // namespace testing_support
