/*
 * Carries a modal window's result from Done to its caller: Done stores it and closes, and an
 * accepted close emits finished, which ends the loop in Exec.
 */
#include "ui/modal_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>

namespace ui {

ModalWindow::ModalWindow(QWidget* owner, const QString& title, QSize designSize)
    : SkinnedWindow(owner, title, designSize) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
}

void ModalWindow::Open() {
    show();
    raise();
    activateWindow();
}

int ModalWindow::Exec() {
    // A local copy, since WA_DeleteOnClose can destroy the window during the loop; it stays 0 when
    // destruction comes without a close.
    int result = 0;
    QEventLoop loop;
    connect(this, &ModalWindow::finished, &loop, [&](int r) {
        result = r;
        loop.quit();
    });
    // Destroyed without closing (its owner went): the loop must not outlive it.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    Open();
    loop.exec(QEventLoop::DialogExec);
    return result;
}

void ModalWindow::Done(int result) {
    result_ = result;
    close();
}

void ModalWindow::closeEvent(QCloseEvent* event) {
    SkinnedWindow::closeEvent(event);
    // A refused close emits nothing, so Exec keeps waiting.
    if (event->isAccepted()) emit finished(result_);
}

}  // namespace ui
