#include "messaging/chat_pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "messaging/image_convert.h"
#include "platform/files.h"
#include "ui/controls.h"

namespace messaging {

QString EmoticonResource(int number) {
    return QStringLiteral(":/messaging/face/%1.GIF").arg(number);
}

int InstallEmoticons(const ChatFolders& folders) {
    folders.Ensure(folders.Emoticons());
    int written = 0;
    for (int n = 1; n <= kEmoticonCount; ++n) {
        const std::string target = folders.EmoticonFile(n);
        if (QFileInfo::exists(QString::fromStdString(target))) continue;
        // A copy the agent may replace, as every file of the data folder his alone.
        const QByteArray bytes = FileBytes(EmoticonResource(n));
        if (bytes.isEmpty() ||
            !platform::ReplaceFile(target, std::string_view(bytes.constData(), bytes.size())))
            continue;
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
    if (!QImage::fromData(bytes).isNull()) return bytes;
    return FileBytes(EmoticonResource(number));
}

QImage BrokenPicture() {
    // Drawn for the sharpest screen; a page lays it out at its design size on every screen.
    static const QImage mark(
        ui::PictureFor(QStringLiteral(":/messaging/broken_picture.png"), qApp->devicePixelRatio()));
    return mark;
}

QString PictureHtml(const QString& path) {
    return QStringLiteral("<IMG src=\"%1\">").arg(path.toHtmlEscaped());
}

StoredPicture StorePicture(const ChatFolders& folders, const QByteArray& jpeg) {
    StoredPicture stored{QString::fromStdString(folders.NewPictureFile())};
    stored.written = folders.Ensure(folders.Pictures()) && WritePictureFile(stored.path, jpeg);
    return stored;
}

}  // namespace messaging
