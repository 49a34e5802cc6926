/*
 * Turns one reply of a user query into grid rows whose numbers run on from page to page.
 * RecommendedRows and RegionalRows both start with ReadList: when it has no value, MessageOf
 * passes back just the kind and message; otherwise ResultFor sets the kind and page count, and
 * UserRow builds the rows. The two differ in how they number a record and colour its type, so
 * UserRow takes both from its caller.
 */
#include "mainwindow/user_list_rows.h"

#include <cmath>

#include "core/number.h"
#include "core/protocol/replies.h"

namespace mainwindow {
namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);

constexpr double kZeroTolerance = 0.0000001;

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Columns 2 to 9 from the record's fields; column 1 and the type colour are the caller's.
ui::GridRow UserRow(const core::protocol::Fields& f, const QString& number, const QColor& typeColour) {
    // n counts from 1, and a field past the record's end reads as empty. That matters for the
    // eighth, the user key, as a record needs only seven; f[1], f[3] and f[6] rely on that
    // minimum.
    const auto field = [&f](std::size_t n) { return n <= f.size() ? Text(f[n - 1]) : QString(); };
    ui::GridRow row(kUserKeyColumn);
    row[kNumberColumn - 1].text = number;
    row[kAccountColumn - 1].text = field(1);
    // Compared as text: anything but "0", an empty field included, shows as frozen.
    if (f[1] == "0") {
        row[kStatusColumn - 1].text = QStringLiteral("正常");
    } else {
        row[kStatusColumn - 1] = {QStringLiteral("冻结"), kRed, {}};
    }
    row[kTypeColumn - 1] = {field(3), typeColour, {}};
    // Tested as a number, so "0" and "0.00" both show as 0元; other amounts keep the text as sent,
    // "12.50" becoming 12.50元.
    const bool zero = std::fabs(core::ReadNumber(f[3])) <= kZeroTolerance;
    row[kCommissionColumn - 1].text = zero ? QStringLiteral("0元") : field(4) + QStringLiteral("元");
    row[kMobileColumn - 1].text = field(5);
    row[kRegisteredColumn - 1].text = field(6);
    row[kRemarkColumn - 1].text = field(7);
    if (!f[6].empty()) row[kRemarkColumn - 1].colour = kYellow;
    row[kUserKeyColumn - 1].text = field(8);
    row.key = field(8);
    return row;
}

ui::PageResult MessageOf(const core::protocol::ListReply& reply) {
    ui::PageResult result;
    result.kind = reply.kind;
    result.message = Text(reply.message);
    return result;
}

// The result of a page that read as a list: its kind and page count, before its rows.
ui::PageResult ResultFor(const core::protocol::ListReply& read) {
    ui::PageResult result;
    result.kind = read.kind;
    result.totalPages = read.value.totalPages;
    return result;
}

}  // namespace

ui::PageResult RecommendedRows(const core::http::Response& replied, const core::ListState& state, int kind) {
    const core::protocol::ListReply read = core::protocol::ReadList(replied, kUserRecordFields);
    if (!read.HasValue()) return MessageOf(read);
    const core::protocol::List& reply = read.value;
    ui::PageResult result = ResultFor(read);
    const int before = state.page - 1;
    int direct = 0;  // D: direct users so far on this page
    int sub = 0;     // S: sub-users so far (of the current direct user in the combined view)
    for (const core::protocol::Row& record : reply.rows) {
        if (record.piece == reply.pieceCount) break;  // the page-count piece
        const std::string& type = record.fields[2];
        QString number;
        if (type.find("子级") == std::string::npos) {
            ++direct;
            // Sub-users count afresh under each direct user: on page 3 the second direct user is 2
            // x 10 + 2 = 22 and its third sub-user "22(3)". In the sub-user view the fifth on page
            // 2 is 12 + 5 = 17.
            sub = 0;
            number = QString::number(before * kDirectPageSize + direct);
        } else {
            ++sub;
            number = kind == kCombinedKind
                         ? QStringLiteral("%1(%2)").arg(before * kDirectPageSize + direct).arg(sub)
                         : QString::number(before * kSubUserPageSize + sub);
        }
        result.rows.push_back(UserRow(record.fields, number, type == "推荐代理" ? kGreen : kYellow));
    }
    return result;
}

ui::PageResult RegionalRows(const core::http::Response& replied, const core::ListState& state) {
    const core::protocol::ListReply read = core::protocol::ReadList(replied, kUserRecordFields);
    if (!read.HasValue()) return MessageOf(read);
    const core::protocol::List& reply = read.value;
    ui::PageResult result = ResultFor(read);
    for (const core::protocol::Row& record : reply.rows) {
        // Numbered by the piece's place in the reply, not by rows added so far: piece 4 of page 3
        // is 2 x 10 + 4 = 24.
        const auto number = (state.page - 1) * kRegionalPageSize + static_cast<int>(record.piece);
        result.rows.push_back(UserRow(record.fields, QString::number(number), kRed));
    }
    return result;
}

}  // namespace mainwindow
