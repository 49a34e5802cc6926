#pragma once
// Pictures for chat messages: screen rectangles as BMP images, any picture Qt reads turned into a
// baseline JPEG at quality 100, and the files of the chat picture folder.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace messaging {

// Encoders by number: 1 BMP, 2 JPEG, 3 GIF, 4 TIFF, 5 PNG; other numbers BMP.
enum class ImageFormat { Bmp = 1, Jpeg = 2, Gif = 3, Tiff = 4, Png = 5 };

// Holds one decoded picture between loading it from bytes and saving it in another format.
class ImageHolder {
  public:
    // Inputs of 4 bytes or fewer, and bytes no reader understands, fail.
    bool LoadFromBytes(const QByteArray& bytes);
    // A picture already decoded (pasted, dropped).
    bool Load(const QImage& image);
    // Empty when nothing is held or the format has no writer here (GIF). Quality is clamped to
    // 0-100; without one it is 100. JPEG is written baseline (not progressive, not optimised).
    QByteArray SaveToBytes(int format, int quality = 100, bool qualityGiven = false) const;
    void Release();
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

  private:
    QImage image_;
};

// Loads `bytes` and saves them in `format`: empty when the input cannot be loaded.
QByteArray ConvertImage(const QByteArray& bytes, int format, int quality);

// A rectangle of a screen picture as a BMP file image (14-byte file header, 40-byte information
// header, bottom-up rows padded to 4 bytes); empty when the rectangle is empty or outside.
QByteArray CaptureScreenRegion(const QImage& screen, int left, int top, int width, int height);

// A picture no wider than `width` for showing (the file keeps its size).
QImage FitWidth(const QImage& image, int width);

// Writes `bytes` to `path`, replacing a file of that name (crash-safe, the agent's alone: 0600);
// false on failure.
bool WritePictureFile(const QString& path, const QByteArray& bytes);

}  // namespace messaging
