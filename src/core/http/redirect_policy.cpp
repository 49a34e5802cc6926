#include "core/http/redirect_policy.h"

#include "core/ascii_text.h"
#include "core/http/request.h"

namespace core::http {
namespace {

// The scheme of an absolute http or https address, lower-cased; empty for anything else.
std::string_view SchemeOf(std::string_view address) {
    const std::string lower = AsciiLower(address.substr(0, 8));
    if (lower.starts_with("https://")) return "https";
    if (lower.starts_with("http://")) return "http";
    return {};
}

// The authority (host and port as written) of an absolute address.
std::string_view AuthorityOf(std::string_view address) {
    const std::size_t start = address.find("://") + 3;
    const std::size_t end = address.find_first_of("/?#", start);
    return address.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

bool SameOrigin(std::string_view from, std::string_view to) {
    const std::string_view fromScheme = SchemeOf(from);
    if (fromScheme.empty() || SchemeOf(to) != fromScheme) return false;
    const std::string_view authority = AuthorityOf(to);
    // "user@host", a backslash or a space: parsers disagree on where the host is, so none is trusted.
    if (authority.empty() || authority.find_first_of("@\\ \t") != std::string_view::npos) return false;
    const AddressParts a = SplitAddress(from);
    const AddressParts b = SplitAddress(to);
    return !b.host.empty() && a.host == b.host && a.port == b.port;
}

}  // namespace core::http
