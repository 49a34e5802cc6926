#include "core/find_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

TEST(FoldForFind, FoldsCaseAndFullWidthFormsOnly) {
    struct Case {
        std::string text;
        std::string folded;
    };
    const std::vector<Case> cases = {
        {"ZhangWei1234", "zhangwei1234"},
        {"１３８００１３８０００", "13800138000"},  // full-width digits
        {"ＡＢｃ", "abc"},                          // full-width letters, then lower case
        {"！～", "!~"},                             // the two ends of the full-width range
        {"a\u3000b", "a b"},                        // the ideographic space
        {"老客户VIP", "老客户vip"},                 // Chinese untouched
        {"\uFF00\uFF5F", "\uFF00\uFF5F"},           // just outside the range: unchanged
        {"ÄÖ", "ÄÖ"},                               // only ASCII letters change case
        {"", ""},
        {std::string("a\xEF\xBC", 3), std::string("a\xEF\xBC", 3)},        // a cut character passes
        {std::string("\xEF\x41\x42", 3), std::string("\xEF\x61\x62", 3)},  // no trail bytes
    };
    for (const Case& c : cases) EXPECT_EQ(FoldForFind(c.text), c.folded) << c.text;
}

TEST(FindMatches, MatchesInsideOneFieldWhateverTheForm) {
    const std::string user = FindHaystack({"Wang8821", "13912344456", "老客户，常联系"});
    struct Case {
        std::string typed;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"4456", true},                              // the end of the mobile number
        {"４４５６", true},                          // typed full-width
        {"WANG", true},                              // case ignored
        {"ｗａｎｇ８８", true},                      // full-width letters and digits
        {"老客户", true},                            // a Chinese fragment of the remark
        {"常联系", true},       {"  8821  ", true},  // surrounding spaces are no part of the query
        {"\u30008821", true},                        // nor a leading ideographic space
        {"8821\n139", false},                        // never across two fields
        {"21139", false},       {"老顾客", false},  {"", false},  // an empty box finds nothing
        {"   ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(FindMatches(user, FindQuery(c.typed)), c.matches) << c.typed;
}

TEST(FindHaystack, KeepsEmptyFieldsApart) {
    EXPECT_EQ(FindHaystack({"", "AB", ""}), "\nab\n");
    EXPECT_FALSE(FindMatches(FindHaystack({"ab", "", "cd"}), "bc"));
}

}  // namespace
}  // namespace core
