#pragma once
// The versions the INI writer helper writes and the crash test expects: version N of each file is
// "[pz]", then one key whose value starts with N and a colon; values differ in length, so a
// file cut short or mixed from two versions is no version at all.
#include <optional>
#include <string>
#include <string_view>

namespace ini_versions {

inline constexpr std::string_view kAccountFile = "lnldl.ini";
inline constexpr std::string_view kChatFile = "liaotian/chatroom.ini";

inline std::string Value(long version) {
    std::string value = std::to_string(version) + ":";
    value.append(4000 + static_cast<std::size_t>(version % 97) * 40, static_cast<char>('a' + version % 26));
    return value;
}

inline std::string FileText(std::string_view key, long version) {
    return "[pz]\r\n" + std::string(key) + "=" + Value(version) + "\r\n";
}

// The version a file's whole text is, or nullopt when it is none.
inline std::optional<long> VersionOf(std::string_view text, std::string_view key) {
    const std::string prefix = "[pz]\r\n" + std::string(key) + "=";
    if (!text.starts_with(prefix)) return std::nullopt;
    const std::string_view rest = text.substr(prefix.size());
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 12) return std::nullopt;
    long version = 0;
    for (const char c : rest.substr(0, colon)) {
        if (c < '0' || c > '9') return std::nullopt;
        version = version * 10 + (c - '0');
    }
    if (text != FileText(key, version)) return std::nullopt;
    return version;
}

}  // namespace ini_versions
