#pragma once
// The code-page conversion of byte mode: the module takes GBK text and encodes its UTF-8 bytes.
#include <string>
#include <string_view>

namespace qrcode {

// GBK bytes -> UTF-8. A byte that starts no GBK character becomes U+FFFD and the conversion goes on
// with the next byte, so the rest of the text is kept.
std::string GbkToUtf8(std::string_view gbk);

}  // namespace qrcode
