#include "ui/once_per_intent.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

namespace ui {
namespace {

// The input that can carry out an action: a click, Enter or Space on a control, a shortcut.
bool IsActingInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Shortcut:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
                   key == Qt::Key_Select;
        }
        default:
            return false;
    }
}

// Remembers which controls' input is being delivered. A delivery ends when control returns to the
// event loop that dispatched it, which is exactly when Qt runs a deferred delete posted during it
// (entering and leaving a nested loop, as a question or a request does, does not): a marker
// object deleted later stands for the delivery.
class InputTracker : public QObject {
  public:
    using QObject::QObject;

    std::vector<QObject*> Delivering() const {
        std::vector<QObject*> controls;
        for (const Delivery& delivery : deliveries_) {
            if (!delivery.marker || !delivery.receiver) continue;
            if (std::find(controls.begin(), controls.end(), delivery.receiver.data()) == controls.end())
                controls.push_back(delivery.receiver.data());
        }
        return controls;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsActingInput(event) || watched->isWindowType()) return false;
        // A change sent without a blocking wait (SendAsync) is guarded here.
        if (ChangeIntent::Repeats(watched, event)) return true;
        if (!watched->isWidgetType() && !qobject_cast<QShortcut*>(watched)) return false;
        std::erase_if(deliveries_, [](const Delivery& d) { return !d.marker || !d.receiver; });
        auto* marker = new QObject(this);  // a child: none is left behind when the program ends
        marker->deleteLater();
        deliveries_.push_back({watched, marker});
        return false;
    }

  private:
    struct Delivery {
        QPointer<QObject> receiver;
        QPointer<QObject> marker;
    };
    std::vector<Delivery> deliveries_;
};

QPointer<InputTracker>& Tracker() {
    static QPointer<InputTracker> tracker;
    return tracker;
}

// From the application's first moment, so the input that sends the first change is seen too.
void InstallTracker() {
    auto* tracker = new InputTracker(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(tracker);
    Tracker() = tracker;
}
Q_COREAPP_STARTUP_FUNCTION(InstallTracker)

// The changes under way on this thread.
thread_local std::vector<const ChangeIntent*> t_running;

}  // namespace

ChangeIntent::ChangeIntent(const core::protocol::Call& call) {
    if (!call.changes || !Tracker()) return;
    for (QObject* control : Tracker()->Delivering()) {
        Busy busy{control};
        auto* widget = qobject_cast<QWidget*>(control);
        // A whole window is not dimmed: only the control the agent acted on looks busy.
        if (widget && !widget->isWindow() && !widget->graphicsEffect()) {
            auto* dimmed = new QGraphicsOpacityEffect(widget);
            dimmed->setOpacity(0.55);
            widget->setGraphicsEffect(dimmed);
            if (widget->testAttribute(Qt::WA_SetCursor)) busy.cursor = widget->cursor();
            widget->setCursor(Qt::BusyCursor);
            busy.ownLook = true;
        }
        controls_.push_back(std::move(busy));
    }
    t_running.push_back(this);
}

ChangeIntent::~ChangeIntent() {
    std::erase(t_running, this);
    for (const Busy& busy : controls_) {
        auto* widget = qobject_cast<QWidget*>(busy.control.data());
        if (!widget || !busy.ownLook) continue;
        widget->setGraphicsEffect(nullptr);
        if (busy.cursor)
            widget->setCursor(*busy.cursor);
        else
            widget->unsetCursor();
    }
}

bool ChangeIntent::Repeats(const QObject* receiver, const QEvent* event) {
    if (t_running.empty() || !IsActingInput(event)) return false;
    const auto* widget = receiver->isWidgetType() ? static_cast<const QWidget*>(receiver) : nullptr;
    for (const ChangeIntent* intent : t_running) {
        for (const Busy& busy : intent->controls_) {
            if (!busy.control) continue;
            if (busy.control == receiver) return true;
            const auto* control = qobject_cast<const QWidget*>(busy.control.data());
            if (widget && control && control->isAncestorOf(widget)) return true;
        }
    }
    return false;
}

}  // namespace ui
