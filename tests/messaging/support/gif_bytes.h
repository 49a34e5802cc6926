#pragma once
// Animated GIF files for the picture tests, written here (Qt reads GIF but writes none): a
// logical screen of any size with frames that are either the whole screen in one colour or a
// 1 x 1 dot, so that a file of a few kilobytes asks for huge frames when decoded.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace messaging_test {

namespace detail {

// LZW codes of a run of colour indices (2-bit colours: minimum code size 2), packed LSB first.
inline std::string LzwBlocks(const std::vector<std::uint8_t>& pixels) {
    constexpr int kMinimum = 2, kClear = 1 << kMinimum, kEnd = kClear + 1;
    std::string packed;
    std::uint32_t buffer = 0;
    int bits = 0, width = kMinimum + 1, next = kEnd + 1;
    const auto put = [&](int code) {
        buffer |= static_cast<std::uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            packed += static_cast<char>(buffer & 0xFF);
            buffer >>= 8;
            bits -= 8;
        }
    };
    std::map<std::pair<int, int>, int> table;
    put(kClear);
    int current = -1;
    for (const std::uint8_t pixel : pixels) {
        if (current < 0) {
            current = pixel;
            continue;
        }
        if (const auto found = table.find({current, pixel}); found != table.end()) {
            current = found->second;
            continue;
        }
        put(current);
        if (next < 4096) {
            table[{current, pixel}] = next++;
            if (next > (1 << width) && width < 12) ++width;
        } else {
            put(kClear);
            table.clear();
            width = kMinimum + 1;
            next = kEnd + 1;
        }
        current = pixel;
    }
    if (current >= 0) put(current);
    put(kEnd);
    if (bits > 0) packed += static_cast<char>(buffer & 0xFF);
    std::string blocks;
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::string piece = packed.substr(at, 255);
        blocks += static_cast<char>(piece.size());
        blocks += piece;
    }
    return blocks + '\0';
}

inline void Put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace detail

// `frames` frames on a `width` x `height` screen, `delay` hundredths of a second apart, looping
// for ever. wholeFrames: each frame covers the screen in the next colour; otherwise each is one dot.
inline std::string AnimatedGif(int width, int height, int frames, bool wholeFrames, int delay = 1) {
    std::string out = "GIF89a";
    detail::Put16(out, width);
    detail::Put16(out, height);
    out += "\xF1";  // global colour table of 4 colours
    out += std::string("\0\0", 2);
    out += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF", 12);
    out += std::string("!\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int i = 0; i < frames; ++i) {
        out += std::string("!\xF9\x04\x00", 4);
        detail::Put16(out, delay);
        out += std::string("\0\0", 2);
        out += ',';
        const int w = wholeFrames ? width : 1, h = wholeFrames ? height : 1;
        detail::Put16(out, wholeFrames ? 0 : i % width);
        detail::Put16(out, 0);
        detail::Put16(out, w);
        detail::Put16(out, h);
        out += '\0';
        out += '\x02';  // minimum code size
        out += detail::LzwBlocks(std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, i % 4));
    }
    return out + ';';
}

}  // namespace messaging_test
