// Region pieces: "|" between pieces, "," between fields, exactly five fields.
#include "core/protocol/replies.h"
#include "fuzz_input.h"

using namespace core::protocol;

// Checks that ReadRegions yields regions exactly when the decoded text holds a comma, and that the
// rows it keeps have five fields each and follow the order of their pieces.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const ListReply read = ReadRegions(core::http::Response{std::string(reply), 0, {}});
    const List& regions = read.value;
    fuzz::Check((read.kind == ReplyKind::NoAnswer) == reply.empty(), "no answer iff nothing came");
    // The comma counts in the decoded text, not in the raw bytes. "a,b" therefore has a value but
    // no rows, as its one piece has two fields.
    fuzz::Check(read.HasValue() == (ReadText(reply).find(',') != std::string::npos), "regions iff a comma");
    if (read.kind == ReplyKind::Message)
        fuzz::Check(read.message == ReadText(reply), "a message is the whole text");
    std::size_t lastPiece = 0;
    for (const Row& row : regions.rows) {
        fuzz::Check(row.size() == 5, "five fields");
        fuzz::Check(row.piece > lastPiece && row.piece <= regions.pieceCount, "rows in order");
        lastPiece = row.piece;
        for (const std::string& field : row.fields) {
            fuzz::Check(field.find_first_of(",|") == std::string::npos, "no field holds a separator");
        }
    }
    return 0;
}
