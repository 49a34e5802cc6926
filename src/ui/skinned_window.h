#pragma once
// The frameless skinned window every window of the client is built on: the skin picture as its
// background, its own title-bar buttons, dragging by the title area, resize edges where a window
// asks for them, and the design size.
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QWidget>

class QScrollArea;

namespace ui {

enum class TitleButton { Minimise, Maximise, Close };

// The property set on the buttons AddTitleButton makes (the skin's "titleButton" also marks other
// picture buttons).
inline constexpr char kTitleBarButton[] = "titleBarButton";

class SkinnedWindow : public QWidget {
    Q_OBJECT
  public:
    // A window with a parent is owned by it: it stays above it (transient for it on X11, an
    // owned window on Windows), comes up centred on it each time it is shown, and closes and
    // dies with it. dragHeight: the top strip, in pixels, that moves the window.
    SkinnedWindow(QWidget* parent, const QString& title, QSize designSize, int dragHeight = 40);

    // A title-bar button at a design place. Minimise minimises at once; the window connects the
    // others, since each window gives them its own meaning.
    QPushButton* AddTitleButton(const QString& objectName, TitleButton kind, QRect geometry);

    // Normal -> maximised, anything else -> normal.
    void ToggleMaximised();

    // Edges and corners a few pixels wide that resize the window with the pointer (the
    // platform's own resize, with its cursors), never below `minimum`; none while maximised.
    void EnableResizeEdges(QSize minimum);
    // The edges the pointer at `position` (window coordinates) would resize; none outside them.
    Qt::Edges ResizeEdgesAt(QPoint position) const;

    // The pixels along each side that resize the window.
    static constexpr int kResizeMargin = 5;

    // The room the window's controls are laid out in: the window's own size, or, where the window
    // was made smaller than its design to fit its screen, that of the area they scroll in (never
    // below the design, or the minimum of a window that resizes).
    QSize ContentSize() const;
    // The area the controls scroll in once the window did not fit its screen; null before.
    QWidget* content() const { return content_; }

  signals:
    // A double-click inside the drag strip.
    void titleAreaDoubleClicked();
    // A drag began: the platform was asked to move the window, or to resize it by `edges`.
    void systemMoveRequested();
    void systemResizeRequested(Qt::Edges edges);

  public:
    // Hidden while it has the keyboard, the window hands it back to the window it was opened from.
    void setVisible(bool visible) override;

  protected:
    // The window's title once more as the heading at its top left (标签_标题), from the title it
    // was made with: bold at `pixelSize` pixels (0: the window's own font) at `place`.
    QLabel* AddTitleLabel(QRect place = QRect(24, 10, 400, 32), int pixelSize = 18);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A window closed (hidden, to be shown again) gives back its picture of the whole window,
    // which it would otherwise hold until shown again: 4 bytes a pixel, shared with the display.
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The controls' room changed (see ContentSize): a window that places its controls by its size
    // places them here.
    virtual void LayOutContent(QSize) {}
    // Escape closes a window opened from another (as its close button does); a window of its own
    // (login, main) stays.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowResizeCursor(Qt::Edges edges);
    // On the first show: the title buttons last in the Tab order, and the first field focused.
    void OrderFocus();
    // A window larger than the available area of the screen it opens on shrinks to it, and its
    // controls (all but the title buttons, which stay at the right edge) scroll.
    void FitScreen();
    void PlaceScrollArea();

    int dragHeight_;
    bool resizable_ = false;
    bool resizeCursorShown_ = false;
    bool placed_ = false;
    bool focusOrdered_ = false;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    // A press in the drag strip or on an edge; the move or resize starts once the pointer has
    // moved the drag distance with the button held, so that a plain click moves nothing.
    bool pressPending_ = false;
    Qt::Edges pressEdges_;
    QPoint pressPosition_;
};

}  // namespace ui
