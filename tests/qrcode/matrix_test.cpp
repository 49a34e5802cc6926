// Matrices against nayuki qrcodegen at the same version, level and mask; format and version
// information; the mask choice against a literal reading of the penalty rules.
#include <qrcodegen/qrcodegen.hpp>

#include <random>

#include "qrcode/encoder.h"
#include "qrcode/gbk.h"
#include "qrcode/mask.h"
#include "qrcode/matrix_builder.h"
#include "support.h"

namespace {

using namespace qrcode;
using qrcodegen::QrCode;
using qrcodegen::QrSegment;
using qrtest::Level;

// GoogleTest builds a new fixture object for each test, so no encoder state carries over between
// tests. The encoder member is constructed before the inherited SetUp calls Initialise.
class Matrix : public qrtest::QrTest {
  protected:
    编码类 encoder;
};

// Letters other than L, M and Q all end up as HIGH, so a mistyped letter is not noticed here. The
// tests pass the same letter to Level(), which throws on one it does not find.
QrCode::Ecc PeerLevel(char letter) {
    switch (letter) {
        case 'L':
            return QrCode::Ecc::LOW;
        case 'M':
            return QrCode::Ecc::MEDIUM;
        case 'Q':
            return QrCode::Ecc::QUARTILE;
        default:
            return QrCode::Ecc::HIGH;
    }
}

// Builds the peer's symbol in the mode our encoder chose instead of letting the peer analyse the
// text, so a difference in the modules cannot come from a different segment mode. The text must
// fit the given version, or the library throws.
QrCode PeerSymbol(const std::string& gbk, const 模式类& mode, char level, int version, int mask) {
    QrSegment segment = mode.name() == "数字" ? QrSegment::makeNumeric(gbk.c_str())
                        : mode.name() == "字母数字"
                            ? QrSegment::makeAlphanumeric(gbk.c_str())
                            : [&] {
                                  // The peer has to receive UTF-8 bytes for byte mode. Numeric and
                                  // alphanumeric texts are plain ASCII, where GBK and UTF-8 agree,
                                  // so those branches pass the string on unchanged.
                                  const std::string utf8 = GbkToUtf8(gbk);
                                  return QrSegment::makeBytes({utf8.begin(), utf8.end()});
                              }();
    // Equal minimum and maximum pin the version, and the mask is fixed as well. The final false
    // turns off the library's habit of raising the error correction level when the data still
    // fits, which would change the codewords and the format information.
    return QrCode::encodeSegments({segment}, PeerLevel(level), version, version, mask, false);
}

bool SameModules(const 字节矩阵类& ours, const QrCode& peer) {
    if (ours.width() != peer.getSize()) return false;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            // Only the value 1 counts as dark; any other cell value is compared as light.
            if ((ours.get(x, y) == 1) != peer.getModule(x, y)) return false;
        }
    }
    return true;
}

struct Content {
    std::string text;  // GBK
    char level;
};

// Returns 84 contents: four fixed ones, then a byte-mode text and a numeric text for each of the
// 40 versions.
std::vector<Content> ContentsAcrossVersions() {
    std::vector<Content> contents = {
        {"01234567", 'M'},
        {"HELLO WORLD", 'Q'},
        {"https://www.example.com/agent?id=8812&ref=qr", 'L'},
        {qrtest::Gbk("澜鹭推广链接：https://example.cn/t/abc"), 'H'},
    };
    // For every version, a byte-mode text that fills it at one level and a numeric text near the
    // same level (its data is smaller, so a lower version).
    const char levels[] = {'L', 'M', 'Q', 'H'};
    for (int v = 1; v <= 40; ++v) {
        const 版本类& version = SharedTables().versions[v - 1];
        // The remainder is a zero-based index into levels, while blockSet counts levels from 1,
        // hence level + 1 below. Version 1 gives 'M' with block set 2, and version 4 gives 'L'
        // with block set 1.
        const int level = v % 4;
        // The 3 bytes leave room for the mode indicator and the count field: 4 + 8 bits up to
        // version 9, 4 + 16 bits from version 10. For version 40 at L that is 3706 - 750 - 3 =
        // 2953 bytes.
        const int bytes = version.totalCodewords() - version.blockSet(level + 1).totalEcCodewords() - 3;
        std::string text;
        // The step 7 shares no factor with the 29 characters, so the walk reaches all of them
        // before it repeats. Version 1 starts with indices 1, 8, 15 and 22, that is '1', '8', 'F'
        // and 'c'; the lower-case letter rules out alphanumeric mode.
        for (int k = 0; k < bytes; ++k) text += "0123456789ABCDEFXYZ abcxyz-./"[(k * 7 + v) % 29];
        contents.push_back({text, levels[level]});
        std::string digits(bytes * 2, '9');
        const std::string prefix = std::to_string(v);
        // Overwrites the first one or two digits in place, so the length stays at twice the byte
        // count. Three digits take 10 bits, so 26 digits need 87 bits where 13 bytes need 104.
        std::copy(prefix.begin(), prefix.end(), digits.begin());
        contents.push_back({digits, levels[level]});
    }
    return contents;
}

