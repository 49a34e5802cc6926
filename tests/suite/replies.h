#pragma once
// Replies as a reader meets them, for GoogleTest tables of reader cases: a text that came back
// (GBK on the wire), and the ways of no answer, which every reader tells from the service's own text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/gbk.h"
#include "core/http/request.h"
#include "core/protocol/reply.h"

namespace suite {

// A reply that came back with `utf8` as its text (an empty one is no answer).
inline core::http::Response Came(std::string_view utf8, long status = 200) {
    return core::http::Response{core::Utf8ToGbk(utf8), status, {}};
}

// One reply and what a reader makes of it, where the case holds no value to compare.
struct ReplyCase {
    const char* name;
    core::http::Response reply;
    core::protocol::ReplyKind kind;
    std::string message;  // the service's text
};

// Nothing came back: no exchange, a failed one, an empty body. `more` follows them.
inline std::vector<ReplyCase> NoAnswerAnd(std::vector<ReplyCase> more) {
    using core::protocol::ReplyKind;
    std::vector<ReplyCase> cases = {
        {"nothing came back", core::http::Response{}, ReplyKind::NoAnswer, ""},
        {"a failed exchange", core::http::Response{"", 0, "Timeout was reached"}, ReplyKind::NoAnswer, ""},
        {"an empty body", Came(""), ReplyKind::NoAnswer, ""},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

// Reads each case and checks its kind and the service's text.
template <typename Read>
void ExpectKinds(const std::vector<ReplyCase>& cases, Read read) {
    for (const ReplyCase& c : cases) {
        const auto reply = read(c.reply);
        EXPECT_EQ(reply.kind, c.kind) << c.name;
        EXPECT_EQ(reply.message, c.message) << c.name;
    }
}

}  // namespace suite
