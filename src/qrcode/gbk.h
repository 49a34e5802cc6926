#pragma once
// The code-page conversions around the module: it takes GBK text and encodes its UTF-8 bytes in byte
// mode; the command turns its UTF-8 arguments into GBK for it.
// The module keeps this small conversion of its own, over the system's code page conversion
// (platform/code_page.h), instead of core's codec: it depends on nothing else of the program, so the
// command and any other user build it alone, and it converts only short texts once each.
#include <optional>
#include <string>
#include <string_view>

namespace qrcode {

// GBK bytes -> UTF-8. A byte that starts no GBK character becomes U+FFFD and the conversion goes on
// with the next byte, so the rest of the text is kept.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 -> GBK bytes; nothing when the text holds a character that GBK has not (or invalid UTF-8).
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

}  // namespace qrcode
