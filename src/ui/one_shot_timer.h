#pragma once
// A window timer armed for one tick: the handler runs with the timer already stopped, so repeated
// arming costs one handler run and the handler may arm it again.
#include <QObject>
#include <QTimer>
#include <functional>

namespace ui {

class OneShotTimer : public QObject {
    Q_OBJECT
  public:
    OneShotTimer(QObject* parent, const QString& objectName, std::function<void()> handler);

    void Arm(int milliseconds);  // restarts the wait when already armed
    void Stop();
    // The armed period, 0 while idle.
    int period() const { return timer_.isActive() ? timer_.interval() : 0; }

  private:
    QTimer timer_;
    std::function<void()> handler_;
};

}  // namespace ui
