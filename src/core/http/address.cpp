// Address splitting by plain text search, no URL library: the scheme is guessed from the text and
// the port read from the host part. Unusual addresses split exactly by these rules, which the tests
// pin, rather than being normalised.
#include <charconv>

#include "core/ascii_text.h"
#include "core/http/request.h"

namespace core::http {

AddressParts SplitAddress(std::string_view address) {
    AddressParts parts;
    parts.secure = AsciiLower(address.substr(0, 8)) == "https://";

    std::string lower = AsciiLower(address);
    if (!lower.ends_with('/')) lower += '/';
    std::string_view scheme = "https://";
    std::size_t prefixed = 0;  // characters put in front of the address as passed
    if (!lower.starts_with(scheme)) {
        scheme = "http://";
        if (lower.find(scheme) == std::string::npos) {
            lower.insert(0, scheme);
            prefixed = scheme.size();
        }
    }
    const std::size_t hostStart = lower.find(scheme) + scheme.size();
    const std::string hostWithPort = lower.substr(hostStart, lower.find('/', hostStart) - hostStart);

    const auto colon = hostWithPort.rfind(':');
    if (colon == std::string::npos) {
        parts.port = AsciiLower(address.substr(0, 5)) == "https" ? 443 : 80;
    } else {
        const char* digits = hostWithPort.data() + colon + 1;
        parts.port = 0;  // not a number
        std::from_chars(digits, hostWithPort.data() + hostWithPort.size(), parts.port);
    }
    parts.host = hostWithPort.substr(0, hostWithPort.find(':'));

    // The path starts at the first "/" after the host where the host was found, not at its first
    // occurrence: a short host such as "h" or "tp" also occurs inside the scheme.
    const std::size_t hostEnd = hostStart + hostWithPort.size() - prefixed;
    const auto slash = hostEnd <= address.size() ? address.find('/', hostEnd) : std::string_view::npos;
    parts.path = slash == std::string_view::npos ? "/" : std::string(address.substr(slash));
    return parts;
}

}  // namespace core::http
