#pragma once
// Reed-Solomon encoder over the QR field, with the generator polynomial of each degree built once.
#include <cstdint>
#include <span>
#include <vector>

#include "qrcode/gf256.h"
#include "qrcode/polynomial.h"

namespace qrcode {

class RS编码器类 {
  public:
    static constexpr const char* kName = "RS编码器类";

    // Binds the encoder to a field, which must be the QR field.
    explicit RS编码器类(const GF256& field);

    // (x - a^0)(x - a^1)...(x - a^(degree-1)); built on first use and kept.
    const 多项式类& generator(int degree);
    // values holds the data codewords followed by count places; those places receive the remainder of
    // data · x^count divided by the generator of degree count, zeros first when the remainder is short.
    void 编码(std::vector<int>& values, int count);
    // The same remainder, written straight into ec (ec.size() codewords).
    void encode(std::span<const std::uint8_t> data, std::span<std::uint8_t> ec);

  private:
    const GF256* field_;
    std::vector<多项式类> generators_;
    // Per degree, the generator's coefficients after the leading 1, as bytes for the division loop.
    std::vector<std::vector<std::uint8_t>> generatorBytes_;
};

// The encoder every block uses; generators up to degree 30 (the largest the versions use) are ready.
RS编码器类& SharedRsEncoder();

}  // namespace qrcode
