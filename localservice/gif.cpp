/*
 * Draws an avatar as a GIF in memory: a filled disc on light grey, coloured from a hash of the
 * key, so the same key and size always give the same bytes. The header and colour table come
 * first, then the pixels row by row as 9-bit codes that CodeWriter packs into bytes, and last the
 * packed data in length-prefixed blocks.
 */
#include "localservice/gif.h"

#include <cstdint>
#include <vector>

namespace localservice {

namespace {
// LZW with 8-bit codes that never lets the code table grow past 9-bit codes: a clear code is
// sent often enough, which every decoder accepts. Larger than real compression, and much simpler.
class CodeWriter {
  public:
    void Put(int code) {
        // Codes fill each byte from its low end: 256 then 1 give the bytes 0x00 and 0x03, with two
        // bits left over. Fewer than 8 bits ever wait here, so 32 bits are ample.
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += 9;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    std::string Finish() {
        // Pads the last byte with zero bits.
        if (count_ > 0) bytes_.push_back(static_cast<char>(bits_ & 0xFF));
        return bytes_;
    }

  private:
    std::string bytes_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

void PutWord(std::string& out, int value) {
    // GIF stores its numbers low byte first.
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
}  // namespace

std::string AvatarGif(std::string_view key, int size) {
    unsigned hash = 2166136261u;
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;

    std::string gif = "GIF89a";
    PutWord(gif, size);
    PutWord(gif, size);
    gif += static_cast<char>(0xF7);  // global colour table of 256 entries
    gif += '\0';
    gif += '\0';
    for (int i = 0; i < 256; ++i) {
        if (i == 0) {
            gif += "\xF0\xF0\xF0";
        } else {
            // Entries 1 to 255 all get the same colour, with each channel between 40 and 167, so
            // the disc stays darker than the background.
            gif += static_cast<char>(40 + (hash & 0x7F));
            gif += static_cast<char>(40 + ((hash >> 8) & 0x7F));
            gif += static_cast<char>(40 + ((hash >> 16) & 0x7F));
        }
    }
    gif += ',';
    PutWord(gif, 0);
    PutWord(gif, 0);
    PutWord(gif, size);
    PutWord(gif, size);
    gif += '\0';
    gif += '\x08';  // minimum code size

    // A decoder adds at most one table entry per code. 250 entries on top of the first 258 stay
    // below 512, where codes would grow to 10 bits.
    constexpr int kClear = 256, kEnd = 257, kRun = 250;
    CodeWriter codes;
    // Starts at the limit so that the very first code sent is a clear code.
    int sinceClear = kRun;
    // A size of 50 gives centre 25 and radius 20.
    const int centre = size / 2, radius = size * 2 / 5;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (sinceClear == kRun) {
                codes.Put(kClear);
                sinceClear = 0;
            }
            const int dx = x - centre, dy = y - centre;
            codes.Put(dx * dx + dy * dy <= radius * radius ? 1 : 0);
            ++sinceClear;
        }
    }
    codes.Put(kEnd);
    const std::string data = codes.Finish();
    // A block's length must fit in one byte, so 600 bytes go out as 255, 255 and 90. The zero
    // after the loop ends the sequence.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        gif += static_cast<char>(block.size());
        gif += block;
    }
    gif += '\0';
    gif += ';';
    return gif;
}

}  // namespace localservice
