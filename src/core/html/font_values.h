#pragma once
// The formatting values a message may carry, as the composer and the service's pages write them:
// font colour, HTML size, face, and the style of the header line ("FONT-SIZE: 12px; FONT-FAMILY:
// 宋体"). A value of any other form is dropped, and with it its attribute or declaration.
#include <optional>
#include <string>
#include <string_view>

namespace core::html {

// The largest font a message may ask for, in pixels (the composer's size 7) or points.
inline constexpr double kMaxFontPixels = 48;

// "#rgb", "#rrggbb" or a colour name (letters only).
bool IsColour(std::string_view value);
// An HTML font size: 1 to 7, or a step of up to 6 with "+" or "-".
bool IsFontSize(std::string_view value);
// A font face: names and commas, no characters that could end the value in a style sheet.
bool IsFontFace(std::string_view value);

// The style declarations among font-size (up to kMaxFontPixels in px or pt), font-family and color,
// written as "name: value" joined by "; "; nullopt when none is left.
std::optional<std::string> FontStyle(std::string_view style);

}  // namespace core::html
