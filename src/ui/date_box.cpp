/*
 * Joins a label and a calendar into one date picker around date_, which SetDate copies into both.
 * The label's events pass through the filter here, which opens or closes the calendar. A pick
 * stores the date and hides the calendar before dateChosen goes out; SetDate called alone does not
 * emit it.
 */
#include "ui/date_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

DateBox::DateBox(SpokenLabel* label, QCalendarWidget* calendar)
    : QObject(label), label_(label), calendar_(calendar) {
    label_->installEventFilter(this);
    label_->setFocusPolicy(Qt::StrongFocus);
    label_->setCursor(Qt::PointingHandCursor);
    calendar_->hide();
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate date) {
        SetDate(date);
        CloseCalendar();
        emit dateChosen(date);
    });
    // Enter on a day emits activated; passing it on as clicked sends a keyboard pick down the same
    // path.
    connect(calendar_, &QCalendarWidget::activated, calendar_, &QCalendarWidget::clicked);
}

void DateBox::SetDate(QDate date) {
    date_ = date;
    label_->setText(Text());
    calendar_->setSelectedDate(date);
}

void DateBox::OpenCalendar() {
    // Arrow keys can move the selection without a pick, so each opening starts from date_ again.
    calendar_->setSelectedDate(date_);
    calendar_->show();
    calendar_->raise();
    calendar_->setFocus();
    emit calendarOpened();
}

void DateBox::CloseCalendar() {
    calendar_->hide();
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != label_) return false;
    const auto toggle = [this] { CalendarOpen() ? CloseCalendar() : OpenCalendar(); };
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        toggle();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
            toggle();
            return true;
        }
    }
    return false;
}

}  // namespace ui