TEST_F(Matrix, EqualsPeerForEveryMaskAcrossVersions) {
    // The vector has 41 entries so that a version number is its own index; entry 0 stays unused.
    std::vector<bool> versionsSeen(41, false);
    for (const Content& c : ContentsAcrossVersions()) {
        二维码类 qr;
        // finalBits also records the chosen version, level and mode in qr. It has to run before
        // the matrix is sized and before the peer is asked for the same version and mode.
        const 位向量类 bits = encoder.finalBits(c.text, Level(c.level), qr);
        if (qr.version() > 40) continue;
        versionsSeen[qr.version()] = true;
        // Every mask for small symbols; the chosen one and one other for the rest, to keep it quick.
        for (int mask = 0; mask < 8; ++mask) {
            // Above version 10 this leaves masks 0, 3 and 6; versions up to 10 go through all
            // eight.
            if (qr.version() > 10 && mask % 3 != 0) continue;
            字节矩阵类 ours(qr.matrixWidth(), qr.matrixWidth());
            矩阵应用类::buildMatrix(bits, qr.level(), qr.version(), mask, ours);
            EXPECT_TRUE(SameModules(ours, PeerSymbol(c.text, qr.mode(), c.level, qr.version(), mask)))
                << "version " << qr.version() << " level " << c.level << " mask " << mask;
        }
    }
    int seen = 0;
    for (bool s : versionsSeen) seen += s;
    EXPECT_EQ(seen, 40);
    // The lambda runs only when the expectation fails, and then lists the versions that were
    // reached.
    EXPECT_TRUE(versionsSeen[1] && versionsSeen[7] && versionsSeen[40]) << [&] {
        std::string list;
        for (int v = 1; v <= 40; ++v) list += versionsSeen[v] ? std::to_string(v) + " " : "";
        return list;
    }();
}

// Every version at every level, filled to the version rule's limit: the block table, the split and
// the interleaving of each of the 160 block structures.
TEST_F(Matrix, EqualsPeerAtEveryVersionAndLevel) {
    for (int v = 1; v <= 40; ++v) {
        for (const char level : {'L', 'M', 'Q', 'H'}) {
            const 版本类& version = SharedTables().versions[v - 1];
            const 容错块组类& blocks = version.blockSet(Level(level).index());
            const int bytes = version.totalCodewords() - blocks.totalEcCodewords() - 3;
            std::string text;
            // Lower-case letters force byte mode, and the offset v gives neighbouring versions
            // different data.
            for (int k = 0; k < bytes; ++k) text += static_cast<char>('a' + (k * 5 + v) % 26);
            二维码类 qr;
            const 位向量类 bits = encoder.finalBits(text, Level(level), qr);
            // Has to stop the test on a mismatch, because the lines below build with v while the
            // matrix was sized from qr.version().
            ASSERT_EQ(qr.version(), v) << level;
            字节矩阵类 ours(qr.matrixWidth(), qr.matrixWidth());
            // The letter's character code takes part in the sum: 'L' is 76, so version 1 at L uses
            // mask 77 % 8 = 5. Over 40 consecutive versions each level meets each mask five times.
            const int mask = (v + level) % 8;
            矩阵应用类::buildMatrix(bits, qr.level(), v, mask, ours);
            EXPECT_TRUE(SameModules(ours, PeerSymbol(text, qr.mode(), level, v, mask)))
                << "version " << v << " level " << level;

            // Alphanumeric and numeric texts of about the same size, for their count fields.
            for (const std::string& other : {std::string(bytes * 16 / 11, 'Z').replace(0, 2, "A-"),
                                             std::string(bytes * 12 / 5, '5').replace(0, 1, "0")}) {
                // The lengths follow from the bit cost: two alphanumeric characters take 11 bits
                // and three digits take 10, so a byte is worth 16/11 characters or 12/5 digits.
                // Version 1 at L has 16 bytes, which gives 23 characters and 38 digits. The
                // version is read from q, since these texts need not land on v.
                二维码类 q;
                const 位向量类 b = encoder.finalBits(other, Level(level), q);
                字节矩阵类 m(q.matrixWidth(), q.matrixWidth());
                矩阵应用类::buildMatrix(b, q.level(), q.version(), mask, m);
                EXPECT_TRUE(SameModules(m, PeerSymbol(other, q.mode(), level, q.version(), mask)))
                    << q.mode().name() << " version " << q.version() << " level " << level;
            }
        }
    }
}

