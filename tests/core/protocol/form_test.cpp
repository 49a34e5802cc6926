/*
 * Checks the two percent-encoders and the builder of "&"-joined forms against literal texts. Both
 * encoders escape the GBK bytes of their UTF-8 input; EncodeValue keeps letters, digits and -_.~
 * as they are, while EncodeEveryByte escapes these too.
 */
#include "core/protocol/form.h"

#include <gtest/gtest.h>

namespace core::protocol {
namespace {

struct EncodeCase {
    std::string utf8;
    std::string value;      // EncodeValue
    std::string everyByte;  // EncodeEveryByte
};

class Encoding : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encoding, EncodesTheGbkBytes) {
    EXPECT_EQ(EncodeValue(GetParam().utf8), GetParam().value);
    EXPECT_EQ(EncodeEveryByte(GetParam().utf8), GetParam().everyByte);
}

// 億 is the GBK bytes 83 7C, so its second byte comes out as %7C, just like the real bar after it.
// A space becomes %20, not a plus.
INSTANTIATE_TEST_SUITE_P(
    Cases, Encoding,
    testing::Values(EncodeCase{"", "", ""}, EncodeCase{"aZ09-_.~", "aZ09-_.~", "%61%5A%30%39%2D%5F%2E%7E"},
                    EncodeCase{"a&b=c%d+e f", "a%26b%3Dc%25d%2Be%20f", "%61%26%62%3D%63%25%64%2B%65%20%66"},
                    EncodeCase{"张三", "%D5%C5%C8%FD", "%D5%C5%C8%FD"},
                    EncodeCase{"億|", "%83%7C%7C", "%83%7C%7C"},
                    EncodeCase{"<p>\r\n", "%3Cp%3E%0D%0A", "%3C%70%3E%0D%0A"}));

TEST(Form, JoinsItemsInOrder) {
    EXPECT_EQ(Form().text(), "");
    EXPECT_EQ(Form().Add("a", "1").AddNumber("page", 2).AddEncoded("p", "%41").text(), "a=1&page=2&p=%41");
    EXPECT_EQ(Form().AddNumber("n", -5).text(), "n=-5");
}

TEST(Form, LeadingAmpersand) {
    EXPECT_EQ(Form::WithLeadingAmpersand().Add("page", "1").Add("paixu", "DESC").text(),
              "&page=1&paixu=DESC");
}

}  // namespace
}  // namespace core::protocol
