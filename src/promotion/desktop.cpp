/*
 * Sets the clipboard and reads it back to learn the outcome, and hands folders to the desktop's
 * file manager; two file-wide variables let tests replace either side.
 */
#include "promotion/desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace promotion {
namespace {

std::function<bool(const QUrl&)> g_folderOpener;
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

// A null picture is refused before the clipboard is changed. Otherwise the dimensions alone
// decide: a 200x200 picture counts as copied when a 200x200 image reads back.
bool CopyPicture(const QImage& picture) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard || picture.isNull()) return false;
    clipboard->setImage(picture);
    return clipboard->image().size() == picture.size();
}

bool OpenFolder(const QString& folder) {
    const QUrl url = QUrl::fromLocalFile(folder);
    // While no opener is set, as at the start, the system's own handler gets the URL.
    if (g_folderOpener) return g_folderOpener(url);
    return QDesktopServices::openUrl(url);
}

void SetFolderOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    g_folderOpener = std::move(opener);
}

void RefuseClipboardForTesting(bool refuse) {
    g_refuseClipboard = refuse;
}

}  // namespace promotion
