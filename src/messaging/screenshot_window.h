#pragma once
// ScreenshotWindow: the whole screen frozen under a full-screen window; a drag with the left button
// cuts out a rectangle (any direction), saved as a JPEG of the chat picture folder and handed to
// the composer. The right button or Esc cancels. Modal, one per capture, destroyed at its end.
#include <QImage>
#include <QWidget>
#include <functional>

#include "messaging/capture_area.h"
#include "messaging/chat_folders.h"

namespace messaging {

// A picture of every screen, placed as the screens are on the desktop.
struct FrozenScreen {
    QImage picture;  // empty when the screens cannot be read
    QPoint origin;   // desktop position of the picture's top-left pixel
};

// False where the screen cannot be read by a program (Wayland: only the desktop's portal may, and
// a plain grab gives a black picture).
bool ScreenCaptureAvailable(const QString& platformName);
FrozenScreen GrabScreens();

class CaptureCanvas;

class ScreenshotWindow : public QWidget {
    Q_OBJECT
  public:
    // `captured` receives the path of the saved picture; nothing when cancelled or empty.
    ScreenshotWindow(QWidget* owner, FrozenScreen screen, ChatFolders folders,
                     std::function<void(const QString& path)> captured);

    // Shows it modal over the whole screen and returns at once.
    void Open();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    friend class CaptureCanvas;
    void Capture(const Area& area);

    FrozenScreen screen_;
    ChatFolders folders_;
    std::function<void(const QString&)> captured_;
    CaptureCanvas* 画板1;
};

class CaptureCanvas : public QWidget {
    Q_OBJECT
  public:
    CaptureCanvas(ScreenshotWindow* window, const QImage& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ScreenshotWindow* window_;
    const QImage& picture_;
    CaptureDrag drag_;
};

}  // namespace messaging
