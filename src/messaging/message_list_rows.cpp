/*
 * Turns the bytes of a message list reply into plain rows, placed by each record's piece number,
 * so pieces without a record remain empty rows.
 */
#include "messaging/message_list_rows.h"

#include "core/protocol/replies.h"

namespace messaging {
namespace {

// Needs at least 4 fields; with exactly 5, the last follows the sender in brackets.
MessageListRow RowOf(const core::protocol::Fields& fields) {
    MessageListRow row;
    if (fields[0] != kSystemSender) {
        row.icon = MessageIcon::UserBubble;
        row.title =
            fields.size() == 5 ? fields[0] + "(" + fields[4] + ")的新邮件消息" : fields[0] + "的新邮件消息";
    } else {
        row.icon = MessageIcon::SystemEnvelope;
        row.title = fields[1];
    }
    row.time = fields[2];
    row.id = fields[3];
    return row;
}

}  // namespace

MessageListPage ReadMessageListPage(std::string_view replyBytes) {
    const core::protocol::MessageListReply reply = core::protocol::ReadMessageList(replyBytes);
    MessageListPage page;
    if (!reply.hasPageCount) return page;
    page.hasPageCount = true;
    page.totalPages = reply.totalPages;
    page.rows.resize(reply.pieceCount);
    for (const core::protocol::Row& record : reply.records) {
        // Pieces count from 1: piece 3 fills rows[2], and numbers out of range are dropped.
        if (record.piece >= 1 && record.piece <= page.rows.size())
            page.rows[record.piece - 1] = RowOf(record.fields);
    }
    return page;
}

}  // namespace messaging
