/*
 * Turns GBK text into a finished QR symbol. finalBits chooses the mode and encodes the content
 * first, because the encoded size decides the version, and the version in turn decides the width
 * of the count field written before the data. The message is then padded to the data capacity,
 * split into blocks and interleaved with their error correction. 编码 picks a mask for these bits
 * and draws the matrix. The methods keep no state in the encoder: results go into the QR code
 * object and the bit vectors passed along, and only the scan hook is shared.
 */
#include "qrcode/encoder.h"

#include <algorithm>
#include <vector>

#include "qrcode/gbk.h"
#include "qrcode/mask.h"
#include "qrcode/mask_choice.h"
#include "qrcode/matrix_builder.h"
#include "qrcode/reed_solomon.h"
#include "qrcode/report.h"

namespace qrcode {
namespace {

// The standard's alphanumeric codes of character codes 0-95.
constexpr int kAlphanumericCodes[96] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 0x00
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 0x10
    36, -1, -1, -1, 37, 38, -1, -1, -1, -1, 39, 40, -1, 41, 42, 43,  // 0x20 space $ % * + - . /
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  44, -1, -1, -1, -1, -1,  // 0x30 digits :
    -1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,  // 0x40 A-O
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, -1, -1, -1, -1, -1,  // 0x50 P-Z
};

// A local static is built on first use, so a hook can be set even while other static objects are
// being initialised.
ScanHook& Hook() {
    static ScanHook hook;
    return hook;
}

void AfterCharacter() {
    if (const ScanHook& hook = Hook()) hook();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Counts bytes and runs the hook after each one. finalBits uses it for numeric and alphanumeric
// content only, where one byte is one character.
int CountCharacters(std::string_view content) {
    int count = 0;
    for (std::size_t i = 0; i < content.size(); ++i, ++count) AfterCharacter();
    return count;
}

// The table order is fixed: 0 numeric, 1 alphanumeric, 2 byte. appendDataByMode and chooseMode
// index it in the same way.
const 模式类& ByteMode() {
    return SharedTables().modes[2];
}

}  // namespace

ScanHook SetScanHook(ScanHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

void 编码类::编码(std::string_view content, const 容错级别类& level, 二维码类& qr) const {
    const 位向量类 bits = finalBits(content, level, qr);
    字节矩阵类 matrix(qr.matrixWidth(), qr.matrixWidth());
    // chooseMask uses matrix as work space and puts mask 0's format bits into it, so buildMatrix
    // must draw the symbol afterwards with the mask chosen here.
    qr.setMaskPattern(chooseMask(bits, qr.level(), qr.version(), matrix));
    矩阵应用类::buildMatrix(bits, qr.level(), qr.version(), qr.maskPattern(), matrix);
    qr.setMatrix(std::move(matrix));
    if (!qr.isValid()) Report(kName, "编码", "无效的二维码");
}

位向量类 编码类::finalBits(std::string_view content, const 容错级别类& level, 二维码类& qr) const {
    const 模式类 mode = chooseMode(content);
    位向量类 dataBits;
    appendDataByMode(content, mode, dataBits);
    初始化二维码(dataBits.sizeInBytes(), level, mode, qr);

    位向量类 messageBits;
    appendModeIndicator(mode, messageBits);
    // In byte mode the count is that of the UTF-8 bytes already in dataBits, not of the GBK input,
    // whose length differs for Chinese text.
    const int count = mode == ByteMode() ? dataBits.sizeInBytes() : CountCharacters(content);
    追加长度信息(count, qr.version(), mode, messageBits);
    messageBits.appendVector(dataBits);
    结束数据位(qr.dataCodewords(), messageBits);

    位向量类 result;
    交错容错字节(messageBits, qr.totalCodewords(), qr.dataCodewords(), qr.numBlocks(), result);
    return result;
}

void 编码类::初始化二维码(int inputBytes, const 容错级别类& level, const 模式类& mode, 二维码类& qr) const {
    qr.setLevel(level);
    qr.setMode(mode);
    // The first fitting entry wins, so the symbol is the smallest possible only if the table lists
    // the versions in ascending order. With 19 data codewords, for example, up to 16 input bytes
    // fit.
    for (const 版本类& version : SharedTables().versions) {
        const 容错块组类& blocks = version.blockSet(level.index());
        const int total = version.totalCodewords();
        const int ec = blocks.totalEcCodewords();
        const int data = total - ec;
        // Three spare codewords for the mode indicator and the count field.
        if (data >= inputBytes + 3) {
            qr.setVersion(version.number());
            qr.setTotalCodewords(total);
            qr.setDataCodewords(data);
            qr.setNumBlocks(blocks.numBlocks());
            qr.setEcCodewords(ec);
            qr.setMatrixWidth(version.dimension());
            return;
        }
    }
    Report(kName, "初始化二维码", "");
}

void 编码类::appendDataByMode(std::string_view content, const 模式类& mode, 位向量类& bits) const {
    const auto& modes = SharedTables().modes;
    if (mode == modes[0]) {
        appendNumeric(content, bits);
    } else if (mode == modes[1]) {
        追加字母数字字节(content, bits);
    } else {
        appendBytes(content, bits);
    }
}

// Three digits take 10 bits, a remaining pair 7 and a single digit 4: "1234567" becomes 123, 456
// and 7 in 24 bits. The content must be digits only, since nothing is checked here.
void 编码类::appendNumeric(std::string_view content, 位向量类& bits) const {
    const std::size_t n = content.size();
    for (std::size_t i = 0; i < n;) {
        const int first = content[i] - '0';
        if (i + 2 < n) {
            bits.appendBits(first * 100 + (content[i + 1] - '0') * 10 + (content[i + 2] - '0'), 10);
            i += 3;
        } else if (i + 1 < n) {
            bits.appendBits(first * 10 + (content[i + 1] - '0'), 7);
            i += 2;
        } else {
            bits.appendBits(first, 4);
            ++i;
        }
    }
}

// A pair takes 11 bits and a last single character 6: "AC-" becomes 10 * 45 + 12 = 462, then 41.
void 编码类::追加字母数字字节(std::string_view content, 位向量类& bits) const {
    const std::size_t n = content.size();
    for (std::size_t i = 0; i < n;) {
        const int first = alphanumericCode(static_cast<unsigned char>(content[i]));
        if (first == -1) Report(kName, "追加字母数字字节", "无效值");
        if (i + 1 < n) {
            const int second = alphanumericCode(static_cast<unsigned char>(content[i + 1]));
            if (second == -1) Report(kName, "追加字母数字字节", "无效值");
            bits.appendBits(first * 45 + second, 11);
            i += 2;
        } else {
            bits.appendBits(first, 6);
            ++i;
        }
    }
}

void 编码类::appendBytes(std::string_view content, 位向量类& bits) const {
    for (char c : GbkToUtf8(content)) bits.appendBits(static_cast<unsigned char>(c), 8);
}

// One character without an alphanumeric code, such as a lowercase letter, settles on byte mode at
// once. "2024" gives numeric and "A1" alphanumeric; empty content falls through to byte mode.
// Digits are tested first because they have alphanumeric codes too.
模式类 编码类::chooseMode(std::string_view content) const {
    const auto& modes = SharedTables().modes;
    bool digits = false;
    bool alphanumerics = false;
    for (char c : content) {
        if (IsDigit(c)) {
            digits = true;
        } else if (alphanumericCode(static_cast<unsigned char>(c)) != -1) {
            alphanumerics = true;
        } else {
            AfterCharacter();
            return ByteMode();
        }
        AfterCharacter();
    }
    if (alphanumerics) return modes[1];
    if (digits) return modes[0];
    return ByteMode();
}

int 编码类::alphanumericCode(int code) const {
    return code >= 0 && code < 96 ? kAlphanumericCodes[code] : -1;
}

void 编码类::追加长度信息(int count, int version, const 模式类& mode, 位向量类& bits) const {
    const int width = mode.countWidth(version);
    // A field of 8 bits, for example, holds counts up to 255.
    if (count > (1 << width) - 1) Report(kName, "追加长度信息", "要添加信息过多");
    bits.appendBits(count, width);
}

void 编码类::结束数据位(int dataCodewords, 位向量类& bits) const {
    const int capacity = dataCodewords * 8;
    if (bits.sizeInBits() > capacity) Report(kName, "结束数据位", "数据无法填充");
    // The terminator is written in full, never shortened. The three codewords kept spare by 初始化二维码
    // make room for it: 4 mode bits, up to 16 count bits and these 4 make 24.
    bits.appendBits(0, 4);
    if (bits.sizeInBits() % 8 != 0) bits.appendBits(0, 8 - bits.sizeInBits() % 8);
    if (bits.sizeInBits() % 8 != 0) Report(kName, "结束数据位", "位数不是8的倍数");
    const int pads = dataCodewords - bits.sizeInBytes();
    // The pad bytes alternate, starting with 0xEC. A message of 41 bits grows to 45 with the
    // terminator and to 48 when aligned; with 9 data codewords, three pads follow: 0xEC, 0x11,
    // 0xEC.
    for (int i = 0; i < pads; ++i) bits.appendBits(i % 2 == 0 ? 0xEC : 0x11, 8);
    if (bits.sizeInBits() != capacity) Report(kName, "结束数据位", "位长度不等于容量");
}

// The short blocks come first, and the long ones hold one more data codeword but equally many
// error-correction codewords. With 134 codewords in total, 62 of them data, in 4 blocks: 134 % 4 =
// 2 long blocks, so blocks 0 and 1 get {15, 18} and blocks 2 and 3 get {16, 18}.
std::pair<int, int> 编码类::根据块ID取数据字节数和容错字节数(int totalCodewords, int dataCodewords,
                                                             int numBlocks, int blockId) const {
    if (blockId >= numBlocks) Report(kName, "根据块ID取数据字节数和容错字节数", "无效值");
    const int longBlocks = totalCodewords % numBlocks;
    const int shortBlocks = numBlocks - longBlocks;
    const int shortTotal = totalCodewords / numBlocks;
    const int shortData = dataCodewords / numBlocks;
    if (blockId < shortBlocks) return {shortData, shortTotal - shortData};
    return {shortData + 1, shortTotal + 1 - (shortData + 1)};
}

字节数组类 编码类::makeEcBytes(const 字节数组类& data, int count) const {
    字节数组类 ec;
    // The array is sized before the call because the encoder is passed no separate count.
    ec.setSize(count);
    SharedRsEncoder().encode(data.bytes(), ec.bytes());
    return ec;
}

void 编码类::交错容错字节(const 位向量类& bits, int totalCodewords, int dataCodewords, int numBlocks,
                          位向量类& result) const {
    if (bits.sizeInBytes() != dataCodewords) Report(kName, "交错容错字节", "位数和数据字节数不匹配");
    std::vector<块对类> blocks;
    blocks.reserve(numBlocks);
    int offset = 0;
    int maxData = 0;
    int maxEc = 0;
    for (int b = 0; b < numBlocks; ++b) {
        const auto [data, ec] = 根据块ID取数据字节数和容错字节数(totalCodewords, dataCodewords, numBlocks, b);
        字节数组类 dataBytes(bits.bytes().subspan(offset, data));
        字节数组类 ecBytes = makeEcBytes(dataBytes, ec);
        blocks.emplace_back(std::move(dataBytes), std::move(ecBytes));
        maxData = std::max(maxData, data);
        maxEc = std::max(maxEc, ec);
        offset += data;
    }
    if (offset != dataCodewords) Report(kName, "交错容错字节", "数据字节数写偏移量不匹配");
    for (int i = 0; i < maxData; ++i) {
        for (const 块对类& block : blocks) {
            // Short blocks have run out in the last round, which then takes bytes from the long
            // blocks only. get counts from 1, hence i + 1.
            if (i < block.dataBytes().size()) result.appendBits(block.dataBytes().get(i + 1), 8);
        }
    }
    for (int i = 0; i < maxEc; ++i) {
        for (const 块对类& block : blocks) {
            if (i < block.ecBytes().size()) result.appendBits(block.ecBytes().get(i + 1), 8);
        }
    }
    if (result.sizeInBytes() != totalCodewords) Report(kName, "交错容错字节", "交错出错");
}

int 编码类::maskPenalty(const 字节矩阵类& matrix) const {
    return 掩码辅助类::penalty(matrix);
}

int 编码类::chooseMask(const 位向量类& finalBits, const 容错级别类& level, int version,
                       字节矩阵类& matrix) const {
    // Everything but the format information and the data is the same for all eight masks: draw it
    // once (with any mask's format bits, so that their cells are taken) and find the data cells once.
    矩阵应用类::clearMatrix(matrix);
    矩阵应用类::embedBasicPatterns(version, matrix);
    矩阵应用类::embedFormatInfo(level, 0, matrix);
    矩阵应用类::embedVersionInfo(version, matrix);
    const std::vector<int> order = 矩阵应用类::dataCellOrder(matrix);
    const int n = finalBits.sizeInBits();
    矩阵应用类::checkDataFits(static_cast<int>(order.size()), n);

    // Data cells beyond the final bits keep the value 0, and they are masked and judged along with
    // the rest.
    std::vector<std::uint8_t> bits(order.size(), 0);
    for (int k = 0; k < std::min(n, static_cast<int>(order.size())); ++k) {
        bits[k] = static_cast<std::uint8_t>(finalBits.取位值(k));
    }
    return LowestPenaltyMask(matrix, order, bits, level);
}

}  // namespace qrcode
