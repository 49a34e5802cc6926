// Data bits, mode choice, version choice, terminator and pad codewords, Reed-Solomon and interleaving.
#include <random>

#include "qrcode/encoder.h"
#include "qrcode/polynomial.h"
#include "qrcode/reed_solomon.h"
#include "support.h"

namespace {

using namespace qrcode;
using qrtest::Level;

class Encoding : public qrtest::QrTest {
  protected:
    编码类 encoder;
};

// Widens the bytes to int so that they compare with plain int lists and print as numbers when a
// test fails.
std::vector<int> Bytes(const 位向量类& bits) {
    return {bits.bytes().begin(), bits.bytes().end()};
}

TEST_F(Encoding, ModeChoice) {
    struct Case {
        std::string content;
        std::string mode;
    };
    // Digits alone give 数字. A space belongs to the alphanumeric set but not to the digits, so "
    // 12" becomes 字母数字. One lower-case letter, underscore or GBK byte is enough to put the whole
    // content into 字节.
    const Case cases[] = {
        {"0123456789", "数字"},        {"AC-42", "字母数字"}, {"HTTP://A.B/C $%*+", "字母数字"},
        {"  12", "字母数字"},          {"hello", "字节"},     {"ABCa", "字节"},
        {qrtest::Gbk("推广"), "字节"}, {"A_B", "字节"},
    };
    for (const Case& c : cases) EXPECT_EQ(encoder.chooseMode(c.content).name(), c.mode) << c.content;
}

TEST_F(Encoding, NumericDataBitsOfTheWorkedExample) {
    二维码类 qr;
    位向量类 message;
    位向量类 data;
    // Digits go in threes of 10 bits each: 012 is 12, 345 and 678 follow, and the single 9 left
    // over takes 4 bits. The data is built apart and joined after the mode indicator and the
    // length, which is the order in the symbol.
    encoder.appendNumeric("0123456789", data);
    encoder.appendModeIndicator(encoder.chooseMode("0123456789"), message);
    // The length counts characters, here 10, and takes 10 bits for digits in version 1.
    encoder.追加长度信息(10, 1, encoder.chooseMode("0123456789"), message);
    message.appendVector(data);
    EXPECT_EQ(message.到字符串(),
              "0001"
              "0000001010"
              "0000001100"
              "0101011001"
              "1010100110"
              "1001");
}

TEST_F(Encoding, AlphanumericPairs) {
    位向量类 bits;
    // A pair is first * 45 + second in 11 bits: A is 10 and C is 12, giving 462; - is 41, so -4
    // gives 1849. The odd character at the end takes 6 bits.
    encoder.追加字母数字字节("AC-42", bits);
    EXPECT_EQ(bits.到字符串(),
              "00111001110"
              "11100111001"
              "000010");  // 462, 1849, 2
    // The lower-case b has no value in the alphanumeric set, so the pair is reported instead of
    // being encoded.
    EXPECT_EQ(qrtest::ReportOf([&] { encoder.追加字母数字字节("Ab", bits); }).method, "追加字母数字字节");
}

TEST_F(Encoding, ByteModeEncodesUtf8OfGbk) {
    位向量类 bits;
    // The content arrives as GBK, and its codewords are UTF-8: this character's two GBK bytes
    // become three codewords.
    encoder.appendBytes(qrtest::Gbk("中"), bits);
    EXPECT_EQ(Bytes(bits), (std::vector<int>{0xE4, 0xB8, 0xAD}));
}

TEST_F(Encoding, VersionOneMDataAndErrorCorrection) {
    二维码类 qr;
    const 位向量类 finalBits = encoder.finalBits("01234567", Level('M'), qr);
    EXPECT_EQ(qr.version(), 1);
    // Mode, length and digits take 4 + 10 + 27 = 41 bits; the terminator and zero bits bring them
    // to 48, the first six bytes. Ten pad bytes, 0xEC and 0x11 in turn, complete the 16 data
    // codewords, and the last ten bytes are error correction.
    EXPECT_EQ(Bytes(finalBits), (std::vector<int>{0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC,
                                                  0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xA5, 0x24,
                                                  0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}));
}

TEST_F(Encoding, VersionRuleLeavesThreeSpareCodewords) {
    struct Case {
        std::size_t bytes;
        char level;
        int version;
    };
    // The content's bytes plus three must fit the data codewords, whatever the header really
    // needs. Version 1-L has 19, so 16 bytes fit (16 + 3 = 19), while 17 bytes go to version 2
    // although their 148 bits with mode and length would fill only 18.5 codewords. In version
    // 40-L, 2953 + 3 gives exactly 2956.
    const Case cases[] = {{16, 'L', 1}, {17, 'L', 2}, {2953, 'L', 40}, {1273, 'H', 40}, {10, 'H', 2}};
    for (const Case& c : cases) {
        二维码类 qr;
        encoder.finalBits(std::string(c.bytes, 'a'), Level(c.level), qr);
        EXPECT_EQ(qr.version(), c.version) << c.bytes << c.level;
        EXPECT_EQ(qr.dataCodewords() + qr.ecCodewords(), qr.totalCodewords());
    }
    二维码类 qr;
    // 7087 digits are 2362 groups of 10 bits and one digit of 4 bits: 23624 bits, or 2953 bytes,
    // the same limit as for byte content.
    encoder.finalBits(std::string(7087, '7'), Level('L'), qr);
    EXPECT_EQ(qr.version(), 40);
}

TEST_F(Encoding, TooLongForVersion40IsReported) {
    // Each content is one character past the limit of its level. The 7088th digit makes 23627
    // bits, which round up to 2954 bytes, and with three spare codewords that is 2957 against
    // 2956.
    const std::string tooLong[] = {std::string(2954, 'a'), std::string(7088, '1'), std::string(1274, 'a')};
    const char levels[] = {'L', 'L', 'H'};
    for (int i = 0; i < 3; ++i) {
        二维码类 qr;
        const ErrorInfo info = qrtest::ReportOf([&] { encoder.finalBits(tooLong[i], Level(levels[i]), qr); });
        EXPECT_EQ(info.source, "编码类");
        EXPECT_EQ(info.method, "初始化二维码");
        EXPECT_EQ(info.message, "");
    }
}

TEST_F(Encoding, TerminatorAndPad) {
    位向量类 bits;
    bits.appendBits(0xABCDE, 20);  // 3 bytes short of 5 codewords after the terminator: 236, 17, 236
    bits.appendBits(0, 4);
    位向量类 expected = bits;
    for (int pad : {0xEC, 0x11, 0xEC}) expected.appendBits(pad, 8);
    // The first bits only served to build the expected value; the encoder starts again from the 20
    // bits without a terminator.
    bits = 位向量类();
    bits.appendBits(0xABCDE, 20);
    // With a capacity of 6 codewords, 20 bits and 4 terminator bits fill three bytes, and the
    // other three are pads that begin with 0xEC.
    encoder.结束数据位(6, bits);
    EXPECT_EQ(bits, expected);

    位向量类 full;
    full.appendBits(0xFFFFFF, 24);
    // The 25th bit exceeds the capacity of 3 codewords, 24 bits, and data is never cut to fit.
    full.追加位(1);
    EXPECT_EQ(qrtest::ReportOf([&] { encoder.结束数据位(3, full); }).message, "数据无法填充");
}

TEST_F(Encoding, BlockSplitOfVersion5Q) {
    std::vector<std::pair<int, int>> blocks;
    // 62 data codewords over 4 blocks are 15 each with 2 left over, which go to the last two
    // blocks. The 72 error correction codewords split evenly into 18 each.
    for (int b = 0; b < 4; ++b) blocks.push_back(encoder.根据块ID取数据字节数和容错字节数(134, 62, 4, b));
    EXPECT_EQ(blocks, (std::vector<std::pair<int, int>>{{15, 18}, {15, 18}, {16, 18}, {16, 18}}));
    // Block numbers start at 0, so 4 is one past the last block.
    EXPECT_EQ(qrtest::ReportOf([&] { encoder.根据块ID取数据字节数和容错字节数(134, 62, 4, 4); }).message,
              "无效值");

    // Data byte k of block b is 50 * b + k, so the interleaved order shows where each came from.
    位向量类 message;
    for (int b = 0; b < 4; ++b) {
        for (int k = 0; k < blocks[b].first; ++k) message.appendBits(b * 50 + k, 8);
    }
    位向量类 result;
    encoder.交错容错字节(message, 134, 62, 4, result);
    const std::vector<int> out = Bytes(result);
    ASSERT_EQ(out.size(), 134u);
    EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 4), (std::vector<int>{0, 50, 100, 150}));
    EXPECT_EQ(out[60], 100 + 15);  // the 61st and 62nd: data byte 16 of blocks 3 and 4
    EXPECT_EQ(out[61], 150 + 15);
    // Block 4 starts after 15 + 15 + 16 = 46 data bytes and runs to the end of the message.
    std::vector<std::uint8_t> block4(message.bytes().begin() + 46, message.bytes().end());
    const 字节数组类 ec = encoder.makeEcBytes(字节数组类(block4), 18);
    // Error correction starts at index 62 and is interleaved in the same way, so block 4 has the
    // fourth place of each round. The byte array's get counts from 1: its 18th byte ends the
    // result at 62 + 17 * 4 + 3 = 133.
    EXPECT_EQ(out[62 + 3], ec.get(1));
    EXPECT_EQ(out[133], ec.get(18));
}

