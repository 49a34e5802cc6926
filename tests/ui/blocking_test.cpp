// Requests from the user-interface thread: during a slow reply the loading picture moves and no
// click is taken; Wait lets input through.
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include "core/protocol/endpoints.h"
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

    void slowReplyKeepsPaintingAndTakesNoClick() {
        QWidget window;
        window.resize(400, 200);
        ui::LoadingPicture loading(&window, "图片框EX_代理加载", QRect(10, 10, 168, 24));
        QPushButton button("刷新", &window);
        button.setGeometry(10, 60, 80, 28);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&] { ++clicks; });

        QVERIFY(service_.SetFault("soft/lnl/lnldl/login.asp", "delay", "1500"));
        loading.Start();
        QSignalSpy frames(&loading.movie(), &QMovie::frameChanged);
        bool runningDuringRequest = false;
        QTimer::singleShot(300, [&] {
            runningDuringRequest = ui::RequestRunning();
            QTest::mouseClick(&button, Qt::LeftButton);
            QTest::keyClick(&button, Qt::Key_Space);
        });
        const std::string reply =
            ui::SendBlocking(core::protocol::Login(service_.base(), service_.account().toStdString(),
                                                   service_.password().toStdString()))
                .body;
        loading.Stop();

        QVERIFY(core::protocol::StartsWithPhrase(reply, "登录成功"));  // the delayed reply arrived
        QVERIFY(runningDuringRequest);
        QVERIFY2(frames.count() >= 3, qPrintable(QString::number(frames.count())));
        QCOMPARE(clicks, 0);
        QVERIFY(!ui::RequestRunning());

        // Afterwards the window takes input again.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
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

    // A window destroyed on close, closed 200 ms into its own 1 s request: the handler goes on
    // with a live window, and the close comes after it. Run under ASan this shows any use of a
    // destroyed window.
    void closeDuringTheRequestWaitsForTheHandler_data() { testing_support::AddCloseWays(); }
    void closeDuringTheRequestWaitsForTheHandler() {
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
                QCloseEvent close;  // as the window manager's close arrives
                QCoreApplication::sendEvent(window, &close);
            } else {
                window->close();
            }
        });
        bool closedBeforeTheReply = false;
        QTimer::singleShot(600, [&] { closedBeforeTheReply = !window || !window->isVisible(); });
        const std::string reply = ui::SendBlocking(core::protocol::UnreadCount(service_.base())).body;
        QVERIFY(window);  // still there for the rest of the handler
        window->after = QString::fromStdString(reply);
        QVERIFY(!closedBeforeTheReply);
        QVERIFY(window->isVisible());
        QTRY_VERIFY(!window);  // the held close, delivered once the handler returned
    }

    void nestedRequestsEachHoldCloses() {
        QVERIFY(service_.SetFault("soft/lnl/lnldl/dqxx.asp", "delay", "400"));
        QPointer<QWidget> window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        bool innerRan = false;
        QTimer::singleShot(50, [&] {
            // A timer's handler sends its own request while the outer one waits.
            ui::SendBlocking(core::protocol::UnreadCount(service_.base()));
            innerRan = true;
            QVERIFY(ui::RequestRunning());  // the outer one still waits
        });
        QTimer::singleShot(100, window, [&] { window->close(); });
        ui::SendBlocking(core::protocol::UnreadCount(service_.base()));
        QVERIFY(!ui::RequestRunning());
        QTRY_VERIFY(innerRan);
        // Held by the inner request, delivered into the outer one, held again until it ended.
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

  private:
    testing_support::LocalService service_;
};

QTEST_MAIN(BlockingTest)
#include "blocking_test.moc"