TEST_F(Matrix, EncodedSymbolEqualsPeerAtItsVersionAndMask) {
    for (const Content& c : ContentsAcrossVersions()) {
        二维码类 qr;
        // Runs the whole path, mask choice included. The peer is then given the mask that qr
        // recorded, so this shows that the stored matrix, version and mask belong together, not
        // that the mask is the best one; the mask choice tests cover that.
        encoder.编码(c.text, Level(c.level), qr);
        EXPECT_TRUE(
            SameModules(qr.matrix(), PeerSymbol(c.text, qr.mode(), c.level, qr.version(), qr.maskPattern())))
            << "version " << qr.version();
    }
}

TEST_F(Matrix, FormatInformationOfMWithMask0) {
    位向量类 bits;
    矩阵应用类::标记类型信息位(Level('M'), 0, bits);
    // Level M and mask 0 are both coded as zeros, so the five data bits and their check bits are
    // all 0. What remains is the fixed pattern that is XORed on at the end.
    EXPECT_EQ(bits.到字符串(), "101010000010010");
    字节矩阵类 m(21, 21);
    矩阵应用类::clearMatrix(m);
    矩阵应用类::embedFormatInfo(Level('M'), 0, m);
    // Bit 0 (the vector's last) at (8, 0) and (20, 8); bit 14 at (0, 8) and (8, 20).
    EXPECT_EQ(m.get(8, 0), 0);
    EXPECT_EQ(m.get(20, 8), 0);
    // Bit 1 is the last but one character of the string, a 1. Together with the 0 at (8, 0) it
    // shows in which direction the bits run.
    EXPECT_EQ(m.get(8, 1), 1);
    EXPECT_EQ(m.get(0, 8), 1);
    EXPECT_EQ(m.get(8, 20), 1);
    // Masks run from 0 to 7, so 8 is the first value that must be refused.
    EXPECT_EQ(qrtest::ReportOf([&] { 矩阵应用类::标记类型信息位(Level('M'), 8, bits); }).message, "掩图无效");
}

TEST_F(Matrix, VersionInformationFromVersion7) {
    位向量类 bits;
    矩阵应用类::标记版本信息位(7, bits);
    EXPECT_EQ(bits.到字符串(), "000111110010010100");  // the standard's version 7 information
    for (int version : {6, 7}) {
        const int w = 17 + 4 * version;
        字节矩阵类 m(w, w);
        // Clearing first marks the cells as empty, so that light modules written with value 0 can
        // be told from cells that were not touched.
        矩阵应用类::clearMatrix(m);
        矩阵应用类::embedVersionInfo(version, m);
        int written = 0;
        for (std::uint8_t c : m.cells()) written += c != 字节矩阵类::kEmpty;
        // Version 7 carries its 18 bits twice, which makes 36 cells. Version 6 is the last one
        // without version information, so nothing may be written.
        EXPECT_EQ(written, version == 6 ? 0 : 36);
    }
}

