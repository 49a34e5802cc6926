/*
 * Keeps an order toggle whose picture is also its record: Order() reads the order back from the
 * picture shown. A click or a key press runs Flip, which changes the bound list state first and
 * redraws from it, or flips the picture alone when nothing is bound. The signal goes out last,
 * with the new order.
 */
#include "ui/sort_toggle.h"

#include <QKeyEvent>

namespace ui {
namespace {
const QString kAscPicture = QStringLiteral(":/lnldl/images/sort_asc.png");
const QString kDescPicture = QStringLiteral(":/lnldl/images/sort_desc.png");
}  // namespace

SortToggle::SortToggle(QWidget* parent, const QString& objectName, QPoint place)
    : PictureBox(parent, objectName, QRect(place, QSize(32, 32))) {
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

void SortToggle::ShowOrder(const std::string& order) {
    // Text other than "ASC" shows as descending, so Order() then answers "DESC".
    const bool ascending = order == "ASC";
    ShowPicture(ascending ? kAscPicture : kDescPicture);
    setAccessibleDescription(ascending ? QStringLiteral("升序") : QStringLiteral("降序"));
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
