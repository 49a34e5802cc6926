// Requests from the user-interface thread: during a slow reply the loading picture moves, closing
// acts at once, a repeated click on a change is dropped, other clicks wait for the reply and are
// carried out then; Wait lets input through.
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include "core/protocol/endpoints.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/replies.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "ui/blocking.h"
#include "ui/loading_picture.h"

class BlockingTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(service_.Start()); }
    void cleanup() { QVERIFY(service_.ClearFaults()); }

    // A click and a key on a button during the request act once the reply is there (a click on a
    // control disabled by then is refused); the wait cursor shows meanwhile; a window opened during
    // the request takes clicks at once.
    void slowReplyKeepsPaintingAndHoldsClicks() {
        QWidget window;
        window.resize(400, 200);
        ui::LoadingPicture loading(&window, "图片框EX_代理加载", QRect(10, 10, 168, 24));
        QPushButton button("刷新", &window);
        button.setGeometry(10, 60, 80, 28);
        QPushButton disabledLater("导出", &window);
        disabledLater.setGeometry(100, 60, 80, 28);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int clicks = 0;
        int refusedClicks = 0;
        int questionClicks = 0;
        connect(&button, &QPushButton::clicked, [&] { ++clicks; });
        connect(&disabledLater, &QPushButton::clicked, [&] { ++refusedClicks; });

        QVERIFY(service_.SetFault("soft/lnl/lnldl/login.asp", "delay", "1500"));
        loading.Start();
        QSignalSpy frames(&loading.movie(), &QMovie::frameChanged);
        bool runningDuringRequest = false;
        int clicksDuringRequest = -1;
        QPushButton question("确定");  // a window that appears while the request runs
        connect(&question, &QPushButton::clicked, [&] { ++questionClicks; });
        QTimer::singleShot(300, [&] {
            runningDuringRequest = ui::RequestRunning();
            QTest::mouseClick(&button, Qt::LeftButton);
            QTest::keyClick(&button, Qt::Key_Space);
            QTest::mouseClick(&disabledLater, Qt::LeftButton);
            disabledLater.setEnabled(false);
            question.show();
            QTest::mouseClick(&question, Qt::LeftButton);
            clicksDuringRequest = clicks;
        });
        Qt::CursorShape cursor = Qt::ArrowCursor;
        QTimer::singleShot(1000, [&] {
            if (QGuiApplication::overrideCursor()) cursor = QGuiApplication::overrideCursor()->shape();
        });
        const std::string reply =
            ui::SendBlocking(core::protocol::Login(service_.base(), service_.account().toStdString(),
                                                   service_.password().toStdString()))
                .body;
        loading.Stop();

        QVERIFY(core::protocol::StartsWithPhrase(reply, "登录成功"));  // the delayed reply arrived
        QVERIFY(runningDuringRequest);
        QVERIFY2(frames.count() >= 3, qPrintable(QString::number(frames.count())));
        QCOMPARE(clicksDuringRequest, 0);
        QCOMPARE(questionClicks, 1);
        QCOMPARE(cursor, Qt::WaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!ui::RequestRunning());
        QCOMPARE(clicks, 0);  // not while the handler that sent the request goes on
        QTRY_COMPARE(clicks, 2);
        QCOMPARE(refusedClicks, 0);

        // Afterwards the window takes input at once.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 3);
    }

    // What came back tells a dropped request, an error page and a reply apart.
    void theReplyComesWithItsStatus_data() {
        QTest::addColumn<QString>("fault");  // empty: none
        QTest::addColumn<bool>("answered");
        QTest::addColumn<long>("status");
        QTest::newRow("dropped") << "drop" << false << 0L;
        QTest::newRow("error page") << "http500" << true << 500L;
        QTest::newRow("reply") << "" << true << 200L;
    }
    void theReplyComesWithItsStatus() {
        QFETCH(QString, fault);
        QFETCH(bool, answered);
        QFETCH(long, status);
        if (!fault.isEmpty()) QVERIFY(service_.SetFault("soft/lnl/lnldl/login.asp", fault.toStdString()));
        const core::http::Response reply = ui::SendBlocking(core::protocol::Login(service_.base(), "a", "b"));
        QCOMPARE(reply.answered(), answered);
        QCOMPARE(reply.ok(), answered);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.body.empty(), !answered);
    }

    void waitTakesInput() {
        QPushButton button("确定");
        button.show();
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&] { ++clicks; });
        QTimer::singleShot(0, [&] { QTest::mouseClick(&button, Qt::LeftButton); });
        ui::Wait(50);
        QCOMPARE(clicks, 1);
    }

    // A window destroyed on close, closed 200 ms into its own 1 s request: it goes at once, and
    // the handler still goes on with a live window, destroyed once it returned. Run under ASan this
    // shows any use of a destroyed window.
    void closeDuringTheRequestActsAtOnce_data() { testing_support::AddCloseWays(); }
    void closeDuringTheRequestActsAtOnce() {
        QFETCH(bool, bySystem);
        QVERIFY(service_.SetFault("soft/lnl/lnldl/dqxx.asp", "delay", "1000"));
        struct Window : QWidget {
            QString after;
        };
        QPointer<Window> window = new Window;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QTimer::singleShot(200, window, [&] {
            if (bySystem) {
                QCloseEvent close;  // as the window manager's close arrives: at the native window
                QCoreApplication::sendEvent(window->windowHandle(), &close);
            } else {
                window->close();
            }
        });
        bool closedBeforeTheReply = false;
        QTimer::singleShot(600, [&] { closedBeforeTheReply = window && !window->isVisible(); });
        const ui::ReplyFor reply(window);
        const std::string body = ui::SendBlocking(core::protocol::UnreadCount(service_.base())).body;
        QVERIFY(closedBeforeTheReply);
        QVERIFY(reply.Dropped());
        QVERIFY(window);  // still there for the rest of the handler
        window->after = QString::fromStdString(body);
        QTRY_VERIFY(!window);  // destroyed once the handler returned
    }

    // A title bar's × takes a hand's click while a request runs; other buttons wait for the reply.
    void closeButtonClickActsAtOnce() {
        QVERIFY(service_.SetFault("soft/lnl/lnldl/dqxx.asp", "delay", "800"));
        QWidget window;
        QPushButton close("×", &window);
        close.setProperty(ui::kClosesWindow, true);
        connect(&close, &QPushButton::clicked, &window, &QWidget::close);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool closedAtOnce = false;
        QTimer::singleShot(200, [&] {
            QTest::mouseClick(&close, Qt::LeftButton);
            closedAtOnce = !window.isVisible();
        });
        const ui::ReplyFor reply(&window);
        ui::SendBlocking(core::protocol::UnreadCount(service_.base()));
        QVERIFY(closedAtOnce);
        QVERIFY(reply.Dropped());
    }

    void nestedRequestsDestroyClosedWindowsAfterTheOuterOne() {
        QVERIFY(service_.SetFault("soft/lnl/lnldl/dqxx.asp", "delay", "400"));
        QPointer<QWidget> window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        bool innerRan = false;
        bool aliveAfterInner = false;
        QTimer::singleShot(50, [&] {
            // A timer's handler sends its own request while the outer one waits.
            ui::SendBlocking(core::protocol::UnreadCount(service_.base()));
            innerRan = true;
            aliveAfterInner = window && !window->isVisible();
            QVERIFY(ui::RequestRunning());  // the outer one still waits
        });
        QTimer::singleShot(100, window, [&] { window->close(); });
        ui::SendBlocking(core::protocol::UnreadCount(service_.base()));
        QVERIFY(!ui::RequestRunning());
        QTRY_VERIFY(innerRan);
        QVERIFY(aliveAfterInner);
        QTRY_VERIFY(!window);
    }

    void asyncResultReachesALiveContextOnTheUiThread() {
        QObject context;
        QThread* seenOn = nullptr;
        std::string reply;
        ui::SendAsync(&context, core::protocol::UnreadCount(service_.base()),
                      [&](core::http::Response answer) {
                          seenOn = QThread::currentThread();
                          QCOMPARE(answer.status, 200L);
                          reply = std::move(answer.body);
                      });
        QTRY_VERIFY(seenOn);
        QCOMPARE(seenOn, QCoreApplication::instance()->thread());
        QCOMPARE(reply, core::protocol::Send(core::protocol::UnreadCount(service_.base())));
    }

    void asyncResultIsDroppedWhenTheContextIsGone() {
        QVERIFY(service_.SetFault("soft/lnl/lnldl/dqxx.asp", "delay", "300"));
        bool called = false;
        bool workDone = false;
        {
            QObject context;
            ui::RunAsync<int>(
                &context,
                [&] {
                    core::protocol::Send(core::protocol::UnreadCount(service_.base()));
                    workDone = true;
                    return 1;
                },
                [&](int) { called = true; });
        }
        QTRY_VERIFY(workDone);
        // Once the worker is idle, any result it had posted would be delivered now.
        QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
        QCoreApplication::processEvents();
        QVERIFY(!called);
    }

    // While a change runs, a click or Space on the button that sent it is dropped (the button
    // looks busy), blocking or not; a read's second click is held and carried out, and a click on
    // another button is held during a change as ever.
    void aRepeatOfAChangeIsDroppedOtherInputKeepsItsRule_data() {
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("async");
        QTest::addColumn<bool>("key");
        QTest::addColumn<int>("sent");
        QTest::newRow("read, click held") << false << false << false << 2;
        QTest::newRow("change, click dropped") << true << false << false << 1;
        QTest::newRow("change, Space dropped") << true << false << true << 1;
        QTest::newRow("read without waiting, click acts") << false << true << false << 2;
        QTest::newRow("change without waiting, click dropped") << true << true << false << 1;
    }
    void aRepeatOfAChangeIsDroppedOtherInputKeepsItsRule() {
        QFETCH(bool, changes);
        QFETCH(bool, async);
        QFETCH(bool, key);
        QFETCH(int, sent);
        const std::string page = "soft/lnl/lnldl/login.asp";
        QWidget window;
        window.resize(300, 100);
        QPushButton act("确定", &window);
        act.setGeometry(10, 10, 80, 28);
        QPushButton other("刷新", &window);
        other.setGeometry(100, 10, 80, 28);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        core::protocol::Call call = core::protocol::Login(service_.base(), "a", "b");
        call.changes = changes;
        int replies = 0;
        int otherClicks = 0;
        connect(&act, &QPushButton::clicked, [&] {
            if (async)
                ui::SendAsync(&window, call, [&](core::http::Response) { ++replies; });
            else if (ui::SendBlocking(call).status == 200)
                ++replies;
        });
        connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
        QVERIFY(service_.ClearRequestCounts());
        QVERIFY(service_.SetFault(page, "delay", "800"));
        bool again = false, busy = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (again || service_.Requests(page) < 1) return;
            again = true;
            busy = act.graphicsEffect() != nullptr;
            if (key) {
                act.setFocus();
                QTest::keyClick(&act, Qt::Key_Space);
            } else {
                QTest::mouseClick(&act, Qt::LeftButton);
            }
            QTest::mouseClick(&other, Qt::LeftButton);
        });
        poll.start(10);
        QTest::mouseClick(&act, Qt::LeftButton);
        QTRY_VERIFY(again);
        QTRY_COMPARE(replies, sent);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTRY_COMPARE(replies, sent);  // whatever was held has been carried out
        QCOMPARE(service_.Requests(page), static_cast<long>(sent));
        QCOMPARE(otherClicks, 1);
        QCOMPARE(busy, changes);
        QVERIFY(!act.graphicsEffect());
    }

  private:
    testing_support::LocalService service_;
};

QTEST_MAIN(BlockingTest)
#include "blocking_test.moc"
