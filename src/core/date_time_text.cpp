/*
 * Writes local times as text in four styles and reads such times back from two dash or slash date
 * forms. FormatDateTimeText picks a date and a time picture by style, narrows them by part and has
 * Render fill in the values. ParseLocalDateTime walks the text with one position that ReadDigits
 * and Skip move forward, and gives nothing as soon as a piece does not fit.
 */
#include "core/date_time_text.h"

#include <array>
#include <charconv>

namespace core {
namespace {

using namespace std::chrono;

struct StyleFormats {
    std::string_view date, time, monthDay, hourMinute, minuteSecond;
};

// The row index is the style number. The space ending the first three date pictures separates date
// from time when both are written; the last style runs them together, as in 20240305070809.
constexpr std::array<StyleFormats, 4> kStyles{{
    {"yyyy年MM月dd日 ", "hh时mm分ss秒", "MM月dd日", "hh时mm分", "mm分ss秒"},
    {"yyyy-MM-dd ", "hh:mm:ss", "MM-dd", "hh:mm", "mm:ss"},
    {"yyyy/MM/dd ", "hh/mm/ss", "MM/dd", "hh/mm", "mm/ss"},
    {"yyyyMMdd", "hhmmss", "MMdd", "hhmm", "mmss"},
}};

struct Fields {
    int year, month, day, hour, minute, second;
};

// The width is a minimum: 7 at width 2 becomes "07", while a longer number is kept whole.
void AppendNumber(std::string& out, int value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

// Writes a format's pictures (runs of one picture letter: yyyy, MM, dd for dates; hh, HH, mm, ss
// for times) with their values and copies every other character as it stands.
std::string Render(std::string_view format, bool isTime, const Fields& f, HourClock hours) {
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char letter = format[i];
        // Date and time pictures have separate letter sets, so M is a month only in a date and m a
        // minute only in a time. Bytes outside the set, those of the Chinese characters included,
        // are copied one by one.
        const std::string_view letters = isTime ? "hHms" : "yMd";
        if (letters.find(letter) == std::string_view::npos) {
            out += letter;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == letter) ++run;
        i += run;
        // A single letter writes no leading zero and a longer run pads to two digits; only the
        // year has a four-digit form, from three letters up.
        const std::size_t width = run >= 2 ? 2 : 1;
        switch (letter) {
            case 'y':
                if (run >= 3) {
                    AppendNumber(out, f.year, 4);
                } else {
                    AppendNumber(out, f.year % 100, width);
                }
                break;
            case 'M':
                AppendNumber(out, f.month, width);
                break;
            case 'd':
                AppendNumber(out, f.day, width);
                break;
            case 'h':
                if (hours == HourClock::Twelve) {
                    // On the twelve-hour clock 0 and 12 both read 12, and 13 reads 1. No marker
                    // for morning or afternoon is added.
                    AppendNumber(out, f.hour % 12 == 0 ? 12 : f.hour % 12, width);
                    break;
                }
                [[fallthrough]];
            case 'H':
                AppendNumber(out, f.hour, width);
                break;
            case 'm':
                AppendNumber(out, f.minute, width);
                break;
            default:
                AppendNumber(out, f.second, width);
        }
    }
    return out;
}

// Reads an unsigned number of 1 to `maxDigits` digits at `at`, moving past it.
std::optional<int> ReadDigits(std::string_view text, std::size_t& at, std::size_t maxDigits) {
    std::size_t end = at;
    while (end < text.size() && end - at < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
    // Without a digit the position stays where it was. The callers ask for at most four digits, so
    // the value cannot overflow an int.
    if (end == at) return std::nullopt;
    int value = 0;
    std::from_chars(text.data() + at, text.data() + end, value);
    at = end;
    return value;
}

// Moves on by one byte, and only when that byte is one of those allowed.
bool Skip(std::string_view text, std::size_t& at, std::string_view oneOf) {
    if (at >= text.size() || oneOf.find(text[at]) == std::string_view::npos) return false;
    ++at;
    return true;
}

}  // namespace

std::string FormatDateTimeText(local_seconds time, int style, int part, HourClock hours) {
    // Rounding down to the day keeps the time of day from going negative for dates before 1970.
    const local_days midnight = floor<days>(time);
    const year_month_day date{midnight};
    const int yearNumber = static_cast<int>(date.year());
    // A year outside this range gives an empty text.
    if (yearNumber < 1601 || yearNumber > 30827) return {};
    const hh_mm_ss clock{time - midnight};
    const Fields fields{yearNumber,
                        static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day())),
                        static_cast<int>(clock.hours().count()),
                        static_cast<int>(clock.minutes().count()),
                        static_cast<int>(clock.seconds().count())};

