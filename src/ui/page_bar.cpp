/*
 * Ties two buttons and a label to a list state owned elsewhere. A click moves the page number by
 * one and emits pageChanged; it leaves the label alone, which changes only through ShowPages or
 * SetLabel.
 */
#include "ui/page_bar.h"

#include "ui/controls.h"

namespace ui {

// `state` is kept by reference and used on later clicks, so it must outlive this object.
PageBar::PageBar(QWidget* window, core::ListState& state, QPoint previousPlace, QPoint labelPlace,
                 QPoint nextPlace, const PageBarNames& names)
    : QObject(window),
      state_(state),
      previous_(
          MakeButton(window, names.previous, QStringLiteral("上一页"), QRect(previousPlace, QSize(24, 24)))),
      label_(new SpokenLabel(window, names.label, QStringLiteral("页数"), QStringLiteral("0/0"),
                             QRect(labelPlace, QSize(64, 22)))),
      next_(MakeButton(window, names.next, QStringLiteral("下一页"), QRect(nextPlace, QSize(24, 24)))) {
    previous_->setText(QStringLiteral("<"));
    next_->setText(QStringLiteral(">"));
    previous_->setToolTip(QStringLiteral("上一页"));
    next_->setToolTip(QStringLiteral("下一页"));
    previous_->setAccessibleName(QStringLiteral("上一页"));
    next_->setAccessibleName(QStringLiteral("下一页"));
    label_->setAlignment(Qt::AlignCenter);
    connect(previous_, &QPushButton::clicked, this, [this] {
        if (state_.page <= 1) return;
        // The page moves before the signal, because a directly connected slot may build its query
        // from the state.
        --state_.page;
        emit pageChanged();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        // On page 3 of 3, or while the total is 0, the click ends here without a signal.
        if (state_.page >= state_.totalPages) return;
        ++state_.page;
        emit pageChanged();
    });
}

void PageBar::ShowPages() {
    label_->setText(QString::fromStdString(state_.PageLabel()));
}

void PageBar::SetLabel(const QString& text) {
    label_->setText(text);
}

}  // namespace ui
