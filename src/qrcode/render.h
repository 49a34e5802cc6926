#pragma once
// From a symbol's matrix to the picture: scaling with a margin of 2 modules, then a 24-bit BMP file.
#include <cstdint>
#include <vector>

#include "qrcode/byte_matrix.h"

namespace qrcode {

// Where the symbol lands in the picture.
struct Placement {
    int width;     // picture width
    int height;    // picture height
    int multiple;  // pixels per module
    int left;
    int top;
};

// The picture is at least the symbol plus its margin; the symbol is centred at an integer scale.
Placement PlaceSymbol(int modulesWide, int modulesHigh, int requestedWidth, int requestedHeight);

// The picture as a matrix of 0 (background) and 1 (foreground) pixels.
字节矩阵类 ScaleMatrix(const 字节矩阵类& symbol, int requestedWidth, int requestedHeight);

// An uncompressed 24-bit BMP file of the picture; colours are 0xRRGGBB.
std::vector<std::uint8_t> EncodeBmp(const 字节矩阵类& picture, std::uint32_t background,
                                    std::uint32_t foreground);

}  // namespace qrcode
