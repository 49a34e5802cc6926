// AddUserTimeWindow against the local service: the price lists of the demo agents, the balance
// texts and the exact order bodies the service receives, the password prompt, the WeChat address,
// the free-amount checks, failures, refresh and the keyboard.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrlQuery>
#include <chrono>

#include "core/clock.h"
#include "core/digest.h"
#include "core/protocol/form.h"
#include "core/protocol/payment_endpoints.h"
#include "core/timestamp.h"
#include "payment/add_user_time_window.h"
#include "payment/list_box.h"
#include "payment_window_fixture.h"
#include "testing/accessibility.h"
#include "testing/named_controls.h"
#include "ui/blocking.h"
#include "ui/clipboard.h"
#include "ui/system_message_box.h"

using namespace payment_test;
using payment::AddUserTimeWindow;
using payment::ListBox;
using testing_support::Control;

// Each test logs an agent in, opens the window under owner_, works its named controls and then
// compares two sides: what the labels and state() show, and how many requests each service page
// received with which last body. The service runs for the whole class, so init clears its faults
// and counts. Account data are not cleared there: a test that really pays from a balance calls
// Reset before and after itself.
class AddUserTimeWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(service_.Start()); }
    void init() {
        owner_ = std::make_unique<QWidget>();
        owner_->resize(800, 600);
        owner_->show();
        // Faults live in the service, not in the test, so one left behind by a test that stopped
        // early would otherwise spoil the next.
        QVERIFY(service_.ClearFaults());
        QVERIFY(service_.ClearRequestCounts());
    }
    void cleanup() {
        // The window may already have deleted itself, in which case the QPointer is null and the
        // delete does nothing. A box parented to the window goes with it; the next line then
        // removes one that outlived it.
        delete window_.data();
        delete Box();
        owner_.reset();
    }

    // This test repeats the steps of Open by hand, because Open waits until the confirm button is
    // enabled and would miss the loading state.
    void startsDisabledWithTheLoadingPicture() {
        QVERIFY(LogIn(service_, kThirtyYuan, session_));
        window_ = new AddUserTimeWindow(owner_.get(), session_);
        window_->show();
        QVERIFY(!Confirm()->isEnabled());
        QVERIFY(!Account()->isEnabled());
        QVERIFY(Control<QWidget>(window_, "图片框EX_支付加载")->isVisible());
        QVERIFY2(Control<QPushButton>(window_, "按钮_增加时间窗口关闭")->isEnabled(),
                 "it can always be closed");
        // The wait lets the event loop run and the replies arrive; the checks above have to come
        // before it.
        QTRY_VERIFY(Confirm()->isEnabled());
        QVERIFY(!Control<QWidget>(window_, "图片框EX_支付加载")->isVisible());
        QCOMPARE(window_->parentWidget(), owner_.get());
        QVERIFY(window_->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(window_->windowTitle(), QString("增加账号时间/金额"));
        QCOMPARE(window_->size(), QSize(594, 500));
        // The agent's own account, its description and its balance.
        QCOMPARE(Account()->text(), QString("daili003"));
        QVERIFY(Control<QLabel>(window_, "标签EX_朋友信息")->text().contains("daili003"));
        QCOMPARE(Balance()->text(), QString("可用余额：30元"));
        // The state counts hundredths of a yuan: 30 yuan are 3000.
        QCOMPARE(window_->state().balance.count, 3000);
        QTRY_VERIFY(Account()->hasFocus());
    }

    void fiveElementsOfferTwoItemsAndTheBonus() {
        Open(kThirtyYuan);
        // The box holds its text apart from its items, so Text() is already right while count() is
        // still 0.
        QCOMPARE(Durations()->Text(), QString("自动交易版(1个月)"));
        QCOMPARE(Amount()->text(), QString("需要支付：100元"));
        QCOMPARE(Durations()->count(), 0);  // items are made when the list opens
        Durations()->showPopup();
        QCOMPARE(Items(), QStringList({"自动交易版(1个月)", "充值金额"}));
        QVERIFY(!Durations()->itemIcon(0).isNull());
        Durations()->hidePopup();
        // The note promises 20 on top of every 100, so 100 paid become 120, kept as 120
        // hundredths. A typed 200 therefore gives 200 * 120 / 100 = 240.00 below.
        QCOMPARE(window_->state().factorHundredths, 120);

        Choose("充值金额");
        QVERIFY(OtherAmount()->isVisible());
        QVERIFY(!UseBalance()->isVisible());
        // The blanks are part of the compared text: with a free amount the label has no sum of its
        // own to show.
        QCOMPARE(Amount()->text(), QString("需要支付：          元"));
        QCOMPARE(Explanation()->text(), QString("充值说明(*充100送20)"));
        // Setting the text is enough to recompute the explanation; no key press or change of focus
        // is needed.
        OtherAmount()->setText("200");
        QCOMPARE(Explanation()->text(), QString("将增加余额 240.00元(*充值的金额仅能用于消费)"));
        OtherAmount()->clear();
        QCOMPARE(Explanation()->text(), QString("充值说明(*充100送20)"));  // the note again

        // Back to the duration: the free amount's box goes, the balance box comes back.
        Choose("自动交易版(1个月)");
        QVERIFY(!OtherAmount()->isVisible());
        QVERIFY(UseBalance()->isVisible());
        QCOMPARE(Amount()->text(), QString("需要支付：100元"));
        QCOMPARE(Explanation()->text(), QString());
    }

    void noBonusPairGivesTheFactorOne() {
        Open(kHundredFiftyYuan);
        // A factor of 100 hundredths leaves the amount as typed: 300 * 100 / 100 = 300.00.
        QCOMPARE(window_->state().factorHundredths, 100);
        Choose("充值金额");
        OtherAmount()->setText("300");
        QCOMPARE(Explanation()->text(), QString("将增加余额 300.00元(*充值的金额仅能用于消费)"));
    }

    // An empty name has to take its price out of the list with it. If only the name went, each
    // later duration would be paired with its neighbour's price; the 150 yuan of the fourth item
    // shows that names and prices still line up.
    void anEmptyElementDropsItsPrice() {
        Open(kStandard);
        Durations()->showPopup();
        QCOMPARE(Items(), QStringList({"自动交易版(1个月)", "自动交易版(3个月)", "自动交易版(12个月)",
                                       "模拟炒股版(6个月)", "充值金额"}));
        Durations()->hidePopup();
        Choose("模拟炒股版(6个月)");
        QCOMPARE(Amount()->text(), QString("需要支付：150元"));  // not the emptied entry's price
        // Opening again rebuilds (an odd element count never matches) and keeps the choice.
        Durations()->showPopup();
        // Five again and not ten: the rebuild replaces the old items instead of adding to them.
        QCOMPARE(Durations()->count(), 5);
        QCOMPARE(Durations()->Text(), QString("模拟炒股版(6个月)"));
        Durations()->hidePopup();
    }

    // 30 yuan against 100: the service first wants the password; the order then carries 70.00 and 30.00.
    void balanceBelowThePriceAfterThePassword() {
        // While it lives, the recorder takes the addresses the window opens, so no real browser
        // starts and the test can read them.
        testing_support::LinkRecorder browser;
        Open(kThirtyYuan);
        // The label only shows the balance: the window reckons with the balance it read.
        Balance()->setText("可用余额：999元");
        QTest::mouseClick(UseBalance(), Qt::LeftButton);
        QVERIFY(UseBalance()->isChecked());
        // Reckoned in cents: 10000 - 3000 = 7000, shown as 70.00. A computed sum carries two
        // decimals, whereas the untouched price stays 100.
        QCOMPARE(Amount()->text(), QString("需要支付：70.00元"));
        QCOMPARE(window_->state().amountToPay.Text(), std::string("70.00"));
        QCOMPARE(Explanation()->text(), QString("100 - 30 = 70.00元，使用后余额为:0元"));
        QVERIFY(UseBalance()->styleSheet().contains("#FF0000"));

        QString prompt;
        // The answer must be arranged before the click, because the prompt is shown and answered
        // while the click is still being handled. The checks after the click therefore need no
        // waiting.
        AnswerNextPrompt(window_, QString(kThirtyYuan.password), &prompt);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QCOMPARE(prompt, QString("使用余额支付请输入登录密码"));
        const Received orders = ReceivedBy(service_, kOrderPage);
        QCOMPARE(orders.count, 2);  // refused until the password, then created
        // jine is what remains to be paid and syye the part taken from the balance; together they
        // make the price, 70.00 + 30.00 = 100. lx follows the chosen way to pay: 0 for Alipay, 1
        // for WeChat, 2 for the other way.
        QCOMPARE(orders.lastBody, std::string("username=daili003&lx=0&addtime=1&jine=70.00&syye=30.00"));
        const Received login = ReceivedBy(service_, kLoginPage);
        QCOMPARE(login.count, 1);
        // The password travels as its MD5 digest in hex, not as typed.
        QCOMPARE(login.lastBody, "username=daili003&password=" + core::Md5Hex(kThirtyYuan.password));
        QVERIFY2(window_->state().passwordBox.entered.empty(), "the typed password is kept nowhere");
        QCOMPARE(browser.opened.size(), 1u);
        QVERIFY(browser.opened[0].toString().startsWith(QString::fromStdString(service_.base())));
        QVERIFY(browser.opened[0].toString().contains("zfb/order.asp?no="));
        // A box object may exist without being shown, so either state counts as no message.
        QVERIFY(!Box() || !Box()->isVisible());

        // Unchecked again: the whole price, plain.
        QTest::mouseClick(UseBalance(), Qt::LeftButton);
        // Unticking goes back to the text of the price itself, not to 100.00.
        QCOMPARE(Amount()->text(), QString("需要支付：100元"));
        QCOMPARE(Explanation()->text(), QString());
        QVERIFY(UseBalance()->styleSheet().contains("#FFFFFF"));
    }

    // 150 yuan against 100 (the balance pays this order at once: the demo data are put back first).
    void balanceAboveThePrice() {
        QVERIFY(service_.Reset());
        testing_support::LinkRecorder browser;
        Open(kHundredFiftyYuan);
        QTest::mouseClick(UseBalance(), Qt::LeftButton);
        // The balance covers the price, so only 100 of the 150 yuan are drawn and nothing is left
        // to pay.
        QCOMPARE(Amount()->text(), QString("需要支付：0元"));
        // The larger number stands first: here the balance less the price, in the case above the
        // price less the balance.
        QCOMPARE(Explanation()->text(), QString("150 - 100 = 50.00元，使用后余额为:50.00元"));
        Pay().OtherWay()->setChecked(true);
        AnswerNextPrompt(window_, QString(kHundredFiftyYuan.password));
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        // This is the second order, sent after the password was accepted: jine is 0 without
        // decimals, while syye keeps its two.
        QCOMPARE(ReceivedBy(service_, kOrderPage).lastBody,
                 std::string("username=daili004&lx=2&addtime=1&jine=0&syye=100.00"));
        // The order's page is opened even though nothing remains to be paid.
        QCOMPARE(browser.opened.size(), 1u);
        // The account now holds 50 yuan, and later tests expect 150. The Reset at the start is
        // still needed, since a failed check returns before this line.
        QVERIFY(service_.Reset());
    }

    // Paid from the balance: the window reads the balance again, and the next order reckons with
    // what is left (150 - 100 = 50), not with the 150 it first read.
    void theNextOrderReckonsWithTheBalanceLeft() {
        QVERIFY(service_.Reset());
        testing_support::LinkRecorder browser;
        Open(kHundredFiftyYuan);
        // The box is ticked once and stays ticked, so after the first order the labels are
        // recomputed with the balance used.
        QTest::mouseClick(UseBalance(), Qt::LeftButton);
        Pay().OtherWay()->setChecked(true);
        AnswerNextPrompt(window_, QString(kHundredFiftyYuan.password));
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QCOMPARE(browser.opened.size(), 1u);
        // 15000 - 10000 = 5000 cents. The balance is now below the price, so the next order moves
        // from the case of nothing to pay to that of paying the rest.
        QCOMPARE(window_->state().balance, payment::Cents{5000});
        QCOMPARE(Balance()->text(), QString("可用余额：50元"));
        QCOMPARE(Amount()->text(), QString("需要支付：50.00元"));
        QCOMPARE(Explanation()->text(), QString("100 - 50 = 50.00元，使用后余额为:0元"));

        // The password is not kept from the first order, so the second one asks again and needs
        // its own answer.
        AnswerNextPrompt(window_, QString(kHundredFiftyYuan.password));
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        // The remaining 50 yuan go in full: 50.00 to pay and 50.00 from the balance.
        QCOMPARE(ReceivedBy(service_, kOrderPage).lastBody,
                 std::string("username=daili004&lx=2&addtime=1&jine=50.00&syye=50.00"));
        QVERIFY(service_.Reset());
    }

    void thePasswordPromptCancelledDoesNothingMore() {
        testing_support::LinkRecorder browser;
        Open(kThirtyYuan);
        QTest::mouseClick(UseBalance(), Qt::LeftButton);
        // No value stands for cancelling the prompt, as opposed to a text that is entered and
        // confirmed.
        AnswerNextPrompt(window_, std::nullopt);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        // The first order has already gone out by then, because the service's refusal is what
        // brings up the prompt.
        QCOMPARE(ReceivedBy(service_, kOrderPage).count, 1);
        QCOMPARE(ReceivedBy(service_, kLoginPage).count, 0);
        QCOMPARE(window_->state().passwordBox.confirmed, 0);
        QVERIFY(browser.opened.empty());
        QVERIFY(!Box());
        // The prompt may be destroyed a little after the click returns, so its absence is polled.
        QTRY_VERIFY2(!window_->findChild<payment::InputBoxWindow*>(), "the prompt is gone");
    }

    void aWrongPasswordIsShownAndNoOrderFollows() {
        testing_support::LinkRecorder browser;
        Open(kThirtyYuan);
        QTest::mouseClick(UseBalance(), Qt::LeftButton);
        AnswerNextPrompt(window_, QString("wrong"));
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QVERIFY(Box());
        QCOMPARE(Box()->title(), QString("提示"));
        QCOMPARE(Box()->content(), QString("密码错误，请重新输入"));
        // Still one: the second order is sent only once the balance login has succeeded.
        QCOMPARE(ReceivedBy(service_, kOrderPage).count, 1);
        QVERIFY(browser.opened.empty());
    }

    // GBK cannot hold the typed password: it is refused before the balance login, never sent
    // with "?" in place of what was typed, and no second order follows.
    void aPasswordOutsideGbkIsRefusedBeforeTheLogin() {
        testing_support::LinkRecorder browser;
        Open(kThirtyYuan);
        QTest::mouseClick(UseBalance(), Qt::LeftButton);
        // This refusal comes as a system message and not in the window's own Box(), so it is
        // captured here.
        ui::ScriptedSystemMessages boxes;
        // Only the emoji has no GBK code; the characters around it are plain ASCII. One such
        // character is enough to refuse the whole password.
        AnswerNextPrompt(window_, QStringLiteral("lnl😀123"));
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), std::size_t(1));
        QCOMPARE(boxes.shown[0].text, QString("登录密码含有服务器无法接收的字符，请改用其他字符。"));
        QCOMPARE(ReceivedBy(service_, kLoginPage).count, 0);
        // The one order is the first, sent before the password was asked for.
        QCOMPARE(ReceivedBy(service_, kOrderPage).count, 1);
        QVERIFY2(window_->state().passwordBox.entered.empty(), "the typed password is kept nowhere");
        QVERIFY(browser.opened.empty());
    }

    // Closed while the order or the balance login is under way: the late reply changes nothing, no
    // password is asked for a closed window and no second order follows.
    void closedDuringTheOrderNothingFollows_data() {
        QTest::addColumn<QString>("slowPage");
        QTest::newRow("the first order") << QString(kOrderPage);
        QTest::newRow("the balance login") << QString(kLoginPage);
    }
    void closedDuringTheOrderNothingFollows() {
        QFETCH(QString, slowPage);
        // Both rows run the same steps and differ in the page that is slow, and so in the moment
        // the window is closed.
        const bool atLogin = slowPage == kLoginPage;
        testing_support::LinkRecorder browser;
        Open(kThirtyYuan);
        QTest::mouseClick(UseBalance(), Qt::LeftButton);
        AnswerNextPrompt(window_, QString(kThirtyYuan.password));
        // The delayed reply keeps the request open long enough for the 20 ms timer below to fire
        // while it is running.
        QVERIFY(service_.SetFault(slowPage.toStdString(), "delay", "1500"));
        QTimer closer;
        // The click does not return until the order is dealt with, so the closing has to come from
        // a timer that runs in the event loop meanwhile.
        connect(&closer, &QTimer::timeout, this, [&] {
            if (!window_ || !ui::RequestRunning()) return;
            // When the login is the slow page, the first order also counts as a running request.
            // Only a confirmed password shows that the order is over and the login has begun.
            if (atLogin && window_->state().passwordBox.confirmed != 1) return;
            // Stopped before closing, so that a later tick cannot close the window a second time.
            closer.stop();
            window_->close();
        });
        closer.start(20);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        // The window deletes itself on closing, which turns the QPointer null; this is the sign
        // that it is really gone.
        QTRY_VERIFY(!window_);
        QVERIFY(service_.ClearFaults());
        QCOMPARE(ReceivedBy(service_, kOrderPage).count, 1);
        // A login already under way was received once; closed during the first order, the window
        // never gets that far.
        QCOMPARE(ReceivedBy(service_, kLoginPage).count, atLogin ? 1 : 0);
        QVERIFY(browser.opened.empty());
        QVERIFY(!Box() || !Box()->isVisible());
    }

    void anOrderWithoutBalanceOpensThePage() {
        testing_support::LinkRecorder browser;
        Open(kThirtyYuan);
        // Clicking the logo must choose its radio button and release the other one, just as the
        // button itself would.
        QTest::mouseClick(Pay().WeChatLogo(), Qt::LeftButton);
        QVERIFY(Pay().WeChat()->isChecked());
        QVERIFY(!Pay().Alipay()->isChecked());
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        // Without the balance the body has no syye field at all, and jine is the plain price.
        QCOMPARE(ReceivedBy(service_, kOrderPage).lastBody,
                 std::string("username=daili003&lx=1&addtime=1&jine=100"));
        QCOMPARE(browser.opened.size(), 1u);
        QTest::mouseClick(Pay().AlipayLogo(), Qt::LeftButton);
        QVERIFY(Pay().Alipay()->isChecked());
    }

    // Without a browser that starts, the page is named so the agent can still pay on it.
    void withoutABrowserThePageIsNamed() {
        ui::SetLinkOpenerForTesting([](const QUrl&) { return false; });
        Open(kThirtyYuan);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        // The opener is put back before the checks, because a failed check returns at once and
        // would leave the refusing opener in place for the tests that follow.
        ui::SetLinkOpenerForTesting({});
        QVERIFY(Box());
        QVERIFY(Box()->content().startsWith("浏览器没有打开，请在浏览器中打开以下地址完成支付：" +
                                            QString::fromStdString(service_.base())));
        QVERIFY(Box()->content().contains("zfb/order.asp?no="));
    }

    // The desktop's opener starts and fails, or there is none: the order exists, so the box names
    // its page, and 复制 copies the address.
    void aFailingBrowserNamesThePageToCopy_data() {
        QTest::addColumn<QString>("opener");
        QTest::newRow("the opener fails") << "exit 3";
        QTest::newRow("no opener at all") << "";
    }
    void aFailingBrowserNamesThePageToCopy() {
        QFETCH(QString, opener);
        SKIP_WITHOUT_FAKE_OPENER(opener);
        // No recorder is used here: the window goes through the desktop's real way of opening
        // links, which ends in this fake program.
        const testing_support::FakeOpener desktop(opener);
        Open(kThirtyYuan);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QCOMPARE(ReceivedBy(service_, kOrderPage).count, 1);
        // A program reports its failure only by ending, which can be after the click has returned,
        // so the box is awaited.
        QTRY_VERIFY(Box() && Box()->isVisible());
        const QString prefix = "浏览器没有打开，请在浏览器中打开以下地址完成支付：";
        QVERIFY2(Box()->content().startsWith(prefix + QString::fromStdString(service_.base())),
                 qPrintable(Box()->content()));
        // What follows the prefix is the whole address. It then serves as the measure for the
        // opener's argument, the box's copy text and the clipboard, which must all agree with it.
        const QString address = Box()->content().mid(prefix.size());
        QVERIFY(address.contains("zfb/order.asp?no="));
        if (!opener.isEmpty()) QCOMPARE(desktop.Arguments(), QStringList{address});
        QCOMPARE(Box()->copyText(), address);
        auto* copy = Control<QPushButton>(Box(), "按钮EX_复制");
        QVERIFY(copy->isVisible());
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(ui::ClipboardText(), address);
        QCOMPARE(copy->text(), QString("已复制"));
    }

    // The window closed before the opener failed: the order exists all the same, so the window that
    // opened it names the page.
    void closedBeforeTheOpenerFailedThePageIsStillNamed() {
        SKIP_WITHOUT_FAKE_OPENER("exit 3");
        const testing_support::FakeOpener desktop("exit 3");
        Open(kThirtyYuan);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        // Closed straight after the click, so that the opener's failure is reported to a window
        // that no longer exists.
        window_->close();
        QTRY_VERIFY(!window_);
        QTRY_VERIFY(Box() && Box()->isVisible());
        // The closed window cannot own the box, so the box hangs on the window that opened it.
        QCOMPARE(Box()->parentWidget(), owner_.get());
        QVERIFY(Box()->content().startsWith("浏览器没有打开，请在浏览器中打开以下地址完成支付：" +
                                            QString::fromStdString(service_.base())));
        QVERIFY(Box()->copyText().contains("zfb/order.asp?no="));
    }

    // A browser that took the page: nothing more is said.
    void aBrowserThatOpenedThePageSaysNothing() {
        SKIP_WITHOUT_FAKE_OPENER("exit 0");
        const testing_support::FakeOpener desktop("exit 0");
        Open(kThirtyYuan);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QTRY_VERIFY(desktop.Ran());
        QVERIFY(desktop.Arguments().value(0).contains("zfb/order.asp?no="));
        // The opener's process is a child of the application, not of the window. Waiting until
        // none is left makes sure that its end has been handled; checked earlier, the missing box
        // would prove nothing.
        QTRY_VERIFY2(qApp->findChildren<QProcess*>().isEmpty(), "the opener ended and was heard");
        QVERIFY(!Box() || !Box()->isVisible());
    }

    // Without a browser, after an order the balance paid in full the page is named to see the
    // order, not to pay it; a part paid from the balance still leaves the rest to pay there.
    void withoutABrowserABalanceOrderIsNamedForWhatIsLeft_data() {
        QTest::addColumn<bool>("paidInFull");
        QTest::addColumn<QString>("notice");
        QTest::newRow("150 yuan pay 100") << true << "浏览器没有打开，请在浏览器中打开以下地址查看订单：";
        QTest::newRow("30 yuan pay part of 100")
            << false << "浏览器没有打开，请在浏览器中打开以下地址完成支付：";
    }
    void withoutABrowserABalanceOrderIsNamedForWhatIsLeft() {
        QFETCH(bool, paidInFull);
        QFETCH(QString, notice);
        // Only the 150 yuan agent really pays here, but both rows start from the same data.
        QVERIFY(service_.Reset());  // the balance pays at once: the demo data are put back
        testing_support::LinkRecorder browser;
        // The recorder still notes the address but reports that nothing opened, so the box's text
        // can be compared with the exact address.
        browser.answer = false;
        const auto& agent = paidInFull ? kHundredFiftyYuan : kThirtyYuan;
        Open(agent);
        QTest::mouseClick(UseBalance(), Qt::LeftButton);
        QCOMPARE(Amount()->text(), paidInFull ? QString("需要支付：0元") : QString("需要支付：70.00元"));
        AnswerNextPrompt(window_, QString(agent.password));
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QCOMPARE(browser.opened.size(), 1u);
        QVERIFY(Box());
        // The two notices differ only in their purpose: 150 yuan cover the 100 and leave an order
        // to look at, while 30 leave 70.00 to pay.
        QCOMPARE(Box()->content(), notice + browser.opened[0].toString());
        QVERIFY(Box()->content().contains("zfb/order.asp?no="));
        QVERIFY(service_.Reset());
    }

    void weChatFreeAmountOpensItsAddress() {
        // The order number contains the time. With the clock held still, the timestamp computed in
        // the test equals the one the window used.
        const core::ScopedClock clock(core::TimePoint(std::chrono::seconds(1'700'000'000)));
        testing_support::LinkRecorder browser;
        Open(kThirtyYuan);
        Account()->setText("13700000003");
        Choose("充值金额");
        OtherAmount()->setText("1000");
        Pay().WeChat()->setChecked(true);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        // A free amount by WeChat goes straight to an address that the window builds itself; by
        // Alipay it goes through the order page, as the next test shows.
        QCOMPARE(ReceivedBy(service_, kOrderPage).count, 0);  // no order request
        QCOMPARE(browser.opened.size(), 1u);
        const QUrl url = browser.opened[0];
        QCOMPARE(url.toString(QUrl::RemoveQuery),
                 QString::fromStdString(service_.base()) + "soft/lnl/pay/wxpay/NATIVE.asp");
        const QUrlQuery query(url);
        const QString number = query.queryItemValue("out_trade_no");
        // Ten characters of timestamp, then 003 and 0003: 10 + 3 + 4 = 17.
        QCOMPARE(number.size(), 17);
        QCOMPARE(number, QString::fromStdString(core::TimestampText(false)) + "003" + "0003");
        QCOMPARE(query.queryItemValue("total_fee"), QString("1000"));
        QCOMPARE(query.queryItemValue("param"), QString("13700000003"));
        // Query values travel as percent-encoded GBK, as the service reads them.
        QCOMPARE(query.queryItemValue("body", QUrl::FullyEncoded),
                 QString::fromStdString(core::protocol::EncodeValue("账号充值-13700000003")));
    }

    void freeAmountByThePaymentPage() {
        testing_support::LinkRecorder browser;
        Open(kThirtyYuan);
        Choose("充值金额");
        OtherAmount()->setText("200");
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        // A free amount travels as czje, without addtime and jine. It is the typed 200 that is
        // sent, not the 240.00 shown with the bonus.
        QCOMPARE(ReceivedBy(service_, kOrderPage).lastBody, std::string("username=daili003&lx=0&czje=200"));
        QCOMPARE(browser.opened.size(), 1u);
    }

    void freeAmountChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("150") << "150"
                             << "金额必须是100的整数倍";
        QTest::newRow("100.5") << "100.5"
                               << "金额必须是100的整数倍";
        // Decimals are not the reason here: the value is 1, which is above 0 but no multiple of
        // 100.
        QTest::newRow("1.00") << "1.00"
                              << "金额必须是100的整数倍";
        QTest::newRow("empty") << ""
                               << "金额必须大于0";
        QTest::newRow("zero") << "0"
                              << "金额必须大于0";
        QTest::newRow("negative") << "-100"
                                  << "金额必须大于0";
        QTest::newRow("not a number") << "abc"
                                      << "金额必须大于0";
        // This number is a multiple of 100, so it passes the earlier checks and only the upper
        // limit of 9999999999900 refuses it.
        QTest::newRow("beyond the money type") << "99999999999900"
                                               << "金额过大，单笔最多9999999999900元";
        // Read with its exponent this would be 1000 and pass. It counts as no number and gets the
        // same message as the letters.
        QTest::newRow("an exponent") << "1e3"
                                     << "金额必须大于0";
    }
    void freeAmountChecks() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        testing_support::LinkRecorder browser;
        Open(kThirtyYuan);
        Choose("充值金额");
        OtherAmount()->setText(typed);
        // The two kinds leave by different ways, the order page and the address built here, so the
        // check has to come before both.
        for (QRadioButton* kind : {Pay().Alipay(), Pay().WeChat()}) {
            kind->setChecked(true);
            QTest::mouseClick(Confirm(), Qt::LeftButton);
            QVERIFY(Box());
            QCOMPARE(Box()->title(), QString("提示"));
            QCOMPARE(Box()->content(), message);
            QCOMPARE(Box()->parentWidget(), window_.data());
            // The box is removed so that the second round must bring up its own and cannot pass on
            // the first one's text.
            delete Box();
        }
        QCOMPARE(ReceivedBy(service_, kOrderPage).count, 0);
        QVERIFY(browser.opened.empty());
    }

    // A price that is no plain amount: the label shows no sum, the explanation and the notice name
    // the value, and nothing reaches the order page, with the balance box or without.
    void aPriceThatIsNoAmountRefusesTheOrder_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("useBalance");
        QTest::addColumn<QString>("refusal");
        const QString notAmount = "价格\"%1\"不是有效的金额，无法下单。请刷新价格，或联系客服。";
        // Every price is tried with and without the balance, eight prices making sixteen rows,
        // because the reckoning with the balance must not turn a refused price into a sum.
        for (const bool useBalance : {false, true}) {
            const char* how = useBalance ? " with the balance" : "";
            QTest::addRow("an exponent%s", how) << "1e3" << useBalance << notAmount.arg("1e3");
            QTest::addRow("a minus%s", how) << "-280" << useBalance << notAmount.arg("-280");
            QTest::addRow("NaN%s", how) << "NaN" << useBalance << notAmount.arg("NaN");
            QTest::addRow("inf%s", how) << "inf" << useBalance << notAmount.arg("inf");
            QTest::addRow("1e308%s", how) << "1e308" << useBalance << notAmount.arg("1e308");
            // The leading blank is not trimmed away: the price is refused, and the notice quotes
            // it with the blank.
            QTest::addRow("a blank%s", how) << " 100" << useBalance << notAmount.arg(" 100");
            QTest::addRow("three decimals%s", how)
                << "12.345" << useBalance << "价格\"12.345\"超过两位小数，无法下单。请刷新价格，或联系客服。";
            // Just one cent above the largest price that aPlainPriceIsShownAsItIsSent accepts,
            // 9999999999999.99.
            QTest::addRow("beyond the money type%s", how)
                << "10000000000000" << useBalance
                << "价格\"10000000000000\"超出金额上限，无法下单。请刷新价格，或联系客服。";
        }
    }
    void aPriceThatIsNoAmountRefusesTheOrder() {
        QFETCH(QString, price);
        QFETCH(bool, useBalance);
        QFETCH(QString, refusal);
        testing_support::LinkRecorder browser;
        // The reply has to be set before Open, because the window asks for the prices as it opens.
        QVERIFY(service_.SetFault(kPricePage, "reply", FivePrices(price)));
        Open(kThirtyYuan);
        if (useBalance) QTest::mouseClick(UseBalance(), Qt::LeftButton);
        QCOMPARE(UseBalance()->isChecked(), useBalance);
        QCOMPARE(Amount()->text(), QString("需要支付：-元"));
        QCOMPARE(Explanation()->text(), refusal);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        // No waiting is needed: the refusal is decided in the window, without a request.
        QVERIFY(Box());
        QCOMPARE(Box()->title(), QString("提示"));
        QCOMPARE(Box()->content(), refusal);
        QCOMPARE(ReceivedBy(service_, kOrderPage).count, 0);
        QCOMPARE(ReceivedBy(service_, kLoginPage).count, 0);
        QVERIFY(browser.opened.empty());
        // The refusal comes before the password prompt as well, so nobody is asked for a password
        // for an order that cannot be sent.
        QVERIFY(!window_->findChild<payment::InputBoxWindow*>());

        // The refusal is the duration's: the free amount, which has no price, is ordered as usual.
        Choose("充值金额");
        QCOMPARE(Explanation()->text(), QString("充值说明(*充100送20)"));
        OtherAmount()->setText("200");
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QCOMPARE(ReceivedBy(service_, kOrderPage).lastBody, std::string("username=daili003&lx=0&czje=200"));
        QCOMPARE(browser.opened.size(), 1u);
    }

    // A plain price is shown as the order sends it, by itself and less the balance of 30 yuan.
    void aPlainPriceIsShownAsItIsSent_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("useBalance");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("whole") << "100" << false << "100"
                               << "jine=100";
        QTest::newRow("one decimal") << "99.9" << false << "99.9"
                                     << "jine=99.9";
        // Zeros that add nothing are dropped at either end, so 1000.00 becomes 1000, 0100 becomes
        // 100 and 0.10 becomes 0.1, both on the label and in the body.
        QTest::newRow("trailing zeros") << "1000.00" << false << "1000"
                                        << "jine=1000";
        QTest::newRow("a leading zero") << "0100" << false << "100"
                                        << "jine=100";
        QTest::newRow("ten fen") << "0.10" << false << "0.1"
                                 << "jine=0.1";
        QTest::newRow("the largest") << "9999999999999.99" << false << "9999999999999.99"
                                     << "jine=9999999999999.99";
        // 9990 - 3000 = 6990 cents. The result of a subtraction keeps both decimals, unlike the
        // price alone.
        QTest::newRow("less the balance") << "99.9" << true << "69.90"
                                          << "jine=69.90&syye=30.00";
        // 20.5 is less than the 30 yuan available, so just 20.50 are drawn and 0 remains.
        QTest::newRow("the balance pays all") << "20.5" << true << "0"
                                              << "jine=0&syye=20.50";
    }
    void aPlainPriceIsShownAsItIsSent() {
        QFETCH(QString, price);
        QFETCH(bool, useBalance);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        testing_support::LinkRecorder browser;
        QVERIFY(service_.SetFault(kPricePage, "reply", FivePrices(price)));
        Open(kThirtyYuan);
        if (useBalance) QTest::mouseClick(UseBalance(), Qt::LeftButton);
        QCOMPARE(Amount()->text(), "需要支付：" + shown + "元");
        // With the balance the service first asks for the password: the first order shows what is sent.
        if (useBalance) AnswerNextPrompt(window_, std::nullopt);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        const Received orders = ReceivedBy(service_, kOrderPage);
        QCOMPARE(orders.count, 1);
        QCOMPARE(QString::fromStdString(orders.lastBody), "username=daili003&lx=0&addtime=1&" + sent);
    }

    // A balance that is no plain amount is named, never reckoned with: the balance box refuses the
    // order; without the box the order goes as usual.
    void aBalanceThatIsNoAmountIsNotDrawnOn_data() {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("refusal");
        const QString notAmount = "可用余额\"%1\"不是有效的金额，无法使用余额支付。请联系客服。";
        QTest::newRow("1e308") << "1e308" << notAmount.arg("1e308");
        QTest::newRow("a minus") << "-280" << notAmount.arg("-280");
        QTest::newRow("NaN") << "NaN" << notAmount.arg("NaN");
        QTest::newRow("inf") << "inf" << notAmount.arg("inf");
        // The value would be a valid 5, but a sign of either kind makes the text no plain amount.
        QTest::newRow("a plus") << "+5" << notAmount.arg("+5");
        QTest::newRow("three decimals") << "30.005"
                                        << "可用余额\"30.005\"超过两位小数，无法使用余额支付。请联系客服。";
        QTest::newRow("beyond the money type")
            << "99999999999999999999"
            << "可用余额\"99999999999999999999\"超出金额上限，无法使用余额支付。请联系客服。";
    }
    void aBalanceThatIsNoAmountIsNotDrawnOn() {
        QFETCH(QString, balance);
        QFETCH(QString, refusal);
        testing_support::LinkRecorder browser;
        // This is the account description the window reads as it opens. The balance comes last,
        // after an ASCII colon; the label in the window has a full-width one.
        QVERIFY(
            service_.SetFault(kUserPage, "reply",
                              "用户名：daili003，用户类型：代理，到期时间：2027-08-23 10:00:00，可用余额:" +
                                  balance.toStdString()));
        Open(kThirtyYuan);
        // The text is quoted as received, so the agent can report it, and no sum is made from it.
        QCOMPARE(Balance()->text(), "可用余额：无效金额\"" + balance + "\"");
        // The price does not depend on the balance until the box is ticked.
        QCOMPARE(Amount()->text(), QString("需要支付：100元"));
        QTest::mouseClick(UseBalance(), Qt::LeftButton);
        QCOMPARE(Amount()->text(), QString("需要支付：-元"));
        QCOMPARE(Explanation()->text(), refusal);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QVERIFY(Box());
        QCOMPARE(Box()->content(), refusal);
        QCOMPARE(ReceivedBy(service_, kOrderPage).count, 0);
        QVERIFY(browser.opened.empty());

        QTest::mouseClick(UseBalance(), Qt::LeftButton);  // unchecked: the balance plays no part
        QCOMPARE(Amount()->text(), QString("需要支付：100元"));
        QCOMPARE(Explanation()->text(), QString());
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QCOMPARE(ReceivedBy(service_, kOrderPage).lastBody,
                 std::string("username=daili003&lx=0&addtime=1&jine=100"));
        QCOMPARE(browser.opened.size(), 1u);
    }

    // Paid from the balance: the account line is read again, so it shows the account's new expiry
    // and balance as the service now has them, for the agent's own account and for another one.
    void paidByBalanceTheAccountLineIsReadAgain_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");  // the balance login is the paid account's
        QTest::addColumn<QString>("agentBalance");
        QTest::newRow("his own account") << "daili004" << kHundredFiftyYuan.password << "可用余额：50元";
        // Here daili001 is the account that pays, so the agent's own 150 yuan stay as they were.
        // In the row above his 150 - 100 leave 50.
        QTest::newRow("another account") << "daili001" << kStandard.password << "可用余额：150元";
    }
    void paidByBalanceTheAccountLineIsReadAgain() {
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, agentBalance);
        QVERIFY(service_.Reset());
        testing_support::LinkRecorder browser;
        Open(kHundredFiftyYuan);
        auto* line = Control<QLabel>(window_, "标签EX_朋友信息");
        // For another account the line must first show that account. The window queries it when
        // the box loses the focus, so the box is given the focus and then left.
        if (account != Account()->text()) {
            Account()->setText(account);
            Account()->setFocus();
            QTRY_VERIFY(Account()->hasFocus());
            Durations()->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(line->text().contains("用户名：" + account));
        }
        const QString before = line->text();
        QVERIFY(before.contains("到期时间："));
        QTest::mouseClick(UseBalance(), Qt::LeftButton);
        AnswerNextPrompt(window_, password);
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QCOMPARE(browser.opened.size(), 1u);
        // The test asks the service itself for the present description, after the payment, and
        // uses it as the measure for the line.
        const QString now = QString::fromStdString(core::protocol::ReadText(
            ui::SendBlocking(core::protocol::UserDescription(service_.base(), account.toStdString())).body));
        // Split at the full-width commas, the parts are 0 the user name, 1 the type, 2 the expiry
        // and 3 the balance, so part 2 is what has to change.
        QVERIFY2(now.section("，", 2, 2) != before.section("，", 2, 2), "the service added a month");
        // The price of 100 yuan is 10000 cents.
        QCOMPARE(BalanceIn(now), BalanceIn(before) - 10000);  // and took the price from the account
        // The line is read again by a request of its own, which may be answered after the click
        // has returned.
        QTRY_COMPARE(line->text(), now);
        QCOMPARE(Balance()->text(), agentBalance);
        QVERIFY(service_.Reset());
    }

    void aRefusedOrderShowsTheServiceText() {
        testing_support::LinkRecorder browser;
        Open(kThirtyYuan);
        Account()->setText("nobody-here");
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QVERIFY(Box());
        // The service refuses the order with a text of its own, which the box shows unchanged.
        QCOMPARE(Box()->content(), QString("充值账号不存在，请核对后再输入"));
        QVERIFY(browser.opened.empty());
    }

    void aFailedOrderSaysNothingWasCharged() {
        testing_support::LinkRecorder browser;
        Open(kThirtyYuan);
        // Set after Open, so that the window loads normally and only the order fails.
        QVERIFY(service_.SetFault(kOrderPage, "drop"));
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QVERIFY(Box());
        QCOMPARE(Box()->title(), QString("提示"));
        QCOMPARE(Box()->content(), QString("网络请求失败，订单没有创建，未产生任何扣款。请检查网络后重试。"));
        QCOMPARE(ReceivedBy(service_, kOrderPage).count, 1);  // never sent again by itself
        QVERIFY(browser.opened.empty());
    }

    void aFailedPriceListClosesTheWindow_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("request failed") << "drop";
        QTest::newRow("server error") << "http500";
    }
    void aFailedPriceListClosesTheWindow() {
        QFETCH(QString, kind);
        // Open cannot be used here: it waits for the confirm button, which a failed price list
        // never enables.
        QVERIFY(LogIn(service_, kThirtyYuan, session_));
        QVERIFY(service_.SetFault("soft/lnl/pay/zxjg.asp", kind.toStdString()));
        window_ = new AddUserTimeWindow(owner_.get(), session_);
        window_->show();
        QTRY_VERIFY(!window_);
        QVERIFY(Box());
        QVERIFY(Box()->isVisible());
        QCOMPARE(Box()->title(), QString("提示"));
        QCOMPARE(Box()->content(), QString("最新价格获取错误！请联系客服"));
        QCOMPARE(Box()->parentWidget(), owner_.get());  // not owned by the window that went
    }

    // A box first shown by the window itself outlives it when a refresh then fails.
    void aFailedRefreshKeepsTheWindowsOwnBox() {
        Open(kThirtyYuan);
        Choose("充值金额");
        // The amount is still empty, so this brings up a box parented to the window, the starting
        // point this test needs.
        QTest::mouseClick(Confirm(), Qt::LeftButton);
        QVERIFY(Box());
        QCOMPARE(Box()->parentWidget(), window_.data());
        QVERIFY(service_.SetFault("soft/lnl/pay/zxjg.asp", "drop"));
        QTest::mouseClick(Control<QPushButton>(window_, "按钮EX_刷新最新价格"), Qt::LeftButton);
        QTRY_VERIFY(!window_);
        // Had the box remained a child of the window, it would have been deleted along with it.
        QVERIFY(Box());
        QTRY_VERIFY(Box()->isVisible());
        QCOMPARE(Box()->content(), QString("最新价格获取错误！请联系客服"));
    }

    void refreshPutsTheAgentsOwnAccountBack() {
        Open(kThirtyYuan);
        Account()->setText("13800000001");
        QTest::mouseClick(Control<QPushButton>(window_, "按钮EX_刷新最新价格"), Qt::LeftButton);
        // The picture is up as soon as the click returns, while the answers are still to come; the
        // polls below wait for them.
        QVERIFY(Control<QWidget>(window_, "图片框EX_支付加载")->isVisible());
        QTRY_COMPARE(Account()->text(), QString("daili003"));
        QTRY_VERIFY(!Control<QWidget>(window_, "图片框EX_支付加载")->isVisible());
        QCOMPARE(Balance()->text(), QString("可用余额：30元"));
    }

    void leavingTheAccountBoxQueriesIt() {
        Open(kThirtyYuan);
        auto* info = Control<QLabel>(window_, "标签EX_朋友信息");
        Account()->setText("13800000001");
        // The focus is put in the box and confirmed first, because without it there is no leaving
        // and so no query.
        Account()->setFocus();
        QTRY_VERIFY(Account()->hasFocus());
        Durations()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(info->text(), QString("该账号不存在，请核对后再输入"));
        Account()->setText("daili001");
        Account()->setFocus();
        QTRY_VERIFY(Account()->hasFocus());
        Durations()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(info->text().contains("用户名：daili001"));
        QCOMPARE(Balance()->text(), QString("可用余额：30元"));  // the available balance stays the agent's
    }

    void tabAndEnterInTheAccountBox_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("tab") << int(Qt::Key_Tab);
        QTest::newRow("enter") << int(Qt::Key_Return);
    }
    void tabAndEnterInTheAccountBox() {
        QFETCH(int, key);
        Open(kThirtyYuan);
        auto* info = Control<QLabel>(window_, "标签EX_朋友信息");
        QTRY_VERIFY(Account()->hasFocus());
        // The line must hold an answer, or the first key would have nothing to clear and would
        // move on at once.
        QVERIFY(!info->text().isEmpty());
        // The first key clears the answer and stays.
        QTest::keyClick(Account(), Qt::Key(key));
        QCOMPARE(info->text(), QString());
        QVERIFY(Account()->hasFocus());
        QTest::keyClick(Account(), Qt::Key(key));
        QTRY_VERIFY(Durations()->hasFocus());
        // While a free amount is typed, on to its box.
        QTRY_VERIFY(!info->text().isEmpty());  // the answer for the account just left
        Choose("充值金额");
        Account()->setFocus();
        QTRY_VERIFY(Account()->hasFocus());
        // Typing a letter empties the line too, so the next Tab or Enter finds nothing to clear
        // and moves on with a single press.
        QTest::keyClick(Account(), Qt::Key_A);
        QCOMPARE(info->text(), QString());
        QCOMPARE(Account()->text(), QString("daili003a"));  // other keys still type
        QTest::keyClick(Account(), Qt::Key(key));
        // With a free amount chosen the next stop is its own box instead of the list of durations.
        QTRY_VERIFY(OtherAmount()->hasFocus());
    }

    void closingDestroysTheWindow() {
        Open(kThirtyYuan);
        QTest::mouseClick(Control<QPushButton>(window_, "按钮_增加时间窗口关闭"), Qt::LeftButton);
        QTRY_VERIFY(!window_);
    }

    void everyActingControlIsNamed() {
        Open(kThirtyYuan);
        // The free amount is chosen first so that its box is on show when the names are checked.
        Choose("充值金额");
        const QStringList unnamed = testing_support::UnnamedControls(window_);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

  private:
    // This page is asked both on opening and on refreshing, so a fault set before Open stops the
    // loading and one set after it stops only the refresh.
    static constexpr const char* kPricePage = "soft/lnl/pay/zxjg.asp";
    static constexpr const char* kUserPage = "soft/lnl/pay/user.asp";
    // The five-element list of the 30-yuan agent with another price for its one duration.
    static std::string FivePrices(const QString& price) {
        return "自动交易版(1个月)|" + price.toStdString() + "|充值金额|0|充值说明(*充100送20)";
    }

    // The balance of an account description, in cents: what follows "可用余额:".
    static std::int64_t BalanceIn(const QString& description) {
        return payment::ReadCents(description.section("可用余额:", 1).toStdString()).count;
    }

    // The enabled confirm button is the sign that prices and account have been loaded, so a test
    // may click as soon as this returns. Faults meant for the loading must be set before it, those
    // meant for an order after it.
    void Open(const Agent& agent) {
        QVERIFY(LogIn(service_, agent, session_));
        window_ = new AddUserTimeWindow(owner_.get(), session_);
        window_->show();
        QTRY_VERIFY(Confirm()->isEnabled());
    }
    void Choose(const QString& text) { ChooseItem(Durations(), text); }
    // Meaningful only once showPopup has been called, since the items do not exist before that.
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < Durations()->count(); ++i) items << Durations()->itemText(i);
        return items;
    }

    // This and the lookups below search the window anew at each call, because every test has a
    // window of its own. They must not be used once the window has closed.
    QLineEdit* Account() const { return Control<QLineEdit>(window_, "编辑框EX_用户账号"); }
    QLineEdit* OtherAmount() const { return Control<QLineEdit>(window_, "编辑框EX_其它金额"); }
    ListBox* Durations() const { return Control<ListBox>(window_, "组合框EX_用户时长列表"); }
    testing_support::PaymentControls Pay() const { return {window_}; }
    QLabel* Amount() const { return Pay().Amount(); }
    QLabel* Balance() const { return Control<QLabel>(window_, "标签EX_可用余额"); }
    QLabel* Explanation() const { return Control<QLabel>(window_, "标签EX_计算结果"); }
    QCheckBox* UseBalance() const { return Control<QCheckBox>(window_, "选择框_使用余额支付"); }
    QPushButton* Confirm() const { return Control<QPushButton>(window_, "按钮EX_跟随时间增加"); }

    testing_support::LocalService service_;
    core::Session session_;
    std::unique_ptr<QWidget> owner_;
    // A QPointer and not an owner: the window deletes itself on closing, and the tests read the
    // null pointer as proof that it did.
    QPointer<AddUserTimeWindow> window_;
};

QTEST_MAIN(AddUserTimeWindowTest)
#include "add_user_time_window_test.moc"
