// Plain answers: GBK text, the one UTF-8 reply, the leading phrase and what follows it.
#include "core/gbk.h"
#include "core/protocol/replies.h"
#include "fuzz_input.h"

using namespace core::protocol;

// Runs the same bytes through the GBK and UTF-8 readers, then checks AfterPhrase on both of its
// paths, with StartsWithPhrase deciding which result to expect.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const std::string text = ReadText(reply);
    fuzz::Check(fuzz::IsUtf8(text), "ReadText gives UTF-8");
    fuzz::Check(fuzz::IsUtf8(ReadUtf8Text(reply)), "ReadUtf8Text gives UTF-8");
    const std::string after = AfterPhrase(reply, "登录成功");
    if (StartsWithPhrase(reply, "登录成功")) {
        // The phrase is measured in GBK because the reply is still undecoded: four characters take
        // 8 bytes there, 12 in UTF-8.
        fuzz::Check(after == ReadText(reply.substr(core::Utf8ToGbk("登录成功").size())),
                    "AfterPhrase drops the phrase");
    } else {
        fuzz::Check(after == text, "AfterPhrase without the phrase is the whole text");
    }
    return 0;
}
