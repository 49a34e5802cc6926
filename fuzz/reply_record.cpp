// F replies: one record, exactly so many fields (or the text) or loosely all of them, at "," or another
// separator.
#include "core/protocol/replies.h"
#include "fuzz_input.h"

using namespace core::protocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t fieldCount = data[0] % 12;
    const char separator = static_cast<char>(data[1]);
    const std::string_view reply(reinterpret_cast<const char*>(data + 2), size - 2);
    const Reply<Fields> record = ReadRecord(core::http::Response{std::string(reply), 0, {}}, fieldCount);
    const Fields loose = ReadFields(reply);
    fuzz::Check((record.kind == ReplyKind::NoAnswer) == reply.empty(), "no answer iff nothing came");
    if (!reply.empty()) {
        fuzz::Check(record.HasValue() == (loose.size() == fieldCount),
                    "a record is the loose fields of its count");
        if (record.HasValue()) fuzz::Check(record.value == loose, "the record holds the loose fields");
        if (!record.HasValue()) fuzz::Check(record.message == ReadText(reply), "any other count is the text");
    }

    // Split and joined again, the fields are the decoded text, whatever the separator.
    const Fields fields = ReadFields(reply, separator);
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) joined += separator;
        joined += fields[i];
    }
    if (static_cast<unsigned char>(separator) < 0x80) {
        fuzz::Check(joined == ReadText(reply), "fields joined give the text");
    }
    return 0;
}
