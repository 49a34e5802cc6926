/*
 * Checks how a price reply becomes durations, prices and a bonus factor. The first tests take the
 * free functions one at a time through tables of cases: dropping empty elements, reading the
 * factor from the note, applying it to an amount in cents, and deciding when the duration list is
 * rebuilt. The PriceList tests then feed whole replies to Read, where these rules act together:
 * decode, split, clean up, pair names with prices, and take the factor from the closing note. No
 * window or running service is involved.
 */
#include "payment/price_list.h"

#include <gtest/gtest.h>

#include "suite/replies.h"

namespace payment {
namespace {

using Elements = std::vector<std::string>;

using core::protocol::ReplyKind;

// The price list as the service sends it: GBK, "|" between elements (an empty one is no answer).
core::http::Response Reply(std::string_view utf8) {
    return suite::Came(utf8);
}

// Elements are read as name and price pairs, so an empty one is removed together with its
// successor, whatever that is. In {"a", "", "", "b", "n"} the first empty takes the second, and
// "b" stays. After an empty price the pairs shift: {"a", "", "b", "2", "n"} leaves "a" with the
// price "2".
TEST(DropEmptyElements, AnEmptyElementTakesTheNextOneWithIt) {
    struct Case {
        const char* name;
        Elements in;
        Elements out;
    };
    const Case cases[] = {
        {"empty name drops its price", {"a", "1", "", "9", "b", "2", "n"}, {"a", "1", "b", "2", "n"}},
        {"empty last element alone", {"a", "1", "n", ""}, {"a", "1", "n"}},
        {"two empties in a row go together", {"a", "", "", "b", "n"}, {"a", "b", "n"}},
        {"empty price drops the next name", {"a", "", "b", "2", "n"}, {"a", "2", "n"}},
        {"nothing left", {"", "1", ""}, {}},
        {"no empty element", {"a", "1", "n"}, {"a", "1", "n"}},
    };
    for (const Case& c : cases) {
        // The cleanup works in place, so it gets a copy and the case table stays const.
        Elements elements = c.in;
        DropEmptyElements(elements);
        EXPECT_EQ(elements, c.out) << c.name;
    }
}

// For "*充A送B" the factor is (A + B) / A in hundredths, rounded half up: 3 and 1 give 133, 8 and 1
// give 112.5 and so 113. Without a usable pair, or with a result below 1, it is 100, meaning no
// bonus. Where the note holds two pairs the first counts, so 1000 and 200 give 120 and the later
// 190 is ignored.
TEST(BonusFactor, ReadFromTheNoteInHundredths) {
    struct Case {
        const char* note;
        int hundredths;
    };
    const Case cases[] = {
        {"充值说明(*充100送20)", 120},
        {"(*充100送0)", 100},
        {"充值金额仅能用于消费", 100},  // no bonus pair
        {"(*充0送20)", 100},            // A is 0
        {"(*充送20)", 100},             // A missing
        {"(*充100送-50)", 100},         // below 1
        {"(*充100送20", 100},           // no ")"
        {"(*充3送1)", 133},
        {"(*充8送1)", 113},  // 1.125 rounds half up
        {"(*充19.99送0.01)", 100},
        {"送5元 (*充100送50)", 150},  // the "送" counted is the one after "*充"
        {"(*充1000送200)另送(*充100送90)", 120},
    };
    for (const Case& c : cases) EXPECT_EQ(BonusFactorHundredths(c.note), c.hundredths) << c.note;
}

// Credited cents are paid * hundredths / 100, rounded half up: 1 at 125 is 1.25 and gives 1, 3 at
// 150 is 4.5 and gives 5. In the last case the plain product would not fit in 64 bits, so the
// result is capped at 1000000000000000.
TEST(BonusFactor, AddsToTheCent) {
    struct Case {
        std::int64_t paid;
        int hundredths;
        std::int64_t credited;
    };
    const Case cases[] = {
        {20000, 120, 24000}, {30000, 100, 30000},
        {1, 125, 1},         {3, 150, 5},
        {0, 120, 0},         {999999999990000, 1000000, 1000000000000000}};  // held at the limit, no overflow
    for (const Case& c : cases) EXPECT_EQ(WithBonus(Cents{c.paid}, c.hundredths).count, c.credited) << c.paid;
}

// The half is exact, not truncated: 2 items match 4 elements but not 5. A list with a closing note
// has an odd count and is therefore rebuilt every time.
TEST(DurationList, RebuiltWhenTheCountDiffersFromHalfTheElements) {
    struct Case {
        int items;
        std::size_t elements;
        bool rebuild;
    };
    const Case cases[] = {{0, 5, true},  {2, 5, true},  // an odd count always differs
                          {2, 4, false}, {3, 4, true}, {0, 0, false}, {1, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(DurationListNeedsRebuild(c.items, c.elements), c.rebuild) << c.items << "/" << c.elements;
}

// MonthsOf takes the number from the first "(N个月)", so a gift of extra months later in the name
// doesn't count. A name without one gives an empty string.
TEST(DurationNames, MonthsAndTheFreeAmount) {
    EXPECT_EQ(MonthsOf("自动交易版(12个月)"), "12");
    EXPECT_EQ(MonthsOf("模拟炒股版(6个月)送(1个月)"), "6");
    EXPECT_EQ(MonthsOf("充值金额"), "");
    EXPECT_TRUE(IsFreeAmount("账户充值金额(自定义)"));
    EXPECT_FALSE(IsFreeAmount("自动交易版(1个月)"));
}

TEST(PriceList, FiveElementsOfferTwoItems) {
    const auto read = PriceList::Read(Reply("自动交易版(1个月)|100|充值金额|0|充值说明(*充100送20)"));
    ASSERT_EQ(read.kind, ReplyKind::Value);
    const PriceList& list = read.value;
    EXPECT_EQ(list.DurationNames(), (Elements{"自动交易版(1个月)", "充值金额"}));
    EXPECT_EQ(list.Element(1), "自动交易版(1个月)");
    EXPECT_EQ(list.Element(2), "100");
    // Element counts from 1, and a position past the end gives an empty string instead of failing.
    EXPECT_EQ(list.Element(6), "");
    EXPECT_EQ(list.Note(), "充值说明(*充100送20)");
    EXPECT_EQ(list.FactorHundredths(), 120);
    EXPECT_EQ(list.PriceTextOf("自动交易版(1个月)"), "100");
    EXPECT_EQ(list.PriceTextOf("充值说明(*充100送20)"), std::nullopt) << "the note is no name";
    EXPECT_EQ(list.PriceTextOf("其它"), std::nullopt);
}

// The cleanup runs before pairing. The empty name takes "280" with it, nine elements become seven,
// and these read as three pairs and the note.
TEST(PriceList, AnEmptyNameDropsItsPrice) {
    const auto read =
        PriceList::Read(Reply("自动交易版(1个月)|100||280|模拟炒股版(6个月)|150|充值金额|0|说明"));
    ASSERT_EQ(read.kind, ReplyKind::Value);
    const PriceList& list = read.value;
    EXPECT_EQ(list.DurationNames(), (Elements{"自动交易版(1个月)", "模拟炒股版(6个月)", "充值金额"}));
    EXPECT_EQ(list.PriceTextOf("模拟炒股版(6个月)"), "150");
    EXPECT_EQ(list.FactorHundredths(), 100);
}

// A reply that leaves no pair is handed back as a message with its original text. "|x" splits into
// an empty element and "x", and the first removes the second, so nothing is left to offer.
TEST(PriceList, UnusableRepliesAreRefused) {
    suite::ExpectKinds(
        suite::NoAnswerAnd({
            {"the service's text", Reply("价格获取失败"), ReplyKind::Message, "价格获取失败"},
            {"an error page", suite::Came("服务器内部错误", 500), ReplyKind::Message, "服务器内部错误"},
            {"no pair after the cleanup", Reply("|x"), ReplyKind::Message, "|x"},
            {"only separators", Reply("||"), ReplyKind::Message, "||"},
        }),
        &PriceList::Read);
    // Two elements make one pair; the note is then the price.
    const auto pair = PriceList::Read(Reply("自动交易版(1个月)|100"));
    ASSERT_EQ(pair.kind, ReplyKind::Value);
    EXPECT_EQ(pair.value.DurationNames(), (Elements{"自动交易版(1个月)"}));
}

// A GBK trail byte may be "|": the reply is decoded before it is split.
TEST(PriceList, DecodedBeforeSplitting) {
    // Split as raw bytes, the 0x7C inside the first character would act as a separator and give
    // four elements with a broken name.
    const auto list = PriceList::Read(Reply("亅版(1个月)|100|说明"));  // "亅" is GBK 0x81 0x7C
    ASSERT_EQ(list.kind, ReplyKind::Value);
    EXPECT_EQ(list.value.elements().size(), 3u);
    EXPECT_EQ(list.value.Element(1), "亅版(1个月)");
}

}  // namespace
}  // namespace payment
