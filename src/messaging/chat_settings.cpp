/*
 * Loads the composer's formatting from the ini file and writes single values back.
 * ReadChatSettings gathers all keys into one struct, while each store function touches one key.
 * Colours stay in the stored byte order until RgbFromStored converts them.
 */
#include "messaging/chat_settings.h"

namespace messaging {
namespace {

bool IsTrue(const core::IniFile& file, std::string_view key) {
    // Any text other than the exact true word, a missing key included, reads as off.
    return file.ReadText(kSettingsSection, key) == kTrue;
}

std::uint32_t SwapRedBlue(std::uint32_t colour) {
    // Swapping twice restores the colour, so one routine serves both directions: 0x996600 becomes
    // 0x006699 and back. The top byte is dropped.
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

ChatSettings ReadChatSettings(const core::IniFile& file) {
    ChatSettings settings;
    settings.fontName = file.ReadText(kSettingsSection, kFontNameKey);
    const long size = file.ReadNumber(kSettingsSection, kFontSizeKey);
    // A size outside 1 to 7 is treated as none chosen.
    settings.fontSize = size >= 1 && size <= 7 ? static_cast<int>(size) : 0;
    if (!file.ReadText(kSettingsSection, kColourKey).empty()) {
        settings.colour =
            static_cast<std::uint32_t>(file.ReadNumber(kSettingsSection, kColourKey)) & 0xFFFFFF;
    }
    settings.bold = IsTrue(file, kBoldKey);
    settings.italic = IsTrue(file, kItalicKey);
    settings.underline = IsTrue(file, kUnderlineKey);
    return settings;
}

void StoreFontName(const core::IniFile& file, std::string_view name) {
    file.WriteText(kSettingsSection, kFontNameKey, name);
}

void StoreFontSize(const core::IniFile& file, int size) {
    file.WriteText(kSettingsSection, kFontSizeKey, std::to_string(size));
}

void StoreColour(const core::IniFile& file, std::uint32_t colour) {
    file.WriteText(kSettingsSection, kColourKey, std::to_string(colour));
}

void StoreToggle(const core::IniFile& file, std::string_view key, bool on) {
    file.WriteText(kSettingsSection, key, on ? kTrue : kFalse);
}

std::uint32_t RgbFromStored(std::uint32_t stored) {
    return SwapRedBlue(stored);
}

std::uint32_t StoredFromRgb(std::uint32_t rgb) {
    return SwapRedBlue(rgb);
}

}  // namespace messaging
