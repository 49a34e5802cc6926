#pragma once
// The year box of the list windows: it shows the current year (from core's clock) and has no items
// until its list is first opened, which adds that year and the two before it.
#include <QComboBox>

namespace ui {

class YearBox : public QComboBox {
    Q_OBJECT
  public:
    YearBox(QWidget* parent, const QString& objectName, QRect geometry);

    QString Year() const { return currentText(); }
    void showPopup() override;

  signals:
    // An item was chosen from the list (also when it is the one shown).
    void itemChosen(const QString& year);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
