#include <algorithm>
#include <cctype>
#include <functional>

#include "core/clock.h"
#include "core/number.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "suite/calendar_days.h"
#include "suite/test_day.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

class FinanceTest : public ServiceTest {
  protected:
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }

    protocol::Fields Info() { return protocol::ReadRecord(SendDetailed(protocol::MyInfo(base())), 4).value; }
    double Balance() { return core::ReadNumber(Info().at(2)); }

    // A user of the agent's whose consumption earned him something.
    std::string UserWithCommission() {
        // Field 3 is the commission as text, and field 7 is the value by which later requests name
        // the user.
        for (const auto& row : AllUsers(1)) {
            if (core::ReadNumber(row[3]) > 0) return row[7];
        }
        return {};
    }
};

TEST_F(FinanceTest, ConsumptionOfOneUser) {
    const std::string user = UserWithCommission();
    ASSERT_FALSE(user.empty());
    for (const std::string order : {"ASC", "DESC"}) {
        const auto reply =
            protocol::ReadList(SendDetailed(protocol::UserConsumption(base(), user, 1, order)), 9);
        ASSERT_TRUE(reply.HasValue()) << reply.message;
        EXPECT_GE(reply.value.totalPages, 1);
        ASSERT_FALSE(reply.value.rows.empty());
        std::vector<std::string> times;
        for (const auto& row : reply.value.rows) {
            ASSERT_EQ(row.size(), 9u);
            EXPECT_EQ(row[0], user);
            EXPECT_EQ(row[4].find('%'), std::string::npos) << "the ratio is a bare number";
            times.push_back(row[6]);
        }
        if (order == "ASC") {
            EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
        } else {
            EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend()));
        }
    }
    EXPECT_EQ(SendText(protocol::UserConsumption(base(), "-", 1, "DESC")), "用户不存在或不属于您");
}

// Every page of a list, in order; checks the page count in braces and the page size on the way.
std::vector<protocol::Fields> AllPages(const std::function<core::http::Response(int)>& page,
                                       std::size_t minFields, std::size_t pageSize) {
    std::vector<protocol::Fields> rows;
    const int pages = protocol::ReadList(page(1), minFields).value.totalPages;
    for (int number = 1; number <= pages; ++number) {
        const auto reply = protocol::ReadList(page(number), minFields);
        EXPECT_TRUE(reply.HasValue()) << reply.message;
        EXPECT_EQ(reply.value.totalPages, pages);
        if (number < pages) {
            EXPECT_EQ(reply.value.rows.size(), pageSize) << "page " << number;
        } else {
            EXPECT_TRUE(!reply.value.rows.empty() && reply.value.rows.size() <= pageSize);
        }
        for (const auto& row : reply.value.rows) rows.push_back(row.fields);
    }
    EXPECT_FALSE(protocol::ReadList(page(pages + 1), minFields).HasValue());
    return rows;
}

// ConsumptionQueryWindow numbers its rows (page - 1) x 10 + i: one demo user's records run over
// three pages, so page 3 starts at 21. Another user's only record is a refund.
TEST_F(FinanceTest, OneUserConsumptionOverSeveralPagesAndARefund) {
    std::string loyal, refunded;
    for (const auto& row : AllUsers(2)) {
        const auto first =
            protocol::ReadList(SendDetailed(protocol::UserConsumption(base(), row[7], 1, "DESC")), 9);
        if (first.value.totalPages >= 3 && loyal.empty()) loyal = row[7];
        if (row[3] == "-5.00") refunded = row[7];
    }
    ASSERT_FALSE(loyal.empty()) << "no user with three pages of consumption";
    for (const std::string order : {"ASC", "DESC"}) {
        const auto rows = AllPages(
            [&](int page) {
                return protocol::SendDetailed(protocol::UserConsumption(base(), loyal, page, order));
            },
            9, 10);
        ASSERT_GE(rows.size(), 21u);
        std::vector<std::string> times;
        for (const auto& row : rows) times.push_back(row[6]);
        if (order == "ASC") {
            EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
        } else {
            EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend()));
        }
    }
    ASSERT_FALSE(refunded.empty());
    const auto refund =
        protocol::ReadList(SendDetailed(protocol::UserConsumption(base(), refunded, 1, "DESC")), 9);
    ASSERT_EQ(refund.value.rows.size(), 1u);
    EXPECT_EQ(refund.value.rows[0][3], "-25");
    EXPECT_EQ(refund.value.rows[0][4], "20");
    EXPECT_EQ(refund.value.rows[0][5], "-5");
}

