#include <time.h>

#include "platform/local_time.h"

namespace platform {

std::tm LocalTime(std::time_t moment) {
    _tzset();
    std::tm tm{};
    localtime_s(&tm, &moment);  // the CRT's argument order, not C11's
    return tm;
}

std::time_t MomentOfLocalTime(std::tm local) {
    _tzset();
    local.tm_isdst = -1;
    return mktime(&local);
}

}  // namespace platform
