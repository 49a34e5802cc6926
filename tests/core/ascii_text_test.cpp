#include "core/ascii_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

struct SplitCase {
    std::string text, separator;
    std::vector<std::string> pieces;
};

class SplitCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCases, GivesEveryPieceBetweenSeparators) {
    const SplitCase& c = GetParam();
    const std::vector<std::string_view> pieces = Split(c.text, c.separator);
    EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.end()), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitCases,
                         testing::Values(SplitCase{"a; b; c", "; ", {"a", "b", "c"}},
                                         SplitCase{"; a; ", "; ", {"", "a", ""}},  // empty pieces kept
                                         SplitCase{"abc", ",", {"abc"}}, SplitCase{"", ",", {""}},
                                         SplitCase{"a\r\n\r\nb", "\r\n", {"a", "", "b"}},
                                         // An empty separator has nothing to split at; it once never
                                         // ended, finding itself at the same place again and again.
                                         SplitCase{"abc", "", {"abc"}}, SplitCase{"", "", {""}}));

}  // namespace
}  // namespace core
