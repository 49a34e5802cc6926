/*
 * Freezes the desktop into one picture and lets the user cut a rectangle out of it. GrabScreens
 * builds the picture, ScreenshotWindow covers the desktop with it, and CaptureCanvas paints it and
 * turns mouse events into a drag. Releasing the left button passes the area to Capture, which
 * crops, converts, stores, reports the path and closes the window. Areas are measured in window
 * points and scaled to picture pixels only in Capture.
 */
#include "messaging/screenshot_window.h"

#include <algorithm>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "messaging/chat_pictures.h"
#include "messaging/image_convert.h"

namespace messaging {
namespace {

// Positions are relative to the canvas, which fills the window from its top-left corner, so they
// are also points of the frozen picture.
Point PointOf(const QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    return {at.x(), at.y()};
}

}  // namespace

bool ScreenCaptureAvailable(const QString& platformName) {
    return !platformName.startsWith(QStringLiteral("wayland"));
}

FrozenScreen GrabScreens() {
    FrozenScreen frozen;
    const QList<QScreen*> screens = QGuiApplication::screens();
    QRect desktop;
    // The union can start left of or above zero: a second screen at x = -1920 makes the origin
    // -1920, and subtracting it below puts that screen at 0 in the picture.
    for (const QScreen* screen : screens) desktop |= screen->geometry();
    if (desktop.isEmpty()) return frozen;
    frozen.origin = desktop.topLeft();
    // Held in the screens' own pixels: at 200 % a capture of 800 x 450 screen pixels keeps them all.
    qreal ratio = 1;
    // The highest ratio serves all screens: a 3840 x 1080 desktop with one screen at 2 gives a
    // 7680 x 2160 picture, and the shots of screens at 1 are enlarged to fit.
    for (const QScreen* screen : screens) ratio = std::max(ratio, screen->devicePixelRatio());
    frozen.picture = QImage((QSizeF(desktop.size()) * ratio).toSize(), QImage::Format_RGB32);
    // Set before the painter starts, so the drawing below is in desktop points and needs no
    // scaling of its own.
    frozen.picture.setDevicePixelRatio(ratio);
    // Screens of different sizes can leave parts of the bounding rectangle uncovered; these stay
    // black instead of holding uninitialised memory.
    frozen.picture.fill(Qt::black);
    QPainter painter(&frozen.picture);
    for (QScreen* screen : screens) {
        const QPixmap shot = screen->grabWindow(0);
        painter.drawPixmap(QRect(screen->geometry().topLeft() - desktop.topLeft(), screen->geometry().size()),
                           shot);
    }
    return frozen;
}

ScreenshotWindow::ScreenshotWindow(QWidget* owner, FrozenScreen screen, ChatFolders folders,
                                   std::function<void(const QString& path)> captured)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      screen_(std::move(screen)),
      folders_(std::move(folders)),
      captured_(std::move(captured)) {
    setObjectName(QStringLiteral("ScreenshotWindow"));
    setWindowTitle(QStringLiteral("截图"));
    setAccessibleName(windowTitle());
    setAccessibleDescription(QStringLiteral("按住左键拖出要截取的区域；右键或 Esc 取消"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setCursor(Qt::CrossCursor);
    setGeometry(QRect(screen_.origin, screen_.picture.deviceIndependentSize().toSize()));
    // The canvas keeps a reference to the picture, so it must get the member; the parameter has
    // been moved from and ends with the constructor.
    画板1 = new CaptureCanvas(this, screen_.picture);
    画板1->setGeometry(rect());
}

void ScreenshotWindow::Open() {
    show();
    raise();
    activateWindow();
    setFocus();
}

void ScreenshotWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Each path ends in close(), which also destroys the window, so an empty area or a failed
// conversion or save ends the capture without calling captured_.
void ScreenshotWindow::Capture(const Area& area) {
    // A rectangle without width or height holds no picture: nothing is written or inserted.
    if (!area.Empty()) {
        // The area is dragged in window points; the picture holds the screen's pixels.
        const qreal ratio = screen_.picture.devicePixelRatio();
        // Rounds outward so that no partly covered pixel is lost: at ratio 1.5, left 11 and width
        // 5 span 16.5 to 24, which becomes 16 to 24, 8 pixels wide.
        const QRect pixels =
            QRectF(area.left * ratio, area.top * ratio, area.width * ratio, area.height * ratio)
                .toAlignedRect();
        const QByteArray bitmap =
            CaptureScreenRegion(screen_.picture, pixels.x(), pixels.y(), pixels.width(), pixels.height());
        const QByteArray jpeg = ConvertImage(bitmap, static_cast<int>(ImageFormat::Jpeg), 100);
        if (!jpeg.isEmpty()) {
            const StoredPicture stored = StorePicture(folders_, jpeg);
            if (stored.written && captured_) captured_(stored.path);
        }
    }
    close();
}

CaptureCanvas::CaptureCanvas(ScreenshotWindow* window, const QImage& picture)
    : QWidget(window), window_(window), picture_(picture) {
    setObjectName(QStringLiteral("画板1"));
    setAccessibleName(QStringLiteral("截图区域"));
    setMouseTracking(true);
}

void CaptureCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    // Without a drag only the frozen picture is painted, which also removes the last outline.
    if (!drag_.dragging()) return;
    const Area area = drag_.Current();
    // A bright outline that leaves the inside of the rectangle as it is.
    painter.setPen(QPen(QColor(0x1E, 0x90, 0xFF), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(area.left, area.top, area.width, area.height));
}

void CaptureCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        window_->close();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        drag_.Press(PointOf(event));
        update();
    }
}

void CaptureCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (drag_.Move(PointOf(event))) update();
}

void CaptureCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only when it ends a drag begun on this canvas with the left button.
    if (event->button() != Qt::LeftButton || !drag_.dragging()) return;
    const Area area = drag_.Release(PointOf(event));
    update();
    // Comes last because Capture closes the window that owns this canvas.
    window_->Capture(area);
}

}  // namespace messaging
