// L replies: records between "<br \/>", fields at ",", total pages between braces.
#include "core/protocol/replies.h"
#include "fuzz_input.h"

using namespace core::protocol;

// Feeds ReadList a reply of any bytes and holds its outcome against the same bytes decoded by
// ReadText. The first input byte sets the minimum field count, so the fuzzer varies it along with
// the text. An outcome without a value must keep the whole text and no rows; one with a value goes
// on to the row checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // A first byte of 37 asks for at least 5 fields. A one-byte input leaves an empty reply.
    const std::size_t minFields = data[0] % 16;
    const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);
    const ListReply read = ReadList(core::http::Response{std::string(reply), 0, {}}, minFields);
    const List& list = read.value;
    fuzz::Check((read.kind == ReplyKind::NoAnswer) == reply.empty(), "no answer iff nothing came");
    if (!read.HasValue()) {
        fuzz::Check(read.message == ReadText(reply), "a message is the whole text");
        fuzz::Check(list.rows.empty() && list.pieceCount == 0, "a message has no rows");
        return 0;
    }
    fuzz::Check(read.message.empty(), "a list carries no message");
    fuzz::Check(list.pieceCount >= 2, "a list has at least two pieces");
    std::size_t lastPiece = 0;
    for (const Row& row : list.rows) {
        fuzz::Check(row.size() >= minFields, "rows have the fields asked for");
        // Gaps pass: pieces 2 and 4 of 5 are in order, a repeated 2 is not.
        fuzz::Check(row.piece > lastPiece && row.piece <= list.pieceCount,
                    "rows in order, within the pieces");
        lastPiece = row.piece;
        for (const std::string& field : row.fields) {
            fuzz::Check(field.find(',') == std::string::npos, "no field holds the field separator");
            fuzz::Check(field.find(kRecordSeparator) == std::string::npos,
                        "no field holds the record separator");
            fuzz::Check(fuzz::IsUtf8(field), "fields are UTF-8");
        }
    }
    return 0;
}
