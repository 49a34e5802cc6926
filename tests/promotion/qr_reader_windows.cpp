// Under wine zxing-cpp is not there: the picture goes to a file and the Linux side reads it with
// the Linux build's promotion_qr_decode (LNLDL_LINUX_QR_DECODER; scripts/test-windows sets it).
#include <QDebug>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>

#include "localservice/testing/linux_side.h"
#include "qr_reader.h"

namespace promotion_testing {

std::optional<QString> DecodeQr(const QImage& picture) {
    const char* decoder = std::getenv("LNLDL_LINUX_QR_DECODER");
    if (decoder == nullptr || *decoder == '\0') {
        qWarning(
            "no QR reader: LNLDL_LINUX_QR_DECODER names none (build/tests/promotion/promotion_qr_decode)");
        return std::nullopt;
    }
    if (picture.isNull()) return std::nullopt;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("qr.png"));
    if (!picture.save(file, "PNG")) return std::nullopt;
    const std::optional<std::string> unixName =
        lnldl::testing::UnixFileName(QDir::toNativeSeparators(file).toStdString());
    if (!unixName) return std::nullopt;
    const std::optional<lnldl::testing::LinuxRun> run =
        lnldl::testing::RunOnLinuxSide({decoder, *unixName}, std::chrono::seconds(30));
    if (!run || run->status != 0) return std::nullopt;
    QString text = QString::fromUtf8(run->output);
    if (text.endsWith('\n')) text.chop(1);  // the answer's lines end with one
    return text;
}

}  // namespace promotion_testing
