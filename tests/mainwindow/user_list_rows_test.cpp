// The user list's row functions: numbering of each view on pages 1 and 2, colours, "0元", short
// records skipped, messages.
#include "mainwindow/user_list_rows.h"

#include <gtest/gtest.h>

#include "core/gbk.h"
#include "core/protocol/replies.h"

namespace mainwindow {
namespace {

const std::string kBr(core::protocol::kRecordSeparator);

// A record of the service: account, frozen, type, commission, mobile, registered, remark, key.
std::string Record(const std::string& account, const std::string& type,
                   const std::string& commission = "12.50", const std::string& frozen = "0",
                   const std::string& remark = "") {
    // The parameters put type before frozen, while frozen is the second field of the text. The
    // account is repeated as the eighth field, so a row's key equals its account.
    return account + "," + frozen + "," + type + "," + commission + ",13800000000,2024-01-02 03:04:05," +
           remark + "," + account;
}

// Each record is closed by the separator, so the page text forms a last piece of its own. The row
// functions take the service's GBK bytes, hence the conversion.
core::http::Response Reply(const std::vector<std::string>& records, const std::string& pages = "{3}") {
    std::string text;
    for (const std::string& r : records) text += r + kBr;
    return core::http::Response{core::Utf8ToGbk(text + pages), 200, {}};
}

QStringList Column(const ui::PageResult& result, int column) {
    QStringList texts;
    // Column constants count from 1 and a row's cells from 0, hence the minus one here and in the
    // checks below.
    for (const ui::GridRow& row : result.rows) texts << row[column - 1].text;
    return texts;
}

// The page decides where numbering starts. The 3 is only the state before the reply: a result's
// page count comes from the braces, as the {7} case below shows.
core::ListState Page(int page) {
    core::ListState state;
    state.page = page;
    state.totalPages = 3;
    return state;
}

// kind reaches only the recommended query and has no effect in regional cases. name becomes part
// of the test name, so it is limited to letters, digits and underscores.
struct NumberingCase {
    const char* name;
    bool regional;
    int kind;
    int page;
    std::vector<std::string> records;
    QStringList numbers;
};

class Numbering : public testing::TestWithParam<NumberingCase> {};

TEST_P(Numbering, NumbersRowsByView) {
    const NumberingCase& c = GetParam();
    const core::http::Response reply = Reply(c.records);
    const ui::PageResult result =
        c.regional ? RegionalRows(reply, Page(c.page)) : RecommendedRows(reply, Page(c.page), c.kind);
    ASSERT_EQ(result.kind, core::protocol::ReplyKind::Value);
    EXPECT_EQ(result.totalPages, 3);
    EXPECT_EQ(Column(result, kNumberColumn), c.numbers);
}

const std::string kDirect = "推荐代理";
const std::string kSub = "子级代理";
const std::string kShort = "short,0,推荐代理,1,138,2024-01-01";  // six fields

// Page 2 starts at (2 - 1) x 10 + 1 = 11 for kinds 1 and 2 and for the regional view, but at 13
// for kind 3. In kind 1 a direct user takes the next number and restarts the count in brackets, so
// direct, sub, sub, direct reads 11, 11(1), 11(2), 12. A sub-user who comes first on page 2 hangs
// under (2 - 1) x 10 = 10.
INSTANTIATE_TEST_SUITE_P(
    Views, Numbering,
    testing::Values(
        // clang-format off
        NumberingCase{"CombinedPage1", false, 1, 1,
                      {Record("a", kDirect), Record("a1", kSub), Record("a2", kSub), Record("b", kDirect),
                       Record("b1", kSub)},
                      {"1", "1(1)", "1(2)", "2", "2(1)"}},
        NumberingCase{"CombinedPage2", false, 1, 2,
                      {Record("a", kDirect), Record("a1", kSub), Record("a2", kSub), Record("b", kDirect)},
                      {"11", "11(1)", "11(2)", "12"}},
        NumberingCase{"RecommendedPage1", false, 2, 1, {Record("a", kDirect), Record("b", kDirect)}, {"1", "2"}},
        NumberingCase{"RecommendedPage2", false, 2, 2, {Record("a", kDirect), Record("b", kDirect)}, {"11", "12"}},
        NumberingCase{"SubUsersPage1", false, 3, 1, {Record("a1", kSub), Record("b1", kSub)}, {"1", "2"}},
        NumberingCase{"SubUsersPage2", false, 3, 2, {Record("a1", kSub), Record("b1", kSub)}, {"13", "14"}},
        // A sub-user before any direct user on the page hangs under number page x 10.
        NumberingCase{"CombinedSubFirst", false, 1, 2, {Record("x1", kSub), Record("a", kDirect)}, {"10(1)", "11"}},
        // The six-field record is skipped and counts for nothing; the next rows follow on.
        NumberingCase{"ShortRecordSkipped", false, 1, 1,
                      {Record("a", kDirect), kShort, Record("a1", kSub), Record("b", kDirect)},
                      {"1", "1(1)", "2"}},
        NumberingCase{"RegionalPage1", true, 1, 1,
                      {Record("r1", "上海独享区域代理"), Record("r2", "北京共享区域代理")}, {"1", "2"}},
        // Regional rows are numbered by their place in the reply: a skipped piece leaves a gap.
        NumberingCase{"RegionalPage2", true, 1, 2,
                      {Record("r1", "上海独享区域代理"), kShort, Record("r3", "上海独享区域代理")}, {"11", "13"}}),
    // clang-format on
    [](const testing::TestParamInfo<NumberingCase>& info) { return std::string(info.param.name); });

TEST(UserRows, CellsAndColours) {
    const core::http::Response reply =
        Reply({Record("alice", kDirect, "0.00", "0", ""), Record("bob", kSub, "-5", "1", "老客户"),
               Record("carl", "推荐代理X", "88.5")});
    const ui::PageResult result = RecommendedRows(reply, Page(1), 1);
    ASSERT_EQ(result.rows.size(), 3u);
    const QColor red(0xFF, 0, 0), green(0, 0xFF, 0), yellow(0xFF, 0xFF, 0);

    const ui::GridRow& alice = result.rows[0];
    // Nine cells: the number column plus the eight fields of the record.
    ASSERT_EQ(alice.size(), 9u);
    EXPECT_EQ(alice[kAccountColumn - 1].text, "alice");
    EXPECT_EQ(alice[kStatusColumn - 1].text, "正常");
    EXPECT_FALSE(alice[kStatusColumn - 1].colour);
    EXPECT_EQ(alice[kTypeColumn - 1].colour, green);
    // 0.00 is shortened to 0, while bob's -5 and carl's 88.5 keep their digits and only gain the
    // unit.
    EXPECT_EQ(alice[kCommissionColumn - 1].text, "0元");
    EXPECT_EQ(alice[kMobileColumn - 1].text, "13800000000");
    EXPECT_EQ(alice[kRegisteredColumn - 1].text, "2024-01-02 03:04:05");
    EXPECT_EQ(alice[kRemarkColumn - 1].text, "");
    EXPECT_FALSE(alice[kRemarkColumn - 1].colour);
    EXPECT_EQ(alice[kUserKeyColumn - 1].text, "alice");
    EXPECT_EQ(alice.key, "alice");  // the row carries it: the window reads no cell for it

    const ui::GridRow& bob = result.rows[1];
    EXPECT_EQ(bob[kStatusColumn - 1].text, "冻结");
    EXPECT_EQ(bob[kStatusColumn - 1].colour, red);
    EXPECT_EQ(bob[kTypeColumn - 1].colour, yellow);
    EXPECT_EQ(bob[kCommissionColumn - 1].text, "-5元");
    EXPECT_EQ(bob[kRemarkColumn - 1].text, "老客户");
    EXPECT_EQ(bob[kRemarkColumn - 1].colour, yellow);

    // Green only for exactly "推荐代理".
    EXPECT_EQ(result.rows[2][kTypeColumn - 1].colour, yellow);
    EXPECT_EQ(result.rows[2][kCommissionColumn - 1].text, "88.5元");
}

TEST(UserRows, RegionalTypeIsRedAndKeyMayBeDash) {
    std::string other = Record("zz", "上海共享区域代理");
    // rfind reaches the key at the end; the account at the start has no comma before it and stays
    // zz. The dash must come through as an ordinary key.
    other.replace(other.rfind(",zz"), 3, ",-");
    const ui::PageResult result = RegionalRows(Reply({other}), Page(1));
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0][kTypeColumn - 1].colour, QColor(0xFF, 0, 0));
    EXPECT_EQ(result.rows[0][kUserKeyColumn - 1].text, "-");
    EXPECT_EQ(result.rows[0].key, "-");
}

