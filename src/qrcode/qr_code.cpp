/*
 * Holds the parameters of a symbol, with -1 for a value not set, and looks up modes, versions and
 * error correction levels in the shared tables.
 */
#include "qrcode/qr_code.h"

#include "qrcode/report.h"

namespace qrcode {

// Checks only that the numbers are set, not the matrix contents or their ranges.
bool 二维码类::isValid() const {
    for (int n :
         {version_, matrixWidth_, maskPattern_, totalCodewords_, dataCodewords_, ecCodewords_, numBlocks_}) {
        if (n == -1) return false;
    }
    return true;
}

int 二维码类::矩阵取值(int x, int y) const {
    const int value = matrix_.get(x, y);
    if (value != 0 && value != 1) Report(kName, "矩阵取值", "值异常，当前值为：" + std::to_string(value));
    return value;
}

void 二维码类::reset() {
    version_ = matrixWidth_ = maskPattern_ = totalCodewords_ = dataCodewords_ = ecCodewords_ = numBlocks_ =
        -1;
}

// Unknown bits give a default-constructed mode and no report.
模式类 二维码类::modeForBits(int bits) {
    for (const 模式类& mode : SharedTables().modes) {
        if (mode.bits() == bits) return mode;
    }
    return {};
}

版本类 二维码类::取版本_通过版本号(int number) {
    if (number < 1 || number > 40) {
        Report(kName, "取版本_通过版本号", "版本号不在0到40之间。当前版本号：" + std::to_string(number));
    }
    return SharedTables().versions[number - 1];
}

版本类 二维码类::取版本_通过维长度(int dimension) {
    if (dimension % 4 != 1)
        Report(kName, "取版本_通过维长度", "维长度不为4的位数加1。当前维数：" + std::to_string(dimension));
    // Dimension 21 gives version 1; 17 passes the remainder test but gives 0, which the version
    // lookup reports.
    return 取版本_通过版本号((dimension - 17) / 4);
}

容错级别类 二维码类::取容错级别_按索引(int index) {
    if (index < 1 || index > 4)
        Report(kName, "取容错级别_按索引", "索引异常。当前索引：" + std::to_string(index));
    // Indexes start at 1, the table at 0.
    return SharedTables().levels[index - 1];
}

}  // namespace qrcode
