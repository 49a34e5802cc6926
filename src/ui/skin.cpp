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
    font.setStyleName(QStringLiteral("Regular"));  // matched by name, so weights are drawn from it
    return font;
}

void ApplySkin(QApplication& app) {
    InstallPngReader();  // the skin's pictures are PNGs: read them without loading every image plugin
    for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("SimSun")})
        QFont::insertSubstitutions(family, {QStringLiteral("Noto Serif CJK SC")});
    app.setFont(CjkFont(12));

    QFile sheet(":/lnldl/skin.qss");
    if (sheet.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

}  // namespace ui
