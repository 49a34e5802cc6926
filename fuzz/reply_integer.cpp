// N replies: a bare integer, anything else reads as 0; huge or odd numbers must not be undefined.
#include <limits>

#include "core/number.h"
#include "core/protocol/replies.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const long value = core::protocol::ReadInteger(reply);
    fuzz::Check(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max(),
                "an integer in int range");
    const double number = core::ReadNumber(core::protocol::ReadText(reply));
    fuzz::Check(value == core::ToInteger(number), "the integer is the number read");
    return 0;
}
