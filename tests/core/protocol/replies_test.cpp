#include "core/protocol/replies.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/gbk.h"

namespace core::protocol {
namespace {

// GBK names whose trail byte is an ASCII separator: 億 = 83 7C ("|"), 亄 = 81 7B ("{"), 亇 = 81 7D ("}").
const std::string kBarName = "\x83\x7C";
const std::string kOpenName = "\x81\x7B";
const std::string kCloseName = "\x81\x7D";
// A std::string, so that + can join it with the literals in the cases; string_view has no such
// operator before C++26.
const std::string kBr = std::string(kRecordSeparator);

// A reply whose body came back (an empty body is no answer).
http::Response Came(std::string bytes) {
    return http::Response{std::move(bytes), 200, {}};
}

struct ListCase {
    std::string name;
    std::string reply;  // GBK bytes
    std::size_t minFields;
    ReplyKind kind;
    std::string message;
    int totalPages;
    std::vector<Fields> rows;
    std::vector<std::size_t> pieceNumbers;
    std::size_t pieceCount;
};

// The fields and piece numbers of rows, side by side, as the cases give them.
std::vector<Fields> FieldsOf(const std::vector<Row>& rows) {
    std::vector<Fields> fields;
    for (const Row& row : rows) fields.push_back(row.fields);
    return fields;
}
std::vector<std::size_t> PiecesOf(const std::vector<Row>& rows) {
    std::vector<std::size_t> pieces;
    for (const Row& row : rows) pieces.push_back(row.piece);
    return pieces;
}

class ListReplies : public testing::TestWithParam<ListCase> {};

TEST_P(ListReplies, ReadsRecordsPagesOrMessage) {
    const ListCase& c = GetParam();
    const ListReply read = ReadList(Came(c.reply), c.minFields);
    const List& reply = read.value;
    EXPECT_EQ(read.kind, c.kind);
    EXPECT_EQ(read.message, c.message);
    EXPECT_EQ(reply.totalPages, c.totalPages);
    EXPECT_EQ(FieldsOf(reply.rows), c.rows);
    EXPECT_EQ(PiecesOf(reply.rows), c.pieceNumbers);
    EXPECT_EQ(reply.pieceCount, c.pieceCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListReplies,
    testing::Values(
        // clang-format off
        ListCase{"BracesAloneAreAMessage", "{3}", 3, ReplyKind::Message, "{3}", 0, {}, {}, 0},
        ListCase{"EmptyReplyIsNoAnswer", "", 3, ReplyKind::NoAnswer, "", 0, {}, {}, 0},
        ListCase{"MessageIsDecoded", "\xC3\xBB\xD3\xD0\xCA\xFD\xBE\xDD", 3, ReplyKind::Message, "没有数据", 0, {}, {}, 0},
        ListCase{"RecordsAndPages", "a,b,c" + kBr + "d,e,f,g" + kBr + "{12}", 3, ReplyKind::Value, "", 12,
                 {{"a", "b", "c"}, {"d", "e", "f", "g"}}, {1, 2}, 3},
        ListCase{"NoBracesGiveNoPages", "a,b,c" + kBr, 3, ReplyKind::Value, "", 0, {{"a", "b", "c"}}, {1}, 2},
        // skipped pieces keep their place in the count
        ListCase{"ShortPiecesAreSkipped", "a,b" + kBr + ",,," + kBr + "{2}", 3, ReplyKind::Value, "", 2,
                 {{"", "", "", ""}}, {2}, 3},
        ListCase{"BlankAroundThePageCount", "a,b,c" + kBr + "{ 7 }", 3, ReplyKind::Value, "", 7, {{"a", "b", "c"}}, {1}, 2},
        ListCase{"TrailBytesAreNotSeparators",
                 kBarName + "," + kOpenName + "," + kCloseName + kBr + "x,\xD5\xC5\xC8\xFD,y" + kBr + "{4}", 3,
                 ReplyKind::Value, "", 4, {{"億", "亄", "亇"}, {"x", "张三", "y"}}, {1, 2}, 3},
        ListCase{"InvalidGbkKeepsTheRecord", "a\x81,b,c" + kBr + "{1}", 3, ReplyKind::Value, "", 1,
                 {{"a\xEF\xBF\xBD", "b", "c"}}, {1}, 2}),
    // clang-format on
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST(MessageListReply, RecordsThenPageCount) {
    const std::string reply = Utf8ToGbk("系统消息|标题|2024-01-01 08:00:00|17") + kBr + "a|b|c" + kBr +
                              kBarName + "|x|t|18|" + Utf8ToGbk("备注") + kBr + "5";
    const ListReply read = ReadMessageList(Came(reply));
    const List& list = read.value;
    EXPECT_EQ(read.kind, ReplyKind::Value);
    EXPECT_EQ(list.totalPages, 5);
    EXPECT_EQ(FieldsOf(list.rows), (std::vector<Fields>{{"系统消息", "标题", "2024-01-01 08:00:00", "17"},
                                                        {"億", "x", "t", "18", "备注"}}));
    EXPECT_EQ(PiecesOf(list.rows), (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(list.pieceCount, 3u) << "the short record counts as a piece";
}

TEST(MessageListReply, FewerThanTwoPiecesLeaveThePageAlone) {
    for (const std::string reply : {"", "3", "a|b|c|d"}) {
        const ListReply read = ReadMessageList(Came(reply));
        EXPECT_NE(read.kind, ReplyKind::Value) << reply;
        EXPECT_EQ(read.message, reply) << "the whole text is the message";
        EXPECT_TRUE(read.value.rows.empty()) << reply;
        EXPECT_EQ(read.value.totalPages, 0) << reply;
    }
}

TEST(RecordReply, ExactFieldCountOnly) {
    struct Case {
        const char* name;
        http::Response reply;
        std::size_t fieldCount;
        ReplyKind kind;
        std::string message;
        Fields value;
    };
    const Case cases[] = {
        {"nothing came back", http::Response{}, 4, ReplyKind::NoAnswer, "", {}},
        {"a failed exchange", http::Response{"", 0, "Timeout was reached"}, 4, ReplyKind::NoAnswer, "", {}},
        {"the service's text", Came(Utf8ToGbk("请先登录")), 4, ReplyKind::Message, "请先登录", {}},
        {"an error page",
         http::Response{Utf8ToGbk("服务器内部错误"), 500, ""},
         2,
         ReplyKind::Message,
         "服务器内部错误",
         {}},
        {"one field too many",
         Came("0.3,0.1,1234.5678,20,x"),
         4,
         ReplyKind::Message,
         "0.3,0.1,1234.5678,20,x",
         {}},
        {"one field too few", Came("0.3,0.1,1234.5678"), 4, ReplyKind::Message, "0.3,0.1,1234.5678", {}},
        {"the record",
         Came("0.3,0.1,1234.5678,20"),
         4,
         ReplyKind::Value,
         "",
         {"0.3", "0.1", "1234.5678", "20"}},
        {"split after decoding", Came(kBarName + ",110105"), 2, ReplyKind::Value, "", {"億", "110105"}},
    };
    for (const Case& c : cases) {
        const Reply<Fields> read = ReadRecord(c.reply, c.fieldCount);
        EXPECT_EQ(read.kind, c.kind) << c.name;
        EXPECT_EQ(read.message, c.message) << c.name;
        EXPECT_EQ(read.value, c.value) << c.name;
    }
    EXPECT_EQ(ReadFields("a,b,c,d,e,f,g,h"), (Fields{"a", "b", "c", "d", "e", "f", "g", "h"}));
}

// The bytes begin 83 7C 7C: the first 7C belongs to 億, only the second is a bar. Empty fields are
// kept, so an empty reply gives one empty field rather than none.
TEST(BarReply, SplitsAfterDecoding) {
    EXPECT_EQ(ReadBars(kBarName + "|" + kCloseName + "||z"), (Fields{"億", "亇", "", "z"}));
    EXPECT_EQ(ReadBars(""), (Fields{""}));
}

// Fractions are cut off, not rounded, and text that is no number reads as 0, so the result alone
// can't tell it from a real zero.
TEST(IntegerReply, BareNumbers) {
    EXPECT_EQ(ReadInteger("3"), 3);
    EXPECT_EQ(ReadInteger("-1"), -1);
    EXPECT_EQ(ReadInteger("2.9"), 2);
    EXPECT_EQ(ReadInteger(""), 0);
    EXPECT_EQ(ReadInteger("\xB4\xED\xCE\xF3"), 0);
}

TEST(RegionReply, FiveFieldPiecesAndPageCount) {
    const std::string reply =
        Utf8ToGbk("上海,2024-01-01,2025-01-01,0,10|北京,a,b,1,5,extra|") + kBarName + ",c,d,1,8|{3}";
    const ListReply read = ReadRegions(Came(reply));
    const List& regions = read.value;
    EXPECT_EQ(read.kind, ReplyKind::Value);
    EXPECT_EQ(regions.totalPages, 3);
    EXPECT_EQ(FieldsOf(regions.rows), (std::vector<Fields>{{"上海", "2024-01-01", "2025-01-01", "0", "10"},
                                                           {"億", "c", "d", "1", "8"}}));
    EXPECT_EQ(PiecesOf(regions.rows), (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(regions.pieceCount, 4u);
}

TEST(RegionReply, NoCommaMeansNoRegions) {
    for (const std::string reply : {"", "{1}", "\xC3\xBB\xD3\xD0"}) {
        const ListReply regions = ReadRegions(Came(reply));
        EXPECT_NE(regions.kind, ReplyKind::Value) << reply;
        EXPECT_TRUE(regions.value.rows.empty());
    }
}

// Every reader tells the same three outcomes apart: nothing came back, the service's own text (an
// error page), and the shape asked for, which may hold nothing.
struct ShapeCase {
    std::string name;
    std::function<ListReply(const http::Response&)> read;
    std::string empty;  // the shape with no records
    std::string one;    // the shape with one record
};

class SharedShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(SharedShape, NoAnswerErrorPageEmptyAndFilledNeverMix) {
    const ShapeCase& c = GetParam();
    for (const http::Response& lost : {http::Response{}, http::Response{"", 0, "Timeout was reached"},
                                       http::Response{"partial", 0, "Failure when receiving data"}}) {
        const ListReply reply = c.read(lost);
        EXPECT_EQ(reply.kind, ReplyKind::NoAnswer) << lost.error;
        EXPECT_EQ(reply.message, "");
        EXPECT_TRUE(reply.value.rows.empty());
    }

    const ListReply page = c.read(http::Response{Utf8ToGbk("服务器内部错误"), 500, ""});
    EXPECT_EQ(page.kind, ReplyKind::Message);
    EXPECT_EQ(page.message, "服务器内部错误");
    EXPECT_TRUE(page.value.rows.empty());

    const ListReply empty = c.read(Came(c.empty));
    EXPECT_EQ(empty.kind, ReplyKind::Value);
    EXPECT_EQ(empty.message, "");
    EXPECT_TRUE(empty.value.rows.empty());

    const ListReply one = c.read(Came(c.one));
    EXPECT_EQ(one.kind, ReplyKind::Value);
    EXPECT_EQ(one.message, "");
    EXPECT_EQ(one.value.rows.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, SharedShape,
    testing::Values(ShapeCase{"ReadList", [](const http::Response& r) { return ReadList(r, 3); }, kBr + "{0}",
                              "a,b,c" + kBr + "{1}"},
                    ShapeCase{"ReadMessageList", [](const http::Response& r) { return ReadMessageList(r); },
                              kBr + "0", "a|b|c|17" + kBr + "1"},
                    ShapeCase{"ReadRegions", [](const http::Response& r) { return ReadRegions(r); }, ",{0}",
                              "a,b,c,0,1|{1}"}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// The phrase is given in UTF-8 but matched in its GBK form. When the reply doesn't start with it,
// AfterPhrase returns the whole decoded text.
TEST(TextReply, PhrasesAreTestedOnTheGbkBytes) {
    const std::string reply = Utf8ToGbk("登录成功") + kBarName;
    EXPECT_TRUE(StartsWithPhrase(reply, "登录成功"));
    EXPECT_EQ(AfterPhrase(reply, "登录成功"), "億");
    EXPECT_EQ(ReadText(reply), "登录成功億");
    EXPECT_FALSE(StartsWithPhrase("", "登录成功"));
    EXPECT_FALSE(StartsWithPhrase(Utf8ToGbk("登录"), "登录成功"));
    EXPECT_FALSE(StartsWithPhrase("登录成功", "登录成功")) << "UTF-8 bytes are not the GBK phrase";
    EXPECT_EQ(AfterPhrase(Utf8ToGbk("密码错误"), "登录成功"), "密码错误");
}

// 17 is four characters of 3 bytes, the zero and "junk"; the length keeps the zero inside the
// string. The emoji's four bytes become a single "?".
TEST(TextReply, Utf8ReplyEndsAtZeroAndLosesWhatGbkCannotHold) {
    EXPECT_EQ(ReadUtf8Text(std::string("操作成功\0junk", 17)), "操作成功");
    EXPECT_EQ(ReadUtf8Text("ok😀!"), "ok?!");
    EXPECT_EQ(ReadUtf8Text(""), "");
}

}  // namespace
}  // namespace core::protocol
