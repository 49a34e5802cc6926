#include "qrcode/render.h"

#include <algorithm>
#include <cstring>

namespace qrcode {
namespace {

void PutLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

Placement PlaceSymbol(int modulesWide, int modulesHigh, int requestedWidth, int requestedHeight) {
    const int qw = modulesWide + 4;
    const int qh = modulesHigh + 4;
    Placement p{};
    p.width = std::max(requestedWidth, qw);
    p.height = std::max(requestedHeight, qh);
    p.multiple = std::min(p.width / qw, p.height / qh);
    p.left = (p.width - modulesWide * p.multiple) / 2;
    p.top = (p.height - modulesHigh * p.multiple) / 2;
    return p;
}

字节矩阵类 ScaleMatrix(const 字节矩阵类& symbol, int requestedWidth, int requestedHeight) {
    const Placement p = PlaceSymbol(symbol.width(), symbol.height(), requestedWidth, requestedHeight);
    字节矩阵类 picture(p.width, p.height);
    for (int y = 0; y < symbol.height(); ++y) {
        for (int x = 0; x < symbol.width(); ++x) {
            if (symbol.get(x, y) != 1) continue;
            for (int dy = 0; dy < p.multiple; ++dy) {
                std::uint8_t* row =
                    picture.cells().data() + static_cast<std::size_t>(p.top + y * p.multiple + dy) * p.width;
                std::fill_n(row + p.left + x * p.multiple, p.multiple, 1);
            }
        }
    }
    return picture;
}

std::vector<std::uint8_t> EncodeBmp(const 字节矩阵类& picture, std::uint32_t background,
                                    std::uint32_t foreground) {
    constexpr std::size_t kHeaders = 14 + 40;
    const std::size_t w = picture.width();
    const std::size_t h = picture.height();
    const std::size_t stride = (w * 3 + 3) & ~std::size_t{3};  // rows are padded to 4 bytes
    std::vector<std::uint8_t> out(kHeaders + stride * h, 0);
    // BITMAPFILEHEADER
    out[0] = 'B';
    out[1] = 'M';
    PutLe(out, 2, static_cast<std::uint32_t>(out.size()), 4);
    PutLe(out, 10, kHeaders, 4);
    // BITMAPINFOHEADER: positive height, so rows are stored bottom-up; no compression
    PutLe(out, 14, 40, 4);
    PutLe(out, 18, static_cast<std::uint32_t>(w), 4);
    PutLe(out, 22, static_cast<std::uint32_t>(h), 4);
    PutLe(out, 26, 1, 2);
    PutLe(out, 28, 24, 2);
    PutLe(out, 34, static_cast<std::uint32_t>(stride * h), 4);
    PutLe(out, 38, 2835, 4);  // 72 dpi
    PutLe(out, 42, 2835, 4);
    const std::uint8_t colours[2][3] = {
        {static_cast<std::uint8_t>(background), static_cast<std::uint8_t>(background >> 8),
         static_cast<std::uint8_t>(background >> 16)},
        {static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(foreground >> 8),
         static_cast<std::uint8_t>(foreground >> 16)},
    };
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* row = out.data() + kHeaders + (h - 1 - y) * stride;
        const std::uint8_t* cells = picture.cells().data() + y * w;
        for (std::size_t x = 0; x < w; ++x) std::memcpy(row + 3 * x, colours[cells[x] == 1], 3);
    }
    return out;
}

}  // namespace qrcode
