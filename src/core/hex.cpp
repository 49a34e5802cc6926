/*
 * Writing and reading both go through kHexDigits: half a byte indexes it to give a digit, and a
 * digit's position in it is the value.
 */
#include "core/hex.h"

#include "core/ascii_text.h"

namespace core {

void AppendHexByte(std::string& out, unsigned char byte, HexCase letters) {
    for (const char digit : {kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]}) {
        out += letters == HexCase::Upper ? AsciiUpper(digit) : digit;
    }
}

std::string HexText(std::string_view bytes, HexCase letters) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char b : bytes) AppendHexByte(out, static_cast<unsigned char>(b), letters);
    return out;
}

int HexDigitValue(char c) {
    // 'F' is lowered to 'f' and found at 15; 'g' is not found and gives -1.
    const auto at = kHexDigits.find(AsciiLower(c));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace core
