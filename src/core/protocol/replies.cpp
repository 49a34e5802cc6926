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
    // A char separator advances the scan by 1, a text separator by its length, which is 7 for
    // kRecordSeparator.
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

// The fields of one piece as views into it, in `views` (its storage is reused piece after piece).
void SplitViews(std::string_view piece, char separator, std::vector<std::string_view>& views) {
    // A plain scan: fields are short, and a library search call per field costs more.
    views.clear();
    const char* begin = piece.data();
    const char* const end = begin + piece.size();
    for (const char* p = begin; p != end; ++p) {
        if (*p == separator) {
            views.emplace_back(begin, static_cast<std::size_t>(p - begin));
            begin = p + 1;
        }
    }
    // The rest after the last separator is always a field, so an empty piece gives one empty field
    // and "a,," gives three.
    views.emplace_back(begin, static_cast<std::size_t>(end - begin));
}

Fields ToFields(const std::vector<std::string_view>& views) {
    return Fields(views.begin(), views.end());
}

Fields SplitFields(std::string_view piece, char separator) {
    std::vector<std::string_view> views;
    SplitViews(piece, separator, views);
    return ToFields(views);
}

// Appends every piece with an accepted number of fields as a row, in order, with its place; returns
// the number of pieces seen.
template <typename Pieces, typename Accept>
std::size_t CollectRows(const Pieces& forEachPiece, char fieldSeparator, Accept accept,
                        std::vector<Row>& rows) {
    std::vector<std::string_view> views;
    std::size_t number = 0;
    forEachPiece([&](std::string_view piece) {
        // Counted before the test, so a skipped piece leaves a gap: if only the first and third
        // pieces are accepted, their rows carry 1 and 3.
        ++number;
        SplitViews(piece, fieldSeparator, views);
        if (accept(views.size())) rows.push_back(Row{ToFields(views), number});
    });
    return number;
}

int PageCountBetweenBraces(std::string_view text) {
    return ToInteger(ReadNumber(TextBetween(text, "{", "}")));
}

}  // namespace

std::string ReadText(std::string_view replyBytes) {
    return GbkToUtf8(replyBytes);
}

std::string ReadAnswer(std::string_view replyBytes) {
    return replyBytes.empty() ? std::string(kNoAnswer) : ReadText(replyBytes);
}

std::string ReadAnswer(const http::Response& reply) {
    return reply.redirected() ? std::string(kRedirectedChange) : ReadAnswer(reply.body);
}

std::string ReadUtf8Text(std::string_view replyBytes) {
    return GbkToUtf8(Utf8ReplyToGbk(replyBytes));
}

bool StartsWithPhrase(std::string_view replyBytes, std::string_view phrase) {
    return replyBytes.starts_with(Utf8ToGbk(phrase));
}

std::string AfterPhrase(std::string_view replyBytes, std::string_view phrase) {
    const std::string gbkPhrase = Utf8ToGbk(phrase);
    // The phrase is whole GBK characters, so decoding resumes on a character boundary. A reply
    // without the phrase is decoded in full.
    if (replyBytes.starts_with(gbkPhrase)) replyBytes.remove_prefix(gbkPhrase.size());
    return GbkToUtf8(replyBytes);
}

ListReply ReadList(const http::Response& reply, std::size_t minFields) {
    ListReply result;
    if (!reply.answered()) return result;
    std::string text = GbkToUtf8(reply.body);
    if (text.find(kRecordSeparator) == std::string::npos) return MessageReply<List>(std::move(text));
    result.kind = ReplyKind::Value;
    List& list = result.value;
    list.totalPages = PageCountBetweenBraces(text);
    list.pieceCount =
        CollectRows([&](auto visit) { ForEachPiece(std::string_view(text), kRecordSeparator, visit); }, ',',
                    [&](std::size_t count) { return count >= minFields; }, list.rows);
    return result;
}

ListReply ReadMessageList(const http::Response& reply) {
    ListReply result;
    if (!reply.answered()) return result;
    std::string text = GbkToUtf8(reply.body);
    std::vector<std::string_view> pieces;
    ForEachPiece(std::string_view(text), kRecordSeparator,
                 [&](std::string_view piece) { pieces.push_back(piece); });
    if (pieces.size() < 2) return MessageReply<List>(std::move(text));
    result.kind = ReplyKind::Value;
    List& list = result.value;
    list.totalPages = ToInteger(ReadNumber(pieces.back()));
    pieces.pop_back();
    list.pieceCount = CollectRows([&](auto visit) { std::for_each(pieces.begin(), pieces.end(), visit); },
                                  '|', [](std::size_t count) { return count > 3; }, list.rows);
    return result;
}

Reply<Fields> ReadRecord(const http::Response& reply, std::size_t fieldCount) {
    if (!reply.answered()) return {};
    std::string text = GbkToUtf8(reply.body);
    Fields fields = SplitFields(text, ',');
    if (fields.size() != fieldCount) return MessageReply<Fields>(std::move(text));
    return ValueReply(std::move(fields));
}

Fields ReadFields(std::string_view replyBytes, char separator) {
    // The decoded temporary lives until the end of this statement, and SplitFields returns copies,
    // so no view outlives it.
    return SplitFields(GbkToUtf8(replyBytes), separator);
}

Fields ReadBars(std::string_view replyBytes) {
    return ReadFields(replyBytes, '|');
}

long ReadInteger(std::string_view replyBytes) {
    return ToInteger(ReadNumber(GbkToUtf8(replyBytes)));
}

ListReply ReadRegions(const http::Response& reply) {
    ListReply result;
    if (!reply.answered()) return result;
    std::string text = GbkToUtf8(reply.body);
    if (text.find(',') == std::string::npos) return MessageReply<List>(std::move(text));
    result.kind = ReplyKind::Value;
    List& list = result.value;
    list.totalPages = PageCountBetweenBraces(text);
    list.pieceCount = CollectRows([&](auto visit) { ForEachPiece(std::string_view(text), '|', visit); }, ',',
                                  [](std::size_t count) { return count == 5; }, list.rows);
    return result;
}

}  // namespace core::protocol
