/*
 * Implements polynomial arithmetic over GF256, where adding and subtracting are both XOR. Results
 * pass through the constructor, which strips leading zeros; degree and isZero rely on this, as
 * they look only at the length and the first coefficient. Operands of two-polynomial operations
 * must have fields with the same identifier. Division is built from the addition and monomial
 * methods.
 */
#include "qrcode/polynomial.h"

#include <algorithm>

#include "qrcode/report.h"

namespace qrcode {

多项式类::多项式类(const GF256& field, std::vector<int> coefficients)
    : field_(&field), coefficients_(std::move(coefficients)) {
    if (coefficients_.empty()) Report();
    // The list 0, 0, 5 becomes 5, while a single 0 stays as the zero polynomial.
    if (coefficients_.size() > 1 && coefficients_[0] == 0) {
        auto first = std::find_if(coefficients_.begin(), coefficients_.end(), [](int c) { return c != 0; });
        if (first == coefficients_.end()) {
            coefficients_ = {0};
        } else {
            coefficients_.erase(coefficients_.begin(), first);
        }
    }
}

// At 0 only the constant term remains, and at 1 the value is the XOR of all coefficients, so
// neither needs a field multiplication.
int 多项式类::evaluateAt(int a) const {
    if (a == 0) return coefficient(0);
    int result = 0;
    if (a == 1) {
        for (int c : coefficients_) result ^= c;
        return result;
    }
    // Horner's scheme from the highest degree down: coefficients 1, 2 at 3 give first 1, then 3 ^
    // 2 = 1.
    for (int c : coefficients_) result = field_->multiply(a, result) ^ c;
    return result;
}

std::string 多项式类::toText() const {
    std::string text;
    for (int c : coefficients_) {
        if (!text.empty()) text += ',';
        text += std::to_string(c);
    }
    return text;
}

// The shorter list is aligned at the constant term: 1, 2, 3 plus 5, 6 gives 1, 2 ^ 5, 3 ^ 6, which
// is 1, 7, 5. With equal lengths the leading terms may cancel, and the constructor then shortens
// the result.
多项式类 多项式类::加或减(const 多项式类& other) const {
    if (field_->identifier() != other.field_->identifier()) Report("GFP", "加或减", "GF256信息不相同");
    if (isZero()) return other;
    if (other.isZero()) return *this;
    const bool thisLonger = coefficients_.size() >= other.coefficients_.size();
    std::vector<int> sum = thisLonger ? coefficients_ : other.coefficients_;
    const std::vector<int>& shorter = thisLonger ? other.coefficients_ : coefficients_;
    const std::size_t offset = sum.size() - shorter.size();
    for (std::size_t i = 0; i < shorter.size(); ++i) sum[offset + i] ^= shorter[i];
    return {*field_, std::move(sum)};
}

多项式类 多项式类::multiply(const 多项式类& other) const {
    if (field_->identifier() != other.field_->identifier()) Report("GFP", "加或减", "GF256信息不相同");
    if (isZero() || other.isZero()) return zero();
    // Degrees add up, so lengths m and n give m + n - 1 coefficients; products of the same degree
    // are gathered by XOR.
    std::vector<int> product(coefficients_.size() + other.coefficients_.size() - 1, 0);
    for (std::size_t i = 0; i < coefficients_.size(); ++i) {
        for (std::size_t j = 0; j < other.coefficients_.size(); ++j) {
            product[i + j] ^= field_->multiply(coefficients_[i], other.coefficients_[j]);
        }
    }
    return {*field_, std::move(product)};
}

多项式类 多项式类::multiply(int scalar) const {
    if (scalar == 0) return zero();
    if (scalar == 1) return *this;
    std::vector<int> product(coefficients_);
    for (int& c : product) c = field_->multiply(c, scalar);
    return {*field_, std::move(product)};
}

// Raising the degree appends zeros, because the constant term is last: 1, 3 times x^2 becomes 1,
// 3, 0, 0.
多项式类 多项式类::叠加单项式(int degree, int coefficient) const {
    if (degree < 0) Report("GFP", "叠加单项式", "维度小于0");
    if (coefficient == 0) return zero();
    std::vector<int> product(coefficients_.size() + degree, 0);
    for (std::size_t i = 0; i < coefficients_.size(); ++i)
        product[i] = field_->multiply(coefficients_[i], coefficient);
    return {*field_, std::move(product)};
}

多项式类 多项式类::构造单项式(const GF256& field, int degree, int coefficient) {
    if (degree < 0) Report("GFP", "构造单项式", "度小于0");
    if (coefficient == 0) return {field, {0}};
    std::vector<int> coefficients(degree + 1, 0);
    coefficients[0] = coefficient;
    return {field, std::move(coefficients)};
}

// Long division. Each round scales and shifts the divisor so that its leading term equals that of
// the remainder; adding it cancels the term, so the remainder shrinks until its degree is below
// the divisor's.
std::pair<多项式类, 多项式类> 多项式类::分离(const 多项式类& divisor) const {
    if (field_->identifier() != divisor.field_->identifier()) Report("GFPP", "分离", "GF256不同");
    if (divisor.isZero()) Report("GFPP", "分离", "除数为0");
    多项式类 quotient = zero();
    多项式类 remainder = *this;
    // Taken after the zero check, as 0 has no inverse; one inverse serves all rounds.
    const int inverseLead = field_->inverse(divisor.coefficient(divisor.degree()));
    // The zero test is needed for a constant divisor: a zero remainder also has degree 0, so the
    // degree test alone would never end the loop.
    while (!remainder.isZero() && remainder.degree() >= divisor.degree()) {
        const int difference = remainder.degree() - divisor.degree();
        const int scale = field_->multiply(remainder.coefficient(remainder.degree()), inverseLead);
        quotient = quotient.加或减(构造单项式(*field_, difference, scale));
        remainder = remainder.加或减(divisor.叠加单项式(difference, scale));
    }
    return {std::move(quotient), std::move(remainder)};
}

}  // namespace qrcode
