// The zxing-cpp decoder over our BMP files: the outside oracle of the symbol tests, apart from the
// rest of the support so that the encoder's tests build where zxing-cpp is not (Windows).
#include <ZXing/ReadBarcode.h>

#include "support.h"

namespace qrtest {

std::optional<std::string> Decode(const std::vector<std::uint8_t>& bmpFile) {
    const auto picture = ReadBmp(bmpFile);
    if (!picture) return std::nullopt;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setCharacterSet("UTF-8");
    const ZXing::ImageView image(picture->rgb.data(), picture->width, picture->height,
                                 ZXing::ImageFormat::RGB);
    const ZXing::Result result = ZXing::ReadBarcode(image, hints);
    if (!result.isValid()) return std::nullopt;
    return result.text();
}

}  // namespace qrtest
