#pragma once
// The composer's formatting, kept in liaotian/chatroom.ini, section "pz" (GBK, "真"/"假").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ini_file.h"

namespace messaging {

struct ChatSettings {
    std::string fontName;                 // "字体名称"; empty: the page's font
    int fontSize = 0;                     // "字体大小", HTML size 1 to 7; 0: none chosen
    std::optional<std::uint32_t> colour;  // "文本颜色", 0x00BBGGRR; none: the page's white text
    bool bold = false;                    // "加粗" reads "真"
    bool italic = false;                  // "倾斜"
    bool underline = false;               // "下划线"
};

// Keys of the section "pz".
inline constexpr std::string_view kSettingsSection = "pz";
inline constexpr std::string_view kFontNameKey = "字体名称";
inline constexpr std::string_view kFontSizeKey = "字体大小";
inline constexpr std::string_view kColourKey = "文本颜色";
inline constexpr std::string_view kBoldKey = "加粗";
inline constexpr std::string_view kItalicKey = "倾斜";
inline constexpr std::string_view kUnderlineKey = "下划线";

inline constexpr std::string_view kTrue = "真";
inline constexpr std::string_view kFalse = "假";

// A missing file or key reads as empty text and number 0. A colour key that is missing (not one
// holding "0", which is black chosen on purpose) leaves the page's white text: black typed on the
// black page could not be read.
ChatSettings ReadChatSettings(const core::IniFile& file);

void StoreFontName(const core::IniFile& file, std::string_view name);
void StoreFontSize(const core::IniFile& file, int size);
void StoreColour(const core::IniFile& file, std::uint32_t colour);
// A toggle key as its button shows it: "真" when on, "假" when off. Stored from the button rather
// than flipped, so the file cannot drift from the text when the editor's format changed meanwhile.
void StoreToggle(const core::IniFile& file, std::string_view key, bool on);

// 0x00BBGGRR <-> 0xRRGGBB.
std::uint32_t RgbFromStored(std::uint32_t stored);
std::uint32_t StoredFromRgb(std::uint32_t rgb);

}  // namespace messaging
