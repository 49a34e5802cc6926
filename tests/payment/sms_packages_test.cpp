/*
 * Checks how a chosen SMS package becomes the price label, and how label and list text together
 * become the posted form.
 */
#include "payment/sms_packages.h"

#include <gtest/gtest.h>

namespace payment {
namespace {

TEST(SmsPackages, LabelOfTheChosenItem) {
    EXPECT_EQ(SmsLabelFor("1000条"), "需要支付：100元");
    EXPECT_EQ(SmsLabelFor("5000条"), "需要支付：500元");
    EXPECT_EQ(SmsLabelFor("10000条"), "需要支付：1000元");
    // The item text has to match whole; the bare number without its unit finds no package.
    EXPECT_EQ(SmsLabelFor("1000"), std::nullopt);
    EXPECT_EQ(SmsLabelFor(""), std::nullopt);
}

TEST(SmsPackages, BodyFromTheLabelAndTheListText) {
    struct Case {
        const char* label;
        const char* listText;
        const char* body;
    };
    const Case cases[] = {
        {"需要支付：100元", "1000条", "jine=100&addsum=1000"},
        {"需要支付：1000元", "10000条", "jine=1000&addsum=10000"},
        {"需要支付：500元", "5000条", "jine=500&addsum=5000"},
    };
    // The number in the label goes out as jine and the number in the list text as addsum, so
    // "需要支付：500元" with "5000条" gives 500 and 5000. Both texts must therefore belong to the same
    // package.
    for (const Case& c : cases) {
        const auto call = SmsTopUpCall("http://sms.example/", c.label, c.listText);
        EXPECT_EQ(call.body, c.body) << c.listText;
        EXPECT_EQ(call.address, "http://sms.example/soft/lnl/lnldl/zjdx.asp");
        EXPECT_EQ(call.method, core::http::Method::Post);
    }
}

}  // namespace
}  // namespace payment
