#pragma once
// The skinned pop-up menu: white text, a grey highlight, a 16x16 icon before each item.
#include <QMenu>
#include <functional>

namespace ui {

class IconMenu : public QMenu {
    Q_OBJECT
  public:
    IconMenu(QWidget* parent, const QString& objectName);

    QAction* AddItem(const QIcon& icon, const QString& text, std::function<void()> action);
};

}  // namespace ui
