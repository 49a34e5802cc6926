#pragma once
// A matrix of one byte per module, addressed (x, y): x the column from the left, y the row from the
// top. Module values: 0 light, 1 dark, 255 empty.
#include <cstdint>
#include <string>
#include <vector>

namespace qrcode {

class 字节矩阵类 {
  public:
    static constexpr const char* kName = "字节矩阵类";
    static constexpr std::uint8_t kEmpty = 255;

    字节矩阵类() = default;
    字节矩阵类(int width, int height) { setSize(width, height); }

    int height() const { return height_; }
    int width() const { return width_; }
    // Row-major cells: cell (x, y) is cells()[y * width() + x].
    const std::vector<std::uint8_t>& cells() const { return cells_; }
    std::vector<std::uint8_t>& cells() { return cells_; }
    // Replaces size and cells from rows of equal length; fewer than one row or column is reported.
    void 置字节矩阵(const std::vector<std::vector<std::uint8_t>>& rows);
    // Both sizes must be positive; every cell becomes 0. Other sizes leave the matrix as it is.
    void setSize(int width, int height);
    std::uint8_t get(int x, int y) const { return cells_[static_cast<std::size_t>(y) * width_ + x]; }
    void set(int x, int y, std::uint8_t value) { cells_[static_cast<std::size_t>(y) * width_ + x] = value; }
    void fill(std::uint8_t value);
    // Rows of comma-separated values joined by CR LF.
    std::string toText() const;

    friend bool operator==(const 字节矩阵类&, const 字节矩阵类&) = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> cells_;
};

}  // namespace qrcode
