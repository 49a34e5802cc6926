// The decode table written at build time must be the system's GBK mapping as this machine has it
// (iconv on Linux, code page 936 on Windows), code by code: checked here with the system's own
// conversion, apart from the generator.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/gbk.h"
#include "core/gbk_table.h"
#include "platform/code_page.h"

namespace core {
namespace {

class IconvGbk : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(converter_.valid()) << "the system has no GBK"; }

    // What the system makes of the bytes as one whole code: its UTF-8, or "" when it refuses them.
    std::string Decode(const std::string& code) {
        std::string_view in(code);
        std::string out;
        std::size_t used = 0;
        if (!converter_.Convert(in, out, used)) return {};
        out.resize(used);
        return out;
    }

    platform::CodePageConverter converter_{platform::CodePage::Utf8, platform::CodePage::Gbk};
};

// The UTF-8 bytes of a packed entry.
std::string Unpack(std::uint32_t entry) {
    std::string bytes;
    for (std::uint32_t i = 0; i < entry >> 24; ++i) bytes += static_cast<char>((entry >> (8 * i)) & 0xFF);
    return bytes;
}

std::string Hex(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "%X", code);
    return text;
}

TEST_F(IconvGbk, EveryOneByteCodeIsIconvsMapping) {
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(Unpack(detail::kGbkSingle[b]), Decode(std::string(1, static_cast<char>(b)))) << Hex(b);
    }
}

TEST_F(IconvGbk, EveryTwoByteCodeIsIconvsMapping) {
    int characters = 0, mismatches = 0;
    for (int lead = 0x80; lead < 0x100; ++lead) {
        const bool leadIsCharacter = detail::kGbkSingle[lead] != 0;
        for (int trail = 0; trail < 256; ++trail) {
            const std::uint32_t entry = detail::kGbkPair[lead - 0x80][trail];
            const std::string expected =
                leadIsCharacter ? std::string() : Decode({static_cast<char>(lead), static_cast<char>(trail)});
            if (Unpack(entry) != expected && ++mismatches <= 10) ADD_FAILURE() << Hex(lead * 256 + trail);
            if (entry != 0) ++characters;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(characters, 21000);  // GBK holds 21886 characters; all but a few are two-byte codes
}

// The table is what the decoder uses: a text of every two-byte character decodes to iconv's text.
TEST_F(IconvGbk, DecodingEveryCharacterAtOnceGivesIconvsText) {
    std::string gbk, expected;
    for (int lead = 0x81; lead < 0xFF; ++lead) {
        for (int trail = 0x40; trail < 0xFF; ++trail) {
            const std::string code = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string utf8 = Decode(code);
            if (utf8.empty()) continue;
            gbk += code + "a";
            expected += utf8 + "a";
        }
    }
    EXPECT_EQ(GbkToUtf8(gbk), expected);
}

}  // namespace
}  // namespace core
