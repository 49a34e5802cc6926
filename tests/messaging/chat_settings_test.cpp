/*
 * The tests write formatting choices to an ini file in a temporary folder and check what comes
 * back. Values go in through the typed Store functions, or through raw WriteText where a test
 * needs a value those functions might not produce. They are checked through ReadChatSettings,
 * through a single key or in the file's raw bytes. The colour conversions need no file and are
 * tested on their own.
 */
#include "messaging/chat_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/gbk.h"
#include "temp_folder.h"

namespace messaging {
namespace {

// Binary mode keeps the bytes as they lie on disk. A file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ChatSettingsTest : public testing::Test {
  protected:
    // The folder has to be declared before the file: members are initialised in this order, and
    // the file's path is built from the folder.
    core::testing_support::TempFolder folder;
    core::IniFile file{folder / "chatroom.ini"};
};

TEST_F(ChatSettingsTest, NoFileGivesNoFormatting) {
    const ChatSettings settings = ReadChatSettings(file);
    EXPECT_EQ(settings.fontName, "");
    EXPECT_EQ(settings.fontSize, 0);
    EXPECT_FALSE(settings.colour.has_value());
    EXPECT_FALSE(settings.bold || settings.italic || settings.underline);
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(file.path()));
}

TEST_F(ChatSettingsTest, StoredChoicesReadBack) {
    StoreFontName(file, "宋体");
    StoreFontSize(file, 5);
    StoreColour(file, 255);  // red as 0x00BBGGRR
    StoreToggle(file, kBoldKey, true);
    StoreToggle(file, kUnderlineKey, true);
    const ChatSettings settings = ReadChatSettings(file);
    EXPECT_EQ(settings.fontName, "宋体");
    EXPECT_EQ(settings.fontSize, 5);
    EXPECT_EQ(settings.colour, 255u);
    EXPECT_TRUE(settings.bold);
    EXPECT_FALSE(settings.italic);
    EXPECT_TRUE(settings.underline);
}

TEST_F(ChatSettingsTest, FileIsGbkWithTrueAndFalseWords) {
    StoreFontName(file, "黑体");
    StoreToggle(file, kBoldKey, true);
    StoreToggle(file, kItalicKey, true);
    // The second store has to replace the first, so the file ends with 假 for this key.
    StoreToggle(file, kItalicKey, false);
    const std::string text = core::GbkToUtf8(FileBytes(file.path()));
    EXPECT_NE(text.find("[pz]"), std::string::npos);
    EXPECT_NE(text.find("字体名称=黑体"), std::string::npos);
    EXPECT_NE(text.find("加粗=真"), std::string::npos);
    EXPECT_NE(text.find("倾斜=假"), std::string::npos);
    // This search uses the raw bytes, so it shows the encoding itself and does not rest on the
    // decoding above.
    EXPECT_NE(FileBytes(file.path()).find(core::Utf8ToGbk("加粗=真")), std::string::npos);
}

// The key holds what the button shows, whatever it held before: storing "on" over "真" keeps it.
TEST_F(ChatSettingsTest, ToggleKeyHoldsTheShownState) {
    const struct {
        std::string_view before;
        bool on;
        std::string_view after;
    } cases[] = {{"", true, kTrue},      {"", false, kFalse},   {kTrue, true, kTrue},
                 {kTrue, false, kFalse}, {kFalse, true, kTrue}, {kFalse, false, kFalse}};
    for (const std::string_view key : {kBoldKey, kItalicKey, kUnderlineKey}) {
        for (const auto& c : cases) {
            file.WriteText(kSettingsSection, key, c.before);
            StoreToggle(file, key, c.on);
            EXPECT_EQ(file.ReadText(kSettingsSection, key), c.after) << key << " " << c.before << " " << c.on;
        }
    }
}

TEST_F(ChatSettingsTest, OddValues) {
    file.WriteText(kSettingsSection, kFontSizeKey, "9");
    file.WriteText(kSettingsSection, kColourKey, "0");
    file.WriteText(kSettingsSection, kBoldKey, "yes");
    const ChatSettings settings = ReadChatSettings(file);
    EXPECT_EQ(settings.fontSize, 0);  // outside 1 to 7: no size
    EXPECT_EQ(settings.colour, 0u);   // black chosen on purpose stays black
    EXPECT_FALSE(settings.bold);      // only "真" is true
}

TEST(ChatColours, StoredOrderIsBlueGreenRed) {
    EXPECT_EQ(RgbFromStored(0x0000FF), 0xFF0000u);
    // Stored 0x123456 has blue 0x12, green 0x34 and red 0x56, which as RGB is 0x563412.
    EXPECT_EQ(RgbFromStored(0x123456), 0x563412u);
    EXPECT_EQ(StoredFromRgb(0x00FF00), 0x00FF00u);
    EXPECT_EQ(StoredFromRgb(RgbFromStored(0xABCDEF)), 0xABCDEFu);
}

}  // namespace
}  // namespace messaging
