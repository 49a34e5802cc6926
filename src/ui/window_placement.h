#pragma once
// Where a window opened over another comes up: centred on its owner, inside the owner's screen.
// Frameless windows get no placement from a window manager, and some managers put even framed
// boxes at the top left of the screen, so the client places them itself.
#include <QPoint>
#include <QSize>

class QWidget;

namespace ui {

// The top left corner of a window of `size` centred on `owner`'s window (on the screen when there
// is no visible owner), moved inside the available area of that screen where it would stick out.
QPoint CentredPlace(QSize size, const QWidget* owner);

// Places `window` (about to be shown) centred on `owner` now, and once more when it is first
// exposed: a window manager may frame it (the frame is known only then) or place it itself.
void CentreOnOwner(QWidget* window, const QWidget* owner);

}  // namespace ui
