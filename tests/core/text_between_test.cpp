#include "core/text_between.h"

#include <gtest/gtest.h>

namespace core {
namespace {

struct Case {
    std::string text, left, right;
    std::size_t start;
    bool ignoreCase;
    std::string expected;
};

class TextBetweenCases : public testing::TestWithParam<Case> {};

TEST_P(TextBetweenCases, FindsTheTextBetweenTheMarkers) {
    const Case& c = GetParam();
    EXPECT_EQ(TextBetween(c.text, c.left, c.right, c.start, c.ignoreCase), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextBetweenCases,
    testing::Values(Case{"a{12}b{3}", "{", "}", 1, false, "12"},         // the first pair
                    Case{"a{12}b{3}", "{", "}", 4, false, "3"},          // start is 1-based
                    Case{"{12}", "{", "}", 1, false, "12"},              // left marker at start 1
                    Case{"{12}", "{", "}", 2, false, ""},                // left marker before start
                    Case{"{12}", "{", "}", 0, false, "12"},              // 0 counts as the beginning
                    Case{"{12}", "{", "}", 99, false, ""},               // start past the end
                    Case{"{}", "{", "}", 1, false, ""},                  // empty between
                    Case{"no brace", "{", "}", 1, false, ""},            // no left marker
                    Case{"{12", "{", "}", 1, false, ""},                 // no right marker
                    Case{"}{12}", "{", "}", 1, false, "12"},             // right searched after the left
                    Case{"x=\"v\";", "=#引号", "#引号", 1, false, "v"},  // the quote word
                    Case{"<A HREF=1>", "<a href=", ">", 1, true, "1"},   // ignore case
                    Case{"<A HREF=1>", "<a href=", ">", 1, false, ""},   // case matters by default
                    Case{"aXyzB", "x", "b", 1, true, "yz"},              // both markers ignore case
                    Case{"Ä1ä", "ä", "Ä", 1, true, ""},                  // only ASCII letters fold
                    Case{"创建订单成功{http://pay/x?a=1}", "{", "}", 1, false, "http://pay/x?a=1"},
                    Case{"億{3}倉", "{", "}", 1, false, "3"}));

}  // namespace
}  // namespace core
