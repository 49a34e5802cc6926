// The entry: arguments, defaults, picture geometry, the shared QR code object, and every picture
// read back by zxing-cpp.
#include <limits>

#include "qrcode/encoder.h"
#include "qrcode/qrcode.h"
#include "qrcode/render.h"
#include "support.h"

namespace {

using namespace qrcode;

class Symbol : public qrtest::QrTest {};

TEST_F(Symbol, EveryPictureDecodesToItsText) {
    struct Case {
        std::string utf8;
        const char* level;
        int size;
        std::string mode;
    };
    const std::string url = "https://www.example.com/lnldl/agent?id=8812a";  // 44 bytes
    // The four longest texts sit at the size limit of version 40. At L there is room for 2953
    // bytes of data: 7087 digits take 2362 * 10 + 4 = 23624 bits, exactly 2953 bytes, and 4294
    // alphanumeric characters take 23617 bits. At H the limit is 1273 bytes.
    const Case cases[] = {
        {"0123456789", "L", 0, "数字"},
        {"01234567", "M", 200, "数字"},
        {"AC-42", "Q", 150, "字母数字"},
        {"HTTP://EXAMPLE.COM/A B$%*+-./:", "H", 300, "字母数字"},
        {"hello", "m", 0, "字节"},
        {url, "L", 200, "字节"},
        {"我的推广链接 https://example.cn/t/9f2c", "q", 300, "字节"},
        {"澜鹭自动交易系统　全角空格", "H", 400, "字节"},
        {"€ sign from 0x80", "L", 200, "字节"},
        {std::string(2953, 'x'), "L", 800, "字节"},
        {std::string(7087, '7'), "L", 800, "数字"},
        {std::string(4294, 'A'), "L", 800, "字母数字"},
        {std::string(1273, 'h'), "H", 800, "字节"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bmp = 创建二维码(qrtest::Gbk(c.utf8), c.level, c.size, c.size);
        // The shared object describes the latest call only, so it is read before the next case
        // replaces it.
        EXPECT_EQ(SharedQrCode().mode().name(), c.mode);
        // The level may be given in lower case but is stored in upper case, hence the toupper on
        // the expected side.
        EXPECT_EQ(SharedQrCode().level().letter()[0], std::toupper(c.level[0]));
        EXPECT_EQ(qrtest::Decode(bmp), c.utf8) << c.utf8.substr(0, 40);
    }
}

TEST_F(Symbol, GbkThatDoesNotConvertKeepsTheRestOfTheText) {
    // The literal is split because C and D are hex digits and would otherwise be read as part of
    // the \xFF escape.
    const std::string gbk =
        "AB\xFF"
        "CD";  // 0xFF starts no GBK character
    创建二维码(gbk, "L", 200, 200);
    // The byte that does not convert becomes U+FFFD, EF BF BD in UTF-8, and the letters after it
    // survive.
    EXPECT_EQ(qrtest::Decode(创建二维码(gbk, "L", 200, 200)),
              "AB\xEF\xBF\xBD"
              "CD");
}

TEST_F(Symbol, PictureGeometry) {
    struct Case {
        int modules, requestW, requestH;
        Placement expected;
    };
    // The scale is the largest whole number at which the symbol plus two modules on each side fits
    // both directions. 29 modules in 200 pixels: 200 / 33 = 6, and (200 - 29 * 6) / 2 = 13 pixels
    // remain on each side. At 300 x 100 the height decides: 100 / 25 = 4. A request of 20 is too
    // small and grows to 25.
    const Case cases[] = {
        {29, 200, 200, {200, 200, 6, 13, 13}},
        {33, 200, 200, {200, 200, 5, 17, 17}},
        {21, 20, 20, {25, 25, 1, 2, 2}},
        {21, 300, 100, {300, 100, 4, 108, 8}},
    };
    for (const Case& c : cases) {
        const Placement p = PlaceSymbol(c.modules, c.modules, c.requestW, c.requestH);
        EXPECT_EQ(std::tie(p.width, p.height, p.multiple, p.left, p.top),
                  std::tie(c.expected.width, c.expected.height, c.expected.multiple, c.expected.left,
                           c.expected.top));
    }
    // Version 3 at 200 x 200: dark modules from pixel 13 to 186, background outside.
    创建二维码(std::string(40, 'z'), "L", 200, 200);
    // The pixel positions below hold only for 29 modules at scale 6, so another version has to end
    // the test here.
    ASSERT_EQ(SharedQrCode().version(), 3);
    const 字节矩阵类 picture = ScaleMatrix(SharedQrCode().matrix(), 200, 200);
    EXPECT_EQ(picture.get(13, 13), 1);  // corner of the top-left finder
    EXPECT_EQ(picture.get(12, 13), 0);
    // The last dark pixel is 13 + 29 * 6 - 1 = 186; pixel 187 is already background.
    EXPECT_EQ(picture.get(186, 13), 1);  // corner of the top-right finder
    EXPECT_EQ(picture.get(187, 13), 0);
}

// The file itself: headers, 4-byte row padding with zeros, rows stored from the bottom up.
TEST_F(Symbol, BmpFileLayout) {
    // 30 pixels take 90 bytes, so each row needs two padding bytes. The last two arguments are the
    // background and then the foreground colour.
    const std::vector<std::uint8_t> f = 创建二维码("A", "L", 30, 27, 0xFFFFFF, 0x123456);
    auto le = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | f[at + i];
        return v;
    };
    const std::size_t stride = 92;  // 30 pixels of 3 bytes, padded to a multiple of 4
    ASSERT_EQ(f.size(), 54 + stride * 27);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 2), "BM");
    EXPECT_EQ(le(2, 4), f.size());
    EXPECT_EQ(le(10, 4), 54u);
    EXPECT_EQ(le(14, 4), 40u);
    EXPECT_EQ(le(18, 4), 30u);
    EXPECT_EQ(le(22, 4), 27u);  // positive: bottom-up
    EXPECT_EQ(le(26, 2), 1u);
    EXPECT_EQ(le(28, 2), 24u);
    EXPECT_EQ(le(30, 4), 0u);  // no compression
    EXPECT_EQ(le(34, 4), stride * 27);
    const 字节矩阵类 picture = ScaleMatrix(SharedQrCode().matrix(), 30, 27);
    for (int y = 0; y < 27; ++y) {
        // The file's first stored row is the picture's bottom one, so row y from the top is stored
        // at position 26 - y.
        const std::uint8_t* row = f.data() + 54 + (26 - y) * stride;
        EXPECT_EQ(row[90], 0);
        EXPECT_EQ(row[91], 0);
        for (int x = 0; x < 30; ++x) {
            // A pixel is stored as blue, green, red, so the lowest byte of the colour value comes
            // first: 0x123456 appears as 56 34 12.
            const std::uint32_t bgr = row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16;
            ASSERT_EQ(bgr, picture.get(x, y) == 1 ? 0x123456u : 0xFFFFFFu) << x << "," << y;
        }
    }
    // A request smaller than the symbol and its margin gives the symbol at scale 1.
    const auto small = qrtest::ReadBmp(创建二维码("A", "L", 20, 20));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 25);
    EXPECT_EQ(small->height, 25);
}

