// The service's guards against what a client sends: form bodies of some megabytes are taken and
// larger ones refused in words, a body over the limit is not read to its end, one reply is never
// sent many times for many ranges, and slow clients cannot keep the others waiting.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/gbk.h"
#include "core/protocol/messaging_endpoints.h"
#include "platform/unique_fd.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A plain TCP connection to the service, for requests no HTTP client would send.
class RawConnection {
  public:
    explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    bool connected() const { return connected_; }
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = send(fd_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    // Whether the service has answered or closed (something to read, or the end).
    bool Answered(std::chrono::milliseconds wait = 0ms) const {
        pollfd watched{fd_.get(), POLLIN, 0};
        return poll(&watched, 1, static_cast<int>(wait.count())) > 0;
    }
    // Everything the service sends until it closes the connection or `wait` passes.
    std::string ReadAll(std::chrono::milliseconds wait = 5000ms) {
        std::string text;
        const auto until = Clock::now() + wait;
        char chunk[16384];
        while (Clock::now() < until &&
               Answered(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()))) {
            const ssize_t got = recv(fd_.get(), chunk, sizeof chunk, 0);
            if (got <= 0) break;
            text.append(chunk, static_cast<std::size_t>(got));
        }
        return text;
    }
    int fd() const { return fd_.get(); }

  private:
    platform::UniqueFd fd_;
    bool connected_ = false;
};

class RequestLimitsTest : public ServiceTest {
  protected:
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }

    std::string head(std::string_view method, std::string_view target, std::string_view more) {
        return std::string(method) + " " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
               std::string(more) + "\r\n";
    }
};

// A chat message travels with every byte as three: 2.7 KB of Chinese text was an 8 KiB body, which
// the service once refused with an empty 413.
TEST_F(RequestLimitsTest, ChatMessagesOfManyKilobytesAreAccepted) {
    const std::string recipient = service().adminId();
    for (const std::size_t characters : {1500u, 10000u, 30000u}) {
        std::string text;
        for (std::size_t i = 0; i < characters; ++i) text += "澜";
        const protocol::Call call = protocol::SendChatMessage(base(), recipient, text);
        ASSERT_GT(call.body.size(), characters * 6);
        const core::http::Response reply = protocol::SendDetailed(call);
        EXPECT_EQ(reply.status, 200) << characters;
        EXPECT_EQ(protocol::ReadText(reply.body), characters * 3 > 64 * 1024 ? "消息内容过长" : "OK")
            << characters;
    }
}

TEST_F(RequestLimitsTest, FormBodiesOverTheLimitAreRefusedInWords) {
    const auto large =
        Post(base() + "soft/lnl/lnldl/send_message.asp", "news_text=" + std::string(3u << 20, 'a'));
    EXPECT_EQ(large.status, 200) << "3 MiB of form are taken";
    const auto tooLarge =
        Post(base() + "soft/lnl/lnldl/send_message.asp", "news_text=" + std::string(5u << 20, 'a'));
    EXPECT_EQ(tooLarge.status, 413);
    EXPECT_EQ(protocol::ReadText(tooLarge.body), "提交的内容过大，最多4MB");
    const auto overAll =
        Post(base() + "soft/lnl/lnldl/send_message.asp", "news_text=" + std::string(11u << 20, 'a'));
    EXPECT_EQ(overAll.status, 413);
    EXPECT_EQ(protocol::ReadText(overAll.body), "请求内容过大，最多10MB");
}