// The encoder's own consistency checks, each forced with arguments that the pipeline never passes.
TEST_F(Encoding, ConsistencyReports) {
    const 模式类 byteMode = SharedTables().modes[2];
    位向量类 sixBits;
    sixBits.appendBits(0, 6);
    位向量类 fiveBytes;
    for (int i = 0; i < 5; ++i) fiveBytes.appendBits(0, 8);
    位向量类 notEmpty;
    notEmpty.追加位(1);
    struct Case {
        std::function<void()> call;
        std::string method, message;
    };
    const Case cases[] = {
        {[&] {
             // Up to version 9 the length of byte content has 8 bits, so 255 is the largest that
             // fits.
             位向量类 b;
             encoder.追加长度信息(256, 9, byteMode, b);
         },
         "追加长度信息", "要添加信息过多"},
        // The terminator does not fit one codeword after 6 bits.
        {[&] {
             位向量类 b = sixBits;
             encoder.结束数据位(1, b);
         },
         "结束数据位", "位长度不等于容量"},
        {[&] {
             // The message holds five bytes but the call announces four data codewords.
             位向量类 r;
             encoder.交错容错字节(fiveBytes, 10, 4, 2, r);
         },
         "交错容错字节", "位数和数据字节数不匹配"},
        // 5 data codewords do not split evenly into 2 blocks of 10 codewords.
        {[&] {
             位向量类 r;
             encoder.交错容错字节(fiveBytes, 10, 5, 2, r);
         },
         "交错容错字节", "数据字节数写偏移量不匹配"},
        {[&] {
             // The result must start empty: the one bit already in it makes 81 bits in the end,
             // which is 11 bytes and not the 10 announced.
             位向量类 r = notEmpty;
             encoder.交错容错字节(fiveBytes, 10, 5, 1, r);
         },
         "交错容错字节", "交错出错"},
    };
    for (const Case& c : cases) {
        const ErrorInfo info = qrtest::ReportOf(c.call);
        EXPECT_EQ(info.source + "|" + info.method + "|" + info.message,
                  "编码类|" + c.method + "|" + c.message);
    }
    位向量类 b;
    encoder.追加长度信息(255, 9, byteMode, b);
    EXPECT_EQ(b.到字符串(), "11111111");
    encoder.追加长度信息(256, 10, byteMode, b);  // 16 bits from version 10 on
    EXPECT_EQ(b.sizeInBits(), 24);
}

