#include "qrcode/qrcode.h"

#include <algorithm>
#include <new>
#include <string>

#include "qrcode/encoder.h"
#include "qrcode/gf256.h"
#include "qrcode/reed_solomon.h"
#include "qrcode/render.h"
#include "qrcode/report.h"
#include "qrcode/tables.h"

namespace qrcode {
namespace {

struct ModuleState {
    二维码类 qr;
    std::uint32_t background = 0xFFFFFF;
    std::uint32_t foreground = 0x000000;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

constexpr int kDefaultSize = 100;
// The largest picture side: the pixel matrix and the BMP of 4096 x 4096 take 64 MiB together, and
// a larger request is a mistake rather than a picture anyone shows.
constexpr int kMaxSize = 4096;

// True when the GBK text holds nothing but half-width spaces and full-width spaces (A1 A1).
bool OnlySpaces(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            ++i;
        } else if (c == 0xA1 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA1) {
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

容错级别类 LevelFor(std::optional<std::string_view> letter) {
    const auto& levels = SharedTables().levels;
    if (!letter) return levels[0];
    std::string upper(*letter);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    for (const 容错级别类& level : levels) {
        if (level.letter() == upper) return level;
    }
    Report(kModuleName, "创建二维码()", "容错等级必须为L、M、Q、H四个之一。");
}

}  // namespace

void Initialise() {
    State().qr.reset();
    SharedTables();
    QrField();
    SecondField();
    SharedRsEncoder();
}

std::vector<std::uint8_t> 创建二维码(std::string_view text, std::optional<std::string_view> level, int width,
                                     int height, std::uint32_t background, std::uint32_t foreground) {
    ModuleState& state = State();
    state.background = background;
    state.foreground = foreground;
    if (OnlySpaces(text)) Report(kModuleName, "编码()", "没有编码内容");
    const 容错级别类 chosen = LevelFor(level);
    if (width <= 0) width = kDefaultSize;
    if (height <= 0) height = kDefaultSize;
    if (width > kMaxSize || height > kMaxSize)
        Report(kModuleName, "创建二维码()", "图片的宽度和高度不能超过4096");
    try {
        编码类().编码(text, chosen, state.qr);
        return EncodeBmp(ScaleMatrix(state.qr.matrix(), width, height), background, foreground);
    } catch (const std::bad_alloc&) {
        // Failures leave the module as reports, whatever they are.
        Report(kModuleName, "创建二维码()", "内存不足");
    }
}

const 二维码类& SharedQrCode() {
    return State().qr;
}
std::uint32_t BackgroundColour() {
    return State().background;
}
std::uint32_t ForegroundColour() {
    return State().foreground;
}

}  // namespace qrcode
