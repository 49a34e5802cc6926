#pragma once
// A growing sequence of bits, most significant bit of each byte first. It carries every bit sequence
// of the encoder: data bits, message bits, final bits, format and version information.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qrcode {

class 位向量类 {
  public:
    static constexpr const char* kName = "位向量类";

    // The bytes in use, (size + 7) / 8 of them.
    std::span<const std::uint8_t> bytes() const {
        return {bytes_.data(), static_cast<std::size_t>(sizeInBytes())};
    }
    // Replaces the content with sizeInBits bits taken from bytes.
    void setBytes(std::vector<std::uint8_t> bytes, int sizeInBits);
    int sizeInBits() const { return size_; }
    int sizeInBytes() const { return (size_ + 7) / 8; }

    int 取位值(int index) const;
    void 追加位(int bit);
    // Stores a whole byte at the current byte position; callers append bytes on byte boundaries.
    void appendByte(int value);
    // Appends the low count bits of value, most significant first; a count outside 0-32 appends nothing.
    void appendBits(std::uint32_t value, int count);
    // Appends every bit of other.
    void appendVector(const 位向量类& other);
    // XORs other into this vector; both must have the same size.
    void 异或(const 位向量类& other);
    void clear();
    std::string 到字符串() const;

    friend bool operator==(const 位向量类& a, const 位向量类& b);

  private:
    std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(32);
    int size_ = 0;
};

}  // namespace qrcode
