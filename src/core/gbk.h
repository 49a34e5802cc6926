#pragma once
// GBK (code page 936) exists only at the program's edges; inside, every text is UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace core {

// GBK bytes -> UTF-8. A byte sequence that is not valid GBK becomes U+FFFD and decoding goes on
// with the next byte, so the rest of the text is never lost.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 -> GBK bytes. A character GBK cannot hold (and any invalid UTF-8 byte) becomes "?" and
// encoding goes on with the next character.
std::string Utf8ToGbk(std::string_view utf8);

// The characters of a UTF-8 text that GBK cannot hold (as Utf8ToGbk would turn into "?"), each
// once, in the order they first appear, each as its UTF-8; an invalid byte counts as one. Empty
// when the whole text can be sent as GBK.
std::vector<std::string> CharactersOutsideGbk(std::string_view utf8);

// The conversion used for the one reply the service sends in UTF-8: the text ends at the first
// zero character; characters GBK cannot hold become "?". Returns GBK bytes.
std::string Utf8ReplyToGbk(std::string_view utf8Bytes);

}  // namespace core
