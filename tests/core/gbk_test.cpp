#include "core/gbk.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

struct DecodeCase {
    std::string gbk;
    std::string utf8;
};

class GbkDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(GbkDecode, DecodesAndKeepsTheRestOfTheText) {
    EXPECT_EQ(GbkToUtf8(GetParam().gbk), GetParam().utf8);
}

// Trail bytes may equal ASCII characters: 83 7C is one character although 7C alone is "|". A comma
// cannot be a trail byte, so after the lone 81 it stays a comma and only the lead byte is marked.
INSTANTIATE_TEST_SUITE_P(Cases, GbkDecode,
                         testing::Values(DecodeCase{"", ""}, DecodeCase{"abc,123", "abc,123"},
                                         DecodeCase{"\xD5\xC5\xC8\xFD", "张三"},
                                         DecodeCase{"\x83\x7C|\x81\x7B\x81\x7D",
                                                    "億|亄亇"},  // trail bytes "|", "{", "}"
                                         DecodeCase{"\x80", "€"},
                                         // a lead byte without trail: marked, the ASCII after it kept
                                         DecodeCase{"a\x81,b", "a\xEF\xBF\xBD,b"},
                                         DecodeCase{"\xFF\xFF"
                                                    "ok",
                                                    "\xEF\xBF\xBD\xEF\xBF\xBDok"},
                                         // cut off at the end
                                         DecodeCase{"\xD5\xC5\xC8", "张\xEF\xBF\xBD"}));

struct EncodeCase {
    std::string utf8;
    std::string gbk;
};

class GbkEncode : public testing::TestWithParam<EncodeCase> {};

TEST_P(GbkEncode, EncodesAndReplacesWhatGbkCannotHold) {
    EXPECT_EQ(Utf8ToGbk(GetParam().utf8), GetParam().gbk);
}

// The replacement counts characters, not bytes: the four UTF-8 bytes of the emoji give a single
// "?".
INSTANTIATE_TEST_SUITE_P(Cases, GbkEncode,
                         testing::Values(EncodeCase{"", ""}, EncodeCase{"张三 abc", "\xD5\xC5\xC8\xFD abc"},
                                         EncodeCase{"億", "\x83\x7C"},
                                         EncodeCase{"a😀b¥c", "a?b?c"},         // outside GBK, one "?" each
                                         EncodeCase{"x\xFFy", "x?y"},          // invalid UTF-8 byte
                                         EncodeCase{"张\xE5", "\xD5\xC5?"}));  // cut-off sequence

struct OutsideCase {
    const char* name;
    std::string utf8;
    std::vector<std::string> outside;
};

class GbkOutside : public testing::TestWithParam<OutsideCase> {};

TEST_P(GbkOutside, ListsWhatTheEncoderWouldReplace) {
    EXPECT_EQ(CharactersOutsideGbk(GetParam().utf8), GetParam().outside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GbkOutside,
    testing::Values(OutsideCase{"Empty", "", {}}, OutsideCase{"ChineseAndAscii", "测试 abc,123 億", {}},
                    // astral characters, each once, in the order first met
                    OutsideCase{"Astral", "测试😀𠮷ok😀", {"😀", "𠮷"}},
                    // characters of the basic plane that GBK lacks
                    OutsideCase{"BasicPlane", "a₩bᄀ", {"₩", "ᄀ"}},
                    // the yen sign is no GBK character; the euro sign is, as the codec maps 0x80
                    OutsideCase{"YenAndEuro", "¥5€", {"¥"}}, OutsideCase{"InvalidByte", "x\xFFy", {"\xFF"}}),
    [](const testing::TestParamInfo<OutsideCase>& info) { return std::string(info.param.name); });

TEST(GbkRoundTrip, LongTextSurvivesBothWays) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "澜鹭自动交易系统,億|" + std::to_string(i) + "\n";
    EXPECT_EQ(GbkToUtf8(Utf8ToGbk(text)), text);
}

TEST(GbkRoundTrip, EveryCharacterGbkHoldsComesBack) {
    // Encoding goes through iconv character by character, decoding through the table: both must
    // agree on the whole repertoire.
    std::size_t held = 0;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        // Surrogates are no characters and have no valid UTF-8 form.
        if (c >= 0xD800 && c < 0xE000) continue;
        char bytes[3];
        std::size_t length = 0;
        // Below 0x800 two bytes are enough, above it three. U+5F20, for example, becomes E5 from
        // its top four bits, BC from the middle six and A0 from the last six.
        if (c < 0x800) {
            bytes[length++] = static_cast<char>(0xC0 | (c >> 6));
        } else {
            bytes[length++] = static_cast<char>(0xE0 | (c >> 12));
            bytes[length++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        bytes[length++] = static_cast<char>(0x80 | (c & 0x3F));
        const std::string utf8(bytes, length);
        const std::string gbk = Utf8ToGbk(utf8);
        // A lone "?" can only mean that GBK lacks the character, as the loop starts above ASCII
        // and never encodes a real question mark.
        if (gbk == "?") continue;
        ++held;
        ASSERT_EQ(GbkToUtf8(gbk), utf8) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_GT(held, 21000u);
}

TEST(GbkDecodeRuns, AsciiRunsNextToCharactersAndBrokenBytes) {
    // Runs of 8 ASCII bytes are copied whole; the bytes around them must not shift.
    for (std::size_t prefix = 0; prefix < 17; ++prefix) {
        // Lengths 0 to 16 cover no run, partial runs, and one and two whole runs of 8, each before
        // a character and before a broken byte.
        const std::string ascii(prefix, 'a');
        EXPECT_EQ(GbkToUtf8(ascii + "\xD5\xC5" + ascii + "\xFF" + ascii + "\x81"),
                  ascii + "张" + ascii + "\xEF\xBF\xBD" + ascii + "\xEF\xBF\xBD");
    }
}

TEST(GbkRoundTrip, ManyInvalidBytesStayLinear) {
    // Every byte refused: each becomes one mark, none is lost.
    const std::string invalid(200000, '\xFF');
    // The mark U+FFFD takes three bytes in UTF-8, so 200000 refused bytes give 600000.
    EXPECT_EQ(GbkToUtf8(invalid).size(), invalid.size() * 3);
}

TEST(Utf8ReplyToGbk, EndsAtTheFirstZeroCharacter) {
    // The length is given because a plain literal would already end at the zero: 12 bytes of text,
    // the zero, and 4 of "tail" make 17.
    EXPECT_EQ(Utf8ReplyToGbk(std::string("操作成功\0tail", 17)), "\xB2\xD9\xD7\xF7\xB3\xC9\xB9\xA6");
    EXPECT_EQ(Utf8ReplyToGbk(""), "");
    EXPECT_EQ(Utf8ReplyToGbk("ok😀"), "ok?");
}

}  // namespace
}  // namespace core