TEST_F(FinanceTest, OverallConsumptionWithinDates) {
    const auto all = protocol::ReadList(
        protocol::SendDetailed(protocol::OverallConsumption(base(), 1, "DESC", "2000-01-01", "2999-12-31")),
        9);
    ASSERT_TRUE(all.HasValue());
    ASSERT_EQ(all.value.rows.size(), 10u);
    EXPECT_GT(all.value.totalPages, 3);
    const std::string day = all.value.rows[0][6].substr(0, 10);
    const auto oneDay =
        protocol::ReadList(SendDetailed(protocol::OverallConsumption(base(), 1, "ASC", day, day)), 9);
    ASSERT_TRUE(oneDay.HasValue());
    for (const auto& row : oneDay.value.rows) EXPECT_EQ(row[6].substr(0, 10), day);
    EXPECT_EQ(SendText(protocol::OverallConsumption(base(), 1, "DESC", "1990-01-01", "1990-12-31")),
              "暂无消费记录");
    EXPECT_EQ(SendText(protocol::OverallConsumption(base(), 1, "DESC", "2024-13-01", "2024-12-31")),
              "查询日期格式不正确");
}

TEST_F(FinanceTest, IncomeRecordsOfAYear) {
    const auto consumption = protocol::ReadList(
        protocol::SendDetailed(protocol::OverallConsumption(base(), 1, "DESC", "2000-01-01", "2999-12-31")),
        9);
    const std::string year = consumption.value.rows.at(0)[6].substr(0, 4);
    const auto reply = protocol::ReadList(SendDetailed(protocol::IncomeRecords(base(), year, "DESC", 1)), 5);
    ASSERT_TRUE(reply.HasValue()) << reply.message;
    ASSERT_FALSE(reply.value.rows.empty());
    for (const auto& row : reply.value.rows) {
        ASSERT_EQ(row.size(), 5u);
        EXPECT_EQ(row[2].substr(0, 4), year);
    }
    // The newest movement leaves the current balance.
    EXPECT_TRUE(core::NearlyEqual(core::ReadNumber(reply.value.rows[0][3]), Balance()));
    EXPECT_EQ(SendText(protocol::IncomeRecords(base(), "1990", "DESC", 1)), "暂无收支记录");
    EXPECT_EQ(SendText(protocol::IncomeRecords(base(), "20x5", "DESC", 1)), "查询时间格式不正确");
}

// The income window reads: kind, signed amount (green when it begins with "-"), time, balance after, remark
// ("已结算" red). A year of records has pages of every kind.
TEST_F(FinanceTest, IncomeRecordsPageInTimeOrder) {
    const std::string year = std::to_string(testing_support::FullHistoryYear());
    std::size_t count = 0;
    for (const std::string order : {"ASC", "DESC"}) {
        const auto rows = AllPages(
            [&](int page) {
                return protocol::SendDetailed(protocol::IncomeRecords(base(), year, order, page));
            },
            5, 10);
        std::vector<std::string> times;
        bool out = false, in = false, settled = false, other = false;
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), 5u);
            times.push_back(row[2]);
            (row[1].front() == '-' ? out : in) = true;
            (row[4] == "已结算" ? settled : other) = true;
        }
        EXPECT_TRUE(out && in && settled && other);
        if (order == "ASC") {
            EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
        } else {
            EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend()));
        }
        EXPECT_TRUE(count == 0 || count == rows.size());
        count = rows.size();
    }
    // The current year, never empty, and the year before it both have records.
    const int current = core::ToLocal(core::Now()).year;
    for (const int y : {current, current - 1})
        EXPECT_TRUE(
            protocol::ReadList(SendDetailed(protocol::IncomeRecords(base(), std::to_string(y), "DESC", 1)), 5)
                .HasValue())
            << y;
}