TEST_F(Symbol, SizeDefaultsAndColours) {
    for (int size : {0, -5}) {
        // Zero and negative sizes both fall back to 100 pixels, and a missing level is accepted.
        const auto picture = qrtest::ReadBmp(创建二维码("A", std::nullopt, size, size));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 100);
        EXPECT_EQ(picture->height, 100);
    }
    const auto defaults = qrtest::ReadBmp(创建二维码("A"));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->width * defaults->height, 100 * 100);
    EXPECT_EQ(SharedQrCode().level().letter(), "L");

    const auto coloured = qrtest::ReadBmp(创建二维码("A", "L", 33, 50, 0x102030, 0xA0B0C0));
    ASSERT_TRUE(coloured);
    EXPECT_EQ(coloured->width, 33);  // a width of 33 rows needs padding in the file
    EXPECT_EQ(BackgroundColour(), 0x102030u);
    EXPECT_EQ(ForegroundColour(), 0xA0B0C0u);
    // Scale 1 applies, as 33 / 25 = 1, which puts the symbol at left 6 and top 14. That pixel is
    // the corner of a finder and so must have the foreground colour.
    const Placement p = PlaceSymbol(21, 21, 33, 50);
    auto pixel = [&](int x, int y) {
        // ReadBmp returns rows from the top in RGB order, so neither row flipping nor byte
        // swapping is needed here.
        const std::uint8_t* px = &coloured->rgb[(static_cast<std::size_t>(y) * coloured->width + x) * 3];
        return px[0] << 16 | px[1] << 8 | px[2];
    };
    EXPECT_EQ(pixel(0, 0), 0x102030);
    EXPECT_EQ(pixel(p.left, p.top), 0xA0B0C0);
}

