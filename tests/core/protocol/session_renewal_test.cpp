// The renewal of a lost session, against a small stand-in for the transport that forgets the
// session until the login is sent again: what is sent, how often, and what the caller gets back.
#include "core/protocol/session_renewal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "core/gbk.h"
#include "core/protocol/call.h"

namespace {

using core::http::Response;
using core::protocol::Call;
using core::protocol::SessionRenewal;

Response Answer(std::string body) {
    return Response{std::move(body), 200, {}};
}

// A service whose session is gone until the next login; `loginWorks` decides the login's answer.
struct ForgetfulService {
    std::atomic<bool> loggedIn{false};
    std::atomic<int> sent{0};
    bool loginWorks = true;
    bool utf8 = false;  // the page answers in UTF-8, as the trial page does
    // Given: no "log in first" answer leaves before this many requests have met the lost session.
    std::latch* together = nullptr;

    Response Send(const Call&) {
        ++sent;
        if (loggedIn) return Answer(core::Utf8ToGbk("1,2,3,4"));
        if (together) together->arrive_and_wait();
        return Answer(utf8 ? std::string(core::protocol::kLoginFirst) : core::Utf8ToGbk("请先登录"));
    }
    Response LogIn() {
        if (!loginWorks) return Answer(core::Utf8ToGbk("账号或密码错误，请重新输入"));
        loggedIn = true;
        return Answer(core::Utf8ToGbk("登录成功daili001"));
    }
};

Call Read() {
    return Call{"http://127.0.0.1:1/soft/lnl/lnldl/myxx.asp"};
}

Call Change() {
    Call call = Read();
    call.changes = true;
    return call;
}

TEST(SaysLoginFirst, OnlyTheWholeAnswerInEitherEncoding) {
    struct Case {
        Response reply;
        bool expected;
    };
    const std::vector<Case> cases = {
        {Answer(core::Utf8ToGbk("请先登录")), true},
        {Answer("请先登录"), true},  // UTF-8
        {Answer(core::Utf8ToGbk("请先登录\r\n")), true},
        {Answer(core::Utf8ToGbk("请先登录后再查询")), false},
        {Answer(core::Utf8ToGbk("a,b,请先登录,d<br \\/>{1}")), false},
        {Answer(core::Utf8ToGbk("余额抵扣需要登录")), false},
        {Answer(""), false},
        {Response{core::Utf8ToGbk("请先登录"), 200, "connection reset"}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(core::protocol::SaysLoginFirst(cases[i].reply), cases[i].expected) << i;
}

TEST(SessionRenewal, AReadIsSentAgainOnceAfterOneLogin) {
    ForgetfulService service;
    std::vector<std::string> lost;
    SessionRenewal renewal([&] { return service.LogIn(); },
                           [&](const std::string& why) { lost.push_back(why); });
    const Response reply = renewal.Send(Read(), [&](const Call& c) { return service.Send(c); });
    EXPECT_EQ(reply.body, "1,2,3,4");
    EXPECT_EQ(service.sent, 2);
    EXPECT_EQ(renewal.logins(), 1);
    EXPECT_TRUE(lost.empty());
    // The session holds now: nothing more.
    EXPECT_EQ(renewal.Send(Read(), [&](const Call& c) { return service.Send(c); }).body, "1,2,3,4");
    EXPECT_EQ(service.sent, 3);
    EXPECT_EQ(renewal.logins(), 1);
}

TEST(SessionRenewal, AChangeIsNotSentAgainAndSaysSoInTheReplysEncoding) {
    for (const bool utf8 : {false, true}) {
        ForgetfulService service;
        service.utf8 = utf8;
        SessionRenewal renewal([&] { return service.LogIn(); }, {});
        const Response reply = renewal.Send(Change(), [&](const Call& c) { return service.Send(c); });
        EXPECT_EQ(service.sent, 1) << utf8;
        EXPECT_EQ(renewal.logins(), 1) << utf8;
        EXPECT_TRUE(service.loggedIn) << utf8;
        EXPECT_EQ(utf8 ? reply.body : core::GbkToUtf8(reply.body), core::protocol::kChangeNotDone) << utf8;
    }
}

TEST(SessionRenewal, AFailedLoginIsToldOnceAndNotTriedAgain) {
    ForgetfulService service;
    service.loginWorks = false;
    std::vector<std::string> lost;
    SessionRenewal renewal([&] { return service.LogIn(); },
                           [&](const std::string& why) { lost.push_back(why); });
    for (int i = 0; i < 3; ++i) {
        const Response reply = renewal.Send(Read(), [&](const Call& c) { return service.Send(c); });
        EXPECT_EQ(core::GbkToUtf8(reply.body), "请先登录") << i;
    }
    EXPECT_EQ(service.sent, 3);
    EXPECT_EQ(renewal.logins(), 1);
    EXPECT_EQ(lost, std::vector<std::string>{"账号或密码错误，请重新输入"});
}

TEST(SessionRenewal, RequestsMeetingTheLostSessionTogetherShareOneLogin) {
    ForgetfulService service;
    std::latch together(8);
    service.together = &together;
    SessionRenewal renewal([&] { return service.LogIn(); }, {});
    std::vector<std::thread> threads;
    std::atomic<int> read{0};
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            if (renewal.Send(Read(), [&](const Call& c) { return service.Send(c); }).body == "1,2,3,4")
                ++read;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(read, 8);
    EXPECT_EQ(renewal.logins(), 1);
}

TEST(SessionRenewal, ALaterLossIsRenewedAgain) {
    ForgetfulService service;
    SessionRenewal renewal([&] { return service.LogIn(); }, {});
    const auto send = [&](const Call& c) { return service.Send(c); };
    EXPECT_EQ(renewal.Send(Read(), send).body, "1,2,3,4");
    service.loggedIn = false;  // the service restarted once more
    EXPECT_EQ(renewal.Send(Read(), send).body, "1,2,3,4");
    EXPECT_EQ(renewal.logins(), 2);
}

TEST(SessionRenewal, WithoutOneInstalledTheReplyComesAsItCame) {
    core::protocol::InstallSessionRenewal(nullptr);
    ForgetfulService service;
    const Response reply =
        core::protocol::SendRenewingSession(Read(), [&](const Call& c) { return service.Send(c); });
    EXPECT_EQ(core::GbkToUtf8(reply.body), "请先登录");
    EXPECT_EQ(service.sent, 1);
}

}  // namespace