TEST_F(Matrix, PenaltyRulesEqualTheirLiteralReading) {
    // The fixed seed repeats the same matrices on every run, so a trial number in a failure
    // message is enough to reproduce it.
    std::mt19937 random(11);
    for (int trial = 0; trial < 60; ++trial) {
        // Widths run from 21 to 57, the sizes of versions 1 to 10, so a line always fits into one
        // 64-cell word here.
        const int w = 21 + 4 * static_cast<int>(random() % 10);
        字节矩阵类 m(w, w);
        // Biased noise with long runs, blocks and finder-like stretches, so that every rule scores.
        const unsigned bias = random() % 5 + 1;
        // The chance of a dark cell is 1 in bias + 1, from one half down to one sixth.
        for (std::uint8_t& c : m.cells()) c = random() % (bias + 1) == 0;
        for (int k = 0; k < 12; ++k) {
            const int x = static_cast<int>(random() % w), y = static_cast<int>(random() % w);
            const int pattern[] = {0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0};
            for (int i = 0; i < 15; ++i) {
                // Even k writes the stretch along a row and odd k along a column. Stretches that
                // reach the edge are cut off there, which also produces finder shapes with fewer
                // than four light cells inside.
                if (k % 2 == 0 && x + i < w) m.set(x + i, y, pattern[i]);
                if (k % 2 == 1 && y + i < w) m.set(x, y + i, pattern[i]);
            }
        }
        EXPECT_EQ(掩码辅助类::penalty(m), qrtest::ReferencePenalty(m)) << trial;
        // Rule 3 is compared separately because two wrong parts could cancel out in the total.
        EXPECT_EQ(掩码辅助类::rule3(m), qrtest::ReferenceRule3(m)) << trial;
    }
}

// Lines wider than one or two 64-cell words: patterns that straddle a word boundary still count.
TEST_F(Matrix, PenaltyRulesOnWideMatricesEqualTheirLiteralReading) {
    std::mt19937 random(13);
    // Widths on both sides of 64 and 128, ending with 177, the width of version 40. Several are
    // not symbol sizes; the penalty functions are expected to work on those too.
    for (int w : {63, 64, 65, 69, 127, 128, 129, 133, 177}) {
        字节矩阵类 m(w, w);
        for (std::uint8_t& c : m.cells()) c = random() % 3 == 0;
        // Finder-like stretches and long runs across the word boundaries at cells 64 and 128.
        const int pattern[] = {0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0};
        // A stretch covers 15 cells, so each start crosses a boundary when the line is wide
        // enough: 50 reaches cell 64 and 114 reaches cell 128. Starts beyond the width write
        // nothing, because the inner condition fails at once.
        for (int start : {50, 55, 60, 114, 120, 124}) {
            for (int i = 0; i < 15 && start + i < w; ++i) {
                m.set(start + i, start % w, pattern[i]);
                m.set(start % w, start + i, pattern[i]);
                // Draws a dark run of up to 15 cells three rows below the stretch. The row can
                // wrap: with width 63 and start 60 it becomes row 0.
                m.set(start + i, (start + 3) % w, 1);
            }
        }
        EXPECT_EQ(掩码辅助类::penalty(m), qrtest::ReferencePenalty(m)) << w;
        EXPECT_EQ(掩码辅助类::rule3(m), qrtest::ReferenceRule3(m)) << w;
    }
}

// The mask choice on symbols of two and three words a line, against the literal penalties.
TEST_F(Matrix, MaskChoiceOfLargeSymbolsFollowsThePenalties) {
    for (const Content& c : ContentsAcrossVersions()) {
        二维码类 qr;
        const 位向量类 bits = encoder.finalBits(c.text, Level(c.level), qr);
        // Version 12 is the first symbol wider than 64 cells (17 + 48 = 65). From there every
        // third version up to 39 is tested.
        if (qr.version() < 12 || qr.version() % 3 != 0) continue;
        int penalties[8];
        for (int mask = 0; mask < 8; ++mask) {
            字节矩阵类 m(qr.matrixWidth(), qr.matrixWidth());
            矩阵应用类::buildMatrix(bits, qr.level(), qr.version(), mask, m);
            penalties[mask] = qrtest::ReferencePenalty(m);
        }
        // min_element returns the first of equal minima, which matches the rule that a tie goes to
        // the lower mask.
        const int expected = static_cast<int>(std::min_element(penalties, penalties + 8) - penalties);
        字节矩阵类 work(qr.matrixWidth(), qr.matrixWidth());
        EXPECT_EQ(encoder.chooseMask(bits, qr.level(), qr.version(), work), expected)
            << "version " << qr.version();
    }
}

