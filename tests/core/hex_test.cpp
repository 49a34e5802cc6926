#include "core/hex.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(Hex, BytesAsTwoDigitsEach) {
    const std::string bytes("\x00\x09\x9F\xA0\xFF", 5);
    EXPECT_EQ(HexText(bytes), "00099fa0ff");
    EXPECT_EQ(HexText(bytes, HexCase::Upper), "00099FA0FF");
    EXPECT_EQ(HexText(""), "");
}

TEST(Hex, DigitValuesOfEitherCase) {
    for (int value = 0; value < 16; ++value) {
        EXPECT_EQ(HexDigitValue("0123456789abcdef"[value]), value);
        EXPECT_EQ(HexDigitValue("0123456789ABCDEF"[value]), value);
    }
    // The neighbours of the digit ranges, and bytes that fold to nothing.
    for (const char c : {'/', ':', '@', 'G', '`', 'g', ' ', '\0', '\x80', '\xE4'}) {
        EXPECT_EQ(HexDigitValue(c), -1) << static_cast<int>(c);
    }
}

}  // namespace
}  // namespace core
