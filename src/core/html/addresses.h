#pragma once
// Which addresses a message may carry: links as the program's link gate opens them (http and
// https with a host), pictures from the web or from a file path (the view decides which of those
// it shows, ChatView::loadResource).
#include <string>
#include <string_view>

namespace core::html {

// The address without the blanks and control characters around it, as the link gate reads it.
std::string_view TrimmedAddress(std::string_view address);

// http:// or https:// (any letter case) followed by a host.
bool IsWebLink(std::string_view address);

// A web address as above, a file: address or a plain path (from the root, a drive or relative).
// Other schemes (javascript:, data:, qrc:, ...) are not pictures of a message.
bool IsPictureAddress(std::string_view address);

}  // namespace core::html
