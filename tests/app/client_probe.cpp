// The whole client (the program's own start-up and windows) with a hand that logs in, for the
// tests of the single-instance rule between real processes. It prints what it sees, one line at a
// time:
//   "listed N"            the main window shows N users (it is then minimised, so that being
//                         brought forward can be seen)
//   "activated W F"       another copy brought the main window forward; W: the channel's wake-ups
//                         so far, F: the descriptors open (the hoard below not counted). The hand
//                         then clicks 消息中心.
//   "opened CLASS"        a window opened after that click
//   "farewell TEXT"       the notice of a copy that ends; the hand then presses its OK
// The account and password come in LNLDL_PROBE_ACCOUNT and LNLDL_PROBE_PASSWORD; the command line
// is the program's (--base-url, --data-dir). With LNLDL_PROBE_SPARE_DESCRIPTORS=K, once the list
// shows, the probe holds every descriptor it can get but K, as a process near its limit does, and
// lets them go when it is brought forward.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "app/startup.h"
#include "mainwindow/instance_channel.h"
#include "mainwindow/main_window.h"
#include "platform/unique_fd.h"
#include "ui/grid.h"
#include "ui/message_box_window.h"
#include "ui/settings.h"
#include "ui/skin.h"

namespace {

void Say(const QString& line) {
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

template <typename T>
T* Visible(const char* objectName = nullptr) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(window);
            found && found->isVisible() && (!objectName || found->objectName() == objectName))
            return found;
    }
    return nullptr;
}

class Hand : public QObject {
  public:
    Hand() {
        connect(&poll_, &QTimer::timeout, this, [this] { Look(); });
        poll_.start(20);
    }

  private:
    void Look() {
        if (!typed_) LogIn();
        if (auto* box = Visible<ui::MessageBoxWindow>();
            box && box->title() == mainwindow::kAlreadyRunningTitle && !farewell_) {
            farewell_ = true;
            Say("farewell " + box->content());
            QTest::mouseClick(box->findChild<QPushButton*>("按钮EX_信息框_确定"), Qt::LeftButton);
            return;
        }
        auto* main = Visible<mainwindow::MainWindow>();
        if (!main && !listed_) return;
        if (!listed_) {
            if (main->UserGrid()->RowCount() == 0) return;
            listed_ = true;
            Say(QStringLiteral("listed %1").arg(main->UserGrid()->RowCount()));
            main->showMinimized();
            Hoard();
            return;
        }
        if (!activated_) {
            if (!main || !main->windowFlags().testFlag(Qt::WindowStaysOnTopHint) || main->isMinimized())
                return;
            activated_ = true;
            hoard_.clear();
            Say(QStringLiteral("activated %1 %2")
                    .arg(mainwindow::InstanceChannel::ListenerWakeUps())
                    .arg(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size()));
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible()) before_.insert(window);
            QTest::mouseClick(main->findChild<QWidget*>("按钮_工具条_5"), Qt::LeftButton);
            return;
        }
        if (opened_) return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !before_.contains(window)) {
                opened_ = true;
                Say(QStringLiteral("opened %1").arg(window->metaObject()->className()));
                return;
            }
        }
    }

    void LogIn() {
        QWidget* login = Visible<QWidget>("窗口EX1");
        if (!login) return;
        auto* account = login->findChild<QLineEdit*>("编辑框_账号");
        auto* password = login->findChild<QLineEdit*>("编辑框_密码");
        auto* button = login->findChild<QPushButton*>("按钮EX_登录代理");
        if (!account || !password || !button) return;
        typed_ = true;
        account->setText(qEnvironmentVariable("LNLDL_PROBE_ACCOUNT"));
        password->setText(qEnvironmentVariable("LNLDL_PROBE_PASSWORD"));
        // Later: the click's request runs its own event loop, which must not find the hand here.
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    }

    void Hoard() {
        bool ok = false;
        const int spare = qEnvironmentVariableIntValue("LNLDL_PROBE_SPARE_DESCRIPTORS", &ok);
        if (!ok) return;
        while (true) {
            platform::UniqueFd fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
            if (!fd.valid()) break;
            hoard_.push_back(std::move(fd));
        }
        for (int i = 0; i < spare && !hoard_.empty(); ++i) hoard_.pop_back();
    }

    QTimer poll_;
    bool typed_ = false, listed_ = false, activated_ = false, opened_ = false, farewell_ = false;
    std::vector<platform::UniqueFd> hoard_;
    QSet<QWidget*> before_;
};

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    ui::Settings settings;
    if (ui::ApplyCommandLine(arguments, settings).action != ui::CommandLineAction::Run) return 2;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::ApplySkin(application);
    Hand hand;
    return app::Run(settings);
}
