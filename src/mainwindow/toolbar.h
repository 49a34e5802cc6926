#pragma once
// 工具条_大图标, the main window's row of large-icon buttons, one for each entry of its list. The
// seven items 1, 3, ... 13 have fixed places, 120 pixels wide with a 2-pixel separator after each
// of the first four, whether or not an entry fills them; items from 14 on follow in the order of
// their numbers in narrower slots, and the row grows by them (grown()).
#include <QPoint>
#include <QToolButton>
#include <QWidget>
#include <map>

#include "mainwindow/entries.h"

namespace mainwindow {

class Toolbar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kButtonWidth = 120;
    static constexpr int kNarrowButtonWidth = 64;  // a four-character caption whole under its icon
    static constexpr int kLastFixedItem = 13;
    // The row of the seven fixed places.
    static constexpr int kFixedWidth = 7 * kButtonWidth + 4 * 2;

    Toolbar(QWidget* window, QPoint place);

    Entries& entries() const { return *entries_; }
    // The part of the row beyond the seven fixed places.
    int beyondFixed() const { return width() - kFixedWidth; }

  signals:
    void grown();

  private:
    void MakeButton(int index);
    void PlaceNarrowButtons();

    Entries* entries_;
    std::map<int, QToolButton*> buttons_;  // by item
};

}  // namespace mainwindow