TEST(UserRows, SevenFieldsMakeARowWithoutKey) {
    // The closing comma makes an empty seventh field, the remark, and there is no eighth. Seven
    // fields are enough for a row, where the six of kShort are not, and the absent key becomes
    // empty text.
    const ui::PageResult result = RecommendedRows(Reply({"a,0,推荐代理,1,138,2024-01-01,"}), Page(1), 2);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0][kUserKeyColumn - 1].text, "");
    EXPECT_EQ(result.rows[0].key, "");
}

// The body is built without Reply so that {2} sticks to the second record with no separator
// between. The braces fall into that record's key field, so its account still reads b where the
// piece is taken.
TEST(UserRows, ThePageCountPieceIsNoRecordOfTheRecommendedQuery) {
    // A last piece with enough fields is still not a record there; the regional query takes it.
    const core::http::Response reply{
        core::Utf8ToGbk(Record("a", kDirect) + kBr + Record("b", kDirect) + "{2}"), 200, {}};
    EXPECT_EQ(Column(RecommendedRows(reply, Page(1), 2), kAccountColumn), QStringList{"a"});
    EXPECT_EQ(Column(RegionalRows(reply, Page(1)), kAccountColumn), (QStringList{"a", "b"}));
}

TEST(UserRows, MessagesAndPageCounts) {
    struct Case {
        std::string reply;
        core::protocol::ReplyKind kind;
        QString message;
        int totalPages;
    };
    // Only replies with a separated record come out as Value: a lone {3} is a message and gives no
    // page count, and an empty body is no answer. Records without braces give 0 pages, not the 3
    // held in the state.
    const Case cases[] = {
        {core::Utf8ToGbk("暂无相关用户"), core::protocol::ReplyKind::Message, "暂无相关用户", 0},
        {"", core::protocol::ReplyKind::NoAnswer, "", 0},
        {"{3}", core::protocol::ReplyKind::Message, "{3}", 0},
        // records without a brace pair
        {Reply({Record("a", kDirect)}, "").body, core::protocol::ReplyKind::Value, "", 0},
        {Reply({Record("a", kDirect)}, "{7}").body, core::protocol::ReplyKind::Value, "", 7},
    };
    for (const Case& c : cases) {
        for (const ui::PageResult& result :
             {RecommendedRows({c.reply, 200, {}}, Page(1), 1), RegionalRows({c.reply, 200, {}}, Page(1))}) {
            EXPECT_EQ(result.kind, c.kind) << c.reply;
            EXPECT_EQ(result.message, c.message) << c.reply;
            EXPECT_EQ(result.totalPages, c.totalPages) << c.reply;
        }
    }
}

}  // namespace
}  // namespace mainwindow
