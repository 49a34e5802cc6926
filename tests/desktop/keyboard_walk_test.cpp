// The program from the keyboard alone, as an agent without a mouse meets it: from the login window
// to a message sent to customer service, a payment from the balance and an SMS top-up. Every key
// goes to the control with the focus; at each stop that control shows the skin's yellow frame, and
// each window's Tab round reaches every control that acts there.
#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/login_flow.h"
#include "core/http/request.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/replies.h"
#include "finance/my_info_window.h"
#include "mainwindow/main_window.h"
#include "messaging/send_message_window.h"
#include "payment/add_user_time_window.h"
#include "payment/input_box_window.h"
#include "payment/sms_top_up_window.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/popups.h"
#include "testing/program_window_list.h"
#include "ui/blocking.h"
#include "ui/message_box_window.h"
#include "ui/skin.h"

namespace {

// The frame the skin draws around the control with the focus (skin.qss).
constexpr QRgb kFocusFrame = qRgb(0xff, 0xd2, 0x4a);
constexpr int kWaitMs = 15000;

const std::string kMessagePage = "soft/lnl/lnldl/send_message.asp";
const std::string kOrderPage = "soft/lnl/pay/zfb/pay.asp";
const std::string kBalanceLoginPage = "soft/lnl/pay/zfb/login.asp";
const std::string kSmsPage = "soft/lnl/lnldl/zjdx.asp";

QString NameOf(const QWidget* widget) {
    if (!widget) return QStringLiteral("(nothing)");
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

bool InPopup(const QWidget* widget) {
    return widget->window()->windowType() == Qt::Popup;
}

// The frame's colour, or nearly: a style may smooth the frame's edge into the ground beside it.
bool NearFocusFrame(QRgb pixel) {
    constexpr int kTolerance = 32;
    return std::abs(qRed(pixel) - qRed(kFocusFrame)) <= kTolerance &&
           std::abs(qGreen(pixel) - qGreen(kFocusFrame)) <= kTolerance &&
           std::abs(qBlue(pixel) - qBlue(kFocusFrame)) <= kTolerance;
}

// Pixels of the focus colour in the outer band of the control as it is drawn now.
bool ShowsFocusFrame(QWidget* widget) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int band = qMax(3, qRound(3 * image.devicePixelRatio()));
    int framed = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const bool edgeRow = y < band || y >= image.height() - band;
        for (int x = 0; x < image.width(); ++x)
            if ((edgeRow || x < band || x >= image.width() - band) && NearFocusFrame(line[x])) ++framed;
    }
    // Most of one edge's length at least: a yellow caption touching the edge is no frame.
    return framed >= (image.width() + image.height()) / 2;
}

// What Tab is meant to reach in `window`: every control there that takes the focus by Tab, shown
// and enabled (a box standing in for another, like a combo box's text, counts as that one).
QList<QWidget*> TabStops(QWidget* window) {
    QList<QWidget*> stops;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->window() == window && !widget->focusProxy() && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isEnabled() && widget->isVisible())
            stops << widget;
    return stops;
}

}  // namespace

class KeyboardWalkTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        ui::ApplySkin(*qApp);
        QVERIFY(service_.Start());
        core::http::ClearCookieStore();
        settings_ = std::make_unique<testing_support::TestSettings>(service_.base());
        flow_ = std::make_unique<app::LoginFlow>(
            settings_->settings, [](mainwindow::MainWindow& main) { main.SetSoundPlayer([](ui::Sound) {}); });
    }
    void cleanup() {
        const QStringList problems = std::exchange(problems_, {});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }
    void cleanupTestCase() {
        flow_.reset();
        delete ui::MessageBoxWindow::Instance();
    }

    // The login window starts in the account box; the account, Tab, the password and Enter log in.
    void logsInByKeyboard() {
        flow_->ShowLogin();
        login::LoginWindow* login = flow_->loginWindow();
        QVERIFY(login);
        QVERIFY(QTest::qWaitForWindowActive(login));
        QVERIFY(WaitForFocusIn(login));
        QCOMPARE(NameOf(QApplication::focusWidget()), QString("编辑框_账号"));
        WalkTabRound(login);
        QCOMPARE(NameOf(QApplication::focusWidget()), QString("编辑框_账号"));
        Type(service_.account());
        Press(Qt::Key_Tab);
        QCOMPARE(NameOf(QApplication::focusWidget()), QString("编辑框_密码"));
        Type(service_.password());
        Press(Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([this] { return Main() && Main()->isVisible(); }, kWaitMs));
        QVERIFY(QTest::qWaitForWindowActive(Main()));
        QVERIFY(QTest::qWaitFor([this] { return Main()->UserGrid()->RowCount() > 0; }, kWaitMs));
    }

    // 联系客服 on the toolbar, reached by Tab and opened by Space; the message typed, Tab to the send
    // button and Space: the service has it.
    void sendsAMessageByKeyboard() {
        QVERIFY(Main());
        QVERIFY(WaitForFocusIn(Main()));
        WalkTabRound(Main());
        QVERIFY(TabTo(Main(), QStringLiteral("按钮_工具条_%1").arg(testing_support::EntryItem("chat"))));
        QVERIFY(service_.ClearRequestCounts());
        Press(Qt::Key_Space);
        auto* chat = Opened<messaging::SendMessageWindow>(Main());
        QVERIFY(chat);
        QVERIFY(QTest::qWaitFor([chat] { return !chat->Initialising(); }, kWaitMs));
        QVERIFY(WaitForFocusIn(chat));
        WalkTabRound(chat);
        QVERIFY(TabTo(chat, "聊天发送框"));
        Type("keyboardwalk");
        Press(Qt::Key_Tab);
        QCOMPARE(NameOf(QApplication::focusWidget()), QString("按钮EX_发送消息"));
        Press(Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(service_.Requests(kMessagePage), 1L, kWaitMs);
        const QString sent = QUrl::fromPercentEncoding(QByteArray::fromStdString(LastBody(kMessagePage)));
        QVERIFY2(sent.contains("news_text=keyboardwalk"), qPrintable(sent));
        // Sent, the chat goes with its text and the keyboard is back in the main window.
        QVERIFY(QTest::qWaitFor([chat] { return !chat->isVisible(); }, kWaitMs));
        QVERIFY(chat->composer()->toPlainText().isEmpty());
        QVERIFY(WaitForFocusIn(Main()));
    }

    // A user row chosen by Down, its menu opened by the menu key and by Shift+F10, and closed by
    // Escape.
    void opensTheRowMenuByKeyboard() {
        QVERIFY(TabTo(Main(), "超级列表框EX_代理用户列表"));
        Press(Qt::Key_Down);
        QCOMPARE(Main()->UserGrid()->selectionModel()->selectedRows().size(), 1);
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
              std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            Press(key, modifiers);
            QVERIFY(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                                    kWaitMs));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QCOMPARE(menu->objectName(), QString("菜单_代理用户"));
            QVERIFY(!menu->actions().isEmpty());
            QVERIFY(testing_support::SettlePopup(menu));
            QTest::keyClick(menu, Qt::Key_Escape);
            QVERIFY(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, kWaitMs));
            QCOMPARE(NameOf(QApplication::focusWidget()), QString("超级列表框EX_代理用户列表"));
            QVERIFY(WaitForFocusIn(Main()));
        }
    }

    // 充值中心 on the toolbar: the first duration chosen from the list, 使用余额支付 ticked, 确 定,
    // the login password given in the prompt: the service took one order, paid from the balance.
    void paysFromTheBalanceByKeyboard() {
        testing_support::LinkRecorder browser;
        const qint64 before = AgentBalance();
        QVERIFY(before >= 0);
        QVERIFY(TabTo(Main(), QStringLiteral("按钮_工具条_%1").arg(testing_support::EntryItem("payment"))));
        QVERIFY(service_.ClearRequestCounts());
        Press(Qt::Key_Space);
        const QPointer<payment::AddUserTimeWindow> window = Opened<payment::AddUserTimeWindow>(Main());
        QVERIFY(window);
        QVERIFY(QTest::qWaitFor([&] { return window->state().priceList.has_value(); }, kWaitMs));
        QVERIFY(WaitForFocusIn(window));
        QCOMPARE(NameOf(QApplication::focusWidget()), QString("编辑框EX_用户账号"));
        // The account's answer under the box goes with the first key, which moves no focus: End.
        QVERIFY(QTest::qWaitFor([&] { return !Control<QLabel>(window, "标签EX_朋友信息")->text().isEmpty(); },
                                kWaitMs));
        Press(Qt::Key_End);
        QVERIFY(Control<QLabel>(window, "标签EX_朋友信息")->text().isEmpty());
        WalkTabRound(window);
        QVERIFY(ChooseFirstItem(window, "组合框EX_用户时长列表"));
        QVERIFY(TabTo(window, "选择框_使用余额支付"));
        Press(Qt::Key_Space);
        QVERIFY(Control<QCheckBox>(window, "选择框_使用余额支付")->isChecked());
        const qint64 price = window->state().price.count;
        QVERIFY2(price > 0 && price <= before, qPrintable(QString("%1 of %2").arg(price).arg(before)));
        QVERIFY(TabTo(window, "按钮EX_跟随时间增加"));
        int prompts = 0;
        AnswerPasswordPrompt(window, &prompts);
        Press(Qt::Key_Space);
        QCOMPARE(prompts, 1);
        QTRY_COMPARE_WITH_TIMEOUT(browser.opened.size(), std::size_t(1), kWaitMs);
        // The first order asked for the password; the second, after it, is the one order taken.
        QCOMPARE(service_.Requests(kOrderPage), 2L);
        QCOMPARE(service_.Requests(kBalanceLoginPage), 1L);
        QCOMPARE(AgentBalance(), before - price);
        QVERIFY(WaitForFocusIn(window));
        Press(Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, kWaitMs));
        QVERIFY(WaitForFocusIn(Main()));
    }

    // 个人中心 on the toolbar, 增加短信 there, the first package, 确 定 增 加 and the question's 确定:
    // the service sold one package from the balance.
    void topsUpTheSmsBalanceByKeyboard() {
        const qint64 before = AgentBalance();
        const qint64 smsBefore = SmsCount();
        QVERIFY(TabTo(Main(), QStringLiteral("按钮_工具条_%1").arg(testing_support::EntryItem("my info"))));
        QVERIFY(service_.ClearRequestCounts());
        Press(Qt::Key_Space);
        auto* info = Opened<finance::MyInfoWindow>(Main());
        QVERIFY(info);
        QVERIFY(WaitForFocusIn(info));
        WalkTabRound(info);
        QVERIFY(TabTo(info, "按钮EX3"));
        Press(Qt::Key_Space);
        auto* sms = Opened<payment::SmsTopUpWindow>(info);
        QVERIFY(sms);
        QVERIFY2(WaitForFocusIn(sms), qPrintable(NameOf(QApplication::focusWidget())));
        WalkTabRound(sms);
        QVERIFY(ChooseFirstItem(sms, "组合框EX_短信数量列表"));
        QVERIFY(TabTo(sms, "按钮EX_增加短信余额"));
        Press(Qt::Key_Space);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box);
        QVERIFY(QTest::qWaitFor([box] { return box->isVisible(); }, kWaitMs));
        QVERIFY(WaitForFocusIn(box));
        WalkTabRound(box);
        QVERIFY(TabTo(box, "按钮EX_信息框_确定"));
        Press(Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(service_.Requests(kSmsPage), 1L, kWaitMs);
        QVERIFY(QTest::qWaitFor([box] { return box->content().startsWith("购买成功"); }, kWaitMs));
        QCOMPARE(AgentBalance(), before - 10000);
        QCOMPARE(SmsCount(), smsBefore + 1000);
        QVERIFY(WaitForFocusIn(box));
        Press(Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([box] { return !box->isVisible(); }, kWaitMs));
    }

  private:
    mainwindow::MainWindow* Main() const { return flow_->mainWindow(); }

    template <typename T>
    static T* Control(const QObject* window, const QString& name) {
        return testing_support::Control<T>(window, name);
    }

    // The window of type T that `owner` shows, once it shows; null when none comes.
    template <typename T>
    static T* Opened(QWidget* owner) {
        T* window = nullptr;
        QTest::qWaitFor(
            [&] {
                window = owner->findChild<T*>();
                return window && window->isVisible();
            },
            kWaitMs);
        return window && window->isVisible() ? window : nullptr;
    }

    // The control with the focus, once `window` holds it.
    static bool WaitForFocusIn(QWidget* window) {
        return QTest::qWaitFor(
            [window] {
                QWidget* focus = QApplication::focusWidget();
                return focus && focus->window() == window && window->isActiveWindow();
            },
            kWaitMs);
    }

    // A key to the control with the focus, as the keyboard sends it; the control it leaves the
    // focus on must show that it has it.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            problems_ << QStringLiteral("no control has the focus for key %1").arg(key);
            return;
        }
        QTest::keyClick(focus, key, modifiers);
        CheckFrame();
    }
    void Type(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            problems_ << QStringLiteral("no control has the focus for \"%1\"").arg(text);
            return;
        }
        QTest::keyClicks(focus, text);
    }
    void CheckFrame() {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || InPopup(focus) || !focus->isVisible()) return;
        if (!ShowsFocusFrame(focus)) {
            const QString problem =
                QStringLiteral("no focus frame: %1 in %2").arg(NameOf(focus), NameOf(focus->window()));
            if (!problems_.contains(problem)) problems_ << problem;
        }
    }

    // Tab from the control with the focus round `window` and back: every stop shows its frame,
    // and every control that acts there is among the stops.
    void WalkTabRound(QWidget* window) {
        QWidget* start = QApplication::focusWidget();
        if (!start || start->window() != window) {
            problems_ << QStringLiteral("%1: no focus to start the Tab round").arg(NameOf(window));
            return;
        }
        CheckFrame();
        QList<QWidget*> seen{start};
        QStringList walk{NameOf(start)};
        for (int step = 0; step < 100; ++step) {
            Press(Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now == start) break;
            walk << NameOf(now);
            if (!now || now->window() != window || seen.contains(now)) {
                problems_
                    << QStringLiteral("%1: Tab does not come round: %2").arg(NameOf(window), walk.join(", "));
                return;
            }
            seen << now;
        }
        QStringList missed;
        for (QWidget* stop : TabStops(window))
            if (!seen.contains(stop)) missed << NameOf(stop);
        if (!missed.isEmpty())
            problems_ << QStringLiteral("%1: Tab never reaches %2 (round: %3)")
                             .arg(NameOf(window), missed.join(", "), walk.join(", "));
        qInfo("%s: %s", qPrintable(NameOf(window)), qPrintable(walk.join(", ")));
    }

    // Tab on until the control `name` of `window` has the focus; false when the round has none.
    bool TabTo(QWidget* window, const QString& name) {
        for (int step = 0; step < 100; ++step) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != window) {
                problems_ << QStringLiteral("on the way to %1 the focus went to %2").arg(name, NameOf(focus));
                return false;
            }
            if (focus->objectName() == name) return true;
            Press(Qt::Key_Tab);
        }
        return false;
    }

    // Tab to the list `name` of `window`, Space to open it, Home to its first item and Enter: true
    // when that item is chosen.
    bool ChooseFirstItem(QWidget* window, const QString& name) {
        if (!TabTo(window, name)) return false;
        auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (!box) return false;
        Press(Qt::Key_Space);
        if (!QTest::qWaitFor([box] { return box->view()->isVisible(); }, kWaitMs)) {
            problems_ << QStringLiteral("Space does not open %1").arg(NameOf(box));
            return false;
        }
        if (!testing_support::SettlePopup(box->view()->window())) return false;
        QWidget* list = QApplication::focusWidget();
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Return);
        if (!QTest::qWaitFor([box] { return !box->view()->isVisible(); }, kWaitMs)) return false;
        CheckFrame();
        return box->count() > 0 && box->currentText() == box->itemText(0);
    }

    // The password prompt that the next order opens, answered from the keyboard while it waits:
    // its Tab round, the password typed, Tab to 确 定 and Space.
    void AnswerPasswordPrompt(QWidget* window, int* prompts) {
        auto* poll = new QTimer(window);
        connect(poll, &QTimer::timeout, window, [this, window, poll, prompts] {
            auto* prompt = window->findChild<payment::InputBoxWindow*>();
            if (!prompt || !prompt->isVisible() || !prompt->isActiveWindow() ||
                !QApplication::focusWidget() || QApplication::focusWidget()->window() != prompt)
                return;
            poll->deleteLater();
            ++*prompts;
            WalkTabRound(prompt);
            if (!TabTo(prompt, "编辑框EX1")) problems_ << QStringLiteral("the prompt's box is not reached");
            Type(service_.password());
            if (!TabTo(prompt, "按钮EX_保存输入框"))
                problems_ << QStringLiteral("the prompt's 确 定 is not reached");
            Press(Qt::Key_Space);
        });
        poll->start(20);
    }

    // The agent's balance in cents and his SMS count as the service holds them; -1 when they cannot
    // be read.
    qint64 MyInfoField(int field) const {
        const core::http::Response reply = ui::SendBlocking(core::protocol::MyInfo(service_.base()));
        const auto record = core::protocol::ReadRecord(reply, 4);
        if (!record.HasValue()) return -1;
        bool ok = false;
        const double value = QString::fromStdString(record.value[field]).toDouble(&ok);
        return !ok ? -1 : field == 2 ? qRound64(value * 100) : qRound64(value);
    }
    qint64 AgentBalance() const { return MyInfoField(2); }
    qint64 SmsCount() const { return MyInfoField(3); }
    std::string LastBody(const std::string& page) const {
        return core::http::Request(service_.base() + "__admin/last_body?path=" + page);
    }

    testing_support::LocalService service_;
    std::unique_ptr<testing_support::TestSettings> settings_;
    std::unique_ptr<app::LoginFlow> flow_;
    QStringList problems_;
};

QTEST_MAIN(KeyboardWalkTest)
#include "keyboard_walk_test.moc"