// Blocks reach the Reed-Solomon encoder without going through its 编码, and are checked all the same.
TEST_F(Encoding, BlockErrorCorrectionIsChecked) {
    const 字节数组类 none;
    字节数组类 one;
    one.append(7);
    // Without data the missing bytes are reported first; with one data byte and a count of 0 the
    // call gets as far as the Reed-Solomon encoder, whose own report comes back.
    EXPECT_EQ(qrtest::ReportOf([&] { encoder.makeEcBytes(none, 10); }).message, "未提供数据字节");
    const ErrorInfo info = qrtest::ReportOf([&] { encoder.makeEcBytes(one, 0); });
    EXPECT_EQ(info.source + "|" + info.method + "|" + info.message, "RS编码器类|编码|没有容错字节");
}

// A remainder whose leading coefficients are 0 is still written as count codewords, zeros first.
TEST_F(Encoding, ShortRemainderIsWrittenWithZerosFirst) {
    RS编码器类 rs(QrField());
    constexpr int kCount = 10;
    int found = 0;
    for (int b = 0; b < 256; ++b) {
        // The array holds the two data codewords followed by room for the remainder, which 编码
        // writes into those last places.
        std::vector<int> values(2 + kCount, 0);
        values[0] = 1;
        values[1] = b;
        rs.编码(values, kCount);
        // Only a remainder that begins with 0 is of interest; the others need no filling.
        if (values[2] != 0) continue;
        ++found;
        // The same remainder by long division: the polynomial x + b is raised by x^10 and divided
        // by the generator. Its coefficients carry no leading zeros, so the expected list has to
        // add them.
        const 多项式类 remainder =
            多项式类(QrField(), {1, b}).叠加单项式(kCount, 1).分离(rs.generator(kCount)).second;
        ASSERT_LT(remainder.degree(), kCount - 1);
        std::vector<int> expected(kCount - remainder.coefficients().size(), 0);
        expected.insert(expected.end(), remainder.coefficients().begin(), remainder.coefficients().end());
        EXPECT_EQ(std::vector<int>(values.begin() + 2, values.end()), expected);
        字节数组类 data;
        data.append(1);
        data.append(b);
        EXPECT_EQ(encoder.makeEcBytes(data, kCount).bytes(),
                  std::vector<std::uint8_t>(expected.begin(), expected.end()));
    }
    EXPECT_EQ(found, 1);  // the first codeword is affine in b, so exactly one b zeroes it
}

