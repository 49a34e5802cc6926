#pragma once
// Looking at a real modal dialog (Qt's, or a modal window of the client's) while the code that opened it
// waits in its exec().
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace testing_support {

// Opens a modal dialog with `open` and, once `ready` holds for it, runs `inspect` on it and
// rejects it. Gives up (rejecting whatever is open) after 20 s. True when `inspect` ran.
inline bool InspectModal(const std::function<void()>& open, const std::function<bool(QWidget*)>& ready,
                         const std::function<void(QWidget*)>& inspect) {
    bool inspected = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // `inspect` may destroy the dialog (with its owner).
        const QPointer<QWidget> dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        if (ready(dialog)) {
            inspect(dialog);
            inspected = true;
        } else if (clock.elapsed() < 20000) {
            return;
        }
        poll.stop();
        if (auto* shown = qobject_cast<QDialog*>(dialog.data()))
            shown->reject();
        else if (dialog)
            dialog->close();  // the client's own modal windows
    });
    poll.start();
    open();
    return inspected;
}

}  // namespace testing_support