// A huge picture is reported, never an allocation failure that escapes the module.
TEST_F(Symbol, PictureSizesOverTheLimitAreReported) {
    // Each side alone can break the limit. The largest values would overflow a 32-bit product of
    // width and height, so the sides have to be checked before any size is computed from them.
    const std::pair<int, int> tooLarge[] = {
        {4097, 100},
        {100, 4097},
        {std::numeric_limits<int>::max(), 100},
        {100, std::numeric_limits<int>::max()},
        {1 << 20, 1 << 20},
    };
    for (const auto& [width, height] : tooLarge) {
        const ErrorInfo info = qrtest::ReportOf([&] { 创建二维码("A", "L", width, height); });
        EXPECT_EQ(info.source, "二维码模块") << width << "x" << height;
        EXPECT_EQ(info.method, "创建二维码()");
        EXPECT_EQ(info.message, "图片的宽度和高度不能超过4096");
    }
    // The limit itself is allowed. A height of 25 is the least that holds a version 1 symbol with
    // its margin.
    const auto largest = qrtest::ReadBmp(创建二维码("A", "L", 4096, 25));
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->width, 4096);
    EXPECT_EQ(largest->height, 25);
}

TEST_F(Symbol, ReachableReports) {
    struct Case {
        std::string text;
        std::optional<std::string> level;
        ErrorInfo expected;
    };
    // Spaces alone count as no content, full-width ones included. The last text is one byte over
    // what version 40 at L can hold, so it passes the argument checks and fails only when a
    // version is sought; that report has an empty message.
    const Case cases[] = {
        {"   ", std::nullopt, {"二维码模块", "编码()", "没有编码内容"}},
        {qrtest::Gbk(" 　 　"), "M", {"二维码模块", "编码()", "没有编码内容"}},
        {"", std::nullopt, {"二维码模块", "编码()", "没有编码内容"}},
        {"abc", " L", {"二维码模块", "创建二维码()", "容错等级必须为L、M、Q、H四个之一。"}},
        {"abc", "X", {"二维码模块", "创建二维码()", "容错等级必须为L、M、Q、H四个之一。"}},
        {"abc", "", {"二维码模块", "创建二维码()", "容错等级必须为L、M、Q、H四个之一。"}},
        {"abc", "LM", {"二维码模块", "创建二维码()", "容错等级必须为L、M、Q、H四个之一。"}},
        {std::string(2954, 'a'), "l", {"编码类", "初始化二维码", ""}},
    };
    for (const Case& c : cases) {
        std::optional<std::string_view> level;
        // A missing level and an empty one differ: nullopt selects the default, while "" is
        // refused. The view points into the case's own string, which outlives the call.
        if (c.level) level = *c.level;
        const ErrorInfo info = qrtest::ReportOf([&] { 创建二维码(c.text, level); });
        EXPECT_EQ(info.source, c.expected.source);
        EXPECT_EQ(info.method, c.expected.method);
        EXPECT_EQ(info.message, c.expected.message);
    }
    // ReportText appends its own brackets to the method name, so a name that already ends in
    // brackets shows them twice.
    EXPECT_EQ(ReportText({"二维码模块", "编码()", "没有编码内容"}),
              "异常来源：[二维码模块]\r\n方法名称：编码()()\r\n异常信息：没有编码内容");
    EXPECT_EQ(ReportText({"编码类", "初始化二维码", ""}),
              "异常来源：[编码类]\r\n方法名称：初始化二维码()\r\n异常信息：");
}

