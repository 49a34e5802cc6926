// The decode table written at build time must be iconv's mapping as this machine has it, code by
// code: checked here with iconv itself, apart from the generator.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/gbk.h"
#include "core/gbk_table.h"

namespace core {
namespace {

class IconvGbk : public testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(cd_, reinterpret_cast<iconv_t>(-1)) << "iconv has no GBK"; }
    void TearDown() override {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }

    // What iconv makes of the bytes as one whole code: its UTF-8, or "" when it refuses them or
    // reads them as more or less than one character.
    std::string Decode(std::string code) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char out[16];
        char* src = code.data();
        std::size_t srcLeft = code.size();
        char* dst = out;
        std::size_t dstLeft = sizeof out;
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
            return {};
        return std::string(out, dst);
    }

    iconv_t cd_ = iconv_open("UTF-8", "GBK");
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
