#pragma once
// The sort toggle: a 32x32 picture box showing an up arrow for "ASC" or a down arrow for "DESC".
// Its state is the picture it shows.
#include <string>

#include "ui/controls.h"

namespace ui {

class SortToggle : public PictureBox {
    Q_OBJECT
  public:
    SortToggle(QWidget* parent, const QString& objectName, QPoint place);

    void ShowOrder(const std::string& order);  // "ASC" or "DESC"
    std::string Order() const;                 // from the picture shown

  signals:
    // A click flipped the picture; `order` is the new one.
    void flipped(const std::string& order);
};

}  // namespace ui
