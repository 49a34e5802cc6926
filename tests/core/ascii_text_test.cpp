/*
 * Pins down splitting, trimming and case-blind comparison of text, above all at the edges: empty
 * pieces, empty separators, and bytes outside ASCII.
 */
#include "core/ascii_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

TEST(Split, KeepsEmptyPieces) {
    // The doubled backslash is one character, so the separator is the seven characters <br \/>.
    const std::string br = "<br \\/>";  // the record separator of list replies
    struct Case {
        std::string text;
        std::string separator;
        std::vector<std::string_view> pieces;
    };
    // Three separators give four pieces, empty ones included, and an empty text gives one empty
    // piece. The expected views of literals stay valid throughout.
    const std::vector<Case> cases = {
        {"a" + br + br + "b" + br, br, {"a", "", "b", ""}},
        {"", ",", {""}},
        {"a,b", "", {"a,b"}},  // an empty separator splits nothing
        {",a,", ",", {"", "a", ""}},
        {"a\r\nb\r\n\r\n", "\r\n", {"a", "b", "", ""}},
        {"abc", "abcd", {"abc"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Split(c.text, c.separator), c.pieces) << c.text << " by " << c.separator;
    }
}

TEST(AsciiText, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(AsciiLower("Set-Cookie: ÄB 中文"), "set-cookie: Äb 中文");
    EXPECT_TRUE(EqualsNoCase("Content-Length", "content-LENGTH"));
    EXPECT_FALSE(EqualsNoCase("Content-Length", "Content-Lengt"));
    EXPECT_EQ(FindNoCase("Path=/; HttpOnly", "httponly"), 8u);
    EXPECT_EQ(FindNoCase("abcABC", "abc", 1), 3u);
    EXPECT_EQ(FindNoCase("abc", "x"), std::string_view::npos);
    // A start equal to the length is still valid for an empty needle; 4 lies past "abc".
    EXPECT_EQ(FindNoCase("abc", "", 3), 3u);
    EXPECT_EQ(FindNoCase("abc", "a", 4), std::string_view::npos);
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(Trim(" \r\n"), "");
}

}  // namespace
}  // namespace core
