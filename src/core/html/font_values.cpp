#include "core/html/font_values.h"

#include <charconv>

#include "core/ascii_text.h"

namespace core::html {
namespace {

constexpr std::size_t kMaxValueLength = 100;
constexpr double kPointsPerPixel = 0.75;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "12px", "9pt", "10.5pt": within the largest font.
bool IsCssFontSize(std::string_view value) {
    const std::string lower = core::AsciiLower(value);
    const bool pixels = lower.ends_with("px");
    if (!pixels && !lower.ends_with("pt")) return false;
    const std::string_view number = std::string_view(lower).substr(0, lower.size() - 2);
    if (number.empty() || number.size() > 6) return false;
    for (const char c : number)
        if ((c < '0' || c > '9') && c != '.') return false;
    double size = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), size);
    if (error != std::errc() || end != number.data() + number.size()) return false;
    return size > 0 && size <= (pixels ? kMaxFontPixels : kMaxFontPixels * kPointsPerPixel);
}

}  // namespace

bool IsColour(std::string_view value) {
    if (value.starts_with('#')) {
        const std::string_view digits = value.substr(1);
        if (digits.size() != 3 && digits.size() != 6) return false;
        for (const char c : digits)
            if (!IsHexDigit(c)) return false;
        return true;
    }
    if (value.empty() || value.size() > 20) return false;
    for (const char c : value)
        if (!IsLetter(c)) return false;
    return true;
}

bool IsFontSize(std::string_view value) {
    if (value.size() == 1) return value[0] >= '1' && value[0] <= '7';
    return value.size() == 2 && (value[0] == '+' || value[0] == '-') && value[1] >= '1' && value[1] <= '6';
}

bool IsFontFace(std::string_view value) {
    if (core::Trim(value).empty() || value.size() > kMaxValueLength) return false;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) < ' ') return false;
        if (std::string_view(";:{}()<>\\/@!*=").find(c) != std::string_view::npos) return false;
    }
    return true;
}

std::optional<std::string> FontStyle(std::string_view style) {
    std::string out;
    for (const std::string_view declaration : core::Split(style, ";")) {
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = core::AsciiLower(core::Trim(declaration.substr(0, colon)));
        const std::string_view value = core::Trim(declaration.substr(colon + 1));
        const bool kept =
            (name == "font-size" && IsCssFontSize(value)) ||
            (name == "font-family" && IsFontFace(value) && value.find('"') == std::string_view::npos) ||
            (name == "color" && IsColour(value));
        if (!kept) continue;
        if (!out.empty()) out += "; ";
        out += name + ": " + std::string(value);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace core::html
