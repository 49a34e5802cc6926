/*
 * Supplies the idle time from one of two sources behind one interface. MakeIdleTimeSource prefers
 * the desktop's own figure and falls back to ProgramInputIdleTime, which filters the application's
 * events and notes the time of the last input.
 */
#include "mainwindow/idle_time.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include "mainwindow/desktop_idle_query.h"

namespace mainwindow {
namespace {

// Other events, such as timers and repaints, must not count, or the program's own activity would
// keep the idle time near 0.
bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TabletPress:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

// Adapts DesktopIdleQuery to IdleTimeSource. The query must not be null, as IdleTime uses it
// unchecked; MakeDesktopIdleTime sees to that.
class DesktopIdleTime : public IdleTimeSource {
  public:
    explicit DesktopIdleTime(std::unique_ptr<DesktopIdleQuery> query) : query_(std::move(query)) {}
    std::chrono::milliseconds IdleTime() const override { return query_->Idle(); }
    QString Description() const override { return QString::fromUtf8(DesktopIdleQuery::Description()); }

  private:
    std::unique_ptr<DesktopIdleQuery> query_;
};

}  // namespace

// Counting starts at creation, as if there had been input then. The application object must
// already exist.
ProgramInputIdleTime::ProgramInputIdleTime() : lastInput_(core::Now()) {
    QCoreApplication::instance()->installEventFilter(this);
}

ProgramInputIdleTime::~ProgramInputIdleTime() {
    // The application may be gone before this object, and then there is no filter to remove.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

std::chrono::milliseconds ProgramInputIdleTime::IdleTime() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(core::Now() - lastInput_);
}

QString ProgramInputIdleTime::Description() const {
    return QStringLiteral("this program's input");
}

bool ProgramInputIdleTime::eventFilter(QObject* watched, QEvent* event) {
    // Only notes the time; the base class returns false, so the event still reaches its receiver.
    if (IsInput(event->type())) lastInput_ = core::Now();
    return QObject::eventFilter(watched, event);
}

std::unique_ptr<IdleTimeSource> MakeDesktopIdleTime() {
    std::unique_ptr<DesktopIdleQuery> query =
        DesktopIdleQuery::Open(QGuiApplication::platformName().toStdString());
    // Null tells MakeIdleTimeSource to fall back to this program's own input.
    if (!query) return nullptr;
    return std::make_unique<DesktopIdleTime>(std::move(query));
}

std::unique_ptr<IdleTimeSource> MakeIdleTimeSource() {
    if (std::unique_ptr<IdleTimeSource> desktop = MakeDesktopIdleTime()) return desktop;
    return std::make_unique<ProgramInputIdleTime>();
}

}  // namespace mainwindow
