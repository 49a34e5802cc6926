#include "core/protocol/replies.h"

#include <algorithm>

#include "core/gbk.h"
#include "core/number.h"
#include "core/text_between.h"

namespace core::protocol {
namespace {

// Calls `visit` with every piece between separators, empty pieces included; no copies.
template <typename Separator, typename Visit>
void ForEachPiece(std::string_view text, Separator separator, Visit&& visit) {
    std::size_t separatorSize = 1;
    if constexpr (!std::is_same_v<Separator, char>) separatorSize = std::string_view(separator).size();
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(separator, at);
        if (found == std::string_view::npos) {
            visit(text.substr(at));
            return;
        }
        visit(text.substr(at, found - at));
        at = found + separatorSize;
    }
}

std::size_t CountFields(std::string_view piece, char separator) {
    return static_cast<std::size_t>(std::count(piece.begin(), piece.end(), separator)) + 1;
}

Fields SplitFields(std::string_view piece, char separator) {
    Fields fields;
    fields.reserve(CountFields(piece, separator));
    ForEachPiece(piece, separator, [&](std::string_view field) { fields.emplace_back(field); });
    return fields;
}

int PageCountBetweenBraces(std::string_view text) {
    return ToInteger(ReadNumber(TextBetween(text, "{", "}")));
}

}  // namespace

std::string ReadText(std::string_view replyBytes) {
    return GbkToUtf8(replyBytes);
}

std::string ReadUtf8Text(std::string_view replyBytes) {
    return GbkToUtf8(Utf8ReplyToGbk(replyBytes));
}

bool StartsWithPhrase(std::string_view replyBytes, std::string_view phrase) {
    return replyBytes.starts_with(Utf8ToGbk(phrase));
}

std::string AfterPhrase(std::string_view replyBytes, std::string_view phrase) {
    const std::string gbkPhrase = Utf8ToGbk(phrase);
    if (replyBytes.starts_with(gbkPhrase)) replyBytes.remove_prefix(gbkPhrase.size());
    return GbkToUtf8(replyBytes);
}

ListReply ReadList(std::string_view replyBytes, std::size_t minFields) {
    ListReply reply;
    std::string text = GbkToUtf8(replyBytes);
    if (text.find(kRecordSeparator) == std::string::npos) {
        reply.message = std::move(text);
        return reply;
    }
    reply.isList = true;
    reply.totalPages = PageCountBetweenBraces(text);
    ForEachPiece(std::string_view(text), kRecordSeparator, [&](std::string_view piece) {
        if (CountFields(piece, ',') >= minFields) reply.rows.push_back(SplitFields(piece, ','));
    });
    return reply;
}

MessageListReply ReadMessageList(std::string_view replyBytes) {
    MessageListReply reply;
    const std::string text = GbkToUtf8(replyBytes);
    std::vector<std::string_view> pieces;
    ForEachPiece(std::string_view(text), kRecordSeparator,
                 [&](std::string_view piece) { pieces.push_back(piece); });
    if (pieces.size() < 2) return reply;
    reply.hasPageCount = true;
    reply.totalPages = ToInteger(ReadNumber(pieces.back()));
    pieces.pop_back();
    for (const std::string_view piece : pieces) {
        if (CountFields(piece, '|') > 3) reply.records.push_back(SplitFields(piece, '|'));
    }
    return reply;
}

std::optional<Fields> ReadRecord(std::string_view replyBytes, std::size_t fieldCount) {
    Fields fields = ReadFields(replyBytes, ',');
    if (fields.size() != fieldCount) return std::nullopt;
    return fields;
}

Fields ReadFields(std::string_view replyBytes, char separator) {
    return SplitFields(GbkToUtf8(replyBytes), separator);
}

Fields ReadBars(std::string_view replyBytes) {
    return ReadFields(replyBytes, '|');
}

long ReadInteger(std::string_view replyBytes) {
    return ToInteger(ReadNumber(GbkToUtf8(replyBytes)));
}

RegionReply ReadRegions(std::string_view replyBytes) {
    RegionReply reply;
    const std::string text = GbkToUtf8(replyBytes);
    if (text.find(',') == std::string::npos) return reply;
    reply.hasRegions = true;
    reply.totalPages = PageCountBetweenBraces(text);
    ForEachPiece(std::string_view(text), '|', [&](std::string_view piece) {
        if (CountFields(piece, ',') == 5) reply.rows.push_back(SplitFields(piece, ','));
    });
    return reply;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    ForEachPiece(text, separator, [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

}  // namespace core::protocol
