// MainWindow: the notice line and the online check with its idle logout and new-version notice.
#include <QPointer>

#include "core/clock.h"
#include "core/number.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/replies.h"
#include "mainwindow/main_window.h"
#include "mainwindow/message_alerts.h"
#include "mainwindow/notices.h"
#include "mainwindow/online_check.h"
#include "ui/blocking.h"
#include "ui/message_box_window.h"
#include "ui/program_end.h"

namespace mainwindow {
namespace {
constexpr QPoint kNoticePlace(24, 8);
}  // namespace

void MainWindow::ScrollNotice() {
    // While the service cannot be reached the line keeps saying so.
    if (!serviceReached_) return;
    noticeIndex_ = NextNoticeIndex(noticeIndex_, static_cast<int>(notices_.size()));
    SlideNotice(notices_[noticeIndex_ - 1]);
}

void MainWindow::SlideNotice(const QString& text) {
    const int slide = ++slide_;
    ui::SpokenLabel* line = 标签_动态提示;
    if (!isVisible() || isMinimized()) {
        // Out of sight nothing slides: the text waits in place.
        line->move(kNoticePlace);
        line->setText(text);
        return;
    }
    line->move(kNoticePlace.x(), kNoticePlace.y() + SlideOffset(0));
    line->setText(text);
    QPointer<MainWindow> alive(this);
    for (int step = 1; step <= kSlideSteps; ++step) {
        // Places are taken from the notice's own place, not from where the label stands, so a
        // slide that starts while another waits leaves the label in place, not shifted.
        line->move(kNoticePlace.x(), kNoticePlace.y() + SlideOffset(step));
        ui::Wait(slideStepMs_);
        if (!alive || slide != slide_) return;  // gone, or a newer slide has the label
    }
}

void MainWindow::FollowNoticeLine() {
    const bool inSight = isVisible() && !isMinimized();
    if (inSight == 时钟_滚动->isActive()) return;
    if (inSight) {
        时钟_滚动->start(noticePeriodMs_);
        return;
    }
    时钟_滚动->stop();
    // A slide under way ends where it was going.
    ++slide_;
    标签_动态提示->move(kNoticePlace);
}

void MainWindow::SetNoticeTimingForTesting(int periodMs, int slideStepMs) {
    slideStepMs_ = slideStepMs;
    noticePeriodMs_ = periodMs;
    时钟_滚动->setInterval(periodMs);
    if (时钟_滚动->isActive()) 时钟_滚动->start(periodMs);
}

void MainWindow::ArmOnline(int milliseconds) {
    onlinePeriod_ = milliseconds;
    时钟_在线->Arm(milliseconds);
}

void MainWindow::OnlineTick() {
    const int armed = onlinePeriod_;
    onlinePeriod_ = 0;  // stopped until the check is done; for good after the notices below
    const std::chrono::milliseconds idle = idle_->IdleTime();
    switch (OnlineTickAction(armed, core::ToLocal(core::Now()), idle)) {
        case TickAction::ShowNewVersion:
            ui::MessageBoxWindow::Show(session_, this, QStringLiteral("新的版本"),
                                       QStringLiteral("发现新版本，请升级！"))
                ->MakeTopmost();
            return;
        case TickAction::LogOut:
            ui::MessageBoxWindow::Show(session_, this, ui::kNoticeTitle,
                                       QStringLiteral("为节省系统消耗，已自动退出，请重新登入！"));
            ui::EndProgram();
            return;
        case TickAction::Check:
            StartOnlineCheck();
            return;
    }
}

void MainWindow::StartOnlineCheck() {
    // The timer is stopped while a check runs, so checks never overlap; the flag keeps it so even
    // if the timer is armed from elsewhere meanwhile.
    if (checkRunning_) return;
    checkRunning_ = true;
    ui::SendAsync(this, core::protocol::UnreadCount(session_.baseAddress),
                  [this](core::http::Response reply) { OnlineCheckDone(reply); });
}

void MainWindow::OnlineCheckDone(const core::http::Response& reply) {
    checkRunning_ = false;
    if (ui::ProgramEnding()) return;
    const long count = core::protocol::ReadInteger(reply.body);
    const std::string shown = 标签_消息数量->text().toStdString();
    const CheckOutcome outcome = UnreadCountOutcome(count, shown);
    if (outcome.badge) 标签_消息数量->setText(QString::fromStdString(*outcome.badge));
    if (outcome.playSound) play_(ui::Sound::Message);
    alerts_->CountRead(core::ToInteger(core::ReadNumber(shown)), count, reply.answered());
    ArmOnline(outcome.nextPeriod);
    // The agent hears once that the service cannot be reached, and once that it is back.
    if (reply.answered() != serviceReached_) {
        serviceReached_ = reply.answered();
        SlideNotice(serviceReached_ ? kServiceBack : kServiceUnreachable);
    }
}

}  // namespace mainwindow