// A body announced over the limit is answered at once, without waiting for a byte of it.
TEST_F(RequestLimitsTest, AnAnnouncedBodyOverTheLimitIsNotWaitedFor) {
    RawConnection connection(service().port());
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.Send(
        head("POST", "/soft/lnl/lnldl/send_message.asp",
             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 268435456\r\n")));
    const std::string answer = connection.ReadAll();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer;
    EXPECT_NE(answer.find(core::Utf8ToGbk("请求内容过大")), std::string::npos) << answer;
}

// A chunked body has no announced length: reading stops at the limit, with the answer, instead of
// taking all 64 MiB in.
TEST_F(RequestLimitsTest, AChunkedBodyIsReadNoFurtherThanTheLimit) {
    RawConnection connection(service().port());
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.Send(
        head("POST", "/soft/lnl/lnldl/send_message.asp",
             "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n")));
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
    std::size_t sent = 0;
    while (sent < (64u << 20) && !connection.Answered() && connection.Send(chunk)) sent += 0x10000;
    const std::string answer = connection.ReadAll();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer.substr(0, 200);
    EXPECT_NE(answer.find(core::Utf8ToGbk("请求内容过大，最多10MB")), std::string::npos);
    // The limit, and what the sockets' buffers hold on the way.
    EXPECT_LT(sent, 24u << 20) << "the service read on past its limit";
}

TEST_F(RequestLimitsTest, ManyRangesGetTheReplyOnceWhole) {
    const std::string jpeg = "\xFF\xD8\xFF\xE0" + std::string(5000, 'j');
    const std::string stored = SendText(protocol::UploadChatPicture(base(), "a.jpg", jpeg));
    ASSERT_EQ(stored.substr(stored.size() - 4), ".jpg") << stored;
    std::string ranges = "Range: bytes=0-";
    for (int i = 0; i < 150; ++i) ranges += ",0-";
    core::http::RequestOptions many;
    many.extraHeaders = ranges;
    const auto whole = core::http::Perform(protocol::ChatPictureAddress(base(), stored), many);
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, jpeg);

    core::http::RequestOptions one;
    one.extraHeaders = "Range: bytes=0-9";
    EXPECT_EQ(core::http::Perform(protocol::ChatPictureAddress(base(), stored), one).body,
              jpeg.substr(0, 10));
}

// Sixteen clients sending their request head a byte at a time: an ordinary request is answered at
// once, and the slow ones are cut off when their head has taken too long.
TEST_F(RequestLimitsTest, SlowClientsNeitherHoldTheOthersNorStayForever) {
    constexpr int kSlowClients = 16;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < kSlowClients; ++i) {
        slow.push_back(std::make_unique<RawConnection>(service().port()));
        ASSERT_TRUE(slow.back()->connected());
    }
    std::atomic<bool> stop = false;
    std::atomic<int> cutOff = 0;
    std::thread trickle([&] {
        const std::string text = head("GET", "/lnldl/", "X-Slow: " + std::string(200, 'x') + "\r\n");
        std::vector<bool> open(kSlowClients, true);
        for (std::size_t at = 0; !stop && cutOff < kSlowClients && at < text.size(); ++at) {
            for (int i = 0; i < kSlowClients; ++i) {
                if (!open[i]) continue;
                if (slow[i]->Answered() || !slow[i]->Send(text.substr(at, 1))) {
                    open[i] = false;
                    ++cutOff;
                }
            }
            const auto next = Clock::now() + 500ms;
            while (!stop && Clock::now() < next) std::this_thread::sleep_for(20ms);
        }
    });
    const auto start = Clock::now();
    const std::string page = protocol::ReadText(Get(base() + "lnldl/"));
    const auto waited = Clock::now() - start;
    EXPECT_NE(page.find("澜鹭代理计划"), std::string::npos);
    EXPECT_LT(waited, 3s) << "an ordinary request waited behind the slow ones: "
                          << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
    EXPECT_EQ(cutOff, 0) << "answered while all slow clients were still sending";

    // Each slow head gets its time, ten seconds, and not more.
    const auto until = Clock::now() + 20s;
    while (cutOff < kSlowClients && Clock::now() < until) std::this_thread::sleep_for(50ms);
    stop = true;
    trickle.join();
    EXPECT_EQ(cutOff, kSlowClients);
}

}  // namespace
}  // namespace localservice_test
