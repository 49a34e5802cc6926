#pragma once
// The level, mode and version records and the tables of them that are built once at start-up.
#include <array>
#include <string>
#include <vector>

namespace qrcode {

// Error-correction level: index 1-4 (L, M, Q, H) selects a version's block set; the bits are the
// level indicator of the format information. A default-constructed level is the empty level.
class 容错级别类 {
  public:
    容错级别类() = default;
    容错级别类(int index, int bits, std::string letter)
        : index_(index), bits_(bits), letter_(std::move(letter)) {}
    int index() const { return index_; }
    int bits() const { return bits_; }
    const std::string& letter() const { return letter_; }
    friend bool operator==(const 容错级别类&, const 容错级别类&) = default;

  private:
    int index_ = 0;
    int bits_ = 0;
    std::string letter_;
};

// Data mode with its character-count field widths for versions 1-9, 10-26 and 27-40.
class 模式类 {
  public:
    模式类() = default;
    模式类(std::array<int, 3> countWidths, int bits, std::string name)
        : countWidths_(countWidths), bits_(bits), name_(std::move(name)) {}
    int countWidth(int version) const { return countWidths_[version <= 9 ? 0 : version <= 26 ? 1 : 2]; }
    int bits() const { return bits_; }
    const std::string& name() const { return name_; }
    const std::string& toText() const { return name_; }
    bool empty() const { return name_.empty(); }
    // Two modes are the same when their names are.
    friend bool operator==(const 模式类& a, const 模式类& b) { return a.name_ == b.name_; }

  private:
    std::array<int, 3> countWidths_{};
    int bits_ = 0;
    std::string name_;
};

// A group of blocks of equal length.
class 容错块类 {
  public:
    容错块类(int count, int dataCodewords) : count_(count), dataCodewords_(dataCodewords) {}
    int count() const { return count_; }
    int dataCodewords() const { return dataCodewords_; }

  private:
    int count_;
    int dataCodewords_;
};

// The blocks of one version at one level.
class 容错块组类 {
  public:
    容错块组类() = default;
    容错块组类(int ecPerBlock, 容错块类 group) : ecPerBlock_(ecPerBlock), groups_{group} {}
    容错块组类(int ecPerBlock, 容错块类 first, 容错块类 second)
        : ecPerBlock_(ecPerBlock), groups_{first, second} {}
    int ecCodewordsPerBlock() const { return ecPerBlock_; }
    int numBlocks() const;
    int totalEcCodewords() const { return ecPerBlock_ * numBlocks(); }
    const std::vector<容错块类>& groups() const { return groups_; }

  private:
    int ecPerBlock_ = 0;
    std::vector<容错块类> groups_;
};

class 版本类 {
  public:
    版本类() = default;
    // Stores the block sets for L, M, Q and H and computes the total codewords from the L set.
    版本类(int number, std::array<容错块组类, 4> blockSets);
    int number() const { return number_; }
    int totalCodewords() const { return totalCodewords_; }
    int dimension() const { return 17 + 4 * number_; }
    // The block set for a level index 1-4.
    const 容错块组类& blockSet(int levelIndex) const { return blockSets_[levelIndex - 1]; }
    std::string toText() const { return std::to_string(number_); }

  private:
    int number_ = 0;
    std::array<容错块组类, 4> blockSets_;
    int totalCodewords_ = 0;
};

// The shared tables; the first call builds them.
struct Tables {
    std::array<容错级别类, 4> levels;  // L, M, Q, H
    std::array<模式类, 3> modes;       // numeric, alphanumeric, byte
    std::array<版本类, 40> versions;   // 1 to 40
};
const Tables& SharedTables();

}  // namespace qrcode
