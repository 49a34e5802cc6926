#pragma once
// What every fuzz target shares: the input cut into fields, and checks that end the run loudly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// The input as fields separated by a zero byte; fields past the end are empty. Seeds are then
// plain files: "text\0left\0right".
class Fields {
  public:
    Fields(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    std::string_view Next() {
        const std::size_t end = rest_.find('\0');
        const std::string_view field = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        return field;
    }
    // The first byte of the next field (0 when it is empty).
    unsigned char NextByte() {
        const std::string_view field = Next();
        return field.empty() ? 0 : static_cast<unsigned char>(field[0]);
    }
    // A number written in the next field as decimal text with an optional "-" (at most 18 digits
    // are read); 0 when there is none.
    long long NextNumber() {
        const std::string_view field = Next();
        const bool negative = !field.empty() && field[0] == '-';
        long long value = 0;
        for (std::size_t i = negative ? 1 : 0, digits = 0; i < field.size() && digits < 18; ++i, ++digits) {
            if (field[i] < '0' || field[i] > '9') break;
            value = value * 10 + (field[i] - '0');
        }
        return negative ? -value : value;
    }
    std::string_view Rest() const { return rest_; }

  private:
    std::string_view rest_;
};

// A property that must hold for every input: when it does not, the run ends here and libFuzzer
// keeps the input.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Well-formed UTF-8: what every reader must give back, whatever bytes came in.
inline bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned int code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace fuzz
