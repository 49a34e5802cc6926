#pragma once
// The frameless skinned window every window of the client is built on: the skin picture as its
// background, its own title-bar buttons, dragging by the title area, and the design size.
#include <QPushButton>
#include <QWidget>

namespace ui {

enum class TitleButton { Minimise, Maximise, Close };

class SkinnedWindow : public QWidget {
    Q_OBJECT
  public:
    // A window with a parent is a separate window owned by it (it closes and dies with it).
    // dragHeight: the top strip, in pixels, that moves the window.
    SkinnedWindow(QWidget* parent, const QString& title, QSize designSize, int dragHeight = 40);

    // A title-bar button at a design place. Minimise minimises at once; the window connects the
    // others, since each window gives them its own meaning.
    QPushButton* AddTitleButton(const QString& objectName, TitleButton kind, QRect geometry);

    // Normal -> maximised, anything else -> normal.
    void ToggleMaximised();

  signals:
    // A double-click inside the drag strip.
    void titleAreaDoubleClicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Escape closes a window opened from another (as its close button does); a window of its own
    // (login, main) stays.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int dragHeight_;
    bool placed_ = false;
};

}  // namespace ui
