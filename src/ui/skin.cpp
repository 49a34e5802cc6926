#include "ui/skin.h"

#include <QApplication>
#include <QFile>

#include "ui/png_reader.h"

namespace ui {
namespace {

QStringList SongtiNames() {
    return {QStringLiteral("SimSun"), QStringLiteral("宋体")};
}

// Where 宋体 is not installed (Linux), Simplified Chinese first.
QStringList StandIns() {
    return {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
}

}  // namespace

QStringList CjkFamilies() {
    return SongtiNames() + StandIns();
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
    for (const QString& name : SongtiNames()) QFont::insertSubstitutions(name, StandIns());
    app.setFont(CjkFont(12));

    QFile sheet(":/lnldl/skin.qss");
    if (sheet.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

}  // namespace ui