TEST_F(Symbol, TextKeepsItsSpaces) {
    // Leading and trailing spaces are data; spaces only lead to a report when the text holds
    // nothing else.
    EXPECT_EQ(qrtest::Decode(创建二维码(" A B ", "L", 200, 200)), " A B ");
}

TEST_F(Symbol, CallsInARowAreIndependent) {
    const auto first = 创建二维码("FIRST", "H", 200, 200);
    // Has to be a copy, because the second call overwrites the shared object; the version check
    // below shows that the copy still describes the first symbol.
    const 二维码类 afterFirst = SharedQrCode();
    const auto second = 创建二维码(std::string(100, 'b'), "L", 200, 200);
    EXPECT_EQ(qrtest::Decode(first), "FIRST");
    EXPECT_EQ(qrtest::Decode(second), std::string(100, 'b'));
    EXPECT_EQ(afterFirst.version(), 1);
    EXPECT_EQ(SharedQrCode().version(), 5);
    EXPECT_EQ(SharedQrCode().level().letter(), "L");
    EXPECT_EQ(SharedQrCode().mode().name(), "字节");
    EXPECT_TRUE(SharedQrCode().isValid());
}

TEST_F(Symbol, ScanHookRunsAfterEachCharacter) {
    int calls = 0;
    // The hook refers to the local counter, so the previous hook must be put back before the test
    // returns.
    const ScanHook previous = SetScanHook([&] { ++calls; });
    创建二维码("12345", "L");
    SetScanHook(previous);
    // Five characters are visited twice, giving 10 calls.
    EXPECT_EQ(calls, 10);  // the mode scan and the character count
    calls = 0;
    创建二维码("ab", "L");  // the first lower-case letter decides byte mode
    EXPECT_EQ(calls, 0);    // the hook was removed again
}

TEST_F(Symbol, LookUpsAndTheirReports) {
    EXPECT_EQ(二维码类::取版本_通过版本号(40).totalCodewords(), 3706);
    EXPECT_EQ(二维码类::取版本_通过维长度(21).number(), 1);
    // Level indices run from 1 for L to 4 for H, so 5 is refused below, and blockSet(3) stands for
    // level Q.
    EXPECT_EQ(二维码类::取容错级别_按索引(4).letter(), "H");
    // An unknown mode value gives an empty mode instead of a report.
    EXPECT_TRUE(二维码类::modeForBits(3).empty());
    EXPECT_EQ(二维码类::modeForBits(4).name(), "字节");
    const 版本类 v5 = 二维码类::取版本_通过版本号(5);
    EXPECT_EQ(v5.blockSet(3).numBlocks(), 4);
    EXPECT_EQ(v5.blockSet(3).totalEcCodewords(), 72);
    EXPECT_EQ(v5.blockSet(3).groups().size(), 2u);
    二维码类 qr;
    EXPECT_FALSE(qr.isValid());
    // A new object already holds a 1 by 1 matrix, even though it is not yet valid.
    EXPECT_EQ(qr.matrix().width(), 1);
    struct Case {
        std::function<void()> call;
        std::string method, message;
    };
    const Case cases[] = {
        {[] { 二维码类::取版本_通过版本号(41); }, "取版本_通过版本号", "版本号不在0到40之间。当前版本号：41"},
        {[] { 二维码类::取版本_通过版本号(0); }, "取版本_通过版本号", "版本号不在0到40之间。当前版本号：0"},
        {[] { 二维码类::取版本_通过维长度(22); }, "取版本_通过维长度", "维长度不为4的位数加1。当前维数：22"},
        {[] { 二维码类::取容错级别_按索引(5); }, "取容错级别_按索引", "索引异常。当前索引：5"},
        {[&] {
             字节矩阵类 m(1, 1);
             // 255 is neither a light nor a dark module. The matrix accepts it when set, and the
             // report comes only when the cell is read through the QR code object.
             m.set(0, 0, 255);
             qr.setMatrix(m);
             qr.矩阵取值(0, 0);
         },
         "矩阵取值", "值异常，当前值为：255"},
    };
    for (const Case& c : cases) {
        const ErrorInfo info = qrtest::ReportOf(c.call);
        EXPECT_EQ(info.source, "二维码类");
        EXPECT_EQ(info.method + info.message, c.method + c.message);
    }
}

}  // namespace
