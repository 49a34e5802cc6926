#include "ui/skinned_window.h"

#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>

#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/window_announcer.h"
#include "ui/window_parts.h"
#include "ui/window_placement.h"

namespace ui {
namespace {

Qt::CursorShape CursorFor(Qt::Edges edges) {
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
    const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
    if ((left && top) || (right && bottom)) return Qt::SizeFDiagCursor;
    if ((right && top) || (left && bottom)) return Qt::SizeBDiagCursor;
    if (left || right) return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

bool IsTitleButton(const QWidget* widget) {
    return widget->property(kTitleBarButton).toBool() && widget->parentWidget() == widget->window();
}

bool TakesTab(const QWidget* widget) {
    return widget->isEnabled() && widget->isVisibleTo(widget->window()) &&
           (widget->focusPolicy() & Qt::TabFocus);
}

bool IsTypedInto(const QWidget* widget) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) return !edit->isReadOnly();
    return false;
}

}  // namespace

// An owned window is a dialog to the platform: only that kind is made transient for its owner
// on X11 (a plain window with a parent would fall behind the owner when the owner is clicked).
SkinnedWindow::SkinnedWindow(QWidget* parent, const QString& title, QSize designSize, int dragHeight)
    : QWidget(parent, (parent ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint), dragHeight_(dragHeight) {
    AnnounceNewWindows();
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(title);
    setAccessibleName(title);
    resize(designSize);
}

QPushButton* SkinnedWindow::AddTitleButton(const QString& objectName, TitleButton kind, QRect geometry) {
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    button->setProperty("titleButton", true);
    button->setProperty(kTitleBarButton, true);
    button->setFocusPolicy(Qt::TabFocus);  // reachable by Tab; a click leaves the focus where it was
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
    // Square pictures: a button narrower than it is high draws its picture to its width.
    const int side = std::min(geometry.width(), geometry.height());
    button->setIconSize(QSize(side, side));
    return button;
}

QLabel* SkinnedWindow::AddTitleLabel(QRect place, int pixelSize) {
    QLabel* title = MakeLabel(this, QStringLiteral("标签_标题"), windowTitle(), place);
    if (pixelSize > 0) StyleHeading(title, pixelSize);
    // The title runs under the window's title buttons: clicks go through it to them.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    return title;
}

void SkinnedWindow::ToggleMaximised() {
    if (windowState() == Qt::WindowNoState)
        showMaximized();
    else
        showNormal();
}

void SkinnedWindow::EnableResizeEdges(QSize minimum) {
    resizable_ = true;
    setMinimumSize(minimum);
    setMouseTracking(true);  // the cursor shows an edge before any button is pressed
}

Qt::Edges SkinnedWindow::ResizeEdgesAt(QPoint position) const {
    Qt::Edges edges;
    if (!resizable_ || windowState() != Qt::WindowNoState) return edges;
    if (position.x() < kResizeMargin) edges |= Qt::LeftEdge;
    if (position.x() >= width() - kResizeMargin) edges |= Qt::RightEdge;
    if (position.y() < kResizeMargin) edges |= Qt::TopEdge;
    if (position.y() >= height() - kResizeMargin) edges |= Qt::BottomEdge;
    return edges;
}

void SkinnedWindow::ShowResizeCursor(Qt::Edges edges) {
    // Only a cursor set here is taken away again.
    if (edges) {
        setCursor(CursorFor(edges));
        resizeCursorShown_ = true;
    } else if (resizeCursorShown_) {
        unsetCursor();
        resizeCursorShown_ = false;
    }
}

void SkinnedWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    const Qt::Edges edges = ResizeEdgesAt(position);
    if (event->button() == Qt::LeftButton && (edges || position.y() < dragHeight_)) {
        pressPending_ = true;
        pressEdges_ = edges;
        pressPosition_ = position;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (pressPending_ && (event->buttons() & Qt::LeftButton)) {
        if ((position - pressPosition_).manhattanLength() < QApplication::startDragDistance()) return;
        pressPending_ = false;
        // The window manager moves or resizes the window; this works on X11 and Wayland alike.
        if (pressEdges_) {
            emit systemResizeRequested(pressEdges_);
            if (windowHandle()) windowHandle()->startSystemResize(pressEdges_);
        } else {
            emit systemMoveRequested();
            if (windowHandle()) windowHandle()->startSystemMove();
        }
        event->accept();
        return;
    }
    pressPending_ = false;  // the button went up elsewhere
    if (resizable_) ShowResizeCursor(ResizeEdgesAt(position));
    QWidget::mouseMoveEvent(event);
}

void SkinnedWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressPending_) {
        pressPending_ = false;
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SkinnedWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < dragHeight_ &&
        !ResizeEdgesAt(event->position().toPoint())) {
        pressPending_ = false;
        emit titleAreaDoubleClicked();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void SkinnedWindow::leaveEvent(QEvent* event) {
    if (resizable_) ShowResizeCursor({});
    QWidget::leaveEvent(event);
}

void SkinnedWindow::OrderFocus() {
    // The controls Tab reaches, in the window's focus chain (creation order, round to the window).
    QList<QWidget*> titleButtons, content;
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain())
        if (next->window() == this && (next->focusPolicy() & Qt::TabFocus))
            (IsTitleButton(next) ? titleButtons : content).append(next);
    if (content.isEmpty()) return;
    // The title buttons come after the content: Tab goes through the window's own controls first.
    // (Where they already open the chain, the round from the last control to them is that order.)
    QWidget* last = content.last();
    for (QWidget* button : titleButtons) {
        setTabOrder(last, button);
        last = button;
    }
    // The window starts on its content, never on a title button: a window opened over another in
    // its first field to type into, where it has one.
    QWidget* focus = focusWidget();
    if (focus && focus != this && !IsTitleButton(focus)) return;
    QWidget* first = content.first();
    if (parentWidget())
        for (QWidget* widget : content)
            if (TakesTab(widget) && IsTypedInto(widget)) {
                first = widget;
                break;
            }
    first->setFocus(Qt::OtherFocusReason);
}

