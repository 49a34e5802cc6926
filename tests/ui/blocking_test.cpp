// Requests from the user-interface thread: during a slow reply the loading picture moves and no
// click is taken; Wait lets input through.
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/protocol/endpoints.h"
#include "core/protocol/replies.h"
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
        const std::string reply = ui::SendBlocking(core::protocol::Login(
            service_.base(), service_.account().toStdString(), service_.password().toStdString()));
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

    void failedRequestGivesAnEmptyReply() {
        QVERIFY(service_.SetFault("soft/lnl/lnldl/login.asp", "drop"));
        QCOMPARE(ui::SendBlocking(core::protocol::Login(service_.base(), "a", "b")), std::string());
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

  private:
    testing_support::LocalService service_;
};

QTEST_MAIN(BlockingTest)
#include "blocking_test.moc"
