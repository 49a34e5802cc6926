#pragma once
#include <string>
#include <string_view>

namespace core {

// MD5 of the GBK bytes of a UTF-8 text, as 32 lowercase hexadecimal digits (password digests).
std::string Md5Hex(std::string_view utf8Text);

// Characters 9 to 24 of Md5Hex: avatar keys, chat recipient ids, picture names, promotion keys.
std::string ShortMd5(std::string_view utf8Text);

// MD5 of raw bytes, as 32 lowercase hexadecimal digits.
std::string Md5HexOfBytes(std::string_view bytes);

// SHA-256 of raw bytes, as 64 lowercase hexadecimal digits.
std::string Sha256HexOfBytes(std::string_view bytes);

}  // namespace core
