/*
 * Converts a picture to plain RGB bytes and lets zxing-cpp look for a QR code only; a null picture
 * or one without a valid symbol gives nullopt.
 */
#include "qr_reader.h"

#include <ZXing/ReadBarcode.h>

namespace promotion_testing {

std::optional<QString> DecodeQr(const QImage& picture) {
    if (picture.isNull()) return std::nullopt;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // The stride is passed because QImage pads rows to 4 bytes: 101 pixels are 303 bytes in a row
    // of 304.
    const ZXing::ImageView image(rgb.constBits(), rgb.width(), rgb.height(), ZXing::ImageFormat::RGB,
                                 static_cast<int>(rgb.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(image, hints);
    if (!result.isValid()) return std::nullopt;
    return QString::fromStdString(result.text());
}

}  // namespace promotion_testing
