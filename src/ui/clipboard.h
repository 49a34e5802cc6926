#pragma once
#include <QString>

namespace ui {

void SetClipboardText(const QString& text);
QString ClipboardText();

}  // namespace ui
