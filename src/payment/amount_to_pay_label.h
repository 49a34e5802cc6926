#pragma once
// The amount-to-pay label: its text as the window sets it, drawn with its run of blanks at least as
// wide as the other-amount box placed there ("需要支付：" [box] "元"). A font's blanks are too
// narrow for the box on their own.
#include "ui/spoken_label.h"

namespace payment {

class AmountToPayLabel : public ui::SpokenLabel {
    Q_OBJECT
  public:
    AmountToPayLabel(QWidget* parent, const QString& objectName, const QString& text, QRect geometry);

    // Where the run of blanks begins, in the label's coordinates (the place of the box).
    int BlanksX() const;
    void SetBlanksWidth(int pixels) { blanksWidth_ = pixels; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int blanksWidth_ = 0;
};

}  // namespace payment
