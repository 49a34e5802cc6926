// The request's header text: name normalisation, the default lines and the user agent.
#include "core/ascii_text.h"
#include "core/http/header_text.h"
#include "core/http/request.h"

namespace core::http {
std::string NormaliseHeaderNames(std::string_view headerText) {
    std::string result;
    for (std::string_view line : Split(headerText, "\r\n")) {
        const auto colon = line.find(':');
        // Blank lines and others without a colon are dropped, so the result never ends in a line
        // break.
        if (colon == std::string_view::npos) continue;
        std::string normalised(line);
        // The first letter of the name and every letter after a dash.
        for (std::size_t i = 0; i < colon; ++i) {
            // "content-type: a-b" becomes "Content-Type: a-b": the loop stops at the colon, and
            // letters already in uppercase stay so.
            if (i == 0 || normalised[i - 1] == '-') normalised[i] = AsciiUpper(normalised[i]);
        }
        if (!result.empty()) result += "\r\n";
        result += normalised;
    }
    return result;
}

std::string CompleteHeaders(std::string headerText, Method method, std::string_view address) {
    if (headerText.empty()) headerText = "Accept: */*";
    if (!ContainsNoCase(headerText, "Accept:")) headerText += "\r\nAccept: */*";
    if (!ContainsNoCase(headerText, "Referer:")) (headerText += "\r\nReferer: ") += address;
    if (!ContainsNoCase(headerText, "Accept-Language:")) headerText += "\r\nAccept-Language: zh-cn";
    if (method == Method::Post && !ContainsNoCase(headerText, "Content-Type:")) {
        headerText += "\r\nContent-Type: application/x-www-form-urlencoded";
    }
    return headerText;
}

namespace detail {

std::string UserAgentOf(std::string_view headerText) {
    constexpr std::string_view kName = "User-Agent:";
    const auto at = FindNoCase(headerText, kName);
    if (at == std::string_view::npos) return std::string(kDefaultUserAgent);
    std::string_view rest = headerText.substr(at + kName.size());
    // On a last line without a line break, find gives npos and the rest of the text is taken; a
    // blank value gives an empty agent, not the default.
    return std::string(Trim(rest.substr(0, rest.find("\r\n"))));
}

}  // namespace detail
}  // namespace core::http
