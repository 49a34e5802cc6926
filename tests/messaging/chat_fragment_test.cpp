/*
 * Checks how ComposeFragment turns a list of composed pieces into the HTML text the service
 * stores. Each row of the table pairs pieces, built by Text, Picture and Break, with the exact
 * string expected, and a single parameterised test compares the two. A new rule is covered by
 * adding a row. The row's name becomes part of the test's name, so it has to be unique and made of
 * letters, digits or underscores.
 */
#include "messaging/chat_fragment.h"

#include <gtest/gtest.h>

namespace messaging {
namespace {

using Kind = ComposedPiece::Kind;

ComposedPiece Text(std::string text, TextStyle style = {}) {
    return ComposedPiece{Kind::Text, std::move(text), std::move(style)};
}
ComposedPiece Picture(std::string src) {
    return ComposedPiece{Kind::Picture, std::move(src), {}};
}
ComposedPiece Break() {
    return ComposedPiece{Kind::LineBreak, {}, {}};
}

struct FragmentCase {
    const char* name;
    std::vector<ComposedPiece> pieces;
    std::string fragment;
};

class Fragments : public testing::TestWithParam<FragmentCase> {};

TEST_P(Fragments, AsTheServiceStoresIt) {
    EXPECT_EQ(ComposeFragment(GetParam().pieces), GetParam().fragment);
}

// Moves every field off its default, so one row shows the nesting order: FONT outermost, then
// STRONG, EM and U.
TextStyle Styled() {
    TextStyle style;
    style.face = "宋体";
    style.size = 5;
    style.rgb = 0xFF0000;
    style.bold = style.italic = style.underline = true;
    return style;
}

// An empty rgb gives no colour attribute, while 0 is a colour of its own, #000000. In
// SpacingSurvives a blank that starts a line or follows another blank becomes a non-breaking one.
// The run is followed across pieces: the blank ending the first text stays plain, so the blank
// starting the second is the one converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fragments,
    testing::Values(
        // clang-format off
        FragmentCase{"NothingIsEmpty", {}, ""},
        FragmentCase{"BlanksAndBreaksAreEmpty", {Text("  "), Break(), Text("\t")}, ""},
        FragmentCase{"PlainText", {Text("abc")}, "abc"},
        FragmentCase{"EveryFormat", {Text("你好", Styled())},
                     "<FONT face=\"宋体\" size=\"5\" color=\"#ff0000\"><STRONG><EM><U>你好</U></EM></STRONG></FONT>"},
        FragmentCase{"BoldOnly", {Text("a"), Text("b", TextStyle{"", 0, {}, true, false, false})}, "a<STRONG>b</STRONG>"},
        FragmentCase{"BlackIsAColour", {Text("a", TextStyle{"", 0, 0u, false, false, false})},
                     "<FONT color=\"#000000\">a</FONT>"},
        FragmentCase{"SizeAlone", {Text("a", TextStyle{"", 7, {}, false, false, false})}, "<FONT size=\"7\">a</FONT>"},
        FragmentCase{"PictureAlone", {Picture("file:///d/liaotian/face/1.GIF")}, "<IMG src=\"file:///d/liaotian/face/1.GIF\">"},
        FragmentCase{"LinesAndPictures", {Text("a"), Break(), Picture("http://h/x.jpg"), Text("b")},
                     "a<BR><IMG src=\"http://h/x.jpg\">b"},
        FragmentCase{"MarkupInTextIsEscaped", {Text("<b>\"1&2\"</b>")}, "&lt;b&gt;&quot;1&amp;2&quot;&lt;/b&gt;"},
        FragmentCase{"CharactersOutsideGbkAsReferences", {Text("好😀¥€")}, "好&#128512;&#165;€"},
        FragmentCase{"SpacingSurvives", {Text(" a  b "), Text(" c"), Break(), Text(" d")},
                     "&nbsp;a &nbsp;b &nbsp;c<BR>&nbsp;d"}),
    // clang-format on
    [](const testing::TestParamInfo<FragmentCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace messaging
