#include "ui/skin.h"

#include <QApplication>
#include <QFile>

#include "ui/png_reader.h"

namespace ui {

QStringList CjkFamilies() {
    return {"SimSun", "宋体", "Noto Serif CJK SC", "Noto Sans CJK SC"};
}

QFont CjkFont(int pixelSize) {
    QFont font;
    font.setFamilies(CjkFamilies());
    font.setPixelSize(pixelSize);
    return font;
}

void ApplySkin(QApplication& app) {
    InstallPngReader();  // the skin's pictures are PNGs: read them without loading every image plugin
    // Sans faces for the controls; the grid asks for the serif "宋体" stand-in itself.
    QFont font;
    font.setFamilies({"Noto Sans CJK SC", "Noto Serif CJK SC", "SimSun", "宋体"});
    font.setPixelSize(12);
    app.setFont(font);

    QFile sheet(":/lnldl/skin.qss");
    if (sheet.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

}  // namespace ui
