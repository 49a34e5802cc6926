#include "ui/sort_toggle.h"

#include <QAccessible>
#include <QKeyEvent>
#include <mutex>

#include "ui/sort_toggle_accessible.h"

namespace ui {
namespace {
const QString kAscPicture = QStringLiteral(":/lnldl/images/sort_asc.png");
const QString kDescPicture = QStringLiteral(":/lnldl/images/sort_desc.png");
}  // namespace

SortToggle::SortToggle(QWidget* parent, const QString& objectName, QPoint place)
    : PictureBox(parent, objectName, QRect(place, QSize(32, 32))) {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(SortToggleAccessible); });
    setAccessibleName(QStringLiteral("排序"));
    setFocusPolicy(Qt::TabFocus);
    ShowOrder("DESC");
    connect(this, &PictureBox::clicked, this, &SortToggle::Flip);
}

void SortToggle::Bind(core::ListState& state) {
    // Only the address is kept, so the state must outlive its use by this toggle.
    state_ = &state;
    ShowOrder(state.order);
}

void SortToggle::Flip() {
    if (state_) {
        state_->FlipOrder();
        ShowOrder(state_->order);
    } else {
        ShowOrder(Order() == "ASC" ? "DESC" : "ASC");
    }
    emit flipped(Order());
}

QString SortToggle::OrderName(const std::string& order) {
    return order == "ASC" ? QStringLiteral("升序") : QStringLiteral("降序");
}

void SortToggle::ShowOrder(const std::string& order) {
    const bool changed = Order() != order || picture().isEmpty();
    ShowPicture(order == "ASC" ? kAscPicture : kDescPicture);
    setAccessibleDescription(OrderName(order));
    if (!changed) return;
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent stateChanged(this, checked);
    QAccessible::updateAccessibility(&stateChanged);
    QAccessibleValueChangeEvent valueChanged(this, OrderName(order));
    QAccessible::updateAccessibility(&valueChanged);
}

std::string SortToggle::Order() const {
    return picture() == kAscPicture ? "ASC" : "DESC";
}

void SortToggle::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Flip();
        return;
    }
    PictureBox::keyPressEvent(event);
}

}  // namespace ui
