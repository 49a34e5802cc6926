#pragma once
// Previous page, "page/total" label, next page over a window's list state. The three controls are
// the window's own (named and placed by it, moved by its layout); this object gives them their
// behaviour: previous only above page 1, next only below the total.
#include <QLabel>
#include <QObject>
#include <QPushButton>

#include "core/list_state.h"
#include "ui/spoken_label.h"

namespace ui {

struct PageBarNames {
    QString previous = QStringLiteral("按钮EX_上一页");
    QString label = QStringLiteral("标签EX_页数");
    QString next = QStringLiteral("按钮EX_下一页");
};

class PageBar : public QObject {
    Q_OBJECT
  public:
    PageBar(QWidget* window, core::ListState& state, QPoint previousPlace, QPoint labelPlace,
            QPoint nextPlace, const PageBarNames& names = {});

    // The label from the state ("page/total", "0/0" without records).
    void ShowPages();
    void SetLabel(const QString& text);

    QPushButton* previous() const { return previous_; }
    SpokenLabel* label() const { return label_; }
    QPushButton* next() const { return next_; }

  signals:
    // The page changed in the state; the window queries it.
    void pageChanged();

  private:
    core::ListState& state_;
    QPushButton* previous_;
    SpokenLabel* label_;
    QPushButton* next_;
};

}  // namespace ui
