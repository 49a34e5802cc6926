#pragma once
// The clipboard, with the outcome of putting something on it, and its test stand-in.
#include <QImage>
#include <QString>

namespace ui {

// Put the text or the picture on the clipboard; true when the clipboard holds it afterwards.
bool CopyText(const QString& text);
bool CopyPicture(const QImage& picture);
QString ClipboardText();

// Tests: a clipboard that takes nothing (true) or the system's again (false).
void RefuseClipboardForTesting(bool refuse);

}  // namespace ui
