// UTF-8 (or any bytes) to GBK: never stops early; every character it cannot hold is one "?".
#include "core/gbk.h"
#include "fuzz_input.h"

// Encodes the input, decodes the result and compares the two, then holds the reply encoder to the
// plain encoder's output for the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view utf8(reinterpret_cast<const char*>(data), size);
    const std::string gbk = core::Utf8ToGbk(utf8);
    fuzz::Check(gbk.size() <= utf8.size() * 2, "at most two bytes a byte");
    const std::string back = core::GbkToUtf8(gbk);
    fuzz::Check(fuzz::IsUtf8(back), "what was encoded decodes");
    // A "?" in the GBK can stand for a lost character, so the round trip is compared only without
    // one.
    if (fuzz::IsUtf8(utf8) && gbk.find('?') == std::string::npos) {
        fuzz::Check(back == utf8 || utf8.find('?') != std::string_view::npos, "text GBK holds comes back");
    }
    const std::string reply = core::Utf8ReplyToGbk(utf8);
    // Without a zero byte, find gives npos and substr keeps the whole input.
    fuzz::Check(reply == core::Utf8ToGbk(utf8.substr(0, utf8.find('\0'))),
                "the reply ends at its first zero");
    return 0;
}
