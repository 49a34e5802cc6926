#include "finance/product_rows.h"

#include <gtest/gtest.h>

#include "core/date_time_text.h"
#include "reply_bytes.h"
#include "suite/calendar_days.h"
#include "suite/test_day.h"

namespace finance {
namespace {

using namespace std::chrono;
using finance_test::Gbk;

// 2015-03-31 14:05:09 UTC; expiries are written in local time, as the service writes them.
const core::TimePoint kNow = sys_days{2015y / March / 31} + 14h + 5min + 9s;

// ReadProducts must read this text back to the same instant. A zone mismatch of one hour would
// already turn exactly one day into 0 days.
std::string LocalText(core::TimePoint t) {
    return core::FormatDateTimeText(t, 1, 0);
}

// The offset is signed, so a negative one is an expiry already past. The name becomes part of the
// test's name and must be unique, with no spaces.
struct DaysCase {
    const char* name;
    seconds ahead;
    Cell expired;
    std::string days;
};

class DaysCases : public testing::TestWithParam<DaysCase> {};

// Whole days are what remains after cutting: 3 days 5 hours is 77 hours, which gives 3.
TEST_P(DaysCases, DaysLeftCutTowardZero) {
    const std::string reply =
        Gbk("zhang1,") + LocalText(kNow + GetParam().ahead) + Gbk(",体验用户,2015-03-30 08:00:00");
    const ProductRows products = ReadProducts(reply, kNow);
    ASSERT_TRUE(products.found);
    EXPECT_EQ(products.rows[0][3], GetParam().expired);
    EXPECT_EQ(products.rows[0][4].text, GetParam().days);
}

// The flag turns at one full day, not at the expiry itself: 86,399 seconds ahead gives 0 and 是,
// 86,400 gives 1 and 否. Two days past shows 0, not -2.
INSTANTIATE_TEST_SUITE_P(Expiries, DaysCases,
                         testing::Values(DaysCase{"TwelveHours", 12h, {"是", kRed}, "0"},
                                         DaysCase{"ThreeDaysFiveHours", days{3} + 5h, {"否", kGreen}, "3"},
                                         DaysCase{"OneDayLessASecond", days{1} - 1s, {"是", kRed}, "0"},
                                         DaysCase{"ExactlyOneDay", days{1}, {"否", kGreen}, "1"},
                                         DaysCase{"TwoDaysAgo", -days{2}, {"是", kRed}, "0"},
                                         DaysCase{"AYear", days{365} + 23h, {"否", kGreen}, "365"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole days left over the end of a month, of February and of a year.
TEST(DaysLeft, CountedAcrossTheTurningDays) {
    for (const auto& day : testing_support::kTurningDays) {
        const core::TimePoint now = testing_support::LocalMoment(std::string(day.now));
        for (const DaysCase& c : {DaysCase{"", 12h, {}, "0"}, DaysCase{"", days{3} + 5h, {}, "3"},
                                  DaysCase{"", days{1}, {}, "1"}, DaysCase{"", days{366}, {}, "366"}}) {
            EXPECT_EQ(std::to_string(DaysLeft(LocalText(now + c.ahead), now)), c.days)
                << day.name << " + " << c.ahead.count() << " s";
        }
    }
}

// DaysLeft is held only to a result below 1 for such text; the row is where it must read exactly
// 0.
TEST(DaysLeft, AnExpiryThatIsNoDateIsLongPast) {
    EXPECT_LT(DaysLeft("永久", kNow), 1);
    EXPECT_LT(DaysLeft("", kNow), 1);
    const ProductRows products = ReadProducts(Gbk("zhang1,永久,正式用户,-"), kNow);
    EXPECT_EQ(products.rows[0][3], (Cell{"是", kRed}));
    EXPECT_EQ(products.rows[0][4].text, "0");
}

// The eighth field goes to the last cell of the second row, while a, b and c appear in neither.
TEST(ReadProducts, EightFieldsFillBothRows) {
    const std::string expiry = LocalText(kNow + days{10} + 1h);
    const ProductRows products = ReadProducts(
        Gbk("zhang1," + expiry + ",正式用户,2015-03-30 08:00:00,a,b,c,2015-03-29 21:00:00"), kNow);
    ASSERT_TRUE(products.found);
    const Row automatic{{"zhang1"},   {"澜鹭自动交易系统"},   {expiry}, {"否", kGreen}, {"10"},
                        {"正式用户"}, {"2015-03-30 08:00:00"}};
    const Row simulated{{"zhang1"}, {"澜鹭模拟炒股系统"},   {"-"}, {"-"}, {"-"},
                        {"-"},      {"2015-03-29 21:00:00"}};
    EXPECT_EQ(products.rows[0], automatic);
    EXPECT_EQ(products.rows[1], simulated);
}

// Only a record of exactly 8 fields carries the simulated product's login; any other length
// leaves that cell empty rather than showing what an earlier user had there.
TEST(ReadProducts, OtherLengthsLeaveTheSecondLoginEmpty) {
    // The records have 4, 7 and 9 fields. With 9, a test for "at least 8" would put d in the login
    // cell.
    for (const std::string record : {"zhang1,2015-05-01 00:00:00,正式用户,2015-03-30 08:00:00",
                                     "zhang1,2015-05-01 00:00:00,正式用户,2015-03-30 08:00:00,a,b,c",
                                     "zhang1,2015-05-01 00:00:00,正式用户,2015-03-30 08:00:00,a,b,c,d,e"}) {
        const ProductRows products = ReadProducts(Gbk(record), kNow);
        ASSERT_TRUE(products.found) << record;
        EXPECT_EQ(products.rows[0][6].text, "2015-03-30 08:00:00");
        EXPECT_EQ(products.rows[1][0].text, "zhang1");
        EXPECT_EQ(products.rows[1][6].text, "") << record;
    }
}

struct RefusedCase {
    std::string reply;
    std::string message;
};

class RefusedCases : public testing::TestWithParam<RefusedCase> {};

// The product names in the second cell survive a refusal; the other six cells of both rows are
// emptied.
TEST_P(RefusedCases, TooFewFieldsClearTheRowsAndSaySo) {
    const ProductRows products = ReadProducts(Gbk(GetParam().reply), kNow);
    EXPECT_FALSE(products.found);
    EXPECT_EQ(products.message, GetParam().message);
    const Row automatic{{}, {"澜鹭自动交易系统"}, {}, {}, {}, {}, {}};
    const Row simulated{{}, {"澜鹭模拟炒股系统"}, {}, {}, {}, {}, {}};
    EXPECT_EQ(products.rows[0], automatic);
    EXPECT_EQ(products.rows[1], simulated);
}

// Three fields are one too few, so that record comes back whole as the message. An empty reply has
// no text to show and gets a fixed sentence.
INSTANTIATE_TEST_SUITE_P(Replies, RefusedCases,
                         testing::Values(RefusedCase{"用户不存在或不属于您", "用户不存在或不属于您"},
                                         RefusedCase{"zhang1,2015-05-01,正式用户",
                                                     "zhang1,2015-05-01,正式用户"},
                                         RefusedCase{"", "未能查询到该用户的产品信息"}));

}  // namespace
}  // namespace finance
