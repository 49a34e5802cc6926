#pragma once
// Hexadecimal digits: digests (lowercase), percent-encoding (uppercase), decoding either case.
#include <string>
#include <string_view>

namespace core {

// The digits in order; uppercase letters are their AsciiUpper.
inline constexpr std::string_view kHexDigits = "0123456789abcdef";

enum class HexCase { Lower, Upper };

// Appends the two digits of a byte, high digit first.
void AppendHexByte(std::string& out, unsigned char byte, HexCase letters = HexCase::Lower);

// Every byte as two digits.
std::string HexText(std::string_view bytes, HexCase letters = HexCase::Lower);

// The value of one digit of either case; -1 for any other character.
int HexDigitValue(char c);

}  // namespace core
