/*
 * Checks how a message-list reply turns into grid rows. Each case's text is encoded as GBK,
 * wrapped in a response with status 200 and given to MessageListResult, and the kind, page count
 * and rows that come back are compared with the case's. Shown first flattens the grid cells into
 * plain structs, so that one comparison covers every row.
 */
#include "messaging/message_list_rows.h"

#include <gtest/gtest.h>

#include "core/gbk.h"
#include "core/protocol/replies.h"

namespace messaging {
namespace {

// A std::string, so that the cases can join it to literals with +.
const std::string kBr = std::string(core::protocol::kRecordSeparator);

// One row as the list shows it: icon, title, time and the hidden identifier.
struct MessageListRow {
    MessageIcon icon = MessageIcon::None;
    std::string title;
    std::string time;
    std::string id;
    // Lets EXPECT_EQ compare whole vectors, so a missing, extra or misplaced row fails too.
    bool operator==(const MessageListRow&) const = default;
};

// QIcon has no equality operator, so icons are matched by cacheKey, which copies of one icon
// share.
MessageIcon IconShown(const QIcon& icon) {
    for (const MessageIcon kind : {MessageIcon::SystemEnvelope, MessageIcon::UserBubble})
        if (icon.cacheKey() == IconOf(kind).cacheKey()) return kind;
    // An unknown icon becomes -1, which no case expects, so it can't pass for None.
    return icon.isNull() ? MessageIcon::None : static_cast<MessageIcon>(-1);
}

std::vector<MessageListRow> Shown(const ui::PageResult& page) {
    std::vector<MessageListRow> rows;
    for (const ui::GridRow& row : page.rows) {
        EXPECT_EQ(row.size(), 4u);
        // The column constants count from 1, the cells from 0.
        rows.push_back({IconShown(row[kIconColumn - 1].icon), row[kTitleColumn - 1].text.toStdString(),
                        row[kTimeColumn - 1].text.toStdString(), row[kIdColumn - 1].text.toStdString()});
    }
    return rows;
}

struct RowsCase {
    // Becomes part of the test's name: letters and digits only, and unique in the suite.
    std::string name;
    std::string reply;  // UTF-8; sent as GBK
    // Empty text gives NoAnswer, a single piece without separator Message, and two or more pieces
    // Value.
    core::protocol::ReplyKind kind;
    // Read from the last piece: "5" gives 5, "abc" gives 0 while the rows still stand.
    int totalPages;
    std::vector<MessageListRow> rows;
};

class MessageRows : public testing::TestWithParam<RowsCase> {};

TEST_P(MessageRows, OneRowPerPieceBeforeThePageCount) {
    const RowsCase& c = GetParam();
    const ui::PageResult page =
        MessageListResult(core::http::Response{core::Utf8ToGbk(c.reply), 200, {}}, {});
    EXPECT_EQ(page.kind, c.kind);
    EXPECT_EQ(page.totalPages, c.totalPages);
    EXPECT_EQ(Shown(page), c.rows);
}

// What a record of fewer than four fields leaves: no icon and three empty strings.
const MessageListRow kEmpty{};

// A user's title is built from the first field, and the second is not shown: "李四|x|t|9" gives
// "李四的新邮件消息". A fifth field is added in brackets only when there are exactly five. A system row
// shows its second field instead, with or without a fifth.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageRows,
    testing::Values(
        // clang-format off
        RowsCase{"EmptyReplyFillsNothing", "", core::protocol::ReplyKind::NoAnswer, 0, {}},
        RowsCase{"OnePieceFillsNothing", "暂无消息", core::protocol::ReplyKind::Message, 0, {}},
        RowsCase{"FourFieldsFromAUser", "张三|新邮件消息|2024-05-01 10:00:00|17" + kBr + "5", core::protocol::ReplyKind::Value, 5,
                 {{MessageIcon::UserBubble, "张三的新邮件消息", "2024-05-01 10:00:00", "17"}}},
        RowsCase{"FiveFieldsShowTheRemark", "张三|新邮件消息|2024-05-01 10:00:00|17|老客户" + kBr + "2", core::protocol::ReplyKind::Value, 2,
                 {{MessageIcon::UserBubble, "张三(老客户)的新邮件消息", "2024-05-01 10:00:00", "17"}}},
        RowsCase{"SixFieldsAreNoRemark", "张三|t|time|17|备注|x" + kBr + "1", core::protocol::ReplyKind::Value, 1,
                 {{MessageIcon::UserBubble, "张三的新邮件消息", "time", "17"}}},
        RowsCase{"SystemRowShowsItsTitle", "系统消息|系统升级通知|2024-05-02 08:00:00|3" + kBr + "1", core::protocol::ReplyKind::Value, 1,
                 {{MessageIcon::SystemEnvelope, "系统升级通知", "2024-05-02 08:00:00", "3"}}},
        RowsCase{"SystemRowWithRemarkStillShowsTitle", "系统消息|价格调整|t|4|客服" + kBr + "1", core::protocol::ReplyKind::Value, 1,
                 {{MessageIcon::SystemEnvelope, "价格调整", "t", "4"}}},
        // n pieces give n - 1 rows; short records stay empty rows in their place
        RowsCase{"ShortRecordsKeepTheirRows",
                 "a|b|c" + kBr + "李四|新邮件消息|t2|9" + kBr + "" + kBr + "系统消息|通知|t3|8" + kBr + "3", core::protocol::ReplyKind::Value, 3,
                 {kEmpty, {MessageIcon::UserBubble, "李四的新邮件消息", "t2", "9"}, kEmpty,
                  {MessageIcon::SystemEnvelope, "通知", "t3", "8"}}},
        RowsCase{"TrailingShortRecordCounts", "李四|x|t|9" + kBr + "a|b" + kBr + "7", core::protocol::ReplyKind::Value, 7,
                 {{MessageIcon::UserBubble, "李四的新邮件消息", "t", "9"}, kEmpty}},
        RowsCase{"PageCountNotANumber", "李四|x|t|9" + kBr + "abc", core::protocol::ReplyKind::Value, 0,
                 {{MessageIcon::UserBubble, "李四的新邮件消息", "t", "9"}}},
        // 億 ends in the byte of "|": decoded before it is split
        RowsCase{"GbkTrailBytesAreNoSeparators", "億|x|t|9" + kBr + "1", core::protocol::ReplyKind::Value, 1,
                 {{MessageIcon::UserBubble, "億的新邮件消息", "t", "9"}}}),
    // clang-format on
    [](const testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace messaging
