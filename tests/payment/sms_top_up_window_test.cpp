// SmsTopUpWindow against the local service: the packages, the exact bodies the service receives,
// the reply shown under MyInfoWindow, repeated presses, a failed request, and how it is opened.
#include <QAbstractItemView>

#include "payment/list_box.h"
#include "payment/sms_top_up_window.h"
#include "payment_window_fixture.h"
#include "testing/accessibility.h"
#include "testing/named_controls.h"

using namespace payment_test;
using payment::ListBox;
using payment::SmsTopUpWindow;
using testing_support::Control;

// The service and the login last for the whole run; the parent widget and the window are made anew
// for each test. myInfo_ owns the window, and window_ only watches it, turning null when it is
// destroyed.
class SmsTopUpWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(service_.Start());
        QVERIFY(LogIn(service_, kStandard, session_));
    }
    // Faults and counts are cleared before each test, so the "drop" set by one doesn't reach the
    // next and request counts start at zero.
    void init() {
        // A plain widget plays the parent, which keeps finance code out of these tests.
        myInfo_ = std::make_unique<QWidget>();
        myInfo_->setObjectName("MyInfoWindow");
        myInfo_->show();
        QVERIFY(service_.ClearFaults());
        QVERIFY(service_.ClearRequestCounts());
        payment::OpenSmsTopUp(myInfo_.get(), session_);
        window_ = myInfo_->findChild<SmsTopUpWindow*>();
        QVERIFY(window_);
    }
    // The message box goes first, so that no test sees the box of the one before; deleting a null
    // pointer is harmless when none was raised. Resetting the parent then destroys its children at
    // once, and window_ must be null without any wait.
    void cleanup() {
        delete Box();
        myInfo_.reset();
        QVERIFY(!window_);
    }

    void opensOverMyInfoWindowOnce() {
        QVERIFY(window_->isVisible());
        QCOMPARE(window_->parentWidget(), myInfo_.get());
        // It has a parent and is still a top-level window. Not being modal, it leaves the parent
        // usable while it is open.
        QVERIFY(window_->isWindow());
        QVERIFY(!window_->isModal());
        QCOMPARE(window_->windowTitle(), QString("增加短信余额"));
        QCOMPARE(window_->size(), QSize(407, 309));
        payment::OpenSmsTopUp(myInfo_.get(), session_);
        QCOMPARE(myInfo_->findChildren<SmsTopUpWindow*>().size(), 1);
        QCOMPARE(testing_support::SmsTopUpControls{window_}.PackageCaption()->text(), QString("选择数量："));
        QCOMPARE(Control<QPushButton>(window_, "按钮EX_增加短信余额")->text(), QString("确 定 增 加"));
    }

    // The list has no items until it is first opened, yet its text already names a package. A
    // purchase must therefore work from the text shown, not from a selected item.
    void theDefaultPackageWithoutTouchingTheList() {
        QCOMPARE(List()->Text(), QString("1000条"));
        QCOMPARE(List()->count(), 0);
        QCOMPARE(Label()->text(), QString("需要支付：100元"));
        Buy();
        QCOMPARE(ReceivedBy(service_, kSmsPage).lastBody, std::string("jine=100&addsum=1000"));
        QVERIFY(Box());
        QCOMPARE(Box()->title(), QString("提示"));
        QVERIFY(Box()->content().startsWith("购买成功，短信余额增加1000条"));
        QCOMPARE(Box()->parentWidget(), myInfo_.get());
        QVERIFY2(window_->isVisible(), "the window stays open");
    }

    void choosingAPackage_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("body");
        QTest::newRow("5000") << "5000条"
                              << "需要支付：500元"
                              << "jine=500&addsum=5000";
        QTest::newRow("10000") << "10000条"
                               << "需要支付：1000元"
                               << "jine=1000&addsum=10000";
        // The default package must also work when it is picked from the opened list.
        QTest::newRow("1000") << "1000条"
                              << "需要支付：100元"
                              << "jine=100&addsum=1000";
    }
    void choosingAPackage() {
        QFETCH(QString, item);
        QFETCH(QString, label);
        QFETCH(QString, body);
        // Opening the list is what fills it; before this call its count is 0.
        List()->showPopup();
        QCOMPARE(List()->count(), 3);
        QCOMPARE(List()->itemText(0), QString("1000条"));
        QCOMPARE(List()->itemText(2), QString("10000条"));
        ChooseItem(List(), item);
        QCOMPARE(Label()->text(), label);
        Buy();
        QCOMPARE(QString::fromStdString(ReceivedBy(service_, kSmsPage).lastBody), body);
    }

    // The purchase spends the balance: the question names the amount and the count, and nothing is
    // sent before the agent says yes.
    void aPurchaseAsksFirstNamingAmountAndCount_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("question");
        QTest::newRow("1000, yes") << "1000条" << true
                                   << "确定支付100元购买1000条短信吗？费用将从您的可用余额中扣除。";
        QTest::newRow("10000, no") << "10000条" << false
                                   << "确定支付1000元购买10000条短信吗？费用将从您的可用余额中扣除。";
    }
    void aPurchaseAsksFirstNamingAmountAndCount() {
        QFETCH(QString, item);
        QFETCH(bool, confirmed);
        QFETCH(QString, question);
        ChooseItem(List(), item);
        // Pressed directly instead of through Buy(), which would answer yes and leave no chance to
        // look at the question.
        QTest::mouseClick(Control<QPushButton>(window_, "按钮EX_增加短信余额"), Qt::LeftButton);
        QVERIFY(Box() && Box()->isVisible());
        QCOMPARE(Box()->title(), QString("购买确认"));
        QCOMPARE(Box()->content(), question);
        // The count is taken while the question is still open, which shows that asking alone sends
        // nothing.
        QCOMPARE(ReceivedBy(service_, kSmsPage).count, 0);
        QTest::mouseClick(Control<QPushButton>(Box(), confirmed ? "按钮EX_信息框_确定" : "按钮EX_取消"),
                          Qt::LeftButton);
        QCOMPARE(ReceivedBy(service_, kSmsPage).count, confirmed ? 1 : 0);
        // After yes the box stays visible, now holding the reply in place of the question; after
        // no it is hidden.
        QCOMPARE(Box()->isVisible(), confirmed);
        if (confirmed) QVERIFY(Box()->content().startsWith("购买成功"));
    }

    // The second press comes while the first reply is still shown. Buy() checks the title, so the
    // box must have turned back into a question, and both confirmations must reach the service.
    void eachPressSendsOneRequestAndShowsItsReply() {
        Buy();
        Buy();
        QCOMPARE(ReceivedBy(service_, kSmsPage).count, 2);
        QVERIFY(Box()->content().contains("购买成功"));
    }

    void aFailedRequestSaysNothingWasCharged() {
        QVERIFY(service_.SetFault(kSmsPage, "drop"));
        Buy();
        QVERIFY(Box());
        QCOMPARE(Box()->title(), QString("提示"));
        QCOMPARE(Box()->content(),
                 QString("网络请求失败，短信余额没有增加，未产生任何扣款。请检查网络后重试。"));
        // The service counts the request although its reply is dropped. Exactly one means the
        // failed purchase was not sent again on its own.
        QCOMPARE(ReceivedBy(service_, kSmsPage).count, 1);
    }

    void closingDestroysTheWindow() {
        QTest::mouseClick(Control<QPushButton>(window_, "按钮_增加短信余额关闭"), Qt::LeftButton);
        QTRY_VERIFY(!window_);
        payment::OpenSmsTopUp(myInfo_.get(), session_);
        // The lookup is repeated because window_ turned null with the closed window; cleanup()
        // then checks the new one.
        window_ = myInfo_->findChild<SmsTopUpWindow*>();
        QCOMPARE(testing_support::SmsTopUpControls{window_}.Amount()->text(),
                 QString("需要支付：100元"));  // a new window
    }

    void everyActingControlIsNamed() {
        const QStringList unnamed = testing_support::UnnamedControls(window_);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

  private:
    // A press, and yes to the question it asks.
    void Buy() {
        // Callers read the box and the service's counts straight after this returns, so the reply
        // must have been handled within the confirming click. A failed check in here leaves only
        // Buy(), not the test that called it, though the test is still marked as failed.
        QTest::mouseClick(Control<QPushButton>(window_, "按钮EX_增加短信余额"), Qt::LeftButton);
        QVERIFY(Box() && Box()->isVisible());
        QCOMPARE(Box()->title(), QString("购买确认"));
        QTest::mouseClick(Control<QPushButton>(Box(), "按钮EX_信息框_确定"), Qt::LeftButton);
    }
    // Looked up on each call, since every test has a new window and a stored pointer would go
    // stale.
    ListBox* List() const { return Control<ListBox>(window_, "组合框EX_短信数量列表"); }
    QLabel* Label() const { return testing_support::SmsTopUpControls{window_}.Amount(); }

    testing_support::LocalService service_;
    core::Session session_;
    std::unique_ptr<QWidget> myInfo_;
    QPointer<SmsTopUpWindow> window_;
};

QTEST_MAIN(SmsTopUpWindowTest)
#include "sms_top_up_window_test.moc"
