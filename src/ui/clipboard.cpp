#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {

void SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

}  // namespace ui
