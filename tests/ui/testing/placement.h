#pragma once
// Where a window opened over another should stand: centred on it, moved inside the screen.
#include <QRect>
#include <QString>
#include <QWidget>

namespace testing_support {

// The place of a window of `size` centred on `owner`, then moved inside `screen`.
inline QRect CentredInside(QSize size, QRect owner, QRect screen) {
    QRect expected(QPoint(), size);
    expected.moveCenter(owner.center());
    if (expected.right() > screen.right()) expected.moveRight(screen.right());
    if (expected.bottom() > screen.bottom()) expected.moveBottom(screen.bottom());
    if (expected.left() < screen.left()) expected.moveLeft(screen.left());
    if (expected.top() < screen.top()) expected.moveTop(screen.top());
    return expected;
}

// Where `window` stands on the screen, its frame included. A frameless window is its own frame:
// Qt's X11 reading of a window manager's frame around one is at times wrong for a moment.
inline QRect FrameOf(const QWidget* window) {
    return (window->windowFlags() & Qt::FramelessWindowHint) ? window->geometry() : window->frameGeometry();
}

// Empty when `window` stands within a few pixels of its place centred on `owner` inside the
// owner's screen; otherwise where it stands and where it should.
inline QString OffCentre(const QWidget* window, const QWidget* owner) {
    const QRect expected =
        CentredInside(FrameOf(window).size(), FrameOf(owner), owner->screen()->availableGeometry());
    const QPoint at = FrameOf(window).topLeft();
    if ((at - expected.topLeft()).manhattanLength() <= 4) return {};
    return QStringLiteral("at %1,%2 instead of %3,%4")
        .arg(at.x())
        .arg(at.y())
        .arg(expected.x())
        .arg(expected.y());
}

}  // namespace testing_support
