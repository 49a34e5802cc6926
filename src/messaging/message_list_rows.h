#pragma once
// The rows of MessageListWindow from one dxx.asp reply: plain data, no widgets, so the window and
// its tests share one reading of the reply.
#include <string>
#include <string_view>
#include <vector>

#include "core/http/request.h"
#include "core/protocol/reply.h"

namespace messaging {

enum class MessageIcon { None, SystemEnvelope, UserBubble };

// One list row: icon, title (column 2), time (column 3), message identifier (hidden column 4).
// A row of a record with 3 fields or fewer stays empty (icon None, empty texts).
struct MessageListRow {
    MessageIcon icon = MessageIcon::None;
    std::string title;
    std::string time;
    std::string id;
    bool operator==(const MessageListRow&) const = default;
};

struct MessageListPage {
    // Message when the reply held fewer than 2 pieces: nothing is filled, no text is shown and the
    // page label and page count keep what they showed.
    core::protocol::ReplyKind kind = core::protocol::ReplyKind::NoAnswer;
    int totalPages = 0;
    std::vector<MessageListRow> rows;  // n - 1 rows for n pieces, short records as empty rows
};

// The sender text of a system message.
inline constexpr std::string_view kSystemSender = "系统消息";

MessageListPage ReadMessageListPage(const core::http::Response& reply);

}  // namespace messaging
