#include <algorithm>

#include "core/digest.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

class MessagesTest : public ServiceTest {
  protected:
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }
    long Unread() { return protocol::ReadInteger(Send(protocol::UnreadCount(base()))); }
    // The records of every page of the message list.
    std::vector<protocol::Fields> AllMessages() {
        std::vector<protocol::Fields> all;
        const int pages =
            protocol::ReadMessageList(SendDetailed(protocol::MessageList(base(), 1))).value.totalPages;
        for (int page = 1; page <= pages; ++page) {
            for (auto& record :
                 protocol::ReadMessageList(SendDetailed(protocol::MessageList(base(), page))).value.rows)
                all.push_back(std::move(record.fields));
        }
        return all;
    }
};

TEST_F(MessagesTest, ListPagesEndWithThePageCount) {
    const auto first = protocol::ReadMessageList(SendDetailed(protocol::MessageList(base(), 1)));
    ASSERT_TRUE(first.HasValue());
    EXPECT_EQ(first.value.totalPages, 3);
    ASSERT_EQ(first.value.rows.size(), 10u);
    bool system = false, fromUser = false;
    for (const auto& record : first.value.rows) {
        ASSERT_TRUE(record.size() == 4 || record.size() == 5);
        (record[0] == "系统消息" ? system : fromUser) = true;
    }
    EXPECT_TRUE(system && fromUser);
    const auto last = protocol::ReadMessageList(SendDetailed(protocol::MessageList(base(), 3)));
    EXPECT_EQ(last.value.totalPages, 3);
    EXPECT_FALSE(last.value.rows.empty());
}

TEST_F(MessagesTest, ReadingTakesTheNewestUnreadAndCountsDown) {
    ASSERT_EQ(Unread(), 3);
    const auto newest = protocol::ReadBars(Send(protocol::NextUnreadMessage(base())));
    ASSERT_TRUE(newest.size() == 4 || newest.size() == 5);
    EXPECT_EQ(newest[1].size(), 16u);
    EXPECT_EQ(Unread(), 2);
    const auto list = protocol::ReadMessageList(SendDetailed(protocol::MessageList(base(), 1)));
    EXPECT_EQ(list.value.rows.at(0)[2], newest[2]);

    // One message from the list by its time and number.
    const auto& pick = list.value.rows.back();
    const auto content = protocol::ReadBars(Send(protocol::MessageContent(base(), pick[2], pick[3])));
    ASSERT_GT(content.size(), 3u);
    EXPECT_EQ(content[0], pick[0]);
    EXPECT_EQ(content[2], pick[2]);
    EXPECT_EQ(SendText(protocol::MessageContent(base(), pick[2], "999999")), "消息不存在或已被删除");

    Send(protocol::NextUnreadMessage(base()));
    Send(protocol::NextUnreadMessage(base()));
    EXPECT_EQ(Unread(), 0);
    EXPECT_EQ(SendText(protocol::NextUnreadMessage(base())), "暂无未读消息");
}

TEST_F(MessagesTest, SentMessageReachesTheRecipient) {
    const std::string html = "你好<b>李娜</b>，请看 <a href=\"https://www.example.com/?a=1&b=2\">链接</a>";
    EXPECT_EQ(SendText(protocol::SendChatMessage(base(), core::ShortMd5("daili002"), html)), "OK");
    EXPECT_EQ(SendText(protocol::SendChatMessage(base(), service().adminId(), "hello")), "OK");
    EXPECT_EQ(SendText(protocol::SendChatMessage(base(), "0000000000000000", "hello")), "接收用户不存在");
    EXPECT_EQ(SendText(protocol::SendChatMessage(base(), core::ShortMd5("daili002"), "")),
              "消息内容不能为空");

    ASSERT_EQ(LoginAs(1), "登录成功daili002");
    // Only the first of the four sends went to this agent, since one went to the administrator and
    // two were refused. The other unread message was there before, and the sent one comes first as
    // the newest.
    EXPECT_EQ(Unread(), 2);
    const auto message = protocol::ReadBars(Send(protocol::NextUnreadMessage(base())));
    ASSERT_EQ(message.size(), 4u);
    EXPECT_EQ(message[0], "daili001");
    EXPECT_EQ(message[1], core::ShortMd5("daili001"));
    // The markup, quotes and ampersand must come back byte for byte, which covers the encoding on
    // the way in and out.
    EXPECT_EQ(message[3], html);
}

