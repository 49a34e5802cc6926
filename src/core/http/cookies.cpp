// Cookie texts of the request routine: what a reply set, and sent cookies merged into it.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/ascii_text.h"
#include "core/http/request.h"

namespace core::http {
namespace {

// Each item followed by "; ", without the last two characters.
template <typename Item>
std::string Join(const std::vector<Item>& items) {
    std::string text;
    for (const Item& item : items) (text += item) += "; ";
    if (!text.empty()) text.resize(text.size() - 2);
    return text;
}

// The items of a cookie text. A text ending in ";" gets a space so that its last item splits off.
std::vector<std::string> CookieItems(std::string_view text) {
    std::string trimmed(Trim(text));
    if (trimmed.ends_with(';')) trimmed += ' ';
    std::vector<std::string> items;
    for (std::string_view item : Split(trimmed, "; ")) {
        if (!item.empty()) items.emplace_back(item);
    }
    return items;
}

std::string_view CookieName(std::string_view item) {
    return Trim(item.substr(0, item.find('=')));
}

}  // namespace

std::string ExtractSetCookies(std::string_view rawHeaders) {
    constexpr std::string_view kTag = "Set-Cookie:";
    std::vector<std::string> cookies;
    for (std::string_view line : Split(rawHeaders, "\r\n")) {
        const auto nameEnd = line.find(": ");
        if (nameEnd == std::string_view::npos || line.substr(0, nameEnd) != "Set-Cookie") continue;
        if (line.find(';') == std::string_view::npos) {
            std::string value(line);
            for (auto at = value.find(kTag); at != std::string::npos; at = value.find(kTag, at)) {
                value.erase(at, kTag.size());
            }
            cookies.emplace_back(Trim(value));
        } else {
            const auto start = line.find(kTag) + kTag.size();
            cookies.emplace_back(Trim(line.substr(start, line.find(';', start) - start)));
        }
    }
    return Join(cookies);
}

std::string MergeCookies(std::string_view sent, std::string_view received) {
    std::vector<std::string> merged = CookieItems(received);
    for (std::string& item : CookieItems(sent)) {
        const bool known = std::any_of(merged.begin(), merged.end(), [&](const std::string& have) {
            return CookieName(have) == CookieName(item);
        });
        if (!known) merged.push_back(std::move(item));
    }
    std::vector<std::string_view> kept;
    for (const std::string& item : merged) {
        if (item.ends_with("=deleted")) continue;
        if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(item);
    }
    return Join(kept);
}

}  // namespace core::http
