#pragma once
// One reader per reply shape. Every reader decodes GBK first and splits afterwards: a GBK trail
// byte may be "|", ",", "{" or "}". Results are UTF-8.
#include <string>
#include <string_view>
#include <vector>

#include "core/http/request.h"
#include "core/protocol/reply.h"

namespace core::protocol {

using Fields = std::vector<std::string>;

// One record of a list reply: its fields and its 1-based place among the reply's pieces (skipped
// pieces count).
struct Row {
    Fields fields;
    std::size_t piece = 0;

    const std::string& operator[](std::size_t i) const { return fields[i]; }
    std::size_t size() const { return fields.size(); }
    bool operator==(const Row&) const = default;
};

// The record separator of list replies: seven characters, a backslash before the slash.
inline constexpr std::string_view kRecordSeparator = "<br \\/>";

// T: a plain answer, decoded from GBK.
std::string ReadText(std::string_view replyBytes);
// What the agent is told of a request that brought nothing back (no connection, a lost reply):
// an empty text in a box or a list's hint would tell him nothing.
inline constexpr std::string_view kNoAnswer = "没有收到服务器的应答，请检查网络后重试。";
// ReadText for a reply shown to the agent as it came; kNoAnswer when nothing came back.
std::string ReadAnswer(std::string_view replyBytes);
// What the agent is told when a change was answered by a redirect, which is never followed: the
// page it reached may have carried it out, so he looks before he tries again.
inline constexpr std::string_view kRedirectedChange =
    "服务器没有直接答复这次操作，而是要求转到别的地址；程序没有跟随，也不会重发。"
    "服务器可能已经执行了这次操作，请先查看结果，确认没有生效后再重试。";
// The same for a reply shown as it came (a change's answer): kRedirectedChange for a redirect.
std::string ReadAnswer(const http::Response& reply);
// T in UTF-8 (the trial-access reply), converted as that reply is: ends at the first zero.
std::string ReadUtf8Text(std::string_view replyBytes);
// True when the GBK form of the reply begins with the GBK form of `phrase` ("登录成功", ...).
bool StartsWithPhrase(std::string_view replyBytes, std::string_view phrase);
// The reply without the GBK bytes of the leading phrase, decoded (the agent name after "登录成功").
std::string AfterPhrase(std::string_view replyBytes, std::string_view phrase);

// L: records "<br \/>", fields ",", total pages between the first "{" and "}". A reply without a
// record separator is a Message: its whole text goes to the loading label.
struct List {
    int totalPages = 0;
    std::vector<Row> rows;       // pieces with at least minFields fields, in reply order
    std::size_t pieceCount = 0;  // every piece of the split, the short ones and the last included
};
using ListReply = Reply<List>;
ListReply ReadList(const http::Response& reply, std::size_t minFields);

// M: records "<br \/>", fields "|", the last piece is the total pages as a bare number. Rows are
// the records with more than 3 fields; pieceCount counts every piece before the page count. Fewer
// than 2 pieces is a Message (no page count: the page and its count stay as they were).
ListReply ReadMessageList(const http::Response& reply);

// F: one record split at ",". A Value when it has exactly `fieldCount` fields; any other count is
// a Message with the reply's whole text.
Reply<Fields> ReadRecord(const http::Response& reply, std::size_t fieldCount);
// F read loosely: all fields, whatever their count.
Fields ReadFields(std::string_view replyBytes, char separator = ',');

// B: the reply split at "|".
Fields ReadBars(std::string_view replyBytes);

// N: a bare integer (a reply that is not a number reads as 0).
long ReadInteger(std::string_view replyBytes);

// Region pieces of my regions: "|" between pieces, "," between fields, exactly 5 fields;
// total pages between "{" and "}"; pieceCount counts every piece of the split. A reply without ","
// is a Message.
ListReply ReadRegions(const http::Response& reply);

}  // namespace core::protocol