TEST_F(FinanceTest, MyInformationAndRegions) {
    const auto info = Info();
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info[0], "20%");
    EXPECT_EQ(info[1], "10%");
    EXPECT_GT(Balance(), 100);
    EXPECT_EQ(info[3], "200");
    // Ten regions a page, the page count in braces as the last "|" piece; "0" marks exclusive.
    const auto regions = protocol::ReadRegions(SendDetailed(protocol::MyRegions(base(), 1)));
    ASSERT_TRUE(regions.HasValue());
    EXPECT_EQ(regions.value.totalPages, 2);
    ASSERT_EQ(regions.value.rows.size(), 10u);
    EXPECT_EQ(regions.value.rows.back().piece, 10u);
    EXPECT_EQ(regions.value.rows[0][0], "北京");
    EXPECT_EQ(regions.value.rows[0][3], "0");
    EXPECT_EQ(regions.value.rows[1][3], "1");
    for (const auto& row : regions.value.rows) {
        EXPECT_EQ(row[1].size(), 19u);
        EXPECT_EQ(row[2].size(), 19u);
        EXPECT_GT(core::ReadNumber(row[4]), 0);
    }
    const auto second = protocol::ReadRegions(SendDetailed(protocol::MyRegions(base(), 2)));
    EXPECT_EQ(second.value.totalPages, 2);
    ASSERT_EQ(second.value.rows.size(), 1u);
    EXPECT_EQ(second.value.rows[0][0], "厦门");
    EXPECT_FALSE(protocol::ReadRegions(SendDetailed(protocol::MyRegions(base(), 3))).HasValue());
}

TEST_F(FinanceTest, IdentityIsSetOnce) {
    const auto unset = protocol::ReadRecord(SendDetailed(protocol::MyIdentity(base())), 2);
    EXPECT_EQ(unset.kind, protocol::ReplyKind::Message);
    EXPECT_EQ(unset.message, "未设置身份信息");
    struct Case {
        std::string name, id, expected;
    };
    const std::vector<Case> refused = {{"", "110101199003074514", "姓名不能为空！"},
                                       {"张,三", "110101199003074514", "姓名格式不正确"},
                                       {"张三", "12345", "身份证号格式不正确"}};
    for (const auto& c : refused)
        EXPECT_EQ(SendText(protocol::SetIdentity(base(), c.name, c.id)), c.expected);
    EXPECT_EQ(SendText(protocol::SetIdentity(base(), "张三", "11010119900307451X")), "OK");
    EXPECT_EQ(protocol::ReadRecord(SendDetailed(protocol::MyIdentity(base())), 2).value,
              (protocol::Fields{"张三", "11010119900307451X"}));
    EXPECT_EQ(SendText(protocol::SetIdentity(base(), "李四", "110101199003074514")),
              "身份信息只能设置一次，无法再次设置！");
}

TEST_F(FinanceTest, SmsTopUpTakesTheBalance) {
    const double before = Balance();
    // The agent starts with 200 messages, and 200 + 1000 gives the 1200 in the answer and in the
    // information page below.
    EXPECT_EQ(SendText(protocol::SmsTopUp(base(), "100", "1000")),
              "购买成功，短信余额增加1000条，当前短信余额1200条");
    EXPECT_TRUE(core::NearlyEqual(Balance(), before - 100));
    EXPECT_EQ(Info().at(3), "1200");
    // Price and number of messages must belong to the same package; 100 is a valid price, but not
    // for 5000 messages.
    EXPECT_EQ(SendText(protocol::SmsTopUp(base(), "100", "5000")), "短信套餐不存在，请重新选择");
}

TEST_F(FinanceTest, SmsTopUpRefusedWhenTheBalanceIsShort) {
    // Buys until less than 1000 is left. Each purchase takes 1000, so the loop ends, and a balance
    // of exactly 1000 must still be enough for one more.
    while (Balance() >= 1000)
        ASSERT_EQ(SendText(protocol::SmsTopUp(base(), "1000", "10000")).substr(0, 12), "购买成功");
    EXPECT_EQ(SendText(protocol::SmsTopUp(base(), "1000", "10000")), "可用余额不足，请先充值");
}

