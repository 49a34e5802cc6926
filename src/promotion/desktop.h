#pragma once
// The clipboard as the promotion window uses it, with its outcome, and its test stand-in. The folder
// goes to the file manager through ui/links.h.
#include <QImage>
#include <QString>

namespace promotion {

// Put the text or the picture on the clipboard; true when the clipboard holds it afterwards.
bool CopyText(const QString& text);
bool CopyPicture(const QImage& picture);

// Tests: a clipboard that takes nothing (true) or the system's again (false).
void RefuseClipboardForTesting(bool refuse);

}  // namespace promotion
