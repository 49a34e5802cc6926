#pragma once
// A date label ("yyyy-MM-dd") with a drop-down calendar under it: a click on the label (or Space,
// Enter, Alt+Down while it has the focus) opens or closes the calendar; a date picked there goes
// into the label and closes it.
#include <QCalendarWidget>
#include <QDate>
#include <QLabel>
#include <QObject>

#include "ui/spoken_label.h"

namespace ui {

class DateBox : public QObject {
    Q_OBJECT
  public:
    // The label and the calendar are the window's own controls; the calendar starts hidden.
    DateBox(SpokenLabel* label, QCalendarWidget* calendar);

    void SetDate(QDate date);
    QDate date() const { return date_; }
    QString Text() const { return date_.toString(QStringLiteral("yyyy-MM-dd")); }

    void OpenCalendar();
    void CloseCalendar();
    bool CalendarOpen() const { return !calendar_->isHidden(); }

    SpokenLabel* label() const { return label_; }
    QCalendarWidget* calendar() const { return calendar_; }

  signals:
    void calendarOpened();
    void dateChosen(QDate date);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    SpokenLabel* label_;
    QCalendarWidget* calendar_;
    QDate date_;
};

}  // namespace ui
