#include "qrcode/reed_solomon.h"

#include <algorithm>
#include <array>

#include "qrcode/report.h"

namespace qrcode {
namespace {

// products[a][b] = a · b in the QR field, so that the division loop is one look-up per coefficient.
using ProductTable = std::array<std::array<std::uint8_t, 256>, 256>;

const ProductTable& Products() {
    static const ProductTable table = [] {
        ProductTable t{};
        const GF256& field = QrField();
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) t[a][b] = static_cast<std::uint8_t>(field.multiply(a, b));
        }
        return t;
    }();
    return table;
}

}  // namespace

RS编码器类::RS编码器类(const GF256& field)
    : field_(&field), generators_{多项式类(field, {1})}, generatorBytes_(1) {
    if (field.identifier() != QrField().identifier()) Report(kName, "RS编码器", "GF标识不相同");
}

const 多项式类& RS编码器类::generator(int degree) {
    for (int k = static_cast<int>(generators_.size()); k <= degree; ++k) {
        generators_.push_back(generators_.back().multiply(多项式类(*field_, {1, field_->exp(k - 1)})));
        const std::vector<int>& c = generators_.back().coefficients();
        generatorBytes_.emplace_back(c.begin() + 1, c.end());
    }
    return generators_[degree];
}

void RS编码器类::编码(std::vector<int>& values, int count) {
    const int dataCount = static_cast<int>(values.size()) - count;
    std::vector<std::uint8_t> data(values.begin(), values.begin() + std::max(dataCount, 0));
    std::vector<std::uint8_t> ec(std::max(count, 0));
    encode(data, ec);
    std::copy(ec.begin(), ec.end(), values.begin() + dataCount);
}

void RS编码器类::encode(std::span<const std::uint8_t> data, std::span<std::uint8_t> ec) {
    // Checked here, so that the encoder's blocks, which come straight here, are checked as well.
    const int n = static_cast<int>(ec.size());
    if (n == 0) Report(kName, "编码", "没有容错字节");
    if (data.empty()) Report(kName, "编码", "未提供数据字节");
    generator(n);
    const std::uint8_t* g = generatorBytes_[n].data();
    const ProductTable& products = Products();
    std::fill(ec.begin(), ec.end(), 0);
    // Long division by the monic generator, as a shift register over the remainder.
    for (std::uint8_t d : data) {
        const auto& row = products[d ^ ec[0]];
        for (int j = 0; j + 1 < n; ++j) ec[j] = ec[j + 1] ^ row[g[j]];
        ec[n - 1] = row[g[n - 1]];
    }
}

RS编码器类& SharedRsEncoder() {
    static RS编码器类 encoder = [] {
        RS编码器类 e(QrField());
        e.generator(30);
        return e;
    }();
    return encoder;
}

}  // namespace qrcode
