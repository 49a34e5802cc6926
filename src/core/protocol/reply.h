#pragma once
// The one result shape of every reply reader. Three things can come of a request, and a window
// must never take one for another: nothing came back, the service answered with a text of its own
// (an error page, "暂无记录"), or the reply has the shape asked for (a list may hold no records).
#include <string>
#include <type_traits>
#include <utility>

namespace core::protocol {

enum class ReplyKind {
    NoAnswer,  // nothing to read: no connection, a lost reply, an empty body
    Message,   // the service's own text instead of the shape asked for: `message`
    Value,     // the shape asked for: `value`
};

// T is default-constructible: a reply without a value holds an empty one.
template <typename T>
struct Reply {
    using Kind = ReplyKind;
    ReplyKind kind = ReplyKind::NoAnswer;
    std::string message;  // Message: the reply's text, decoded from GBK
    T value{};            // Value: what was read

    bool HasValue() const { return kind == ReplyKind::Value; }
};

template <typename T>
Reply<T> MessageReply(std::string text) {
    return {ReplyKind::Message, std::move(text), T{}};
}

template <typename T>
Reply<T> ValueReply(T value) {
    return {ReplyKind::Value, {}, std::move(value)};
}

// The same reply with its value, if any, made into another: no answer and the service's text
// pass as they are.
template <typename T, typename Make>
auto MapValue(Reply<T> reply, Make make) -> Reply<std::invoke_result_t<Make, T&&>> {
    using Result = std::invoke_result_t<Make, T&&>;
    if (!reply.HasValue()) return {reply.kind, std::move(reply.message), Result{}};
    return ValueReply(make(std::move(reply.value)));
}

}  // namespace core::protocol
