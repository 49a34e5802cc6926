// The system's conversion between UTF-8 and GBK: whole texts, and where it stops at a character
// the other side has not, with what it converted before it.
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct Case {
    const char* name;
    std::string utf8;
    std::string gbk;
};

// Texts both sides hold, with their GBK bytes.
const Case kBoth[] = {
    {"ASCII", "agent 01", "agent 01"},
    {"Chinese", "澜鹭代理系统", "\xC0\xBD\xF0\xD8\xB4\xFA\xC0\xED\xCF\xB5\xCD\xB3"},
    {"mixed", "登录成功张三|1", "\xB5\xC7\xC2\xBC\xB3\xC9\xB9\xA6\xD5\xC5\xC8\xFD|1"},
    {"full-width punctuation", "（元）", "\xA3\xA8\xD4\xAA\xA3\xA9"},
    {"a trail byte that is ASCII '|'", "珅", "\xAB\x7C"},
    {"empty", "", ""},
};

std::string Convert(const CodePageConverter& converter, std::string text, bool& whole, std::string& rest) {
    std::string_view in(text);
    std::string out;
    std::size_t used = 0;
    whole = converter.Convert(in, out, used);
    rest = std::string(in);
    out.resize(used);
    return out;
}

TEST(CodePage, BothWaysForTextsBothSidesHold) {
    const CodePageConverter toGbk(CodePage::Gbk, CodePage::Utf8);
    const CodePageConverter toUtf8(CodePage::Utf8, CodePage::Gbk);
    ASSERT_TRUE(toGbk.valid());
    ASSERT_TRUE(toUtf8.valid());
    for (const Case& c : kBoth) {
        bool whole = false;
        std::string rest;
        EXPECT_EQ(Convert(toGbk, c.utf8, whole, rest), c.gbk) << c.name;
        EXPECT_TRUE(whole) << c.name;
        EXPECT_EQ(Convert(toUtf8, c.gbk, whole, rest), c.utf8) << c.name;
        EXPECT_TRUE(whole) << c.name;
        EXPECT_EQ(rest, "") << c.name;
    }
}

TEST(CodePage, ConversionStopsAtTheFirstCharacterItCannotConvert) {
    struct Stop {
        const char* name;
        CodePage to, from;
        std::string in;
        std::string converted;  // what came out before the stop
        std::string rest;       // where the input stands at the stop
    };
    const Stop stops[] = {
        // No look-alike stands in for a character GBK lacks ("best fit" would make ₩ a W).
        {"emoji", CodePage::Gbk, CodePage::Utf8, "代理😀好", "\xB4\xFA\xC0\xED", "😀好"},
        {"won sign", CodePage::Gbk, CodePage::Utf8, "A₩B", "A", "₩B"},
        {"invalid UTF-8", CodePage::Gbk, CodePage::Utf8,
         "ab\xFF"
         "cd",
         "ab",
         "\xFF"
         "cd"},
        {"GBK cut off at the end", CodePage::Utf8, CodePage::Gbk, "ok\xC0", "ok", "\xC0"},
        {"GBK lead byte before a control byte", CodePage::Utf8, CodePage::Gbk, "x\x81\x0Ay", "x",
         "\x81\x0Ay"},
    };
    for (const Stop& s : stops) {
        const CodePageConverter converter(s.to, s.from);
        bool whole = true;
        std::string rest;
        EXPECT_EQ(Convert(converter, s.in, whole, rest), s.converted) << s.name;
        EXPECT_FALSE(whole) << s.name;
        EXPECT_EQ(rest, s.rest) << s.name;
    }
}

// A converter keeps no state from one text to the next, and output already there is kept.
TEST(CodePage, ResultsAppendBehindWhatIsThere) {
    const CodePageConverter toUtf8(CodePage::Utf8, CodePage::Gbk);
    std::string out = "前缀";
    std::size_t used = out.size();
    std::string_view first("\xC0\xBD");
    ASSERT_TRUE(toUtf8.Convert(first, out, used));
    std::string_view second("\xF0\xD8");
    ASSERT_TRUE(toUtf8.Convert(second, out, used));
    out.resize(used);
    EXPECT_EQ(out, "前缀澜鹭");
}

}  // namespace
}  // namespace platform
