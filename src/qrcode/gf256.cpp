/*
 * Builds the field's exponent and logarithm tables once, then multiplies and inverts by adding and
 * subtracting logarithms.
 */
#include "qrcode/gf256.h"

#include "qrcode/report.h"

namespace qrcode {

void GF256::initialise(int primitive) {
    identifier_ = "GF256:" + std::to_string(primitive);
    int x = 1;
    for (int i = 0; i < 256; ++i) {
        exp_[i] = x;
        x <<= 1;
        // Brings the value back into a byte: with 285, 128 doubles to 256 and becomes 29.
        if (x > 255) x ^= primitive;
    }
    log_.fill(0);
    // Stops before exp_[255], which is 1 again, so log_[1] stays 0.
    for (int i = 0; i < 255; ++i) log_[exp_[i]] = i;
}

int GF256::log(int a) const {
    if (a == 0) Report();
    return log_[a];
}

int GF256::inverse(int a) const {
    if (a == 0) Report();
    return exp_[255 - log_[a]];
}

int GF256::multiply(int a, int b) const {
    if (a == 0 || b == 0) return 0;
    if (a == 1) return b;
    if (b == 1) return a;
    return exp_[(log_[a] + log_[b]) % 255];
}

const GF256& QrField() {
    static const GF256 field(0x11D);
    return field;
}

const GF256& SecondField() {
    static const GF256 field(0x12D);
    return field;
}

}  // namespace qrcode