TEST_F(Encoding, BitVectorAppends) {
    位向量类 bits;
    // A count of 33 or -1 appends nothing and raises no report, so the vector is still empty.
    bits.appendBits(5, 33);
    bits.appendBits(5, -1);
    EXPECT_EQ(bits.sizeInBits(), 0);
    bits.appendBits(0x1FF, 3);  // only the low count bits
    bits.appendBits(0xA5, 8);
    EXPECT_EQ(bits.到字符串(), "11110100101");
    // 11 bits are there already, so the 600 new ones make 611, in 77 bytes. The last, index 610,
    // comes from i = 599 and is therefore 1.
    for (int i = 0; i < 600; ++i) bits.追加位(i % 2);  // grows past the first 32 bytes
    EXPECT_EQ(bits.sizeInBytes(), (611 + 7) / 8);
    EXPECT_EQ(bits.取位值(610), 1);
    EXPECT_EQ(qrtest::ReportOf([&] { bits.取位值(611); }).message, "索引超限");
    EXPECT_EQ(qrtest::ReportOf([&] { bits.追加位(2); }).message, "位数据只能是0或1");
}

TEST_F(Encoding, FieldArithmetic) {
    const GF256& f = QrField();
    EXPECT_EQ(f.identifier(), "GF256:285");
    EXPECT_EQ(SecondField().identifier(), "GF256:301");
    EXPECT_EQ(f.multiply(0, 77), 0);
    EXPECT_EQ(f.multiply(1, 77), 77);
    EXPECT_EQ(f.inverse(1), 1);
    EXPECT_EQ(f.log(1), 0);
    // Each nonzero element has an inverse. Zero has neither inverse nor logarithm, so both calls
    // below report it.
    for (int a = 1; a < 256; ++a) EXPECT_EQ(f.multiply(a, f.inverse(a)), 1) << a;
    EXPECT_EQ(qrtest::ReportOf([&] { f.log(0); }).source, "无");
    EXPECT_EQ(qrtest::ReportOf([&] { f.inverse(0); }).message, "无");
}

