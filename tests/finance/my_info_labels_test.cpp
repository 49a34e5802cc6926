/*
 * Checks that a GBK reply turns into label texts or an identity just when it has the right number
 * of comma-separated fields, four for ReadMyInfo() and two for ReadIdentity(), and gives an empty
 * result otherwise.
 */
#include "finance/my_info_labels.h"

#include <gtest/gtest.h>

#include "reply_bytes.h"

namespace finance {
namespace {

using finance_test::Gbk;

TEST(ReadMyInfo, FourFieldsFillTheLabels) {
    const auto labels = ReadMyInfo(Gbk("20%,10%,1234.5678,200"));
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->recommendedRate, "推荐代理佣金比例：20%");
    EXPECT_EQ(labels->subRate, "子级代理佣金比例：10%");
    EXPECT_EQ(labels->balance, "可用余额：1234.57元");
    EXPECT_EQ(labels->sms, "短信余额：200");
    // Money is rounded to cents and loses trailing zeros: 1234.5678 gives 1234.57 and 80.00 gives
    // 80.
    EXPECT_EQ(ReadMyInfo(Gbk("20,10,80.00,0"))->balance, "可用余额：80元");
}

TEST(ReadMyInfo, AnyOtherCountChangesNothing) {
    for (const std::string reply : {"20%,10%,1234.5678,200,5", "20%,10%,1234.5678", "请先登录", ""}) {
        EXPECT_FALSE(ReadMyInfo(Gbk(reply))) << reply;
    }
}

TEST(ReadIdentity, ExactlyTwoFields) {
    const auto identity = ReadIdentity(Gbk("李娜,110101199003074514"));
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->name, "李娜");
    EXPECT_EQ(identity->idNumber, "110101199003074514");
    for (const std::string reply : {"未设置身份信息", "李娜,1101,x", ""})
        EXPECT_FALSE(ReadIdentity(Gbk(reply)));
}

}  // namespace
}  // namespace finance
