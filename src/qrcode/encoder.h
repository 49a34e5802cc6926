#pragma once
// The encoder: content and level in, a finished symbol in a QR code object out.
#include <functional>
#include <string_view>
#include <utility>

#include "qrcode/bit_vector.h"
#include "qrcode/byte_array.h"
#include "qrcode/byte_matrix.h"
#include "qrcode/qr_code.h"
#include "qrcode/tables.h"

namespace qrcode {

// Called after each character while the encoder scans the content, so that a program with windows
// can let pending window messages run. The previous hook is returned; an empty hook does nothing.
using ScanHook = std::function<void()>;
ScanHook SetScanHook(ScanHook hook);

class 编码类 {
  public:
    static constexpr const char* kName = "编码类";

    // Fills qr with the symbol of content (GBK) at level.
    void 编码(std::string_view content, const 容错级别类& level, 二维码类& qr) const;
    // The first half of 编码: mode, version and codeword counts into qr, and the final bits (data and
    // error-correction codewords, interleaved) that go into the matrix.
    位向量类 finalBits(std::string_view content, const 容错级别类& level, 二维码类& qr) const;
    // Stores level and mode and takes the first version whose data codewords hold the input bytes + 3.
    void 初始化二维码(int inputBytes, const 容错级别类& level, const 模式类& mode, 二维码类& qr) const;

    void appendDataByMode(std::string_view content, const 模式类& mode, 位向量类& bits) const;
    void appendNumeric(std::string_view content, 位向量类& bits) const;
    void 追加字母数字字节(std::string_view content, 位向量类& bits) const;
    // The content's UTF-8 bytes.
    void appendBytes(std::string_view content, 位向量类& bits) const;
    模式类 chooseMode(std::string_view content) const;
    // The alphanumeric code of a character code, or -1.
    int alphanumericCode(int code) const;
    void appendModeIndicator(const 模式类& mode, 位向量类& bits) const { bits.appendBits(mode.bits(), 4); }
    void 追加长度信息(int count, int version, const 模式类& mode, 位向量类& bits) const;
    // Terminator, alignment to a byte and pad codewords up to the data capacity.
    void 结束数据位(int dataCodewords, 位向量类& bits) const;
    // Splits the message into blocks, adds each block's error correction and interleaves them.
    void 交错容错字节(const 位向量类& bits, int totalCodewords, int dataCodewords, int numBlocks,
                      位向量类& result) const;
    // {data codewords, error-correction codewords} of block blockId (from 0).
    std::pair<int, int> 根据块ID取数据字节数和容错字节数(int totalCodewords, int dataCodewords, int numBlocks,
                                                         int blockId) const;
    字节数组类 makeEcBytes(const 字节数组类& data, int count) const;
    int maskPenalty(const 字节矩阵类& matrix) const;
    // The mask (0-7) with the lowest penalty; a tie keeps the lower mask. matrix is the work space.
    int chooseMask(const 位向量类& finalBits, const 容错级别类& level, int version, 字节矩阵类& matrix) const;
};

}  // namespace qrcode
