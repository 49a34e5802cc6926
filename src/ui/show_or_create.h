#pragma once
// Opening a window that is created once and afterwards only shown again.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

// Brings `window` to the front (shown, raised, activated, restored from minimised) and calls
// `again` on it (a window shown again re-arms its query, say); or, when it does not exist (yet or
// any more), creates it with `make()` and shows it. Returns the window.
template <typename W, typename Make>
W* ShowOrCreate(QPointer<W>& window, Make make, const std::function<void(W&)>& again = {}) {
    if (window) {
        if (window->isMinimized()) window->showNormal();
        window->show();
        window->raise();
        window->activateWindow();
        if (again) again(*window);
        return window.data();
    }
    window = make();
    window->show();
    window->raise();
    window->activateWindow();
    return window.data();
}

}  // namespace ui
