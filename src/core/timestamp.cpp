#include "core/timestamp.h"

#include "core/clock.h"

namespace core {
namespace {

// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), '0');
    return text;
}

}  // namespace

std::string TimestampText(bool longForm) {
    // The count runs on the local wall clock: the local reading minus the reading
    // "1970-01-01 08:00:00", whatever the zone.
    const LocalDateTime local = ToLocal(Now());
    const long long seconds =
        DaysFromCivil(local.year, static_cast<unsigned>(local.month), static_cast<unsigned>(local.day)) *
            86400 +
        local.hour * 3600LL + local.minute * 60LL + local.second - 8 * 3600LL;
    const std::string millis = std::to_string(1000 + local.millisecond).substr(1);
    const std::string text = PadRight(std::to_string(seconds) + millis, 13);
    if (longForm) return text;
    return PadRight(text.substr(0, 10), 10);
}

}  // namespace core
