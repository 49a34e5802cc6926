#pragma once
// The dark skin and the fonts that keep Chinese text in Simplified forms whatever the locale.
#include <QFont>
#include <QStringList>

class QApplication;

namespace ui {

// "宋体" and the faces that stand in for it on Linux, Simplified Chinese first.
QStringList CjkFamilies();

// A CJK font at a pixel size (the skinned controls give sizes in pixels).
QFont CjkFont(int pixelSize);

// Installs the stylesheet and the application font.
void ApplySkin(QApplication& app);

}  // namespace ui
