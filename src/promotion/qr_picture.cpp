#include "promotion/qr_picture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include "core/directories.h"
#include "core/gbk.h"
#include "platform/files.h"
#include "qrcode/qrcode.h"

namespace promotion {
namespace {

bool g_making = false;

}  // namespace

QImage MakeQrPicture(const QString& link) {
    if (g_making) return {};
    g_making = true;
    // Clears the flag on every way out, an exception included. It stands after the early return,
    // so a refused second call leaves the running call's flag set.
    struct Reset {
        ~Reset() { g_making = false; }
    } reset;
    const std::vector<std::uint8_t> bmp = qrcode::创建二维码(
        core::Utf8ToGbk(link.toStdString()), "L", kQrPictureSize, kQrPictureSize, 0xFFFFFF, 0x000000);
    return QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
}

bool QrPictureInProgress() {
    return g_making;
}

SaveOutcome SaveJpeg(const QImage& picture, const QString& path) {
    if (picture.isNull()) return {false, QStringLiteral("没有可保存的二维码图片")};
    const QString folder = QFileInfo(path).absolutePath();
    if (!core::EnsureDirectory(folder.toStdString()))
        return {false, QStringLiteral("无法创建文件夹“%1”").arg(QDir::toNativeSeparators(folder))};
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(picture)) return {false, writer.errorString()};
    // Crash-safe and the agent's alone, as every file of the data folder.
    if (!platform::ReplaceFile(path.toStdString(), std::string_view(jpeg.constData(), jpeg.size())))
        return {false, QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(path))};
    return {true, {}};
}

}  // namespace promotion
