#pragma once
// The QR picture of the promotion link and the saved copy of it.
#include <QImage>
#include <QString>

namespace promotion {

inline constexpr int kQrPictureSize = 200;
// High enough that the saved picture still reads as a QR code, low enough to stay small.
inline constexpr int kJpegQuality = 95;

// The link's QR Code at level L, 200 x 200, black on white. The QR module's encoder must not be
// re-entered: while a picture is being made (its character scan lets window messages run), a
// second call returns a null image at once.
QImage MakeQrPicture(const QString& link);
// True while MakeQrPicture runs (openers of the window ignore their clicks then).
bool QrPictureInProgress();

struct SaveOutcome {
    bool saved = false;
    QString reason;  // why not, in the agent's words
};

// Saves the picture as a JPEG file, replacing one that is there: written beside it and renamed,
// so the file is whole or not there at all. Missing folders on the way are created.
SaveOutcome SaveJpeg(const QImage& picture, const QString& path);

}  // namespace promotion
