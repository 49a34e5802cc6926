#include <chrono>
#include <ctime>
#include <set>

#include "core/clock.h"
#include "core/gbk.h"
#include "core/number.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "localservice/time_text.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

class UserPagesTest : public ServiceTest {
  protected:
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }

    protocol::Fields Row(const std::string& key) {
        for (auto& row : AllUsers(1)) {
            if (row[7] == key) return row;
        }
        return {};
    }
    // A user whose automatic-trading product is not running, so a trial may be opened.
    std::string UserWithoutRunningProduct() {
        for (const auto& row : AllUsers(1)) {
            const auto fields = protocol::ReadFields(Send(protocol::UserProducts(base(), row[7])));
            if (fields.size() > 3 && fields[1] == "未开通") return row[7];
        }
        return {};
    }
    protocol::Fields Info() { return protocol::ReadRecord(SendDetailed(protocol::MyInfo(base())), 4).value; }
};

TEST_F(UserPagesTest, ProductsHaveFourOrEightFields) {
    bool sawFour = false, sawEight = false;
    for (const auto& row : AllUsers(1)) {
        const auto fields = protocol::ReadFields(Send(protocol::UserProducts(base(), row[7])));
        ASSERT_TRUE(fields.size() == 4 || fields.size() == 8) << fields.size();
        EXPECT_EQ(fields[0], row[0]);
        (fields.size() == 4 ? sawFour : sawEight) = true;
    }
    EXPECT_TRUE(sawFour && sawEight);
    EXPECT_EQ(SendText(protocol::UserProducts(base(), "-")), "用户不存在或不属于您");
}

// ProductQueryWindow reads field 2 as the expiry (a text that is no date-time shows as expired), field 3 the
// type, field 4 the last login, and field 8 only when there are exactly 8. The demo users cover
// automatic trading only, both products, simulated trading only, none, and trial users.
TEST_F(UserPagesTest, ProductsOfTheDemoUsersCoverEveryCase) {
    bool autoOnly = false, both = false, simOnly = false, none = false, trial = false;
    std::set<std::int64_t> daysLeft;  // of the running trials, cut toward zero as the window does
    for (const auto& row : AllUsers(1)) {
        const auto f = protocol::ReadFields(Send(protocol::UserProducts(base(), row[7])));
        const bool hasAuto = f.at(1) != "未开通";
        if (hasAuto) {
            EXPECT_EQ(f[1].size(), 19u) << f[1];
        }
        EXPECT_FALSE(f.at(3).empty()) << "an empty last login is written as -";
        if (f.size() == 8) {
            EXPECT_EQ(f[4].size(), 19u) << f[4];
            EXPECT_FALSE(f[7].empty());
        }
        autoOnly |= hasAuto && f.size() == 4;
        both |= hasAuto && f.size() == 8;
        simOnly |= !hasAuto && f.size() == 8;
        none |= !hasAuto && f.size() == 4;
        trial |= f[2] == "体验用户";
        // The service's clock and this test's run from the same moment.
        const std::time_t now = std::chrono::system_clock::to_time_t(core::Now());
        if (const auto end = localservice::ParseTime(f[1]); f[2] == "体验用户" && end && *end > now)
            daysLeft.insert((*end - now) / 86400);
    }
    EXPECT_TRUE(autoOnly && both && simOnly && none && trial);
    EXPECT_TRUE(daysLeft.contains(0) && daysLeft.contains(3))
        << "ends within a day, and in 3 days and 5 hours";
}

// Values travel percent-encoded from their GBK bytes, so "&" and "=" stay inside the remark.
TEST_F(UserPagesTest, RemarksRoundTrip) {
    const std::string user = AllUsers(2).at(0)[7];
    for (const std::string remark : {"a&bzuser=x", "老客户 重点跟进", "50%+1", ""}) {
        ASSERT_EQ(SendText(protocol::SetRemark(base(), user, remark)), "OK") << remark;
        EXPECT_EQ(Row(user).at(6), remark);
    }
    EXPECT_EQ(SendText(protocol::SetRemark(base(), user, std::string(51, 'x'))), "备注最多50个字");
    EXPECT_EQ(SendText(protocol::SetRemark(base(), "-", "x")), "用户不存在或不属于您");
}

// A remark with a separator of the record shapes cannot shift the fields after it.
TEST_F(UserPagesTest, SeparatorsInARemarkKeepTheRecordShape) {
    const std::string user = AllUsers(2).at(0)[7];
    ASSERT_EQ(SendText(protocol::SetRemark(base(), user, "a,b|c{9}")), "OK");
    const auto row = Row(user);
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(row[6], "a，b｜c｛9｝");
    EXPECT_EQ(Users(1).value.totalPages, 3);
}

TEST_F(UserPagesTest, TrialCostsBalanceAndOneSms) {
    const std::string user = UserWithoutRunningProduct();
    ASSERT_FALSE(user.empty());
    const auto before = Info();
    const std::string reply = protocol::ReadUtf8Text(Send(protocol::OpenTrial(base(), user)));
    EXPECT_TRUE(protocol::StartsWithPhrase(core::Utf8ToGbk(reply), "操作成功")) << reply;
    // The reply is UTF-8 on the wire.
    EXPECT_EQ(Send(protocol::OpenTrial(base(), user)), "该用户的澜鹭自动交易系统尚未到期，无需开通体验权限");
    const auto after = Info();
    EXPECT_TRUE(core::NearlyEqual(core::ReadNumber(after.at(2)), core::ReadNumber(before.at(2)) - 100));
    EXPECT_EQ(core::ReadNumber(after.at(3)), core::ReadNumber(before.at(3)) - 1);
    const auto products = protocol::ReadFields(Send(protocol::UserProducts(base(), user)));
    EXPECT_EQ(products.at(2), "体验用户");
    EXPECT_EQ(protocol::ReadUtf8Text(Send(protocol::OpenTrial(base(), "-"))), "用户不存在或不属于您");
}

TEST_F(UserPagesTest, TrialRefusedWhenSmsOrBalanceIsShort) {
    ASSERT_EQ(LoginAs(1), "登录成功daili002");
    const std::string user = UserWithoutRunningProduct();
    ASSERT_FALSE(user.empty());
    EXPECT_EQ(protocol::ReadUtf8Text(Send(protocol::OpenTrial(base(), user))),
              "短信余额不足，无法开通体验权限");
    ASSERT_EQ(SendText(protocol::SmsTopUp(base(), "100", "1000")).substr(0, 12), "购买成功");
    while (core::ReadNumber(Info().at(2)) >= 100) {
        ASSERT_EQ(SendText(protocol::SmsTopUp(base(), "100", "1000")).substr(0, 12), "购买成功");
    }
    EXPECT_EQ(protocol::ReadUtf8Text(Send(protocol::OpenTrial(base(), user))),
              "账户余额不足100元，无法开通体验权限");
}

}  // namespace
}  // namespace localservice_test