QSize SkinnedWindow::ContentSize() const {
    return content_ ? content_->size() : size();
}

void SkinnedWindow::FitScreen() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* on = owner && owner->isVisible() ? owner->screen() : screen();
    const QRect available = on ? on->availableGeometry() : QRect();
    if (available.isEmpty()) return;
    const QSize room = available.size();
    if (width() <= room.width() && height() <= room.height()) return;
    if (!content_) {
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("windowScroll"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->setWidgetResizable(true);
        content_ = new QWidget(scroll_->viewport());
        content_->setObjectName(QStringLiteral("windowContent"));
        // Every control but the title buttons moves into the scrolled area, at its place and as
        // shown or hidden as it was.
        const QObjectList before = children();  // a copy: the moves below change the list
        for (QObject* child : before) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget == scroll_ || widget->isWindow() || IsTitleButton(widget)) continue;
            const QRect place = widget->geometry();
            const bool hidden = widget->isHidden();
            widget->setParent(content_);
            widget->setGeometry(place);
            widget->setVisible(!hidden);
        }
        content_->setMinimumSize(resizable_ ? minimumSize() : size());
        scroll_->setWidget(content_);
        content_->installEventFilter(this);
        scroll_->show();
        scroll_->lower();
    }
    setMinimumSize(minimumSize().boundedTo(room));
    resize(size().boundedTo(room));
    PlaceScrollArea();
}

void SkinnedWindow::PlaceScrollArea() {
    if (!scroll_) return;
    // Below the title buttons, which stay in sight over nothing; a window that resizes keeps its
    // edges for the pointer.
    const int margin = resizable_ ? kResizeMargin : 0;
    int top = margin;
    for (QObject* child : children())
        if (auto* button = qobject_cast<QWidget*>(child);
            button && IsTitleButton(button) && !button->isHidden())
            top = std::max(top, button->geometry().bottom() + 1);
    scroll_->setGeometry(rect().adjusted(margin, top, -margin, -margin));
}

void SkinnedWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!content_) {
        LayOutContent(size());
        return;
    }
    PlaceScrollArea();
    // The title buttons keep their distance from the right edge.
    const int shift = event->oldSize().isValid() ? event->size().width() - event->oldSize().width() : 0;
    if (shift != 0)
        for (QObject* child : children())
            if (auto* button = qobject_cast<QWidget*>(child); button && IsTitleButton(button))
                button->move(button->x() + shift, button->y());
}

bool SkinnedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Resize) LayOutContent(content_->size());
    return QWidget::eventFilter(watched, event);
}

void SkinnedWindow::showEvent(QShowEvent* event) {
    // An owned window comes up on its owner each time it is opened (the owner may have moved
    // since); a window of its own is centred on the screen once. A restore from minimised is the
    // platform's own show and moves nothing.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!event->spontaneous()) FitScreen();
    if (!event->spontaneous() && !focusOrdered_) {
        focusOrdered_ = true;
        OrderFocus();
    }
    if (!event->spontaneous() && (owner || !placed_)) {
        placed_ = true;
        CentreOnOwner(this, owner);
    }
    QWidget::showEvent(event);
}

void SkinnedWindow::setVisible(bool visible) {
    const bool handsOn = !visible && isVisible() && isActiveWindow();
    QWidget::setVisible(visible);
    // The keyboard goes back to the window this one was opened from: not every window system hands
    // it on by itself, and keys pressed meanwhile would reach no window.
    if (!handsOn) return;
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        owner && owner->isVisible() && !owner->isMinimized())
        owner->activateWindow();
}

void SkinnedWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Shown again, the window is painted anew at its size (the store follows the window's size).
    if (!event->spontaneous())
        if (QBackingStore* store = backingStore()) store->resize(QSize(1, 1));
}

void SkinnedWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && parentWidget()) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace ui
