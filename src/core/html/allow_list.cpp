/*
 * Decides by name what happens to an element, and by name and value what happens to an attribute.
 * Names are compared exactly, so they must arrive in lower case. The functions keep no state, and
 * whatever no rule names loses its tag or attribute.
 */
#include "core/html/allow_list.h"

#include <algorithm>
#include <array>

#include "core/html/addresses.h"
#include "core/html/font_values.h"

namespace core::html {
namespace {

constexpr std::array<std::string_view, 9> kKept = {"a", "b", "br", "em", "font", "img", "p", "strong", "u"};

constexpr std::array<std::string_view, 24> kDropped = {
    "applet", "audio", "canvas",   "datalist", "embed",    "frame",  "frameset", "head",
    "iframe", "math",  "noembed",  "noframes", "noscript", "object", "script",   "select",
    "style",  "svg",   "template", "textarea", "title",    "video",  "xmp",      "plaintext"};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

Treatment TreatmentOf(std::string_view name) {
    // A name in neither list is unwrapped: "div" loses its tags and keeps its text.
    if (Holds(kKept, name)) return Treatment::Keep;
    if (Holds(kDropped, name)) return Treatment::Drop;
    return Treatment::Unwrap;
}

bool IsVoid(std::string_view name) {
    return name == "br" || name == "img";
}

std::optional<std::string> KeptAttribute(std::string_view element, std::string_view attribute,
                                         std::string_view value) {
    // Measured before trimming, so blanks around an address count towards the limit.
    if (value.size() > kMaxAttributeBytes) return std::nullopt;
    const auto kept = [&](bool allowed) {
        return allowed ? std::optional<std::string>(value) : std::nullopt;
    };
    if (element == "font") {
        if (attribute == "face") return kept(IsFontFace(value));
        if (attribute == "size") return kept(IsFontSize(value));
        if (attribute == "color") return kept(IsColour(value));
        // The other font values are kept unchanged or not at all; a style is written back as
        // FontStyle returns it.
        if (attribute == "style") return FontStyle(value);
    }
    // The address check trims for itself, so the trimmed form returned here is exactly the text it
    // accepted.
    if (element == "img" && attribute == "src" && IsPictureAddress(value))
        return std::string(TrimmedAddress(value));
    if (element == "a" && attribute == "href" && IsWebLink(value)) return std::string(TrimmedAddress(value));
    // Also reached by a font attribute not named above, and by an address that failed its check.
    return std::nullopt;
}

std::string_view RequiredAttribute(std::string_view element) {
    if (element == "img") return "src";
    if (element == "a") return "href";
    return {};
}

}  // namespace core::html
