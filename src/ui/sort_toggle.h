#pragma once
// The sort toggle: a 32x32 picture box showing an up arrow for "ASC" or a down arrow for "DESC".
// Bound to a list state, it shows that state's order, and a click flips the order there (back to
// page 1): the state holds the one copy of the order and the picture follows it. Screen readers
// and UI automation meet it as a toggle button (sort_toggle_accessible.h).
#include <string>

#include "core/list_state.h"
#include "ui/controls.h"

namespace ui {

class SortToggle : public PictureBox {
    Q_OBJECT
  public:
    SortToggle(QWidget* parent, const QString& objectName, QPoint place);

    // From now on the toggle shows `state`'s order and a click flips it.
    void Bind(core::ListState& state);

    void ShowOrder(const std::string& order);  // "ASC" or "DESC"
    std::string Order() const;                 // from the picture shown
    // Flips the order as a click does (also the press action of its accessible interface).
    void Flip();

    // 升序 for "ASC", 降序 otherwise.
    static QString OrderName(const std::string& order);

  signals:
    // A click flipped the picture; `order` is the new one.
    void flipped(const std::string& order);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    core::ListState* state_ = nullptr;
};

}  // namespace ui
