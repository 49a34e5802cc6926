#pragma once
// The desktop services the promotion window uses, each with its outcome, and their test stand-ins.
#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>

namespace promotion {

// Put the text or the picture on the clipboard; true when the clipboard holds it afterwards.
bool CopyText(const QString& text);
bool CopyPicture(const QImage& picture);

// Opens a folder in the desktop's file manager; false when nothing could open it.
bool OpenFolder(const QString& folder);

// Tests: replace the file manager with a recorder (an empty function restores the desktop).
void SetFolderOpenerForTesting(std::function<bool(const QUrl&)> opener);
// Tests: a clipboard that takes nothing (true) or the system's again (false).
void RefuseClipboardForTesting(bool refuse);

}  // namespace promotion
