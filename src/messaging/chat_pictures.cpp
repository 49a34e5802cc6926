#include "messaging/chat_pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "messaging/image_convert.h"
#include "ui/controls.h"

namespace messaging {

QString EmoticonResource(int number) {
    return QStringLiteral(":/messaging/face/%1.GIF").arg(number);
}

int InstallEmoticons(const ChatFolders& folders) {
    folders.Ensure(folders.Emoticons());
    int written = 0;
    for (int n = 1; n <= kEmoticonCount; ++n) {
        const QString target = QString::fromStdString(folders.EmoticonFile(n));
        if (QFileInfo::exists(target)) continue;
        // Copied through a temporary and renamed, without a sync each: 99 of them at the first
        // start, and a lost one comes back at the next. The folder is the agent's alone, and so is
        // the copy: the resource's read-only mode becomes his own read and write (he may replace
        // his emoticons).
        if (!QFile::copy(EmoticonResource(n), target)) continue;
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        ++written;
    }
    return written;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray EmoticonBytes(const ChatFolders& folders, int number) {
    const QByteArray bytes = FileBytes(QString::fromStdString(folders.EmoticonFile(number)));
    // Decoding the bytes catches a damaged file as well as a missing one, whose empty bytes give a
    // null image too.
    if (!QImage::fromData(bytes).isNull()) return bytes;
    return FileBytes(EmoticonResource(number));
}

// The mark is made once, at the pixel ratio of the first call, so the application object must
// exist by then.
QImage BrokenPicture() {
    // Drawn for the sharpest screen; a page lays it out at its design size on every screen.
    static const QImage mark(
        ui::PictureFor(QStringLiteral(":/messaging/broken_picture.png"), qApp->devicePixelRatio()));
    return mark;
}

QString PictureNotFetchedNotice(const QString& address) {
    // A message may hold an address of many kilobytes; the box shows its beginning and its end.
    constexpr int kShown = 400;
    const QString shown = address.size() <= kShown
                              ? address
                              : address.left(kShown / 2) + QStringLiteral("…") + address.right(kShown / 2);
    return QStringLiteral("这张图片不在服务器的图片目录中，为保护您的隐私没有下载。图片地址：%1").arg(shown);
}

// Escaping also covers the quote, which would otherwise end the src attribute early.
QString PictureHtml(const QString& path) {
    return QStringLiteral("<IMG src=\"%1\">").arg(path.toHtmlEscaped());
}

StoredPicture StorePicture(const ChatFolders& folders, const QByteArray& jpeg) {
    StoredPicture stored{QString::fromStdString(folders.NewPictureFile())};
    stored.written = folders.Ensure(folders.Pictures()) && WritePictureFile(stored.path, jpeg);
    return stored;
}

}  // namespace messaging
