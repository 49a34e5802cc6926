// Wrong passwords cost time: after three in a row each try waits a growing pause, after
// five the account is locked for a while, whatever password comes; login and the balance login
// count together; a right password clears the count.
#include <chrono>
#include <thread>

#include "core/protocol/endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "localservice/login_guard.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

using namespace std::chrono_literals;
using localservice::LoginGuard;

TEST(LoginGuard, PausesThenLocksThenForgets) {
    LoginGuard guard(60s);
    const std::string key = LoginGuard::AccountKey(7);
    const auto t0 = LoginGuard::Clock::time_point{} + 1000s;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(guard.Refusal(key, t0), std::nullopt) << i;
        guard.Failed(key, t0);
    }
    // A pause of 1 s after the third failure, 2 s after the fourth.
    EXPECT_EQ(guard.Refusal(key, t0 + 999ms), "密码错误次数过多，请稍后再试");
    EXPECT_EQ(guard.Refusal(key, t0 + 1s), std::nullopt);
    guard.Failed(key, t0 + 1s);
    EXPECT_NE(guard.Refusal(key, t0 + 2s), std::nullopt);
    EXPECT_EQ(guard.Refusal(key, t0 + 3s), std::nullopt);
    guard.Failed(key, t0 + 3s);
    // The fifth failure locks for the lock time.
    EXPECT_EQ(guard.Refusal(key, t0 + 10s), "密码错误次数过多，账号已锁定，请1分钟后再试");
    EXPECT_NE(guard.Refusal(key, t0 + 62s), std::nullopt);
    EXPECT_EQ(guard.Refusal(key, t0 + 63s), std::nullopt);
    guard.Failed(key, t0 + 63s);
    EXPECT_EQ(guard.Refusal(key, t0 + 63s), std::nullopt) << "a fresh count after the lock";

    // Counts are per key, and a success clears one.
    const std::string other = LoginGuard::NameKey("nobody");
    for (int i = 0; i < 3; ++i) guard.Failed(other, t0);
    EXPECT_NE(guard.Refusal(other, t0), std::nullopt);
    EXPECT_EQ(guard.Refusal(LoginGuard::AccountKey(8), t0), std::nullopt);
    guard.Succeeded(other);
    EXPECT_EQ(guard.Refusal(other, t0), std::nullopt);
}

class LoginThrottleTest : public ServiceTest {
  protected:
    LoginThrottleTest() : ServiceTest({"--login-lock", "3"}) {}

    std::string Login(const std::string& password) {
        return SendText(protocol::Login(base(), service().agents().at(0).account, password));
    }
    // Tries the right password until the pause or the lock is over.
    std::string LoginWhenAllowed(std::chrono::seconds patience) {
        const auto until = std::chrono::steady_clock::now() + patience;
        std::string reply = Login(service().agents().at(0).password);
        while (reply.find("次数过多") != std::string::npos && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(100ms);
            reply = Login(service().agents().at(0).password);
        }
        return reply;
    }
};

// 800 tries a second once were 800 password checks a second.
TEST_F(LoginThrottleTest, AFloodOfWrongPasswordsGetsAFewChecks) {
    int checked = 0;
    for (int i = 0; i < 200; ++i)
        checked += Login("guess" + std::to_string(i)) == "账号或密码错误，请重新输入";
    // Three at once, the next ones after their pauses, the fifth locks.
    EXPECT_LE(checked, LoginGuard::kLockFailures);
    EXPECT_GE(checked, LoginGuard::kFreeFailures);
    EXPECT_NE(Login(service().agents().at(0).password).find("次数过多"), std::string::npos)
        << "even the right password waits";
    EXPECT_EQ(SendText(protocol::Login(base(), service().agents().at(1).account,
                                       service().agents().at(1).password)),
              "登录成功daili002")
        << "other accounts are not touched";
    EXPECT_EQ(LoginWhenAllowed(10s), "登录成功daili001") << "the lock ends";
}

TEST_F(LoginThrottleTest, FiveFailuresLockUntilTheLockTimeHasPassed) {
    for (int i = 0; i < LoginGuard::kLockFailures; ++i) {
        const auto until = std::chrono::steady_clock::now() + 10s;
        std::string reply = Login("wrong");
        while (reply.find("稍后再试") != std::string::npos && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(100ms);
            reply = Login("wrong");
        }
        ASSERT_EQ(reply, "账号或密码错误，请重新输入") << i;
    }
    EXPECT_EQ(Login(service().agents().at(0).password), "密码错误次数过多，账号已锁定，请1分钟后再试");
    EXPECT_EQ(LoginWhenAllowed(10s), "登录成功daili001");
    EXPECT_EQ(Login("wrong"), "账号或密码错误，请重新输入") << "a success starts the count anew";
}

// The balance login checks the same password: its failures count for the account too.
TEST_F(LoginThrottleTest, BalanceLoginFailuresCountForTheAccount) {
    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    const std::string account = service().agents().at(0).account;
    for (int i = 0; i < LoginGuard::kFreeFailures; ++i) {
        EXPECT_EQ(SendText(protocol::PaymentLogin(base(), account, "wrong")), "密码错误，请重新输入");
    }
    EXPECT_EQ(SendText(protocol::PaymentLogin(base(), account, service().agents().at(0).password)),
              "密码错误次数过多，请稍后再试");
    EXPECT_EQ(Login(service().agents().at(0).password), "密码错误次数过多，请稍后再试");
}

}  // namespace
}  // namespace localservice_test
