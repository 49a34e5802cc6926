#pragma once
// The finite field GF(2^8) built from a primitive polynomial, by exponent and logarithm tables.
#include <array>
#include <string>

namespace qrcode {

class GF256 {
  public:
    static constexpr const char* kName = "GF256";

    explicit GF256(int primitive) { initialise(primitive); }

    // "GF256:" followed by the primitive polynomial in decimal; fields are the same when these are.
    const std::string& identifier() const { return identifier_; }
    void initialise(int primitive);

    static int addOrSubtract(int a, int b) { return a ^ b; }
    int exp(int a) const { return exp_[a]; }
    int log(int a) const;      // reports for 0
    int inverse(int a) const;  // reports for 0
    int multiply(int a, int b) const;
    const std::array<int, 256>& expTable() const { return exp_; }
    const std::array<int, 256>& logTable() const { return log_; }

  private:
    std::array<int, 256> exp_{};
    std::array<int, 256> log_{};
    std::string identifier_;
};

// The two fields of the module, built on first use: the QR field (285, 0x11D) and 301 (0x12D).
const GF256& QrField();
const GF256& SecondField();

}  // namespace qrcode
