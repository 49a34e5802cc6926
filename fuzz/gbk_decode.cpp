// GBK bytes to UTF-8: always well-formed, and what decodes without a mark encodes back to text that
// decodes the same.
#include "core/gbk.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view gbk(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = core::GbkToUtf8(gbk);
    fuzz::Check(fuzz::IsUtf8(utf8), "decoding gives UTF-8");
    fuzz::Check(utf8.size() <= gbk.size() * 3, "at most three bytes a byte");
    if (utf8.find("\xEF\xBF\xBD") == std::string::npos) {
        fuzz::Check(core::GbkToUtf8(core::Utf8ToGbk(utf8)) == utf8, "decoded text survives encoding");
    }
    return 0;
}
