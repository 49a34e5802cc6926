// Closing while a window's request runs, as a hand does it (a mouse click on ×, Escape, the window
// manager's close) against the service's delay fault: the window goes at once, the late reply
// changes nothing, and the main window asks its exit question. A double-click on a message during
// the minute's unread check still opens it.
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/session.h"
#include "finance/consumption_query_window.h"
#include "finance/my_info_window.h"
#include "finance/product_query_window.h"
#include "mainwindow/main_window.h"
#include "messaging/message_list_window.h"
#include "payment/add_user_time_window.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in_main_window.h"
#include "ui/blocking.h"
#include "ui/grid.h"
#include "ui/message_box_window.h"
#include "ui/one_shot_timer.h"
#include "ui/paged_list.h"

using testing_support::Control;

namespace {

constexpr int kDelayMs = 2500;

// Runs `act` inside the request once one runs (from the local loop the request spins).
void WhenRequestRuns(std::function<void()> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
        if (!ui::RequestRunning()) return;
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start(20);
}

// Button and Escape go to the widget; Pointer and WindowEscape come through the window system, as
// a hand's click and key do (the window's QWindow first, then the widget).
enum class CloseWay { Button, Escape, System, Pointer, WindowEscape };

void Close(QWidget* window, const QString& closeButton, CloseWay way) {
    switch (way) {
        case CloseWay::Button:
            QTest::mouseClick(Control<QPushButton>(window, closeButton), Qt::LeftButton);
            return;
        case CloseWay::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            return;
        case CloseWay::Pointer: {
            auto* button = Control<QPushButton>(window, closeButton);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(window, button->rect().center()));
            return;
        }
        case CloseWay::WindowEscape:
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            return;
        case CloseWay::System: {
            QCloseEvent close;  // as the window manager's close arrives: at the native window
            QCoreApplication::sendEvent(window->windowHandle(), &close);
            return;
        }
    }
}

}  // namespace

class InputDuringRequestTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(service_.Start()); }
    void cleanup() {
        QVERIFY(service_.ClearFaults());
        delete ui::MessageBoxWindow::Instance();
        delete window_;
        delete owner_;
        main_.reset();
    }

    void closingActsAtOnce_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("closeButton");
        QTest::addColumn<int>("way");
        struct Row {
            const char* window;
            const char* page;
            const char* closeButton;
        };
        const Row rows[] = {
            {"consumption", "soft/lnl/lnldl/cxxf.asp", "按钮_关闭"},
            {"my info", "soft/lnl/lnldl/myxx.asp", "按钮_关闭"},
            {"products", "soft/lnl/lnldl/cpcx.asp", "按钮_产品查询关闭"},
            {"messages", "soft/lnl/lnldl/dxx.asp", "按钮_消息列表窗口关闭"},
            {"add time", "soft/lnl/pay/zxjg.asp", "按钮_增加时间窗口关闭"},
        };
        const std::pair<const char*, CloseWay> ways[] = {{"×", CloseWay::Button},
                                                         {"Escape", CloseWay::Escape},
                                                         {"system", CloseWay::System},
                                                         {"× by the pointer", CloseWay::Pointer},
                                                         {"Escape by the keyboard", CloseWay::WindowEscape}};
        for (const Row& row : rows)
            for (const auto& [wayName, way] : ways)
                QTest::addRow("%s, %s", row.window, wayName)
                    << QString(row.window) << QString(row.page) << QString(row.closeButton) << int(way);
    }
    void closingActsAtOnce() {
        QFETCH(QString, window);
        QFETCH(QString, page);
        QFETCH(QString, closeButton);
        QFETCH(int, way);
        QVERIFY(LogIn());
        QVERIFY(service_.SetFault(page.toStdString(), "delay", std::to_string(kDelayMs)));
        bool goneAtOnce = false;
        WhenRequestRuns([&] {
            Close(window_, closeButton, CloseWay(way));
            goneAtOnce = !window_ || !window_->isVisible();
        });
        QVERIFY(Open(window));
        const QPointer<QWidget> shown = window_.data();
        const QPointer<ui::PagedList> list = shown ? shown->findChild<ui::PagedList*>() : nullptr;
        // The window's first request (a list, the agent's information, the prices) comes after
        // its short wait; the close lands in it.
        QTRY_VERIFY_WITH_TIMEOUT(goneAtOnce, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!ui::RequestRunning(), 10000);
        QTest::qWait(50);  // the held input and deletions are delivered
        if (shown) {
            QVERIFY(!shown->isVisible());  // the late reply shows nothing
            if (list) QCOMPARE(list->parts().grid->RowCount(), 0);
        }
        QVERIFY(!ui::MessageBoxWindow::Instance() || !ui::MessageBoxWindow::Instance()->isVisible());
    }

    // 刷新(F5) of the main window then ×: the exit question comes while the list still loads, the
    // window stays and its list arrives.
    void mainWindowAsksItsExitQuestionDuringARequest_data() {
        QTest::addColumn<bool>("bySystem");
        QTest::newRow("×") << false;
        QTest::newRow("system") << true;
    }
    void mainWindowAsksItsExitQuestionDuringARequest() {
        QFETCH(bool, bySystem);
        main_ = testing_support::OpenMainWindow(service_, session_, settings(), nullptr);
        QVERIFY(main_);
        auto* list = main_->findChild<ui::PagedList*>();
        QVERIFY(list);
        QVERIFY(QTest::qWaitFor([list] { return list->Answered() && !list->Loading(); }, 15000));
        QVERIFY(service_.SetFault("soft/lnl/lnldl/xjdl.asp", "delay", std::to_string(kDelayMs)));

        bool askedAtOnce = false;
        WhenRequestRuns([&] {
            Close(main_.get(), "按钮_关闭", bySystem ? CloseWay::System : CloseWay::Button);
            ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
            askedAtOnce = box && box->isVisible() && box->content() == "确定退出澜鹭代理系统？";
        });
        QTest::keyClick(main_.get(), Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(askedAtOnce, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!ui::RequestRunning(), 10000);
        QVERIFY(main_->isVisible());
        QTRY_VERIFY(main_->UserGrid()->RowCount() > 0);
    }

    // The minute's unread check runs off the user-interface thread: a double-click on a message
    // meanwhile opens it at once.
    void doubleClickOnAMessageDuringTheUnreadCheck() {
        main_ = testing_support::OpenMainWindow(service_, session_, settings(), nullptr);
        QVERIFY(main_);
        QStringList opened;
        auto* messages = new messaging::MessageListWindow(
            nullptr, session_, [&](const QString& time, const QString&) { opened << time; });
        window_ = messages;
        messages->show();
        auto* list = messages->findChild<ui::PagedList*>();
        QVERIFY(QTest::qWaitFor([list] { return list->Answered() && !list->Loading(); }, 15000));
        auto* grid = list->parts().grid;
        QVERIFY(grid->RowCount() > 0);

        QVERIFY(service_.SetFault("soft/lnl/lnldl/dqxx.asp", "delay", std::to_string(kDelayMs)));
        QVERIFY(service_.ClearRequestCounts());
        main_->findChild<ui::OneShotTimer*>("时钟_在线")->Arm(0);
        QTRY_COMPARE(service_.Requests("soft/lnl/lnldl/dqxx.asp"), 1);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->model()->index(0, 1)).center());
        QTRY_COMPARE(opened.size(), 1);
    }

  private:
    bool LogIn() {
        const auto name = testing_support::LogIn(service_);
        if (!name) return false;
        session_ = core::Session{};
        session_.baseAddress = service_.base();
        session_.agentName = *name;
        session_.selectedUser = "-";
        return true;
    }

    // Opens the window as window_; its first request may start while it is being shown.
    bool Open(const QString& window) {
        // Owned, as the main window owns them in the program: Escape closes only an owned window.
        owner_ = new QWidget;
        QWidget* opened = nullptr;
        if (window == "consumption") opened = new finance::ConsumptionQueryWindow(owner_, session_);
        if (window == "my info") opened = new finance::MyInfoWindow(owner_, session_);
        if (window == "products") opened = new finance::ProductQueryWindow(owner_, session_);
        if (window == "messages") opened = new messaging::MessageListWindow(owner_, session_, nullptr);
        if (window == "add time") opened = new payment::AddUserTimeWindow(owner_, session_);
        if (!opened) return false;
        window_ = opened;
        opened->show();  // not waited on: a window closed meanwhile is deleted under the wait
        return true;
    }

    ui::Settings& settings() {
        if (!settings_) settings_ = std::make_unique<testing_support::TestSettings>(service_.base());
        return settings_->settings;
    }

    testing_support::LocalService service_;
    std::unique_ptr<testing_support::TestSettings> settings_;
    core::Session session_;
    std::unique_ptr<mainwindow::MainWindow> main_;
    QPointer<QWidget> window_;
    QPointer<QWidget> owner_;
};

QTEST_MAIN(InputDuringRequestTest)
#include "input_during_request_test.moc"
