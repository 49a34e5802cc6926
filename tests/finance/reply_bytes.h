#pragma once
// Replies as the service sends them, written in UTF-8 in the tests: records joined by "<br \/>",
// then the page count in braces; GBK on the wire.
#include <ostream>
#include <string>
#include <vector>

#include "core/gbk.h"
#include "core/protocol/replies.h"
#include "finance/cells.h"
#include "ui/page_result.h"

namespace finance_test {

inline std::string Gbk(const std::string& utf8) {
    return core::Utf8ToGbk(utf8);
}

// A reply that came back with `utf8` as its text (an empty one is no answer).
inline core::http::Response Replied(const std::string& utf8) {
    return core::http::Response{Gbk(utf8), 200, {}};
}

inline core::http::Response ListReply(const std::vector<std::string>& records, int pages) {
    std::string text;
    for (const auto& record : records) text += record + std::string(core::protocol::kRecordSeparator);
    return Replied(text + "{" + std::to_string(pages) + "}");
}

// The texts of one column of every row.
inline std::vector<std::string> Column(const std::vector<ui::GridRow>& rows, std::size_t column) {
    std::vector<std::string> texts;
    for (const auto& row : rows)
        texts.push_back(column < row.size() ? row[column].text.toStdString() : std::string());
    return texts;
}

}  // namespace finance_test

namespace finance {
// Cells print readably in failed expectations.
inline void PrintTo(const Cell& cell, std::ostream* out) {
    *out << '"' << cell.text << '"';
    if (cell.colour) *out << " #" << std::hex << *cell.colour << std::dec;
}
}  // namespace finance

namespace ui {
inline void PrintTo(const GridCell& cell, std::ostream* out) {
    *out << '"' << cell.text.toStdString() << '"';
    if (cell.colour) *out << " #" << std::hex << (cell.colour->rgb() & 0xFFFFFF) << std::dec;
}
}  // namespace ui
