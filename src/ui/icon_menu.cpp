/*
 * Builds a styled QMenu whose items each run a callback when triggered.
 */
#include "ui/icon_menu.h"

namespace ui {

IconMenu::IconMenu(QWidget* parent, const QString& objectName) : QMenu(parent) {
    setObjectName(objectName);
    setAccessibleName(objectName);
    setStyleSheet(QStringLiteral("QMenu { color: #FFFFFF; } QMenu::item:selected { background: #606060; }"));
}

QAction* IconMenu::AddItem(const QIcon& icon, const QString& text, std::function<void()> action) {
    QAction* item = addAction(icon, text);
    connect(item, &QAction::triggered, this, [action = std::move(action)] {
        // An item may be given an empty function; calling that would throw std::bad_function_call.
        if (action) action();
    });
    return item;
}

}  // namespace ui
