#pragma once
// Times as the service writes them: local "YYYY-MM-DD HH:MM:SS".
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace localservice {

// The service's clock: the system clock, unless StartClock set it to run on from another moment
// (tests of a given day, the demo of a given day). Thread-safe.
std::time_t NowSeconds();
void StartClock(std::time_t at);
std::string FormatTime(std::time_t t);
std::string FormatDate(std::time_t t);  // "YYYY-MM-DD"
// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; nullopt for anything else.
std::optional<std::time_t> ParseTime(std::string_view text);
std::time_t AddDays(std::time_t t, int days);
std::time_t AddMonths(std::time_t t, int months);
int YearOf(std::time_t t);

}  // namespace localservice
