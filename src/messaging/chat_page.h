#pragma once
// The HTML page messages are shown and composed in, and the markup of one shown message.
#include <optional>
#include <string>
#include <string_view>

#include "core/protocol/replies.h"

namespace messaging {

// The chat page: GB2312 meta line, empty title, the style sheet inside an HTML comment (blue links,
// black body with a 1px #006699 border and 3px margins, white text), an empty body. CR LF lines.
const std::string& ChatPageTemplate();

// The page with `markup` as the content of its body.
std::string ChatPageWith(std::string_view markup);

// The administrator's display name, also the reply name of a system message.
inline constexpr std::string_view kAdministratorName = "澜鹭系统管理员";

// One message as MessageViewWindow shows it.
struct ShownMessage {
    std::string markup;     // yellow 12px header line, then the content
    std::string replyName;  // field 1, or the administrator for a system message
    std::string replyId;    // field 2
};

// A message record (sender|sender id|time|content[|remark]); nullopt with 3 fields or fewer.
std::optional<ShownMessage> ReadShownMessage(const core::protocol::Fields& fields);

}  // namespace messaging
