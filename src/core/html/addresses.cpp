/*
 * Judges addresses by their text alone; nothing is looked up or opened. Both checks trim first and
 * then take the scheme before the first colon. The picture check hands any scheme it does not
 * accept itself to the link check, so web pictures need a host just as links do.
 */
#include "core/html/addresses.h"

#include "core/ascii_text.h"

namespace core::html {
namespace {

bool IsBlank(char c) {
    // Without the cast, bytes of UTF-8 above 0x7F would be negative where char is signed and count
    // as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsSchemeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

// The scheme in lower case, "" when the address has none (a path).
std::string SchemeOf(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    const std::string_view scheme = address.substr(0, colon);
    // A path may hold a colon too: "img/a:b.png" has "/" before it and so no scheme.
    for (const char c : scheme)
        if (!IsSchemeCharacter(c)) return {};
    return core::AsciiLower(scheme);
}

}  // namespace

std::string_view TrimmedAddress(std::string_view address) {
    while (!address.empty() && IsBlank(address.front())) address.remove_prefix(1);
    while (!address.empty() && IsBlank(address.back())) address.remove_suffix(1);
    return address;
}

bool IsWebLink(std::string_view address) {
    address = TrimmedAddress(address);
    const std::string scheme = SchemeOf(address);
    if (scheme != "http" && scheme != "https") return false;
    std::string_view rest = address.substr(scheme.size() + 1);
    if (!rest.starts_with("//")) return false;
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // What stands before the last "@" is user information: "me@host" leaves "host".
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // An IPv6 host has colons of its own, so it is cut after its bracket: "[::1]:80" gives
    // "[::1]". With no "]", npos + 1 wraps to 0 and the empty host is refused.
    const std::string_view host =
        authority.substr(0, authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':'));
    if (host.empty()) return false;
    for (const char c : address)
        if (IsBlank(c)) return false;
    return true;
}

bool IsPictureAddress(std::string_view address) {
    address = TrimmedAddress(address);
    if (address.empty()) return false;
    const std::string scheme = SchemeOf(address);
    // One letter before the colon is a Windows drive ("C:/..."), not a scheme.
    return scheme.empty() || scheme.size() == 1 || scheme == "file" || IsWebLink(address);
}

}  // namespace core::html
