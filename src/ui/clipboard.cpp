#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {
namespace {

bool g_refuseClipboard = false;

QClipboard* Clipboard() {
    return g_refuseClipboard ? nullptr : QGuiApplication::clipboard();
}

}  // namespace

// Setting the clipboard reports nothing: what it holds afterwards tells whether it took the data.
bool CopyText(const QString& text) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    clipboard->setText(text);
    return clipboard->text() == text;
}

bool CopyPicture(const QImage& picture) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard || picture.isNull()) return false;
    clipboard->setImage(picture);
    return clipboard->image().size() == picture.size();
}

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

void RefuseClipboardForTesting(bool refuse) {
    g_refuseClipboard = refuse;
}

}  // namespace ui
