#include "messaging/picture_source.h"

#include <array>

#include "core/ascii_text.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/messaging_endpoints.h"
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

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// One stored name as the service gives it out: no folder, no dot segment, nothing encoded.
bool IsStoredName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (const char c : name) {
        if (!IsNameCharacter(c)) return false;
    }
    return true;
}

// "scheme://authority/" of an address, up to and with the first "/" after the authority.
std::string_view Origin(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};
    const std::size_t slash = address.find('/', scheme + 3);
    return slash == std::string_view::npos ? std::string_view() : address.substr(0, slash + 1);
}

// The folders the service stores pictures in, as full addresses ending in "/": chat pictures and
// avatars.
std::array<std::string, 2> PictureFolders(std::string_view base) {
    std::string avatars = core::protocol::Avatar(base, "k").address;
    avatars.erase(avatars.rfind('/') + 1);
    return {core::protocol::ChatPictureAddress(base, ""), avatars};
}

bool IsServicePicture(std::string_view source, std::string_view base) {
    const std::string_view origin = Origin(base);
    if (origin.empty() || source.size() <= origin.size()) return false;
    // Scheme and host compare without case, the path exactly; the port must be the base's.
    if (!core::EqualsNoCase(source.substr(0, origin.size()), origin)) return false;
    const std::string_view path = source.substr(origin.size());
    for (const std::string& folder : PictureFolders(base)) {
        const std::string_view folderPath = std::string_view(folder).substr(origin.size());
        if (path.starts_with(folderPath) && IsStoredName(path.substr(folderPath.size()))) return true;
    }
    return false;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && core::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

PictureSource ClassifyPicture(std::string_view source, std::string_view base) {
    if (StartsWithNoCase(source, "http://") || StartsWithNoCase(source, "https://")) {
        if (!base.empty() && IsServicePicture(source, base)) return {PictureKind::Service, 0};
        return {};
    }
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
