// The payment subsystem on the main window: toolbar item 13 (充值中心) opens AddUserTimeWindow as
// a child of MainWindow, loaded for the agent logged in; pressed again, the same window comes forward.
#include "app/wiring.h"
#include "mainwindow/main_window.h"
#include "payment/add_user_time_window.h"
#include "payment_window_fixture.h"

using namespace payment_test;
using testing_support::Control;

class PaymentWiringTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(service_.Start()); }

    void toolbarItem13OpensThePaymentWindowOnce() {
        core::Session session;
        QVERIFY(LogIn(service_, kThirtyYuan, session));
        testing_support::TestSettings test(service_.base());
        auto main = mainwindow::MainWindow::Create(session, test.settings);
        QVERIFY(main);
        main->show();
        app::WirePayment(*main);
        auto* item = Control<QAbstractButton>(main.get(), "按钮_工具条_13");
        QVERIFY(item);
        QCOMPARE(item->accessibleName(), QString("充值中心"));
        QTest::mouseClick(item, Qt::LeftButton);
        QPointer<payment::AddUserTimeWindow> window = main->findChild<payment::AddUserTimeWindow*>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->parentWidget(), main.get());
        QTRY_COMPARE(Control<QLineEdit>(window, "编辑框EX_用户账号")->text(), QString("daili003"));
        QTest::mouseClick(item, Qt::LeftButton);
        QCOMPARE(main->findChildren<payment::AddUserTimeWindow*>().size(), 1);
        window->close();
        QTRY_VERIFY(!window);
        QTest::mouseClick(item, Qt::LeftButton);
        QCOMPARE(main->findChildren<payment::AddUserTimeWindow*>().size(), 1);  // a new one after a close
        main.reset();
        delete Box();
    }

  private:
    testing_support::LocalService service_;
};

QTEST_MAIN(PaymentWiringTest)
#include "payment_wiring_test.moc"
