#pragma once
// The tray icon's picture: the program's icon with the unread count on it.
#include <QIcon>
#include <QImage>

namespace mainwindow {

// The picture's logical size: what trays draw at 100 %.
inline constexpr int kTrayPictureSize = 24;

// The program's icon with `count` white on a red disc at its top right ("99+" past 99; the plain
// icon for none), `ratio` device pixels to a logical one: drawn from the icon's own picture of
// that many pixels and painted at device pixels, so it is sharp at 200 %.
QImage TrayPicture(long count, qreal ratio);

// The pictures for 100 % and 200 % (and the screen's own ratio), for the tray to choose from.
QIcon TrayIcon(long count);

}  // namespace mainwindow
