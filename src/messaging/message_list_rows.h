#pragma once
// The rows of MessageListWindow from one dxx.asp reply: values, no widgets, so the window and
// its tests share one reading of the reply.
#include <QIcon>
#include <string_view>

#include "core/http/request.h"
#include "core/list_state.h"
#include "ui/page_result.h"

namespace messaging {

// The list's columns, 1-based as the grid numbers them.
enum MessageColumn : int {
    kIconColumn = 1,  // the envelope of a system message, the bubble of a user's
    kTitleColumn,
    kTimeColumn,
    kIdColumn,  // hidden: the message identifier that opens it
};

enum class MessageIcon { None, SystemEnvelope, UserBubble };
// The picture of each kind of row, loaded once as the window's image list would hold them.
QIcon IconOf(MessageIcon icon);

// The sender text of a system message.
inline constexpr std::string_view kSystemSender = "系统消息";

// The paged list's row function. A reply of fewer than 2 pieces is a message: nothing is filled,
// no text is shown and the page label and page count keep what they showed. n pieces give n - 1
// rows: icon, title, time and the message identifier; a record of 3 fields or fewer stays an empty
// row in its place.
ui::PageResult MessageListResult(const core::http::Response& reply, const core::ListState& state);

}  // namespace messaging