// On a fixed seed date the demo holds a week of known earnings thirteen months back, older than
// every other record: the earnings chart's fixed range.
class EarningsWeekTest : public ServiceTest {
  protected:
    // Thirteen months before 2015-03-31 falls at the end of February 2014, which is where the
    // expected records lie.
    EarningsWeekTest() : ServiceTest({"--seed-date", "2015-03-31"}) {}
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }
};

TEST_F(EarningsWeekTest, FiveRecordsOfKnownCommission) {
    const auto week = protocol::ReadList(
        protocol::SendDetailed(protocol::OverallConsumption(base(), 1, "ASC", "2014-02-01", "2014-03-10")),
        9);
    ASSERT_TRUE(week.HasValue()) << week.message;
    EXPECT_EQ(week.value.totalPages, 1);
    std::vector<std::pair<std::string, std::string>> commission;
    for (const auto& row : week.value.rows) commission.emplace_back(row[6].substr(0, 10), row[5]);
    const std::vector<std::pair<std::string, std::string>> expected{{"2014-02-24", "20"},
                                                                    {"2014-02-24", "30"},
                                                                    {"2014-02-26", "56"},
                                                                    {"2014-02-27", "196"},
                                                                    {"2014-02-28", "-20"}};
    EXPECT_EQ(commission, expected);
    EXPECT_EQ(SendText(protocol::OverallConsumption(base(), 1, "DESC", "2000-01-01", "2014-02-23")),
              "暂无消费记录");
}

// The service's clock at a moment where calendars turn (the demo built around it): the income
// list's default range pages whole, both its ends included and over the end of a year; the year's
// movements begin with today's.
class TurningDayTest : public ServiceTest, public testing::WithParamInterface<testing_support::TurningDay> {
  protected:
    TurningDayTest() : ServiceTest({"--clock", std::string(GetParam().now)}) {}
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }
};

TEST_P(TurningDayTest, OneMonthBackToTodayPagesWhole) {
    const std::string today(GetParam().today), monthBack(GetParam().monthBack);
    std::vector<std::string> descending, ascending;
    for (const std::string order : {"DESC", "ASC"}) {
        const auto rows = AllPages(
            [&](int page) {
                return protocol::SendDetailed(
                    protocol::OverallConsumption(base(), page, order, monthBack, today));
            },
            9, 10);
        ASSERT_FALSE(rows.empty());
        auto& times = order == "DESC" ? descending : ascending;
        for (const auto& row : rows) {
            times.push_back(row[6]);
            EXPECT_GE(row[6], monthBack) << row[6];
            EXPECT_LE(row[6], today + " 23:59:59") << row[6];
        }
    }
    EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend()));
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));
    EXPECT_EQ(descending.size(), ascending.size());
    // Today's purchases lead, and the first day holds what the demo put there.
    EXPECT_EQ(descending.front().substr(0, 10), today);
    if (monthBack.substr(0, 4) != today.substr(0, 4))
        EXPECT_EQ(ascending.front().substr(0, 4), monthBack.substr(0, 4));

    // A range of today alone: the day's own records, up to now.
    const auto day =
        protocol::ReadList(SendDetailed(protocol::OverallConsumption(base(), 1, "DESC", today, today)), 9);
    ASSERT_TRUE(day.HasValue()) << day.message;
    for (const auto& row : day.value.rows) {
        EXPECT_EQ(row.fields[6].substr(0, 10), today);
        EXPECT_LE(row.fields[6], std::string(GetParam().now));
    }

    const auto year = protocol::ReadList(
        protocol::SendDetailed(protocol::IncomeRecords(base(), std::to_string(GetParam().year), "DESC", 1)),
        5);
    ASSERT_TRUE(year.HasValue()) << year.message;
    EXPECT_EQ(year.value.rows.at(0).fields[2].substr(0, 10), today);
}

INSTANTIATE_TEST_SUITE_P(Days, TurningDayTest, testing::ValuesIn(testing_support::kTurningDays),
                         [](const auto& info) {
                             std::string name = "At" + std::string(info.param.now);
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace localservice_test