    // An unknown style number falls back to the first row.
    const StyleFormats& formats = kStyles[style >= 0 && style <= 3 ? static_cast<std::size_t>(style) : 0];
    std::string_view dateFormat = formats.date, timeFormat = formats.time;
    // For 2024-03-05 07:08:09 in style 1, part 1 gives "2024-03-05", 2 "03-05", 3 "07:08:09", 4
    // "07:08" and 5 "08:09". Other values give date and time together.
    switch (part) {
        case 1:
            if (dateFormat.ends_with(' ')) dateFormat.remove_suffix(1);
            timeFormat = {};
            break;
        case 2:
            dateFormat = formats.monthDay;
            timeFormat = {};
            break;
        case 3:
            dateFormat = {};
            break;
        case 4:
            dateFormat = {};
            timeFormat = formats.hourMinute;
            break;
        case 5:
            dateFormat = {};
            timeFormat = formats.minuteSecond;
            break;
        default:
            break;
    }
    return Render(dateFormat, false, fields, hours) + Render(timeFormat, true, fields, hours);
}

std::string FormatDateTimeText(std::optional<TimePoint> time, int style, int part, HourClock hours) {
    // Without a time the clock is read through Now(), so a fixed clock applies here too.
    return FormatDateTimeText(ToLocalSeconds(time.value_or(Now())), style, part, hours);
}

local_seconds ToLocalSeconds(TimePoint t) {
    const LocalDateTime local = ToLocal(t);
    const year_month_day date{year{local.year}, month{static_cast<unsigned>(local.month)},
                              day{static_cast<unsigned>(local.day)}};
    // The result counts seconds of local wall time without a zone, and the milliseconds are
    // dropped.
    return local_days{date} + hours{local.hour} + minutes{local.minute} + seconds{local.second};
}

std::optional<local_seconds> ParseLocalDateTime(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    std::size_t at = 0;
    const auto y = text.size() >= 4 ? ReadDigits(text, at, 4) : std::nullopt;
    // The year needs exactly four digits: "24-3-5" stops after two and is refused. Month, day and
    // the time fields may have one or two.
    if (!y || at != 4 || !Skip(text, at, "-/")) return std::nullopt;
    // The second separator must repeat the first, so "2024-03/05" is refused.
    const char dateSeparator = text[at - 1];
    const auto m = ReadDigits(text, at, 2);
    if (!m || !Skip(text, at, std::string_view(&dateSeparator, 1))) return std::nullopt;
    const auto d = ReadDigits(text, at, 2);
    if (!d) return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    // Refuses days the calendar lacks, such as 30 February.
    if (!date.ok()) return std::nullopt;
    local_seconds result = local_days{date};
    // A date alone means midnight.
    if (at == text.size()) return result;

    if (!Skip(text, at, " ")) return std::nullopt;
    const auto h = ReadDigits(text, at, 2);
    if (!h || !Skip(text, at, ":")) return std::nullopt;
    const auto mi = ReadDigits(text, at, 2);
    if (!mi) return std::nullopt;
    // Seconds may be left out and then count as 0, so "7:08" is 07:08:00. A second colon without
    // digits after it empties the value, and the text is refused.
    std::optional<int> s = 0;
    if (Skip(text, at, ":")) s = ReadDigits(text, at, 2);
    // The fields are read without a sign, so only upper limits need checking. Anything left after
    // the last field refuses the whole text.
    if (!s || at != text.size() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    return result + hours{*h} + minutes{*mi} + seconds{*s};
}

}  // namespace core
