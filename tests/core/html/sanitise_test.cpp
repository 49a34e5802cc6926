/*
 * Runs HTML fragments and whole pages through Sanitise and compares the result, byte for byte,
 * with a hand-written expected page. Four tables of cases feed one parameterised test: markup that
 * survives, markup that is removed, input beyond the size limits, and broken input. The expected
 * text holds only what goes between the body tags, and the limits come from allow_list.h, so the
 * capped cases follow when a limit changes. Each output is also sanitised a second time and must
 * come back the same.
 */
#include "core/html/sanitise.h"

#include <gtest/gtest.h>

#include "core/html/allow_list.h"

namespace core::html {
namespace {

// Builds the oversized inputs and their expected outputs from a limit, for example kMaxDepth + 4
// opening tags against kMaxDepth kept ones. A count of zero or less gives an empty string.
std::string Repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The wrapper is fixed: no head, no attributes and no white space between the tags. Even empty
// input is expected to give it, with nothing inside the body.
std::string Page(std::string_view body) {
    return "<html><body>" + std::string(body) + "</body></html>";
}

// The name also becomes the last part of the test's name, so within one table it must be unique
// and made of letters, digits or underscores.
struct Case {
    const char* name;
    std::string html;
    std::string body;  // what the sanitised page's body holds
};

// GoogleTest finds this overload through the argument's namespace and uses it when a case fails.
// Printing just the name keeps inputs of several hundred thousand bytes, such as PageBytes, out of
// the log.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class SanitiseCases : public testing::TestWithParam<Case> {};

TEST_P(SanitiseCases, WritesBackOnlyWhatTheAllowListKeeps) {
    const Case& c = GetParam();
    const std::string sanitised = Sanitise(c.html);
    EXPECT_EQ(sanitised, Page(c.body));
    // A stable second pass shows that the written markup parses back to the same tree. A paragraph
    // written inside another one would fail here, because a parser closes the outer one at the
    // inner tag.
    EXPECT_EQ(Sanitise(sanitised), sanitised) << "sanitising again changes the page";
}

// Kept does not mean copied. Tag names and style properties come out in lower case, attribute
// values are put in double quotes, and open paragraphs get their end tags. In ChatPageTemplate the
// head disappears, each CR LF becomes one LF, and the line ends after the closing body tag land in
// the body, hence "\n文字\n\n".
const Case kKept[] = {
    {"ComposerFormatting",
     "<FONT face=\"宋体\" size=\"3\" color=\"#ff0000\"><STRONG><EM><U>你好</U></EM></STRONG></FONT><BR>"
     "<IMG src=\"http://127.0.0.1:8080/soft/lnl/lnl/lnlupload/a.jpg\">",
     "<font face=\"宋体\" size=\"3\" color=\"#ff0000\"><strong><em><u>你好</u></em></strong></font><br>"
     "<img src=\"http://127.0.0.1:8080/soft/lnl/lnl/lnlupload/a.jpg\">"},
    {"ComposerSpacingAndEscapes", "a&nbsp;&nbsp;b &amp; &lt;c&gt; &#128512;",
     "a&nbsp;&nbsp;b &amp; &lt;c&gt; 😀"},
    {"HeaderLineOfTheMessagePage",
     "<FONT style=\"FONT-SIZE: 12px; FONT-FAMILY: 宋体\"color=#FFFF00>系统消息(2027-01-04 10:00:00)</FONT> "
     "<br>"
     "内容</br>",
     "<font style=\"font-size: 12px; font-family: 宋体\" color=\"#FFFF00\">系统消息(2027-01-04 "
     "10:00:00)</font> "
     "<br>内容"},
    {"DemoLinkAndBold", "详情请见 <a href=\"https://www.example.com/price\">价格公告</a>。<b>谢谢</b>",
     "详情请见 <a href=\"https://www.example.com/price\">价格公告</a>。<b>谢谢</b>"},
    {"Paragraphs", "<P>一<P>二</P>", "<p>一</p><p>二</p>"},
    {"EmoticonOfAnotherClient", "<IMG src=\"file:///C:/lnldl/liaotian/face/12.GIF\">",
     "<img src=\"file:///C:/lnldl/liaotian/face/12.GIF\">"},
    {"ChatPageTemplate",
     "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n"
     "<title></title>\r\n<style type=\"text/css\">\r\nbody { color: #FFFFFF; }\r\n</style>\r\n</head>\r\n\r\n"
     "<body>\r\n文字</body>\r\n</html>\r\n",
     "\n文字\n\n"},
};

// Removal has three grades. Script, style, textarea, select, iframe, object, svg and math go with
// their contents; table, button, span, div and heading tags go but leave their text; and on a kept
// element only the refused attributes go. A link without an accepted address leaves its text, as
// in "jfhn", while a picture without one leaves nothing.
const Case kDropped[] = {
    {"Script", "<script>alert(1)</script>文字<SCRIPT src=x></SCRIPT>", "文字"},
    {"StyleSheetInTheBody", "<style>body { font-size: 900px; }</style>字", "字"},
    {"TableKeepsItsText", "<table><tr><td>表</td><td>格</td></tr></table>", "表格"},
    {"FormAndFrame",
     "<form action=\"http://x/\"><input name=a><textarea>t</textarea><select><option>o</select>"
     "<button>按</button></form><iframe src=\"http://x/\">i</iframe><object>o</object>",
     "按"},
    {"EventAttributes",
     "<b onclick=\"alert(1)\" onmouseover=x>粗</b><img src=\"a.jpg\" onerror=\"x\" width=9999>",
     "<b>粗</b><img src=\"a.jpg\">"},
    {"FontValuesOfOtherForms",
     "<font style=\"background-image: url(http://x/); color: red; font-size: 900px\" color=\"javascript:x\" "
     "size=\"99\" face=\"a;b\">字</font>",
     "<font style=\"color: red\">字</font>"},
    {"LinksOtherThanWebLinks",
     "<a href=\"javascript:alert(1)\">j</a><a href=\"file:///etc/passwd\">f</a><a href=\"http:///x\">h</a>"
     "<a name=\"n\">n</a><A HREF=\" HTTP://Example.com/a?b=1&amp;c=2 \" target=_blank>w</A>",
     "jfhn<a href=\"HTTP://Example.com/a?b=1&amp;c=2\">w</a>"},
    {"PicturesOfOtherSchemes",
     "<img src=\"javascript:x\"><img src=\"data:image/png;base64,AAAA\"><img "
     "src=\"qrc:/messaging/face/1.GIF\">"
     "<img>",
     ""},
    {"OtherElementsKeepTheirText",
     "<span style=\"font-size:1000px\">大</span><div><i>斜</i></div><h1>题</h1>", "大斜题"},
    {"ForeignContentAndComments", "<svg><text>t</text></svg><math><mi>m</mi></math><!-- x -->正文", "正文"},
};

// Limits cut markup before text: the "x" beyond kMaxDepth is still written, whereas a picture or
// line break at that depth would be one level more and is dropped. The byte limit stops at whole
// units, so the expected counts use integer division: 字 takes 3 bytes, and "<" takes 4 once
// written as "&lt;". The attribute cases stay one above and one below kMaxTagAttributes.
const Case kCapped[] = {
    {"DepthCap", Repeated("<b>", kMaxDepth + 4) + "x",
     Repeated("<b>", kMaxDepth) + "x" + Repeated("</b>", kMaxDepth)},
    {"DepthCapOfPictures", Repeated("<u>", kMaxDepth) + "<img src=\"a.jpg\"><br>y",
     Repeated("<u>", kMaxDepth) + "y" + Repeated("</u>", kMaxDepth)},
    {"NestedTables", "表格" + Repeated("<table><tr><td>", 4000) + "格", "表格格"},
    {"OpenElementsOfTheParser", Repeated("<div>", 40000) + "x", "x"},
    {"OpenFormattingOfTheParser", Repeated("<b>", 40000) + "x",
     Repeated("<b>", kMaxDepth) + "x" + Repeated("</b>", kMaxDepth)},
    {"AttributesOfATag",
     "<b" + Repeated(" a=1", kMaxTagAttributes + 1) + ">x</b><b" + Repeated(" a=1", kMaxTagAttributes - 1) +
         ">y</b>",
     "x<b>y</b>"},
    {"LongAddress",
     "<img src=\"http://x.example/" + Repeated("a", kMaxAttributeBytes) + "\"><a href=\"http://x.example/" +
         Repeated("a", kMaxTagBytes) + "\">z</a>",
     "z"},
    {"PageBytes", Repeated("字", 100000), Repeated("字", kMaxWrittenBytes / 3)},
    {"WrittenBytesNotCutInAnEntity", Repeated("<", 100000), Repeated("&lt;", kMaxWrittenBytes / 4)},
    {"PictureCap", Repeated("<img src=\"a.jpg\">", kMaxPictures + 3) + "z",
     Repeated("<img src=\"a.jpg\">", kMaxPictures) + "z"},
};

// Several expectations exist for the second pass. A carriage return given by reference stays
// "&#13;", since a raw one would be read back as a line feed. The paragraph inside a table cell
// loses its own tags, because the table around it is gone and the two would otherwise nest.
// ZeroBytes passes its length, as the string would end at the zero without it.
const Case kMalformed[] = {
    {"Empty", "", ""},
    {"Unclosed", "<font color=red>未闭合<b>粗", "<font color=\"red\">未闭合<b>粗</b></font>"},
    {"MisnestedFormatting", "<b>粗<i>斜</b>后", "<b>粗斜</b>后"},
    {"StrayBrackets", "<<>>&&\"'", "&lt;&lt;&gt;&gt;&amp;&amp;&quot;'"},
    {"MalformedUtf8", "a\xFF\xC3(b", "a\xEF\xBF\xBD\xEF\xBF\xBD(b"},
    {"LinkInALink", "<a href=\"http://a.example/\">x<a href=\"http://b.example/\">y</a>",
     "<a href=\"http://a.example/\">x</a><a href=\"http://b.example/\">y</a>"},
    {"ParagraphInAParagraphThroughATable", "<p>a<table><tr><td><p>b</p></td></tr></table>c</p>",
     "<p>abc</p>"},
    {"StrayEndTagsReadAsNothing", "a</br>b</p>c</b>", "abc"},
    {"TagCutOffAtTheEnd", "前<img src=\"http://x/a.jpg", "前"},
    {"QuoteInAnAttribute", "<font face='a\"b'>f</font>", "<font face=\"a&quot;b\">f</font>"},
    {"ControlCharactersByReference",
     "a&#1;b&#13;c&#x7F;d\x01"
     "e",
     "a\uFFFDb&#13;c\uFFFDd\uFFFDe"},
    {"ReferenceOutOfRangeInAnAttribute", "<img src=\"a&#5666666666;b.jpg\">", "<img src=\"a\uFFFDb.jpg\">"},
    {"ZeroBytes", std::string("a\0b", 3), "ab"},
};

// Each table is its own instantiation, so a test filter can pick one group or one case by name.
INSTANTIATE_TEST_SUITE_P(Kept, SanitiseCases, testing::ValuesIn(kKept),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Dropped, SanitiseCases, testing::ValuesIn(kDropped),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Capped, SanitiseCases, testing::ValuesIn(kCapped),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Malformed, SanitiseCases, testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace core::html
