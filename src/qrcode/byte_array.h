/*
 * Holds the codewords of one error-correction block. 字节数组类 wraps a byte vector with positions from
 * 1, and 块对类 keeps a block's data and error-correction arrays together until they are interleaved.
 */
#pragma once
// A block's bytes, counted from 1, and the pair of data and error-correction bytes of one block.
#include <cstdint>
#include <span>
#include <vector>

namespace qrcode {

class 字节数组类 {
  public:
    字节数组类() = default;
    explicit 字节数组类(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

    bool empty() const { return bytes_.empty(); }
    // Drops the old content as well: every byte is 0 afterwards.
    void setSize(int size) { bytes_.assign(size, 0); }
    void set(std::span<const std::uint8_t> bytes) { bytes_.assign(bytes.begin(), bytes.end()); }
    void set(std::span<const std::uint8_t> bytes, int offset, int count) {
        set(bytes.subspan(offset, count));
    }
    // Position 1 is bytes_[0] and position size() the last byte; nothing checks the range, so a
    // loop counting from 0 must pass i + 1.
    int get(int position) const { return bytes_[position - 1]; }
    void set(int position, int value) { bytes_[position - 1] = static_cast<std::uint8_t>(value); }
    int size() const { return static_cast<int>(bytes_.size()); }
    void append(int value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    void reserve(int capacity) { bytes_.reserve(capacity); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

class 块对类 {
  public:
    块对类(字节数组类 data, 字节数组类 ec) : data_(std::move(data)), ec_(std::move(ec)) {}
    const 字节数组类& dataBytes() const { return data_; }
    const 字节数组类& ecBytes() const { return ec_; }

  private:
    字节数组类 data_;
    字节数组类 ec_;
};

}  // namespace qrcode