TEST_F(Matrix, FinderLikePatternNeedsFourLightCellsInsideTheMatrix) {
    struct Case {
        std::vector<std::uint8_t> row;
        int penalty;
    };
    const Case cases[] = {
        {{1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0}, 40},              // light after, inside
        {{0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1}, 40},              // light before, inside
        {{0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0}, 40},  // both sides: once
        {{1, 0, 1, 1, 1, 0, 1, 0, 0, 0}, 0},                  // only three light cells before the edge
        {{0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0}, 0},         // three on each side
    };
    for (const Case& c : cases) {
        字节矩阵类 m;
        // A single row makes a matrix of height 1, where the seven-cell vertical pattern cannot
        // fit, so the score comes from the horizontal reading alone.
        m.置字节矩阵({c.row});
        EXPECT_EQ(掩码辅助类::rule3(m), c.penalty);
    }
}

TEST_F(Matrix, DarkProportion) {
    // With 100 cells the dark count is the percentage, and each full 5 points away from 50 costs
    // 10. 44 is 6 away, one full step, so 10; 46 is only 4 away, so 0; 45 is exactly one step.
    for (auto [dark, penalty] : {std::pair{44, 10}, {40, 20}, {50, 0}, {56, 10}, {45, 10}, {46, 0}}) {
        字节矩阵类 m(10, 10);
        for (int i = 0; i < dark; ++i) m.cells()[i] = 1;
        EXPECT_EQ(掩码辅助类::rule4(m), penalty) << dark;
    }
}

// The chosen mask is the lowest of the literal penalties; among equal penalties, the lower mask.
TEST_F(Matrix, MaskChoiceFollowsThePenaltiesAndTiesKeepTheLowerMask) {
    int ties = 0;
    for (int i = 0; i < 400; ++i) {
        二维码类 qr;
        std::string text("T");
        text += std::to_string(i * 7919);
        // The index cycles through the four levels, so each one gets 100 of the 400 texts.
        const 位向量类 bits = encoder.finalBits(text, Level("LMQH"[i % 4]), qr);
        int penalties[8];
        for (int mask = 0; mask < 8; ++mask) {
            字节矩阵类 m(qr.matrixWidth(), qr.matrixWidth());
            矩阵应用类::buildMatrix(bits, qr.level(), qr.version(), mask, m);
            penalties[mask] = qrtest::ReferencePenalty(m);
        }
        const int lowest = *std::min_element(penalties, penalties + 8);
        const int expected = static_cast<int>(std::find(penalties, penalties + 8, lowest) - penalties);
        // Counts the contents where more than one mask has the lowest penalty. Without any, the
        // tie rule would go untested, which the check after the loop guards against.
        ties += std::count(penalties, penalties + 8, lowest) > 1;
        字节矩阵类 work(qr.matrixWidth(), qr.matrixWidth());
        ASSERT_EQ(encoder.chooseMask(bits, qr.level(), qr.version(), work), expected) << text;
    }
    EXPECT_GT(ties, 0) << "no content with a tie among the lowest penalties";
}

TEST_F(Matrix, ConsistencyReports) {
    字节矩阵类 m(21, 21);
    矩阵应用类::clearMatrix(m);
    矩阵应用类::插入位置探测图(0, 0, m);
    // The first drawing succeeded on empty cells; repeating it at the same place hits its own
    // modules. The report counts rows and columns from 1, so cell (0, 0) appears as 1 and 1.
    const ErrorInfo finder = qrtest::ReportOf([&] { 矩阵应用类::插入位置探测图(0, 0, m); });
    EXPECT_EQ(finder.message, "方位检测标识异常，当前位置有空值。当前行索引：1；列索引：1");
    // Row 6 is the bottom row of the finder just drawn, so the separator's first cell is already
    // taken. Here i counts from 1, while x and y are the starting coordinates.
    const ErrorInfo separator = qrtest::ReportOf([&] { 矩阵应用类::插入水平分割图(0, 6, m); });
    EXPECT_EQ(separator.message, "矩阵当前操作位数据不为空。i：1；x：0；y：6");
    EXPECT_EQ(qrtest::ReportOf([&] { 掩码辅助类::取数据掩码位(-1, 0, 0); }).message, "掩图无效。");
    位向量类 tooMany;
    for (int i = 0; i < 30; ++i) tooMany.appendBits(0, 8);
    字节矩阵类 v1(21, 21);
    // Version 1 has room for 26 codewords, 208 bits. The 30 bytes make 240, so 32 bits are left
    // over when the matrix is full.
    EXPECT_EQ(qrtest::ReportOf([&] { 矩阵应用类::buildMatrix(tooMany, Level('L'), 1, 0, v1); }).message,
              "数据位未被全部填充，n：208；位向量大小：240");
    EXPECT_EQ(qrtest::ReportOf([&] { m.置字节矩阵({{1, 0}, {1}}); }).method, "置字节矩阵()");
}

