#include "platform/local_time.h"

namespace platform {

std::tm LocalTime(std::time_t moment) {
    // localtime_r need not look at TZ again; tzset makes a changed TZ count.
    tzset();
    std::tm tm{};
    localtime_r(&moment, &tm);
    return tm;
}

std::time_t MomentOfLocalTime(std::tm local) {
    tzset();
    local.tm_isdst = -1;
    return mktime(&local);
}

}  // namespace platform
