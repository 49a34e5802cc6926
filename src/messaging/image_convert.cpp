#include "messaging/image_convert.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

#include "platform/files.h"

namespace messaging {
namespace {

const char* WriterFormat(int format) {
    switch (static_cast<ImageFormat>(format)) {
        case ImageFormat::Jpeg:
            return "jpeg";
        case ImageFormat::Gif:
            return "gif";
        case ImageFormat::Tiff:
            return "tiff";
        case ImageFormat::Png:
            return "png";
        case ImageFormat::Bmp:
            break;
    }
    return "bmp";
}

}  // namespace

bool ImageHolder::LoadFromBytes(const QByteArray& bytes) {
    // A failed load thus leaves nothing held rather than the picture before.
    Release();
    if (bytes.size() <= 4) return false;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file to the pixels, which are all that image_ passes
    // on to the writer.
    reader.setAutoTransform(true);
    image_ = reader.read();
    return !image_.isNull();
}

QByteArray ImageHolder::SaveToBytes(int format, int quality, bool qualityGiven) const {
    if (image_.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, WriterFormat(format));
    // A given quality of 150 becomes 100; without qualityGiven the number passed is ignored.
    writer.setQuality(qualityGiven ? std::clamp(quality, 0, 100) : 100);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    // JPEG holds no transparency: a transparent picture goes onto white, not onto black.
    QImage image = image_;
    if (static_cast<ImageFormat>(format) == ImageFormat::Jpeg && image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        // The temporary painter ends with this statement, so drawing is finished before the image
        // is used.
        QPainter(&opaque).drawImage(0, 0, image);
        image = opaque;
    }
    if (!writer.write(image)) return {};
    return bytes;
}

bool ImageHolder::Load(const QImage& image) {
    image_ = image;
    return !image_.isNull();
}

void ImageHolder::Release() {
    image_ = QImage();
}

QByteArray ConvertImage(const QByteArray& bytes, int format, int quality) {
    ImageHolder holder;
    if (!holder.LoadFromBytes(bytes)) return {};
    return holder.SaveToBytes(format, quality, true);
}

QByteArray CaptureScreenRegion(const QImage& screen, int left, int top, int width, int height) {
    // Parts off the screen are cut away: left -10 with width 50 gives 40 columns starting at 0.
    const QRect area = QRect(left, top, width, height).intersected(screen.rect());
    if (width <= 0 || height <= 0 || area.isEmpty()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!screen.copy(area).convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")) return {};
    return bytes;
}

QImage FitWidth(const QImage& image, int width) {
    // Pictures are never enlarged; 800 x 600 fitted to 400 becomes 400 x 300.
    if (image.width() <= width || width <= 0) return image;
    return image.scaledToWidth(width, Qt::SmoothTransformation);
}

bool WritePictureFile(const QString& path, const QByteArray& bytes) {
    return platform::ReplaceFile(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace messaging
