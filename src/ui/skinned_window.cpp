#include "ui/skinned_window.h"

#include "ui/blocking.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace ui {

SkinnedWindow::SkinnedWindow(QWidget* parent, const QString& title, QSize designSize, int dragHeight)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), dragHeight_(dragHeight) {
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(title);
    setAccessibleName(title);
    resize(designSize);
}

QPushButton* SkinnedWindow::AddTitleButton(const QString& objectName, TitleButton kind, QRect geometry) {
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setProperty("titleButton", true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    switch (kind) {
        case TitleButton::Minimise:
            button->setAccessibleName(QStringLiteral("最小化"));
            button->setIcon(QIcon(":/lnldl/images/title_minimise.png"));
            connect(button, &QPushButton::clicked, this, &QWidget::showMinimized);
            break;
        case TitleButton::Maximise:
            button->setAccessibleName(QStringLiteral("最大化"));
            button->setIcon(QIcon(":/lnldl/images/title_maximise.png"));
            break;
        case TitleButton::Close:
            button->setAccessibleName(QStringLiteral("关闭"));
            button->setProperty(kClosesWindow, true);  // acts even while a request runs
            button->setIcon(QIcon(":/lnldl/images/title_close.png"));
            break;
    }
    button->setIconSize(geometry.size());
    return button;
}

void SkinnedWindow::ToggleMaximised() {
    if (windowState() == Qt::WindowNoState)
        showMaximized();
    else
        showNormal();
}

void SkinnedWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < dragHeight_ && windowHandle()) {
        // The window manager moves the window; this works on X11 and Wayland alike.
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SkinnedWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < dragHeight_) {
        emit titleAreaDoubleClicked();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void SkinnedWindow::showEvent(QShowEvent* event) {
    // Frameless windows get no placement from the window manager: centre them once, over the
    // owner when there is one, otherwise on the screen.
    if (!placed_) {
        placed_ = true;
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        QRect area = owner && owner->isVisible() ? owner->frameGeometry() : QRect();
        if (area.isEmpty() && QGuiApplication::primaryScreen())
            area = QGuiApplication::primaryScreen()->availableGeometry();
        if (!area.isEmpty()) move(area.center() - rect().center());
    }
    QWidget::showEvent(event);
}

}  // namespace ui
