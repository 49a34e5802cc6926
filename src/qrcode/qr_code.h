#pragma once
// One QR symbol: its mode, level, version, codeword counts, mask and matrix. Its static operations
// look up the shared level, mode and version tables.
#include "qrcode/byte_matrix.h"
#include "qrcode/tables.h"

namespace qrcode {

class 二维码类 {
  public:
    static constexpr const char* kName = "二维码类";

    二维码类() : matrix_(1, 1) {}

    const 模式类& mode() const { return mode_; }
    void setMode(模式类 mode) { mode_ = std::move(mode); }
    const 容错级别类& level() const { return level_; }
    void setLevel(容错级别类 level) { level_ = std::move(level); }
    int version() const { return version_; }
    void setVersion(int v) { version_ = v; }
    int matrixWidth() const { return matrixWidth_; }
    void setMatrixWidth(int w) { matrixWidth_ = w; }
    int maskPattern() const { return maskPattern_; }
    void setMaskPattern(int m) { maskPattern_ = m; }
    const 字节矩阵类& matrix() const { return matrix_; }
    void setMatrix(字节矩阵类 m) { matrix_ = std::move(m); }
    int totalCodewords() const { return totalCodewords_; }
    void setTotalCodewords(int n) { totalCodewords_ = n; }
    int dataCodewords() const { return dataCodewords_; }
    void setDataCodewords(int n) { dataCodewords_ = n; }
    int ecCodewords() const { return ecCodewords_; }
    void setEcCodewords(int n) { ecCodewords_ = n; }
    int numBlocks() const { return numBlocks_; }
    void setNumBlocks(int n) { numBlocks_ = n; }

    // Valid when none of the seven integers is -1.
    bool isValid() const;
    // The matrix cell as an integer; a value other than 0 or 1 is reported.
    int 矩阵取值(int x, int y) const;
    static bool isValidMask(int mask) { return mask >= 0 && mask < 8; }
    // Sets the seven integers to -1.
    void reset();

    // The mode with indicator bits 1, 2 or 4; any other value gives the empty mode.
    static 模式类 modeForBits(int bits);
    static 版本类 取版本_通过版本号(int number);
    static 版本类 取版本_通过维长度(int dimension);
    static 容错级别类 取容错级别_按索引(int index);

  private:
    模式类 mode_;
    容错级别类 level_;
    int version_ = -1;
    int matrixWidth_ = -1;
    int maskPattern_ = -1;
    字节矩阵类 matrix_;
    int totalCodewords_ = -1;
    int dataCodewords_ = -1;
    int ecCodewords_ = -1;
    int numBlocks_ = -1;
};

}  // namespace qrcode
