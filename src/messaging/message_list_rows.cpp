#include "messaging/message_list_rows.h"

#include "core/protocol/replies.h"

namespace messaging {
namespace {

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

MessageListPage ReadMessageListPage(const core::http::Response& replied) {
    const core::protocol::ListReply read = core::protocol::ReadMessageList(replied);
    MessageListPage page;
    page.kind = read.kind;
    if (!read.HasValue()) return page;
    const core::protocol::List& reply = read.value;
    page.totalPages = reply.totalPages;
    page.rows.resize(reply.pieceCount);
    for (const core::protocol::Row& record : reply.rows) {
        if (record.piece >= 1 && record.piece <= page.rows.size())
            page.rows[record.piece - 1] = RowOf(record.fields);
    }
    return page;
}

}  // namespace messaging
