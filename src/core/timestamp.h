#pragma once
#include <string>

namespace core {

// Seconds since "1970-01-01 08:00:00" local time, in decimal digits, from the core clock.
// Long form: milliseconds appended as 3 digits, right-padded with "0" to 13 characters.
// Short form: the first 10 characters of the long form, right-padded with "0" to 10.
std::string TimestampText(bool longForm);

}  // namespace core
