// TextBetween: fields text, left marker, right marker, start, case flag.
#include "core/text_between.h"
#include "fuzz_input.h"

// Cuts the input into the five arguments of one TextBetween call and checks that the result lies
// within the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Fields fields(data, size);
    const std::string_view text = fields.Next();
    const std::string_view left = fields.Next();
    const std::string_view right = fields.Next();
    const long long start = fields.NextNumber();
    // Only the lowest bit counts: "1" (0x31) ignores case, "0" (0x30) does not.
    const bool ignoreCase = fields.NextByte() & 1;
    // A negative start becomes the largest size_t, a position past any text.
    const std::size_t from = start < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(start);
    const std::string between = core::TextBetween(text, left, right, from, ignoreCase);
    fuzz::Check(between.size() <= text.size(), "no longer than the text");
    fuzz::Check(text.find(between) != std::string_view::npos, "a piece of the text");
    return 0;
}
