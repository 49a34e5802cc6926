/*
 * Fills, resizes and prints the module matrix. The cells lie in one row-major vector, so width_,
 * height_ and the vector's length must change together.
 */
#include "qrcode/byte_matrix.h"

#include <algorithm>

#include "qrcode/report.h"

namespace qrcode {

void 字节矩阵类::置字节矩阵(const std::vector<std::vector<std::uint8_t>>& rows) {
    // With no rows the lambda is never called, so rows[0] is not touched; the check below likewise
    // tests rows.empty() before rows[0].
    const bool ragged =
        std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.size() != rows[0].size(); });
    if (rows.empty() || rows[0].empty() || ragged) Report(kName, "置字节矩阵()", "不是矩阵");
    width_ = static_cast<int>(rows[0].size());
    height_ = static_cast<int>(rows.size());
    // Appending the rows in order gives the row-major layout that get and set compute their index
    // from.
    cells_.clear();
    for (const auto& row : rows) cells_.insert(cells_.end(), row.begin(), row.end());
}

void 字节矩阵类::setSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<std::size_t>(width) * height, 0);
}

void 字节矩阵类::fill(std::uint8_t value) {
    std::fill(cells_.begin(), cells_.end(), value);
}

std::string 字节矩阵类::toText() const {
    std::string text;
    for (int y = 0; y < height_; ++y) {
        if (y > 0) text += "\r\n";
        for (int x = 0; x < width_; ++x) {
            if (x > 0) text += ',';
            text += std::to_string(get(x, y));
        }
    }
    return text;
}

}  // namespace qrcode
