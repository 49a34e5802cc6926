// M replies: records between "<br \/>", fields at "|", the last piece the page count.
#include "core/protocol/replies.h"
#include "fuzz_input.h"

using namespace core::protocol;

// Hands the whole input to ReadMessageList as one reply and checks that it comes out either as
// records in piece order or as the full decoded text with no records and no page count.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const ListReply read = ReadMessageList(core::http::Response{std::string(reply), 0, {}});
    const List& messages = read.value;
    fuzz::Check((read.kind == ReplyKind::NoAnswer) == reply.empty(), "no answer iff nothing came");
    if (!read.HasValue()) {
        fuzz::Check(messages.rows.empty() && messages.totalPages == 0, "no page count, no records");
        fuzz::Check(read.message == ReadText(reply), "a message is the whole text");
        return 0;
    }
    std::size_t lastPiece = 0;
    for (const Row& record : messages.rows) {
        // Four fields are the least, as in "sender|title|time|id"; a remark makes a fifth, so no
        // upper bound is checked.
        fuzz::Check(record.size() > 3, "records have more than three fields");
        // Starting from 0, this also rejects a first record numbered 0.
        fuzz::Check(record.piece > lastPiece && record.piece <= messages.pieceCount, "records in order");
        lastPiece = record.piece;
        for (const std::string& field : record.fields) {
            fuzz::Check(field.find('|') == std::string::npos, "no field holds the field separator");
            fuzz::Check(fuzz::IsUtf8(field), "fields are UTF-8");
        }
    }
    return 0;
}
