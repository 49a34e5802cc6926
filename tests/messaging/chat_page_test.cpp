/*
 * Checks the HTML page that displays a chat message and the markup placed in it. The first tests
 * search the template for its style rules and line ends, and check where ChatPageWith inserts
 * markup. The table then feeds raw service fields to ReadShownMessage and compares the markup with
 * the name and id that a reply would go to.
 */
#include "messaging/chat_page.h"

#include <gtest/gtest.h>

namespace messaging {
namespace {

TEST(ChatPageTemplate, HoldsTheStyleInsideACommentAndAnEmptyBody) {
    const std::string& page = ChatPageTemplate();
    EXPECT_NE(page.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("<title></title>"), std::string::npos);
    const std::size_t comment = page.find("<!--"), commentEnd = page.find("-->");
    ASSERT_NE(comment, std::string::npos);
    ASSERT_NE(commentEnd, std::string::npos);
    const std::string style = page.substr(comment, commentEnd - comment);
    for (const char* state : {"a:link", "a:visited", "a:hover", "a:active"}) {
        const std::size_t at = style.find(state);
        ASSERT_NE(at, std::string::npos) << state;
        // The 22 characters are the whole rule from brace to brace, line ends and tab included, so
        // a state with an extra property or another colour fails.
        EXPECT_EQ(style.substr(style.find('{', at), 22), "{\r\n\tcolor: #0000FF;\r\n}") << state;
    }
    for (const char* rule :
         {"background-color: #000000;", "border: 1px solid #006699;", "overflow: auto;", "margin-left: 3px;",
          "margin-top: 3px;", "margin-right: 3px;", "margin-bottom: 3px;"})
        EXPECT_NE(style.find(rule), std::string::npos) << rule;
    EXPECT_NE(style.find("body,td,th {\r\n\tcolor: #FFFFFF;"), std::string::npos);
    EXPECT_NE(page.find("<body>\r\n</body>"), std::string::npos);
    // every line ends in CR LF
    for (std::size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1))
        EXPECT_EQ(page[at - 1], '\r') << at;
}

TEST(ChatPageTemplate, MarkupGoesIntoTheBody) {
    // The markup lands unescaped after the line end that follows the opening body tag, directly
    // before the closing tag.
    const std::string page = ChatPageWith("<b>x</b>");
    EXPECT_NE(page.find("<body>\r\n<b>x</b></body>"), std::string::npos);
}

struct ShownCase {
    std::string name;
    core::protocol::Fields fields;
    bool shown;
    std::string markup;
    std::string replyName;
    std::string replyId;
};

class ShownMessages : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownMessages, MarkupAndReplyTexts) {
    const ShownCase& c = GetParam();
    const auto shown = ReadShownMessage(c.fields);
    // A mismatch ends the test here, so the dereferences below are reached only when a message is
    // present.
    ASSERT_EQ(shown.has_value(), c.shown);
    if (!shown) return;
    EXPECT_EQ(shown->markup, c.markup);
    EXPECT_EQ(shown->replyName, c.replyName);
    EXPECT_EQ(shown->replyId, c.replyId);
}

// The markup is compared as one exact string, so this text has to match the page code character by
// character, with no blank before color=.
const std::string kHead = "<FONT style=\"FONT-SIZE: 12px; FONT-FAMILY: 宋体\"color=#FFFF00>";

// Field order is name, id, time, content and an optional remark. Fewer than four fields show
// nothing; exactly five add the remark before the time; six are read like four, ignoring the rest.
// For the system message the markup keeps the sender's name, while the reply goes to the
// administrator's name with the id from the message.
INSTANTIATE_TEST_SUITE_P(Cases, ShownMessages,
                         testing::Values(
                             // clang-format off
        ShownCase{"ThreeFieldsShowNothing", {"张三", "id", "t"}, false, "", "", ""},
        ShownCase{"FourFields", {"张三", "0123456789abcdef", "2024-05-01 10:00:00", "你好<b>!</b>"}, true,
                  kHead + "张三(2024-05-01 10:00:00)</FONT> <br>你好<b>!</b></br>", "张三", "0123456789abcdef"},
        ShownCase{"FiveFieldsWithRemark", {"138****5678", "k", "t", "c", "老客户"}, true,
                  kHead + "138****5678 备注:老客户 (t) </FONT> <br>c</br>", "138****5678", "k"},
        ShownCase{"SixFieldsAsFour", {"a", "k", "t", "c", "r", "x"}, true, kHead + "a(t)</FONT> <br>c</br>", "a", "k"},
        ShownCase{"SystemMessageRepliesToTheAdministrator", {"系统消息", "300989062c94833f", "t", "c"}, true,
                  kHead + "系统消息(t)</FONT> <br>c</br>", "澜鹭系统管理员", "300989062c94833f"}),
                         // clang-format on
                         [](const testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

}  // namespace
}  // namespace messaging
