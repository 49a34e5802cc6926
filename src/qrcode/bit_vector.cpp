/*
 * Stores bits packed into a byte buffer whose size grows by doubling, with the bit count kept
 * apart from the buffer's size. The append methods build on 追加位 for single bits and appendByte for
 * whole bytes; both write at the position given by size_.
 */
#include "qrcode/bit_vector.h"

#include <algorithm>
#include <utility>

#include "qrcode/report.h"

namespace qrcode {

void 位向量类::setBytes(std::vector<std::uint8_t> bytes, int sizeInBits) {
    bytes_ = std::move(bytes);
    size_ = std::clamp(sizeInBits, 0, static_cast<int>(bytes_.size()) * 8);
    // The buffer must never be empty: the append methods grow it by doubling, and twice zero would
    // still leave no room.
    if (bytes_.empty()) bytes_.resize(32);
}

int 位向量类::取位值(int index) const {
    if (index < 0 || index >= size_) Report(kName, "取位值", "索引超限");
    // Bit 10, for example, lies in byte 1 and is shifted down by 5, because bit 0 is the top bit
    // of a byte.
    return (bytes_[index >> 3] >> (7 - (index & 7))) & 1;
}

void 位向量类::追加位(int bit) {
    if (bit != 0 && bit != 1) Report(kName, "追加位", "位数据只能是0或1");
    const std::size_t byte = static_cast<std::size_t>(size_) >> 3;
    if ((size_ & 7) == 0) {
        if (byte == bytes_.size()) bytes_.resize(bytes_.size() * 2);
        // The byte may hold old content past size_, and the OR below can only set bits, so it
        // starts from zero.
        bytes_[byte] = 0;
    }
    bytes_[byte] |= static_cast<std::uint8_t>(bit << (7 - (size_ & 7)));
    ++size_;
}

void 位向量类::appendByte(int value) {
    const std::size_t byte = static_cast<std::size_t>(size_) >> 3;
    if (byte == bytes_.size()) bytes_.resize(bytes_.size() * 2);
    bytes_[byte] = static_cast<std::uint8_t>(value);
    size_ += 8;
}

void 位向量类::appendBits(std::uint32_t value, int count) {
    if (count < 0 || count > 32) return;
    while (count > 0) {
        // Whole bytes are stored only on a byte boundary; otherwise single bits are added until
        // one is reached.
        if ((size_ & 7) == 0 && count >= 8) {
            appendByte(static_cast<int>((value >> (count - 8)) & 0xFF));
            count -= 8;
        } else {
            追加位(static_cast<int>((value >> (count - 1)) & 1));
            --count;
        }
    }
}

void 位向量类::appendVector(const 位向量类& other) {
    const int n = other.size_;
    int i = 0;
    // Whole bytes while both sides sit on byte boundaries; bit by bit otherwise.
    if ((size_ & 7) == 0) {
        for (; i + 8 <= n; i += 8) appendByte(other.bytes_[i >> 3]);
    }
    for (; i < n; ++i) 追加位(other.取位值(i));
}

void 位向量类::异或(const 位向量类& other) {
    if (size_ != other.size_) Report("位向量子类", "异或", "两个位向量长度不同，不能做异或运算。");
    for (int i = 0; i < sizeInBytes(); ++i) bytes_[i] ^= other.bytes_[i];
}

void 位向量类::clear() {
    bytes_.assign(32, 0);
    size_ = 0;
}

std::string 位向量类::到字符串() const {
    std::string text;
    text.reserve(size_);
    // Bits are stored packed, so every value read back is 0 or 1.
    for (int i = 0; i < size_; ++i) text += static_cast<char>('0' + 取位值(i));
    return text;
}

bool operator==(const 位向量类& a, const 位向量类& b) {
    return a.size_ == b.size_ && std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin());
}

}  // namespace qrcode
