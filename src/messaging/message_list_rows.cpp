/*
 * Turns the reply to a message list request into the page of rows the grid shows.
 * MessageListResult sizes the page first, then puts each record in the place its piece number
 * gives, with RowOf writing the cells and IconOf supplying the picture. Nothing is kept between
 * calls except the two icons.
 */
#include "messaging/message_list_rows.h"

#include "core/protocol/replies.h"

namespace messaging {
namespace {

const QString kEnvelope = QStringLiteral(":/messaging/envelope.png");
const QString kBubble = QStringLiteral(":/messaging/bubble.png");

ui::GridRow RowOf(const core::protocol::Fields& fields) {
    ui::GridRow row(kIdColumn);
    std::string title;
    if (fields[0] != kSystemSender) {
        row[kIconColumn - 1].icon = IconOf(MessageIcon::UserBubble);
        // A fifth field goes in brackets after the sender: "A" with fifth field "B" gives
        // "A(B)的新邮件消息", any other size "A的新邮件消息".
        title =
            fields.size() == 5 ? fields[0] + "(" + fields[4] + ")的新邮件消息" : fields[0] + "的新邮件消息";
    } else {
        row[kIconColumn - 1].icon = IconOf(MessageIcon::SystemEnvelope);
        title = fields[1];
    }
    row[kTitleColumn - 1].text = QString::fromStdString(title);
    row[kTimeColumn - 1].text = QString::fromStdString(fields[2]);
    row[kIdColumn - 1].text = QString::fromStdString(fields[3]);
    return row;
}

}  // namespace

QIcon IconOf(MessageIcon icon) {
    static const QIcon envelope(kEnvelope), bubble(kBubble);
    switch (icon) {
        case MessageIcon::SystemEnvelope:
            return envelope;
        case MessageIcon::UserBubble:
            return bubble;
        case MessageIcon::None:
            break;
    }
    return {};
}

ui::PageResult MessageListResult(const core::http::Response& replied, const core::ListState&) {
    const core::protocol::ListReply read = core::protocol::ReadMessageList(replied);
    ui::PageResult page;
    page.kind = read.kind;
    if (!read.HasValue()) return page;
    const core::protocol::List& reply = read.value;
    page.totalPages = reply.totalPages;
    // Blank rows come first, so a record that is absent leaves a gap instead of moving later rows
    // up.
    page.rows.assign(reply.pieceCount, ui::GridRow(kIdColumn));
    for (const core::protocol::Row& record : reply.rows) {
        // Pieces count from 1: piece 3 fills rows[2], and one outside the page is dropped.
        if (record.piece >= 1 && record.piece <= page.rows.size())
            page.rows[record.piece - 1] = RowOf(record.fields);
    }
    return page;
}

}  // namespace messaging
