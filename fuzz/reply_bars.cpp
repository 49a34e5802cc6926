// B replies: the text split at "|", after decoding (a GBK trail byte may be "|").
#include "core/protocol/replies.h"
#include "fuzz_input.h"

using namespace core::protocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const Fields fields = ReadBars(reply);
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) joined += '|';
        joined += fields[i];
        fuzz::Check(fuzz::IsUtf8(fields[i]), "fields are UTF-8");
    }
    fuzz::Check(joined == ReadText(reply), "fields joined give the text");
    return 0;
}
