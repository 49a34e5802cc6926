#pragma once
// The dark skin and the fonts that keep Chinese text in Simplified forms whatever the locale.
#include <QFont>
#include <QStringList>

class QApplication;

namespace ui {

// "宋体" and the faces that stand in for it on Linux, Simplified Chinese first.
QStringList CjkFamilies();

// A CJK font at a pixel size (the skinned controls give sizes in pixels). Its bold is drawn from the
// regular face, as Windows draws "宋体", which has no bold face: a bold CJK face is a font file of its
// own whose tables and glyph pages stay in memory for a few headings (and for the grid's header,
// which Qt measures in bold).
QFont CjkFont(int pixelSize);

// Installs the stylesheet and the application font: "宋体" for every control, as the program looks on
// Windows, so that one CJK face serves the whole program. Text that names "宋体" or "SimSun" itself
// (the chat page's HTML) finds the stand-in where neither is installed.
void ApplySkin(QApplication& app);

}  // namespace ui
