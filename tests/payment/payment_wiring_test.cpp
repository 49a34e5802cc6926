// The payment subsystem on the main window: toolbar item 13 (充值中心) opens AddUserTimeWindow as
// a child of MainWindow, loaded for the agent logged in; pressed again, the same window comes
// forward. MyInfoWindow's SMS button (wired by finance) opens SmsTopUpWindow over MyInfoWindow.
#include <QLabel>
#include <QRegularExpression>

#include "app/wiring.h"
#include "finance/my_info_window.h"
#include "mainwindow/main_window.h"
#include "payment/add_user_time_window.h"
#include "payment/sms_top_up_window.h"
#include "payment_window_fixture.h"
#include "testing/logged_in_main_window.h"
#include "testing/named_controls.h"

using namespace payment_test;
using testing_support::Control;

// Both tests share one local service but open their own logged-in main window, handing it just the
// wiring function under test. State left in one window therefore can't reach the other test.
class PaymentWiringTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(service_.Start()); }

    void toolbarItem13OpensThePaymentWindowOnce() {
        testing_support::LoggedInMainWindow main;
        QVERIFY(main.Open(service_, app::WirePayment, {.agent = kThirtyYuan}));
        auto* item = Control<QAbstractButton>(main.get(), "按钮_工具条_13");
        QVERIFY(item);
        QCOMPARE(item->accessibleName(), QString("充值中心"));
        QTest::mouseClick(item, Qt::LeftButton);
        // QPointer turns null when the window is destroyed, which the wait after close() relies
        // on; a raw pointer would dangle there.
        QPointer<payment::AddUserTimeWindow> window = main->findChild<payment::AddUserTimeWindow*>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->parentWidget(), main.get());
        // Polled, because the account may be filled in after the window is already visible.
        QTRY_COMPARE(Control<QLineEdit>(window, "编辑框EX_用户账号")->text(), QString("daili003"));
        QTest::mouseClick(item, Qt::LeftButton);
        QCOMPARE(main->findChildren<payment::AddUserTimeWindow*>().size(), 1);
        window->close();
        // Closing must destroy the window, not hide it. The wait also keeps the old window out of
        // the count taken after the next click.
        QTRY_VERIFY(!window);
        QTest::mouseClick(item, Qt::LeftButton);
        QCOMPARE(main->findChildren<payment::AddUserTimeWindow*>().size(), 1);  // a new one after a close
    }

    void mySmsButtonOpensTheTopUpOverMyInformation() {
        testing_support::LoggedInMainWindow main;
        // WirePayment is not passed here: the finance wiring alone must be enough to reach the
        // top-up window.
        QVERIFY(main.Open(service_, app::WireFinance, {.agent = kStandard}));
        QTest::mouseClick(Control<QAbstractButton>(main.get(), "按钮_工具条_7"), Qt::LeftButton);
        auto* info = main->findChild<finance::MyInfoWindow*>();
        QVERIFY(info);
        auto* button = testing_support::MyInfoControls{info}.SmsTopUp();
        QCOMPARE(button->accessibleName(), QString("增加短信余额"));
        // A click on a disabled button does nothing, so the test waits until the button can be
        // pressed.
        QTRY_VERIFY(button->isEnabled() && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QPointer<payment::SmsTopUpWindow> sms = info->findChild<payment::SmsTopUpWindow*>();
        QVERIFY(sms);
        QVERIFY(sms->isVisible());
        QCOMPARE(sms->parentWidget(), static_cast<QWidget*>(info));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(info->findChildren<payment::SmsTopUpWindow*>().size(), 1);
        // The count shown beside the button follows the top-up at once, without a refresh.
        auto* count = Control<QLabel>(info, "标签EX3");
        // Until a digit appears SmsCount gives -1, and the expected total would come out as 999.
        QTRY_VERIFY(count->text().contains(QRegularExpression("\\d")));
        const int before = SmsCount(count->text());
        QTest::mouseClick(Control<QPushButton>(sms, "按钮EX_增加短信余额"), Qt::LeftButton);
        QVERIFY(Box());
        QCOMPARE(Box()->title(), QString("购买确认"));
        QTest::mouseClick(Control<QPushButton>(Box(), "按钮EX_信息框_确定"), Qt::LeftButton);
        QVERIFY(Box()->content().startsWith("购买成功"));
        QCOMPARE(Box()->parentWidget(), static_cast<QWidget*>(info));
        // The default package is 1000, so a label showing 250 must now show 1250. A plain compare,
        // not a polled one: the label has to be updated by the time the confirming click returns.
        QCOMPARE(SmsCount(count->text()), before + 1000);
        sms->close();
        QTRY_VERIFY(!sms);
    }

  private:
    // Takes the first run of digits in the label, so "余额1200条" gives 1200. A label without digits
    // gives -1, which no real count can be.
    static int SmsCount(const QString& label) {
        const QRegularExpressionMatch number = QRegularExpression("(\\d+)").match(label);
        return number.hasMatch() ? number.captured(1).toInt() : -1;
    }

    testing_support::LocalService service_;
};

QTEST_MAIN(PaymentWiringTest)
#include "payment_wiring_test.moc"
