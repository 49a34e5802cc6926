#include <algorithm>
#include <set>

#include "core/protocol/finance_endpoints.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

class UserListTest : public ServiceTest {
  protected:
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }
};

// account, status, type, commission, mobile, registered, remark, key
void ExpectUserRecord(const protocol::Fields& row, std::string_view type) {
    // A failed ASSERT leaves only this helper, not the calling test; it protects the indexing
    // below.
    ASSERT_EQ(row.size(), 8u);
    EXPECT_TRUE(row[1] == "0" || row[1] == "1") << row[1];
    EXPECT_EQ(row[2], type);
    EXPECT_NE(row[3].find('.'), std::string::npos) << row[3];
    // 19 characters are a full date and time, as in "2024-01-31 10:20:30".
    EXPECT_EQ(row[5].size(), 19u) << row[5];
    EXPECT_EQ(row[7], row[0]);
}

TEST_F(UserListTest, PageSizesAndTypesOfTheThreeKinds) {
    const auto direct = Users(2);
    ASSERT_TRUE(direct.HasValue());
    EXPECT_EQ(direct.value.totalPages, 3);
    ASSERT_EQ(direct.value.rows.size(), 10u);
    for (const auto& row : direct.value.rows) ExpectUserRecord(row.fields, "推荐代理");

    const auto subs = Users(3);
    ASSERT_TRUE(subs.HasValue());
    ASSERT_EQ(subs.value.rows.size(), 12u);
    for (const auto& row : subs.value.rows) ExpectUserRecord(row.fields, "子级代理");

    // The combined view: the same ten direct users, each followed by his own sub-users.
    const auto combined = Users(1);
    EXPECT_EQ(combined.value.totalPages, direct.value.totalPages);
    std::vector<std::string> directInCombined;
    for (const auto& row : combined.value.rows) {
        if (row[2] == "推荐代理") directInCombined.push_back(row[0]);
    }
    std::vector<std::string> directAccounts;
    for (const auto& row : direct.value.rows) directAccounts.push_back(row[0]);
    EXPECT_EQ(directInCombined, directAccounts);
    EXPECT_GT(combined.value.rows.size(), direct.value.rows.size());
    EXPECT_EQ(AllUsers(3).size(), AllUsers(1).size() - AllUsers(2).size());
}

// The edge cases of the user list come from the demo data: frozen users, empty mobile numbers and
// remarks, an accumulated commission of "0.00" and one of "-5.00", and on page 2 of the combined
// view a recommended user followed by at least two sub-users (numbered 11(1), 11(2)).
TEST_F(UserListTest, DemoRowsCoverTheEdgeCases) {
    bool frozen = false, noMobile = false, noRemark = false, remark = false, zero = false, minusFive = false;
    for (const auto& row : AllUsers(1)) {
        frozen |= row[1] == "1";
        noMobile |= row[4].empty();
        (row[6].empty() ? noRemark : remark) = true;
        zero |= row[3] == "0.00";
        minusFive |= row[3] == "-5.00" && row[2] == "推荐代理";
    }
    EXPECT_TRUE(frozen && noMobile && noRemark && remark && zero);
    EXPECT_TRUE(minusFive) << "a recommended user whose only record is a refund";

    const auto page2 = Users(1, 2);
    ASSERT_TRUE(page2.HasValue());
    ASSERT_GE(page2.value.rows.size(), 3u);
    EXPECT_EQ(page2.value.rows[0][2], "推荐代理");
    EXPECT_NE(page2.value.rows[1][2].find("子级"), std::string::npos);
    EXPECT_NE(page2.value.rows[2][2].find("子级"), std::string::npos);
}

TEST_F(UserListTest, OrderIsByRegistrationTime) {
    for (const std::string order : {"ASC", "DESC"}) {
        std::vector<std::string> times;
        const int pages = Users(2, 1, order).value.totalPages;
        for (int page = 1; page <= pages; ++page) {
            for (const auto& row : Users(2, page, order).value.rows) times.push_back(row[5]);
        }
        EXPECT_EQ(times.size(), AllUsers(2).size());
        if (order == "ASC") {
            EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
        } else {
            EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend()));
        }
    }
}