// The drawing steps' checks of the cells they write, and of the bit vectors they are handed.
TEST_F(Matrix, DrawingReports) {
    // Each case needs its own cleared matrix, since a module drawn by one case would trigger the
    // checks of another.
    auto empty21 = [] {
        字节矩阵类 m(21, 21);
        矩阵应用类::clearMatrix(m);
        return m;
    };
    位向量类 oneBit;
    oneBit.追加位(1);
    struct Case {
        std::function<void()> call;
        std::string source, method, message;
    };
    const Case cases[] = {
        {[&] {
             字节矩阵类 m = empty21();
             m.set(8, 13, 0);
             矩阵应用类::左下角插入黑点(m);
         },
         "矩阵应用类", "左下角插入黑点", "空值"},
        {[&] {
             字节矩阵类 m = empty21();
             // The alignment pattern is 5 by 5 from (10, 10), so (14, 14) is its last cell; the
             // check has to look at the whole square to find it.
             m.set(14, 14, 1);
             矩阵应用类::插入方位调整标识(10, 10, m);
         },
         "矩阵应用类", "插入方位调整标识", "值为空"},
        {[&] {
             字节矩阵类 m = empty21();
             // 7 is no module value, so it is reported, unlike the 0 at the end of this test,
             // which the timing line leaves alone.
             m.set(10, 6, 7);
             矩阵应用类::插入定位基线(m);
         },
         "矩阵应用类", "插入定位基线", "无效值"},
        {[&] {
             字节矩阵类 m = empty21();
             // The separator runs down from (7, 0), so the occupied cell (7, 3) is its fourth,
             // reported as i = 4.
             m.set(7, 3, 1);
             矩阵应用类::插入垂直分割图(7, 0, m);
         },
         "矩阵应用类", "插入垂直分割图", "矩阵当前操作位数据不为空。i：4；x：7；y：0"},
        {[&] {
             // The vector already holds one bit, so the 18 bits appended to it make 19. Copying
             // oneBit keeps the cases independent of each other.
             位向量类 bits = oneBit;
             矩阵应用类::标记版本信息位(7, bits);
         },
         "矩阵应用类", "标记版本信息位", "版本信息不为18位"},
        {[&] {
             // One bit too many gives 16 bits against the 15-bit pattern, so the report comes from
             // the XOR of the bit vector class and names that class as its source.
             位向量类 bits = oneBit;
             矩阵应用类::标记类型信息位(Level('L'), 0, bits);
         },
         "位向量子类", "异或", "两个位向量长度不同，不能做异或运算。"},
    };
    for (const Case& c : cases) {
        const ErrorInfo info = qrtest::ReportOf(c.call);
        EXPECT_EQ(info.source + "|" + info.method + "|" + info.message,
                  c.source + "|" + c.method + "|" + c.message);
    }
    // A timing cell that already holds a module keeps it.
    字节矩阵类 m = empty21();
    m.set(8, 6, 0);
    矩阵应用类::插入定位基线(m);
    // Even positions of the timing line are dark, as (6, 8) shows below, so a 0 here proves that
    // the earlier module was kept.
    EXPECT_EQ(m.get(8, 6), 0);
    EXPECT_EQ(m.get(9, 6), 0);
    EXPECT_EQ(m.get(6, 8), 1);
}

}  // namespace
