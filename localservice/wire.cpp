/*
 * Turns request bytes into UTF-8 name/value pairs and puts reply records together as text. On the
 * way in, AppendForm splits, PercentDecode restores the bytes and the GBK conversion comes last;
 * on the way out, JoinFields cleans fields into a record and ListText strings records together,
 * with no conversion to GBK here. The number readers build on ParseCount and answer nullopt for
 * input they refuse.
 */
#include "localservice/wire.h"

#include "core/ascii_text.h"
#include "core/gbk.h"
#include "core/hex.h"

namespace localservice {

namespace {
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not itself replaced. An
    // empty `from` would match forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}
}  // namespace

std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // -1 marks "no escape": low is 0 or more only when both digits exist and are hex. "%41"
        // gives 4 * 16 + 1 = 65, the letter A.
        const int high = c == '%' && i + 2 < text.size() ? core::HexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? core::HexDigitValue(text[i + 2]) : -1;
        if (c == '+') {
            out += ' ';
        } else if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

void AppendForm(std::string_view text, FormParams& into) {
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view item = text.substr(0, amp);
        // The rest is cut off before the empty check, so the loop moves on: "a=1&&b=2" gives two
        // pairs.
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        const std::string_view key = item.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
        // Decoding after the split keeps an encoded "&" or "=" inside its value. GBK conversion
        // needs the decoded bytes, as one character may arrive as two escapes.
        into.emplace_back(core::GbkToUtf8(PercentDecode(key)), core::GbkToUtf8(PercentDecode(value)));
    }
}

std::optional<std::string> FindParam(const FormParams& params, std::string_view key) {
    for (const auto& [name, value] : params) {
        if (name == key) return value;
    }
    return std::nullopt;
}

std::string CleanField(std::string_view text) {
    std::string out(text);
    // The record separator first: without its backslash it is a plain line break for a browser and
    // nothing for a reader of the list.
    ReplaceAll(out, std::string(kRecordSeparator), "<br />");
    ReplaceAll(out, ",", "，");
    ReplaceAll(out, "|", "｜");
    ReplaceAll(out, "{", "｛");
    ReplaceAll(out, "}", "｝");
    // CR is dropped and LF becomes a blank, so a CR LF pair leaves one blank.
    ReplaceAll(out, "\r", "");
    ReplaceAll(out, "\n", " ");
    return out;
}

// Markup, commas, braces and line breaks stay; only the two separators of such a record are
// replaced.
std::string CleanHtmlField(std::string_view html) {
    std::string out(html);
    ReplaceAll(out, "|", "&#124;");
    ReplaceAll(out, std::string(kRecordSeparator), "<br />");
    return out;
}

// A single pass over the input, so the "&" of an inserted reference is not escaped again.
std::string HtmlEscape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

namespace {
bool IsUtf8WithNonAscii(std::string_view bytes) {
    bool nonAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The lead byte's high bits give the sequence length: 0xE4 >> 4 is 14, so three bytes. 0
        // means the byte cannot start a character, as with a lone continuation byte.
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        for (int k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        nonAscii |= length > 1;
        i += length;
    }
    return nonAscii;
}
}  // namespace

std::string DecodeBrowserValue(std::string_view encoded) {
    const std::string bytes = PercentDecode(encoded);
    // Pure ASCII takes the GBK branch, which reads it the same way.
    return IsUtf8WithNonAscii(bytes) ? bytes : core::GbkToUtf8(bytes);
}

std::string JoinFields(const std::vector<std::string>& fields, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += separator;
        out += CleanField(fields[i]);
    }
    return out;
}

// Records go in as they are, so callers clean the fields first. An empty list with 0 pages is just
// "{0}".
std::string ListText(const std::vector<std::string>& records, std::int64_t totalPages) {
    std::string out;
    for (const auto& record : records) {
        out += record;
        out += kRecordSeparator;
    }
    out += "{" + std::to_string(totalPages) + "}";
    return out;
}

std::int64_t PageCount(std::int64_t records, int pageSize) {
    // Rounds up: 21 records at 10 a page give 30 / 10 = 3, and no records give 0. pageSize must
    // not be 0.
    return (records + pageSize - 1) / pageSize;
}

std::optional<std::int64_t> ParseCount(std::string_view text) {
    // Twelve digits stay far below the 64-bit limit, so the sum cannot overflow.
    if (text.empty() || text.size() > 12) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> ReadPage(std::string_view text) {
    const auto value = ParseCount(text);
    if (!value || *value < 1 || *value > 1000000) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<std::string_view> ReadOrder(std::string_view text) {
    // The result is a literal, not a view of the caller's text, so it outlives the input.
    if (core::EqualsNoCase(text, "ASC")) return "ASC";
    if (core::EqualsNoCase(text, "DESC")) return "DESC";
    return std::nullopt;
}

std::string MoneyText2(std::int64_t cents) {
    const bool negative = cents < 0;
    // Adding 1 before negating keeps the smallest 64-bit value from overflowing; -500 becomes 499
    // + 1 = 500.
    const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(cents + 1)) + 1 : cents;
    std::string fraction = std::to_string(magnitude % 100);
    // 7005 cents leave "5", which must become "05" to read "70.05".
    if (fraction.size() < 2) fraction.insert(0, "0");
    return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

std::string MoneyText(std::int64_t cents) {
    // The two decimals guarantee a point, where the trimming of zeros stops: "70.00" becomes "70."
    // and then "70", not "7".
    std::string text = MoneyText2(cents);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

std::optional<std::int64_t> ParseCents(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find('.');
    const auto units = ParseCount(text.substr(0, dot));
    // This limit also keeps the multiplication by 100 in range. ".5" is refused here because its
    // units are empty.
    if (!units || *units > 100000000) return std::nullopt;
    std::int64_t cents = *units * 100;
    if (dot != std::string_view::npos) {
        const std::string_view fraction = text.substr(dot + 1);
        if (fraction.empty() || fraction.size() > 2 || !ParseCount(fraction)) return std::nullopt;
        // One digit counts tenths: "70.5" adds 50, while "70.05" adds 5.
        cents += *ParseCount(fraction) * (fraction.size() == 1 ? 10 : 1);
    }
    // The sign is applied to the whole sum; on the units alone, "-0.5" would lose it.
    return negative ? -cents : cents;
}

}  // namespace localservice
