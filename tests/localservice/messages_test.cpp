#include "core/digest.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

class MessagesTest : public ServiceTest {
  protected:
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }
    long Unread() { return protocol::ReadInteger(Send(protocol::UnreadCount(base()))); }
};

TEST_F(MessagesTest, ListPagesEndWithThePageCount) {
    const auto first = protocol::ReadMessageList(Send(protocol::MessageList(base(), 1)));
    ASSERT_TRUE(first.hasPageCount);
    EXPECT_EQ(first.totalPages, 3);
    ASSERT_EQ(first.records.size(), 10u);
    bool system = false, fromUser = false;
    for (const auto& record : first.records) {
        ASSERT_TRUE(record.size() == 4 || record.size() == 5);
        (record[0] == "系统消息" ? system : fromUser) = true;
    }
    EXPECT_TRUE(system && fromUser);
    const auto last = protocol::ReadMessageList(Send(protocol::MessageList(base(), 3)));
    EXPECT_EQ(last.totalPages, 3);
    EXPECT_FALSE(last.records.empty());
}

TEST_F(MessagesTest, ReadingTakesTheNewestUnreadAndCountsDown) {
    ASSERT_EQ(Unread(), 3);
    const auto newest = protocol::ReadBars(Send(protocol::NextUnreadMessage(base())));
    ASSERT_TRUE(newest.size() == 4 || newest.size() == 5);
    EXPECT_EQ(newest[1].size(), 16u);
    EXPECT_EQ(Unread(), 2);
    const auto list = protocol::ReadMessageList(Send(protocol::MessageList(base(), 1)));
    EXPECT_EQ(list.records.at(0)[2], newest[2]);

    // One message from the list by its time and number.
    const auto& pick = list.records.back();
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
    EXPECT_EQ(Unread(), 2);
    const auto message = protocol::ReadBars(Send(protocol::NextUnreadMessage(base())));
    ASSERT_EQ(message.size(), 4u);
    EXPECT_EQ(message[0], "daili001");
    EXPECT_EQ(message[1], core::ShortMd5("daili001"));
    EXPECT_EQ(message[3], html);
}

}  // namespace
}  // namespace localservice_test
