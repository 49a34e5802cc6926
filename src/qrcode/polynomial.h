#pragma once
// Polynomials over a GF256 field, highest degree first, with the arithmetic the Reed-Solomon encoder
// needs. The field is one of the module's shared fields and outlives every polynomial.
#include <string>
#include <utility>
#include <vector>

#include "qrcode/gf256.h"

namespace qrcode {

class 多项式类 {
  public:
    // An empty list is reported; leading zeros are dropped, and zeros only become the zero polynomial.
    多项式类(const GF256& field, std::vector<int> coefficients);

    const GF256& field() const { return *field_; }
    const std::vector<int>& coefficients() const { return coefficients_; }
    int degree() const { return static_cast<int>(coefficients_.size()) - 1; }
    bool isZero() const { return coefficients_[0] == 0; }
    int coefficient(int degree) const { return coefficients_[coefficients_.size() - 1 - degree]; }
    int evaluateAt(int a) const;
    // Coefficients, highest degree first, separated by ",".
    std::string toText() const;

    多项式类 加或减(const 多项式类& other) const;
    多项式类 multiply(const 多项式类& other) const;
    多项式类 multiply(int scalar) const;
    // This polynomial times coefficient · x^degree.
    多项式类 叠加单项式(int degree, int coefficient) const;
    static 多项式类 构造单项式(const GF256& field, int degree, int coefficient);
    // Quotient and remainder of the division by divisor.
    std::pair<多项式类, 多项式类> 分离(const 多项式类& divisor) const;

    friend bool operator==(const 多项式类& a, const 多项式类& b) {
        return a.field_->identifier() == b.field_->identifier() && a.coefficients_ == b.coefficients_;
    }

  private:
    多项式类 zero() const { return {*field_, {0}}; }

    const GF256* field_;
    std::vector<int> coefficients_;
};

}  // namespace qrcode
