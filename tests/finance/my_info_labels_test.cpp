/*
 * Checks how the comma-separated replies for the agent's account record and identity become typed
 * results. A reply with the exact field count, four for ReadMyInfo and two for ReadIdentity, gives
 * ReplyKind::Value and filled fields. Service text with another count comes back whole as a
 * Message. A bad balance does not spoil the record: it stays a Value, and its label names the bad
 * text.
 */
#include "finance/my_info_labels.h"

#include <gtest/gtest.h>

#include "reply_bytes.h"
#include "suite/replies.h"

namespace finance {
namespace {

using core::protocol::ReplyKind;
using finance_test::Replied;

TEST(ReadMyInfo, FourFieldsFillTheLabels) {
    const auto labels = ReadMyInfo(Replied("20%,10%,1234.5678,200"));
    ASSERT_EQ(labels.kind, ReplyKind::Value);
    EXPECT_EQ(labels.message, "");
    EXPECT_EQ(labels.value.recommendedRate, "推荐代理佣金比例：20%");
    EXPECT_EQ(labels.value.subRate, "子级代理佣金比例：10%");
    EXPECT_EQ(labels.value.balance, "可用余额：1234.57元");
    EXPECT_EQ(labels.value.sms, "短信余额：200");
    // Trailing zeros of the cents are dropped, so 80.00 reads 80.
    EXPECT_EQ(ReadMyInfo(Replied("20,10,80.00,0")).value.balance, "可用余额：80元");
}

// The balance as the service wrote it: an amount is rounded to the cent, anything else is named.
TEST(ReadMyInfo, ABalanceThatIsNoAmountIsNamed) {
    struct Case {
        const char* balance;
        const char* label;
    };
    // The refused texts include some that common number parsers accept, such as "+5", " 5" and
    // "1e308". Size matters too: 12345678901.23 keeps its cents, while 10000000000000 is refused.
    const Case cases[] = {
        {"-30.5", "可用余额：-30.5元"},
        {"0.10", "可用余额：0.1元"},
        {"12345678901.23", "可用余额：12345678901.23元"},
        {"1e308", "可用余额：无效金额\"1e308\""},
        {"NaN", "可用余额：无效金额\"NaN\""},
        {"inf", "可用余额：无效金额\"inf\""},
        {"+5", "可用余额：无效金额\"+5\""},
        {" 5", "可用余额：无效金额\" 5\""},
        {"", "可用余额：无效金额\"\""},
        {"10000000000000", "可用余额：无效金额\"10000000000000\""},
    };
    for (const Case& c : cases) {
        // The empty balance makes "20%,10%,,200", which still counts as four fields. A comma
        // inside a balance would change the count and turn the reply into a Message.
        const auto labels = ReadMyInfo(Replied(std::string("20%,10%,") + c.balance + ",200"));
        ASSERT_EQ(labels.kind, ReplyKind::Value) << c.balance;
        EXPECT_EQ(labels.value.balance, c.label) << c.balance;
    }
}

// No answer and the service's own text (another field count included) are told apart; neither
// holds labels.
TEST(ReadMyInfo, AnyOtherReplyChangesNothing) {
    suite::ExpectKinds(
        suite::NoAnswerAnd({
            {"the service's text", Replied("请先登录"), ReplyKind::Message, "请先登录"},
            {"a field too many", Replied("20%,10%,1234.5678,200,5"), ReplyKind::Message,
             "20%,10%,1234.5678,200,5"},
            {"a field too few", Replied("20%,10%,1234.5678"), ReplyKind::Message, "20%,10%,1234.5678"},
        }),
        ReadMyInfo);
}

TEST(ReadIdentity, ExactlyTwoFields) {
    const auto identity = ReadIdentity(Replied("李娜,110101199003074514"));
    ASSERT_EQ(identity.kind, ReplyKind::Value);
    EXPECT_EQ(identity.value.name, "李娜");
    EXPECT_EQ(identity.value.idNumber, "110101199003074514");

    // The unset notice has no comma, so it counts as one field and comes back as a Message, just
    // as three fields do.
    suite::ExpectKinds(
        suite::NoAnswerAnd({
            {"identity not set", Replied("未设置身份信息"), ReplyKind::Message, "未设置身份信息"},
            {"three fields", Replied("李娜,1101,x"), ReplyKind::Message, "李娜,1101,x"},
        }),
        ReadIdentity);
}

}  // namespace
}  // namespace finance
