#pragma once
// The one result shape of every reply reader. Three things can come of a request, and a window
// must never take one for another: nothing came back, the service answered with a text of its own
// (an error page, "暂无记录"), or the reply has the shape asked for (a list may hold no records).
#include <string>

namespace core::protocol {

enum class ReplyKind {
    NoAnswer,  // nothing to read: no connection, a lost reply, an empty body
    Message,   // the service's own text instead of the shape asked for: `message`
    Value,     // the shape asked for: `value`
};

template <typename T>
struct Reply {
    using Kind = ReplyKind;
    ReplyKind kind = ReplyKind::NoAnswer;
    std::string message;  // Message: the reply's text, decoded from GBK
    T value{};            // Value: what was read

    bool HasValue() const { return kind == ReplyKind::Value; }
};

}  // namespace core::protocol
