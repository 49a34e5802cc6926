#pragma once
// The QR module's entry: a text in, the bytes of a BMP picture of its QR Code symbol out.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "qrcode/qr_code.h"

namespace qrcode {

inline constexpr std::string_view kModuleName = "二维码模块";

// Builds the shared objects (level, mode and version tables, the two fields, the Reed-Solomon
// generators) and resets the shared QR code object. The program's start-up calls it once; calling
// it again only resets the shared object.
void Initialise();

// text is GBK and is encoded with its spaces; level is a letter L, M, Q or H in any case (none
// means L); a width or height of 0 or less means 100, over 4096 is reported; colours are 0xRRGGBB. Returns
// the picture as an uncompressed 24-bit BMP file. Failures go to the report handler and do not return.
std::vector<std::uint8_t> 创建二维码(std::string_view text,
                                     std::optional<std::string_view> level = std::nullopt, int width = 0,
                                     int height = 0, std::uint32_t background = 0xFFFFFF,
                                     std::uint32_t foreground = 0x000000);

// The QR code object that every call reuses; it keeps the values of the last call.
const 二维码类& SharedQrCode();
// The colours of the last call.
std::uint32_t BackgroundColour();
std::uint32_t ForegroundColour();

}  // namespace qrcode
