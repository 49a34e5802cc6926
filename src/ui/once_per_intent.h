#pragma once
// An action that changes something at the service runs once per intent. While its request runs,
// a further click, or an acting key (Enter, Space), on the control whose input started it is
// dropped: not held and carried out once the request ended, which would send the change a second
// time (two clicks on 确定 while the order is slow would make two orders). The control looks busy
// meanwhile. Other input keeps the rule of SendBlocking. Driven by Call::changes, so every window
// gets it.
//
// The control is found without the window's help: the input being delivered when the change is
// sent is the agent's intent. A click on a question's OK inside the handler of a click belongs to
// the same intent, so every control whose input is still being delivered is busy.
#include <QCursor>
#include <QPointer>
#include <optional>
#include <vector>

#include "core/protocol/call.h"

class QEvent;
class QObject;
class QWidget;

namespace ui {

// The controls of a change under way: built when a change is sent, for as long as it runs.
class ChangeIntent {
  public:
    // Nothing is held for a call that only reads.
    explicit ChangeIntent(const core::protocol::Call& call);
    ~ChangeIntent();
    ChangeIntent(const ChangeIntent&) = delete;
    ChangeIntent& operator=(const ChangeIntent&) = delete;

    // True for input that repeats a change under way (a click or an acting key on one of its
    // controls): the caller drops it.
    static bool Repeats(const QObject* receiver, const QEvent* event);

  private:
    struct Busy {
        QPointer<QObject> control;
        bool ownLook = false;           // the widget's look was changed here and is put back
        std::optional<QCursor> cursor;  // the widget's own cursor, if it had one
    };
    std::vector<Busy> controls_;
};

}  // namespace ui