TEST_F(UserListTest, YearFilterKeepsUsersRegisteredByThatYear) {
    const auto all = AllUsers(2);
    std::string earliest = all.front()[5];
    for (const auto& row : all) earliest = std::min(earliest, row[5]);
    const std::string year = earliest.substr(0, 4);
    const auto filtered = Users(2, 1, "ASC", year);
    ASSERT_TRUE(filtered.HasValue());
    for (const auto& row : filtered.value.rows) EXPECT_LE(row[5].substr(0, 4), year);
    EXPECT_LT(filtered.value.rows.size() + (filtered.value.totalPages - 1) * 10, all.size());
    EXPECT_FALSE(Users(2, 1, "ASC", "1990").HasValue());
}

TEST_F(UserListTest, PagesPastTheEndAndBadValuesAnswerMessages) {
    struct Case {
        int kind, page;
        std::string order, year, expected;
    };
    const std::vector<Case> cases = {{2, 99, "DESC", "", "没有更多数据了"},
                                     {4, 1, "DESC", "", "参数错误"},
                                     {2, 1, "UP", "", "参数错误"},
                                     {2, 1, "DESC", "20x4", "参数错误"},
                                     {2, 0, "DESC", "", "参数错误"}};
    for (const auto& c : cases) {
        const auto reply = Users(c.kind, c.page, c.order, c.year);
        EXPECT_FALSE(reply.HasValue());
        EXPECT_EQ(reply.message, c.expected);
    }
}

TEST_F(UserListTest, RegionsOfTheAgentWithRegions) {
    EXPECT_EQ(protocol::ReadFields(Send(protocol::RegionNames(base()))),
              (protocol::Fields{"北京", "上海", "杭州", "南京", "苏州", "武汉", "西安", "重庆", "天津",
                                "青岛", "厦门"}));
    EXPECT_EQ(SendText(protocol::RegionalAgents(base(), 1, "厦门", "DESC", "")), "暂无相关用户");
    const auto all = protocol::ReadList(SendDetailed(protocol::RegionalAgents(base(), 1, "", "DESC", "")), 7);
    ASSERT_TRUE(all.HasValue());
    EXPECT_GE(all.value.totalPages, 1);
    std::set<std::string> keys;
    for (const auto& row : all.value.rows) {
        ASSERT_EQ(row.size(), 8u);
        keys.insert(row[7] == "-" ? "-" : "own");
    }
    EXPECT_EQ(keys, (std::set<std::string>{"-", "own"})) << "own users carry their key, others' users a dash";

    const auto beijing =
        protocol::ReadList(SendDetailed(protocol::RegionalAgents(base(), 1, "北京", "ASC", "")), 7);
    ASSERT_TRUE(beijing.HasValue());
    for (const auto& row : beijing.value.rows) EXPECT_EQ(row[2], "北京独享区域代理");
    EXPECT_EQ(SendText(protocol::RegionalAgents(base(), 1, "广州", "ASC", "")), "您没有该区域的代理权限");
}

TEST_F(UserListTest, AgentWithoutRegions) {
    ASSERT_EQ(LoginAs(1), "登录成功daili002");
    EXPECT_EQ(SendText(protocol::RegionNames(base())).find(','), std::string::npos);
    const auto regional =
        protocol::ReadList(SendDetailed(protocol::RegionalAgents(base(), 1, "", "DESC", "")), 7);
    EXPECT_FALSE(regional.HasValue());
    EXPECT_EQ(regional.message, "您还不是区域代理，可联系客服获取区域代理权限");
    EXPECT_FALSE(protocol::ReadRegions(SendDetailed(protocol::MyRegions(base(), 1))).HasValue());
}

}  // namespace
}  // namespace localservice_test
