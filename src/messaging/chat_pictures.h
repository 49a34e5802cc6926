#pragma once
// The pictures chat windows show: the emoticons that come with the program and their copies in
// the data folder, and the mark for a picture that cannot be shown.
#include <QImage>
#include <QString>

#include "messaging/chat_folders.h"

namespace messaging {

// The built-in picture of emoticon n (1 to 99).
QString EmoticonResource(int number);

// Copies every built-in emoticon whose liaotian/face/N.GIF is missing (the folder is made when
// needed); files that are there are left alone. Returns the number of files written.
int InstallEmoticons(const ChatFolders& folders);

// The file of emoticon n from liaotian/face, the built-in one when the file is gone or unreadable.
QByteArray EmoticonBytes(const ChatFolders& folders, int number);
// The bytes of a file, empty when it cannot be read.
QByteArray FileBytes(const QString& path);

// The mark shown for a picture that cannot be shown.
QImage BrokenPicture();

// What the placeholder of a picture not fetched tells when clicked: why, and where it points (an
// address over 400 characters by its first and last 200).
QString PictureNotFetchedNotice(const QString& address);

// The markup that puts the picture file `path` into the composer: <IMG src="path">, escaped.
QString PictureHtml(const QString& path);

// A picture kept as a new file of the chat picture folder (liaotian/jpg, made when missing), as
// every picture the composer inserts is: the file it went to, and whether it could be written.
struct StoredPicture {
    QString path;
    bool written = false;
};
StoredPicture StorePicture(const ChatFolders& folders, const QByteArray& jpeg);

}  // namespace messaging