// The shift-register division of the encoder against the polynomial long division.
TEST_F(Encoding, ErrorCorrectionEqualsPolynomialRemainder) {
    // The fixed seed gives the same data on each run, so a failure can be repeated.
    std::mt19937 random(7);
    RS编码器类 rs(QrField());
    for (int count : {7, 10, 18, 22, 30}) {
        for (int length : {1, 2, 19, 119}) {
            std::vector<int> data(length);
            for (int& d : data) d = static_cast<int>(random() % 256);
            // The zero leads to a polynomial with fewer coefficients than data codewords, and the
            // shift register must still reach the same remainder.
            if (length == 2) data[0] = 0;  // leading zero data codeword
            // Raising the data by x^count leaves the low places free for the remainder, as the
            // zeros behind the data do in the array given to 编码.
            const 多项式类 info = 多项式类(QrField(), data).叠加单项式(count, 1);
            const 多项式类 remainder = info.分离(rs.generator(count)).second;
            // A short remainder is written with zeros first.
            std::vector<int> expected(count - remainder.coefficients().size(), 0);
            expected.insert(expected.end(), remainder.coefficients().begin(), remainder.coefficients().end());
            std::vector<int> values = data;
            values.resize(length + count, 0);
            rs.编码(values, count);
            EXPECT_EQ(std::vector<int>(values.begin() + length, values.end()), expected)
                << count << "/" << length;
        }
    }
    // The generator of degree 2 is (x + 1)(x + 2). Addition in the field is XOR, so the middle
    // coefficient is 1 ^ 2 = 3 and the last is 1 * 2 = 2.
    EXPECT_EQ(rs.generator(2), 多项式类(QrField(), {1, 3, 2}));
}

TEST_F(Encoding, PolynomialReports) {
    // Coefficients run from the highest degree down and leading zeros are dropped, leaving 5x + 1;
    // a list of zeros becomes the zero polynomial.
    const 多项式类 p(QrField(), {0, 0, 5, 1});
    EXPECT_EQ(p.coefficients(), (std::vector<int>{5, 1}));
    EXPECT_TRUE(多项式类(QrField(), {0, 0}).isZero());
    const 多项式类 other(SecondField(), {1});
    struct Case {
        std::function<void()> call;
        std::string source, method, message;
    };
    RS编码器类 rs(QrField());
    // Two places in all: with a count of 2 both are for error correction and no data is left,
    // while a count of 0 is refused whatever the array holds.
    std::vector<int> noData{0, 0};
    const Case cases[] = {
        {[&] { 多项式类(QrField(), {}); }, "无", "无", "无"},
        {[&] { p.加或减(other); }, "GFP", "加或减", "GF256信息不相同"},
        {[&] { p.multiply(other); }, "GFP", "加或减", "GF256信息不相同"},
        {[&] { p.叠加单项式(-1, 1); }, "GFP", "叠加单项式", "维度小于0"},
        {[&] { 多项式类::构造单项式(QrField(), -1, 1); }, "GFP", "构造单项式", "度小于0"},
        {[&] { p.分离(other); }, "GFPP", "分离", "GF256不同"},
        {[&] { p.分离(多项式类(QrField(), {0})); }, "GFPP", "分离", "除数为0"},
        {[&] { RS编码器类 bad(SecondField()); }, "RS编码器类", "RS编码器", "GF标识不相同"},
        {[&] { rs.编码(noData, 0); }, "RS编码器类", "编码", "没有容错字节"},
        {[&] { rs.编码(noData, 2); }, "RS编码器类", "编码", "未提供数据字节"},
    };
    for (const Case& c : cases) {
        const ErrorInfo info = qrtest::ReportOf(c.call);
        // The three texts are compared as one string, so a failure shows the whole report at once.
        EXPECT_EQ(info.source + "|" + info.method + "|" + info.message,
                  c.source + "|" + c.method + "|" + c.message);
    }
}

}  // namespace
