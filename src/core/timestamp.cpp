#include "core/timestamp.h"

#include <chrono>

#include "core/clock.h"

namespace core {
namespace {

std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), '0');
    return text;
}

}  // namespace

std::string TimestampText(bool longForm) {
    // The count runs on the local wall clock: the local reading minus the reading
    // "1970-01-01 08:00:00", whatever the zone.
    using namespace std::chrono;
    const LocalDateTime local = ToLocal(Now());
    const sys_days date =
        year(local.year) / static_cast<unsigned>(local.month) / static_cast<unsigned>(local.day);
    const auto wall = date + hours(local.hour) + minutes(local.minute) + seconds(local.second);
    const long long count = (wall - (sys_days(1970y / January / 1) + 8h)).count();
    const std::string millis = std::to_string(1000 + local.millisecond).substr(1);
    const std::string text = PadRight(std::to_string(count) + millis, 13);
    if (longForm) return text;
    return PadRight(text.substr(0, 10), 10);
}

}  // namespace core
