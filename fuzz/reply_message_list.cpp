// M replies: records between "<br \/>", fields at "|", the last piece the page count.
#include "core/protocol/replies.h"
#include "fuzz_input.h"

using namespace core::protocol;

// Reads the input as a message list and follows one of two paths: without a page count there must
// be nothing else in the result, otherwise each record is checked for size, order and clean
// fields.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const MessageListReply messages = ReadMessageList(reply);
    if (!messages.hasPageCount) {
        fuzz::Check(messages.records.empty() && messages.totalPages == 0, "no page count, no records");
        return 0;
    }
    std::size_t lastPiece = 0;
    for (const Row& record : messages.records) {
        fuzz::Check(record.size() > 3, "records have more than three fields");
        // Piece numbers must rise strictly from 1, so gaps are allowed but repeats are not.
        fuzz::Check(record.piece > lastPiece && record.piece <= messages.pieceCount, "records in order");
        lastPiece = record.piece;
        for (const std::string& field : record.fields) {
            fuzz::Check(field.find('|') == std::string::npos, "no field holds the field separator");
            fuzz::Check(fuzz::IsUtf8(field), "fields are UTF-8");
        }
    }
    return 0;
}
