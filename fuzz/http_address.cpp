// The request address: scheme guessed from the text, host and port, the path after the host.
#include "core/ascii_text.h"
#include "core/http/request.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view address(reinterpret_cast<const char*>(data), size);
    const core::http::AddressParts parts = core::http::SplitAddress(address);
    fuzz::Check(parts.path.starts_with('/'), "the path starts with /");
    fuzz::Check(parts.host.find_first_of("/:") == std::string::npos, "the host holds no / and no :");
    fuzz::Check(parts.secure == core::EqualsNoCase(address.substr(0, 8), "https://"), "secure iff https://");
    fuzz::Check(address.find(parts.path) != std::string_view::npos || parts.path == "/",
                "the path is the address's");
    return 0;
}
