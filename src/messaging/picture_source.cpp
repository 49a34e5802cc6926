/*
 * Sorts the picture addresses of a message into web pictures, emoticons and everything else. Web
 * addresses are compared with the service's host and, on a match, must lie in its picture folder.
 * Other addresses are read as file paths, of which only a numbered GIF in a "face" folder is
 * accepted.
 */
#include "messaging/picture_source.h"

#include "core/ascii_text.h"
#include "messaging/chat_folders.h"

namespace messaging {
namespace {

// The number of "N.GIF", 0 when the name is not an emoticon's.
int EmoticonNumberOf(std::string_view name) {
    constexpr std::string_view kExtension = ".gif";
    if (name.size() <= kExtension.size() || !core::EqualsNoCase(name.substr(name.size() - 4), kExtension))
        return 0;
    const std::string_view digits = name.substr(0, name.size() - 4);
    // At most two digits and no leading zero: "7.gif" and "12.GIF" pass, "07.gif" and "123.gif" do
    // not. The length limit also keeps the sum below from overflowing.
    if (digits.empty() || digits.size() > 2 || digits.front() == '0') return 0;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number <= kEmoticonCount ? number : 0;
}

constexpr std::string_view kPictureFolders = "soft/lnl/lnl/lnlupload/";

// The address after its scheme and host: "/path?query".
std::string_view AfterAuthority(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};
    const std::size_t end = address.find_first_of("/?#", scheme + 3);
    return end == std::string_view::npos ? std::string_view() : address.substr(end);
}

bool IsStoredPicture(std::string_view source, std::string_view base) {
    const std::string folder = std::string(AfterAuthority(base)) + std::string(kPictureFolders);
    const std::string_view path = AfterAuthority(source);
    // Dot segments (plain or encoded) would lead out of the folder once the address is normalised.
    if (path.find("/.") != std::string_view::npos || core::ContainsNoCase(path, "%2e")) return false;
    return path.starts_with(folder);
}

}  // namespace

std::string HostOf(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view authority = address.substr(scheme + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // An IPv6 host contains colons, so it is cut at its bracket and not at the first colon.
    // Without a closing bracket, npos + 1 wraps to 0 and the host is empty.
    if (authority.starts_with('[')) {
        authority = authority.substr(0, authority.find(']') + 1);
    } else {
        authority = authority.substr(0, authority.find(':'));
    }
    return core::AsciiLower(authority);
}

PictureSource ClassifyPicture(std::string_view source, std::string_view base) {
    const auto startsWith = [&](std::string_view scheme) {
        return source.size() >= scheme.size() && core::EqualsNoCase(source.substr(0, scheme.size()), scheme);
    };
    if (startsWith("http://") || startsWith("https://")) {
        // An empty base switches this check off, and every http or https address then counts as
        // Web.
        if (!base.empty() && HostOf(source) == HostOf(base) && !IsStoredPicture(source, base)) return {};
        return {PictureKind::Web, 0};
    }
    // Both separators count, since the path comes from the sender's disk: "C:\x\face\12.gif" gives
    // folder "face" and emoticon 12.
    const std::size_t nameAt = source.find_last_of("/\\");
    if (nameAt == std::string_view::npos || nameAt == 0) return {};
    const std::string_view folderPath = source.substr(0, nameAt);
    const std::size_t folderAt = folderPath.find_last_of("/\\");
    const std::string_view folder =
        folderAt == std::string_view::npos ? folderPath : folderPath.substr(folderAt + 1);
    if (!core::EqualsNoCase(folder, "face")) return {};
    const int number = EmoticonNumberOf(source.substr(nameAt + 1));
    if (number == 0) return {};
    return {PictureKind::Emoticon, number};
}

}  // namespace messaging
