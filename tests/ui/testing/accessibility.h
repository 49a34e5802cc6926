#pragma once
// What screen readers and UI automation need of a window: every acting control has a name, and
// the window is named by its title.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QWidget>

#include "ui/controls.h"

namespace testing_support {

// True when `widget` is a part of a combo box or an item view between it and `window` (the list of
// a combo box, the headers and corner button of a grid).
inline bool InsideNamedControl(const QWidget* widget, const QWidget* window) {
    for (const QWidget* owner = widget->parentWidget(); owner && owner != window;
         owner = owner->parentWidget())
        if (qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractItemView*>(owner))
            return true;
    return false;
}

// The acting controls under `window` (buttons, clickable pictures, text boxes, combo boxes, item
// views, menus) that have neither an accessible name nor a visible text of their own, by
// objectName; and the window itself when its accessible name is not its title.
inline QStringList UnnamedControls(const QWidget* window) {
    QStringList unnamed;
    if (window->accessibleName() != window->windowTitle())
        unnamed << QStringLiteral("window %1: accessible name \"%2\", title \"%3\"")
                       .arg(window->objectName(), window->accessibleName(), window->windowTitle());
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->accessibleName().isEmpty()) continue;
        bool acting = false;
        QString ownText;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            acting = true;
            ownText = button->text();
        } else if (qobject_cast<const ui::PictureBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
                   qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
                   qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QMenu*>(widget)) {
            acting = true;
        }
        // Parts that Qt builds inside a control (a combo box's line edit, a view's viewport, a
        // calendar's buttons) carry their owner's name.
        if (acting && widget->objectName().startsWith(QStringLiteral("qt_"))) continue;
        if (acting && InsideNamedControl(widget, window)) continue;
        if (acting && ownText.remove('&').trimmed().isEmpty())
            unnamed << (widget->objectName().isEmpty() ? QString(widget->metaObject()->className())
                                                       : widget->objectName());
    }
    return unnamed;
}

}  // namespace testing_support
