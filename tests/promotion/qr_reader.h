#pragma once
// The text zxing-cpp reads from a picture: the outside oracle of the QR pictures.
#include <QImage>
#include <QString>
#include <optional>

namespace promotion_testing {

std::optional<QString> DecodeQr(const QImage& picture);

}  // namespace promotion_testing