// SendMessageWindow recomputes the recipient from the box text unless it holds a "*" when it
// sends: "联系客服" and a reply to a system message both put "澜鹭系统管理员" there, so the
// administrator is reached under ShortMd5 of that name as well as under the configured identifier.
TEST_F(MessagesTest, AdministratorIsReachedUnderTheNameTheClientHashes) {
    const auto system = [&] {
        for (const auto& record : AllMessages()) {
            if (record[0] == "系统消息") return record;
        }
        // Without a system message the lambda returns an empty record, which the size check below
        // reports before any field is used.
        return protocol::Fields{};
    }();
    ASSERT_EQ(system.size(), 4u);
    const auto message = protocol::ReadBars(Send(protocol::MessageContent(base(), system[2], system[3])));
    ASSERT_EQ(message.size(), 4u);
    EXPECT_EQ(message[0], "系统消息");
    EXPECT_EQ(message[1], service().adminId());
    EXPECT_EQ(SendText(protocol::SendChatMessage(base(), core::ShortMd5("澜鹭系统管理员"), "<b>你好</b>")),
              "OK");
    EXPECT_EQ(SendText(protocol::SendChatMessage(base(), message[1], "hello")), "OK");
}

// The list shows system messages, users' messages with and without the agent's remark for the
// sender, and senders whose account is a mobile number masked as "138****5678"; a reply to a masked
// sender goes by the identifier in the message.
TEST_F(MessagesTest, DemoMessagesCoverEveryKindOfSender) {
    const auto all = AllMessages();
    // Three pages of ten give more than 20 records only if the pages after the first are collected
    // as well.
    ASSERT_GT(all.size(), 20u);
    bool system = false, plain = false, remarked = false;
    protocol::Fields masked;
    for (const auto& record : all) {
        ASSERT_TRUE(record.size() == 4 || record.size() == 5) << record.size();
        if (record[0] == "系统消息") {
            system = true;
            EXPECT_EQ(record.size(), 4u);
            EXPECT_FALSE(record[1].empty()) << "a system message has a title";
            continue;
        }
        (record.size() == 5 ? remarked : plain) = true;
        // Only the first masked sender is kept; the rest of the test follows that one.
        if (record[0].find('*') != std::string::npos && masked.empty()) masked = record;
    }
    EXPECT_TRUE(system && plain && remarked);
    ASSERT_FALSE(masked.empty()) << "no masked sender name in the demo messages";
    ASSERT_EQ(masked[0].size(), 11u);
    EXPECT_EQ(masked[0].substr(3, 4), "****");

    const auto message = protocol::ReadBars(Send(protocol::MessageContent(base(), masked[2], masked[3])));
    ASSERT_GT(message.size(), 3u);
    EXPECT_EQ(message[0], masked[0]);
    const std::string senderId = message[1];
    std::string sender;
    for (const auto& row : AllUsers(1)) {
        // The identifier cannot be turned back into an account, so each listed account is hashed
        // and compared with it.
        if (core::ShortMd5(row[0]) == senderId) sender = row[0];
    }
    ASSERT_EQ(sender.size(), 11u) << "the identifier is ShortMd5 of the sender's account";
    // Digits 4 to 7 are hidden: 13812345678 becomes 138****5678. This ties the account found by
    // its hash to the name shown in the list.
    EXPECT_EQ(sender.substr(0, 3) + "****" + sender.substr(7), masked[0]);

    ASSERT_EQ(SendText(protocol::SendChatMessage(base(), senderId, "收到，谢谢")), "OK");
    // Logging in as the sender replaces the agent's session, so the next unread message comes from
    // the sender's box.
    ASSERT_EQ(SendText(protocol::Login(base(), sender, "123456")), "登录成功" + sender);
    const auto reply = protocol::ReadBars(Send(protocol::NextUnreadMessage(base())));
    ASSERT_EQ(reply.size(), 4u);
    EXPECT_EQ(reply[0], "daili001") << "only mobile-number accounts are masked";
    EXPECT_EQ(reply[3], "收到，谢谢");
}

}  // namespace
}  // namespace localservice_test
