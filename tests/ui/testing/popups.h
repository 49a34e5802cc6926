#pragma once
// Pop-ups (menus, a drop-down's list) in tests on the offscreen platform.
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace testing_support {

// The offscreen platform activates every window it shows, a pop-up too, once its queue runs; a
// real window system never does. Let in while the pop-up is open, where it changes nothing, that
// activation does no harm; arriving after the pop-up closed, it leaves the closed pop-up as the
// active window and no control with the keyboard. Waits for it while `popup` is shown; false when
// it did not come.
inline bool SettlePopup(QWidget* popup) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen") || !popup->isVisible()) return true;
    return QTest::qWaitFor(
        [popup] { return popup->windowHandle() && QGuiApplication::focusWindow() == popup->windowHandle(); },
        5000);
}

}  // namespace testing_support
