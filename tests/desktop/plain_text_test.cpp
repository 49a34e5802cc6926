// What the service or a peer writes is shown as text, in every window: a picture it names is
// neither read nor drawn, markup is not laid out. And what the agent types that GBK cannot hold is
// refused before it is sent, naming the characters, in every field sent as plain GBK text.
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "core/protocol/finance_endpoints.h"
#include "finance/confirm_actions.h"
#include "opened_windows.h"
#include "program_windows.h"
#include "testing/tool_tips.h"
#include "testing/ui_probe.h"
#include "ui/loading_picture.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"

#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {

using testing_support::Control;

constexpr const char* kMyInfoPage = "soft/lnl/lnldl/myxx.asp";
constexpr const char* kUserListPage = "soft/lnl/lnldl/xjdl.asp";
// The user list's remark column.
constexpr int kRemarkColumn = 8;

// Labels that the program writes as rich text itself, by objectName. None does: every label
// shows plain text.
const QStringList kProgramRichLabels = {};

// Tables nested this deep take Qt's rich text seconds to lay out (the time doubles per level).
QString DeepTables() {
    return QStringLiteral("<table><tr><td>").repeated(15) + QStringLiteral("x") +
           QStringLiteral("</td></tr></table>").repeated(15);
}

// Whether anything opened a file since the watch began (inotify; elsewhere nothing is watched).
class OpenWatch {
  public:
    explicit OpenWatch(const QString& path) {
#if defined(__linux__)
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0)
            watching_ = inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS) >= 0;
#else
        Q_UNUSED(path);
#endif
    }
    ~OpenWatch() {
#if defined(__linux__)
        if (fd_ >= 0) close(fd_);
#endif
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watching() const {
#if defined(__linux__)
        return watching_;
#else
        return true;  // no watch: what is drawn is checked alone
#endif
    }
    bool Opened() const {
#if defined(__linux__)
        char events[4096];
        return fd_ >= 0 && read(fd_, events, sizeof events) > 0;
#else
        return false;
#endif
    }

  private:
    int fd_ = -1;
    bool watching_ = false;
};

// Pixels of the picture's red in a rendering.
int RedPixels(QWidget* widget) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
        }
    return red;
}

}  // namespace

class PlainTextTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(windows_.Open());
        QVERIFY(pictureFolder_.isValid());
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture()));
    }
    void cleanup() { QVERIFY(windows_.service().ClearFaults()); }

    // Every label of every window that shows a text shows it as plain text, so that no window
    // can show the service's text as rich text; only the labels the program writes as rich text
    // itself are left out, by name.
    void everyLabelShowsPlainText_data() {
        QTest::addColumn<QString>("window");
        for (const auto& [window, texts] : desktop_testing::EveryWindow())
            QTest::newRow(window) << QString(window);
    }
    void everyLabelShowsPlainText() {
        QFETCH(QString, window);
        QWidget* shown = opened_.AnyWindow(window);
        QVERIFY2(shown, "the window did not open, or its lists did not come");
        QStringList guessing;
        int labels = 0;
        for (const QLabel* label : shown->findChildren<QLabel*>()) {
            if (label->window() != shown || label->text().isEmpty()) continue;
            ++labels;
            if (label->textFormat() != Qt::PlainText && !kProgramRichLabels.contains(label->objectName()))
                guessing << label->objectName() + " \"" + label->text() + "\"";
        }
        opened_.PutAway(window);
        QVERIFY2(labels > 0, "the window shows no label with a text");
        QVERIFY2(guessing.isEmpty(), qPrintable(guessing.join("\n")));
    }

    // The service's answer in the labels of 个人中心: a picture of /dev/zero would be read until
    // the program ends, a local file would be drawn, deep tables would stop the window.
    void myInfoShowsTheServiceTextAsText_data() { HostileTexts(); }
    void myInfoShowsTheServiceTextAsText() {
        QFETCH(QString, text);
        QWidget* info = opened_.OtherWindow("my info");
        QVERIFY2(info, "the window did not open, or its lists did not come");
        auto* rate = Control<QLabel>(info, "标签EX11");
        auto* loading = Control<ui::LoadingPicture>(info, "图片框EX_代理加载");
        QVERIFY(rate && loading);
        QVERIFY(windows_.service().SetFault(kMyInfoPage, "reply", (text + ",5%,80.00,100").toStdString()));

        const OpenWatch watch(picture());
        QVERIFY(watch.watching());
        testing_support::UiProbe probe;
        QTest::mouseClick(Control<QPushButton>(info, "按钮EX_刷新我的代理信息"), Qt::LeftButton);
        const QString shown = QStringLiteral("推荐代理佣金比例：") + text;
        QTRY_VERIFY_WITH_TIMEOUT(loading->isHidden() && rate->text() == shown, 15000);
        rate->repaint();
        probe.Stop();

        QCOMPARE(Control<QLabel>(info, "标签EX9")->text(), QStringLiteral("子级代理佣金比例：5%"));
        QVERIFY2(probe.longestGapMs() < testing_support::kFrozenMs,
                 qPrintable(QStringLiteral("the window took no event for %1 ms").arg(probe.longestGapMs())));
        QVERIFY2(!watch.Opened(), "the picture named in the reply was read");
        QCOMPARE(RedPixels(rate), 0);
        QCOMPARE(rate->textFormat(), Qt::PlainText);
    }

    // The service's text in place of the user list: the list's hint shows it as it stands.
    void userListMessageShowsAsText_data() { HostileTexts(); }
    void userListMessageShowsAsText() {
        QFETCH(QString, text);
        mainwindow::MainWindow* main = windows_.main();
        auto* hint = Control<QLabel>(main, "标签_加载数据提示");
        QVERIFY(hint);
        QVERIFY(windows_.service().SetFault(kUserListPage, "reply", text.toStdString()));
        const OpenWatch watch(picture());
        QVERIFY(watch.watching());
        testing_support::UiProbe probe;
        main->UserList().Load();
        QTRY_VERIFY_WITH_TIMEOUT(!main->UserList().Loading(), 15000);
        hint->repaint();
        probe.Stop();

        QCOMPARE(hint->text(), text);
        QVERIFY2(probe.longestGapMs() < testing_support::kFrozenMs,
                 qPrintable(QStringLiteral("the window took no event for %1 ms").arg(probe.longestGapMs())));
        QVERIFY2(!watch.Opened(), "the picture named in the reply was read");
        QCOMPARE(RedPixels(hint), 0);
        QCOMPARE(hint->textFormat(), Qt::PlainText);

        QVERIFY(windows_.service().ClearFaults());
        main->UserList().Load();
        QTRY_VERIFY_WITH_TIMEOUT(!main->UserList().Loading() && main->UserGrid()->RowCount() > 0, 15000);
    }

    // A remark the service holds, as it lists it: the cell's tooltip shows it as text.
    void remarkToolTipShowsAsText() {
        mainwindow::MainWindow* main = windows_.main();
        ui::Grid* users = main->UserGrid();
        QVERIFY(users->RowCount() > 0);
        const QString user = users->RowKey(1);
        const QString remark = QStringLiteral("<img src=\"%1\">").arg(picture());
        QCOMPARE(core::protocol::Send(core::protocol::SetRemark(windows_.service().base(), user.toStdString(),
                                                                remark.toStdString())),
                 std::string("OK"));
        main->UserList().Load();
        QTRY_VERIFY_WITH_TIMEOUT(!main->UserList().Loading() && users->RowCount() > 0, 15000);
        int row = 1;
        while (row <= users->RowCount() && users->RowKey(row) != user) ++row;
        QVERIFY(row <= users->RowCount());
        QCOMPARE(users->CellText(row, kRemarkColumn), remark);

        const OpenWatch watch(picture());
        QVERIFY(watch.watching());
        const QPoint cell = users->visualRect(users->model()->index(row - 1, kRemarkColumn - 1)).center();
        QHelpEvent help(QEvent::ToolTip, cell, users->viewport()->mapToGlobal(cell));
        QApplication::sendEvent(users->viewport(), &help);
        QTRY_VERIFY(testing_support::ShownToolTip());
        QLabel* tip = testing_support::ShownToolTip();
        tip->repaint();
        QCOMPARE(testing_support::ReadAsShown(tip), remark);
        QVERIFY2(!watch.Opened(), "the picture named in the remark was read");
        QCOMPARE(RedPixels(tip), 0);
        tip->hide();

        // The demo data as it was: no remark for the user.
        QCOMPARE(core::protocol::Send(
                     core::protocol::SetRemark(windows_.service().base(), user.toStdString(), "")),
                 std::string("OK"));
        main->UserList().Load();
        QTRY_VERIFY_WITH_TIMEOUT(!main->UserList().Loading() && users->RowCount() > 0, 15000);
    }

    // Every field sent to the service as plain GBK text refuses characters outside GBK before
    // sending, naming them (a password's are not shown); what was typed stays.
    void textOutsideGbkIsRefusedBeforeSending_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("notice");
        const QString emoji = QStringLiteral("测试😀𠮷ok");
        QTest::newRow("remark") << "remark"
                                << "编辑框EX1" << emoji << "按钮EX_跟随备注保存"
                                << "soft/lnl/lnldl/bzdl.asp"
                                << "备注含有服务器无法接收的字符：😀 𠮷，请删除或改用其他字符后再试。";
        QTest::newRow("identity name") << "identity"
                                       << "编辑框_代理姓名" << QStringLiteral("张😀") << "按钮EX_更新代理信息"
                                       << "soft/lnl/lnldl/xgxx.asp"
                                       << "姓名含有服务器无法接收的字符：😀，请删除或改用其他字符后再试。";
        QTest::newRow("identity number")
            << "identity"
            << "编辑框_代理身份证" << QStringLiteral("11010119900307451₩") << "按钮EX_更新代理信息"
            << "soft/lnl/lnldl/xgxx.asp"
            << "身份证号含有服务器无法接收的字符：₩，请删除或改用其他字符后再试。";
        QTest::newRow("login account") << "login"
                                       << "编辑框_账号" << QStringLiteral("daili001¥") << "按钮EX_登录代理"
                                       << "soft/lnl/lnldl/login.asp"
                                       << "账号含有服务器无法接收的字符：¥，请删除或改用其他字符后再试。";
        QTest::newRow("login password") << "login"
                                        << "编辑框_密码" << QStringLiteral("lnl😀123") << "按钮EX_登录代理"
                                        << "soft/lnl/lnldl/login.asp"
                                        << "密码含有服务器无法接收的字符，请改用其他字符。";
        QTest::newRow("top-up account")
            << "payment"
            << "编辑框EX_用户账号" << QStringLiteral("user😀") << "按钮EX_跟随时间增加"
            << "soft/lnl/pay/zfb/pay.asp"
            << "软件账号含有服务器无法接收的字符：😀，请删除或改用其他字符后再试。";
    }
    void textOutsideGbkIsRefusedBeforeSending() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, notice);
        QWidget* shown = opened_.AnyWindow(window);
        QVERIFY2(shown, "the window did not open");
        auto* box = Control<QLineEdit>(shown, field);
        QVERIFY(box);
        const QString before = box->text();
        // The other fields hold what the service would take, so that only this one is refused.
        if (window == "identity") {
            Control<QLineEdit>(shown, "编辑框_代理姓名")->setText(QStringLiteral("张三"));
            Control<QLineEdit>(shown, "编辑框_代理身份证")->setText(QStringLiteral("110101199003074514"));
        }
        if (window == "login") {
            Control<QLineEdit>(shown, "编辑框_账号")->setText(windows_.service().account());
            Control<QLineEdit>(shown, "编辑框_密码")->setText(windows_.service().password());
        }
        box->setText(typed);
        QVERIFY(windows_.service().ClearRequestCounts());
        ui::ScriptedSystemMessages boxes;
        QTest::mouseClick(Control<QPushButton>(shown, button), Qt::LeftButton);

        QCOMPARE(boxes.shown.size(), std::size_t(1));
        QCOMPARE(boxes.shown[0].text, notice);
        QCOMPARE(windows_.service().Requests(page.toStdString()), 0L);
        QVERIFY2(shown->isVisible(), "the window stays for the agent to change the text");
        QCOMPARE(box->text(), typed);
        const ui::MessageBoxWindow* question = ui::MessageBoxWindow::Instance();
        QVERIFY2(!question || !question->isVisible(), "nothing is asked before the refusal");
        box->setText(before);
        opened_.PutAway(window);
    }

    // The identity typed into again while the question before setting it is up: checked as it
    // is sent, on OK.
    void identityTypedAgainWhileAskedIsCheckedOnOk() {
        QWidget* identity = opened_.OtherWindow("identity");
        QVERIFY2(identity, "the window did not open");
        auto* name = Control<QLineEdit>(identity, "编辑框_代理姓名");
        name->setText(QStringLiteral("张三"));
        Control<QLineEdit>(identity, "编辑框_代理身份证")->setText(QStringLiteral("110101199003074514"));
        QTest::mouseClick(Control<QPushButton>(identity, "按钮EX_更新代理信息"), Qt::LeftButton);
        ui::MessageBoxWindow* question = ui::MessageBoxWindow::Instance();
        QVERIFY(question && question->isVisible());
        QCOMPARE(question->title(), finance::kSetIdentityTitle);

        name->setText(QStringLiteral("张😀"));
        QVERIFY(windows_.service().ClearRequestCounts());
        ui::ScriptedSystemMessages boxes;
        QTest::mouseClick(Control<QPushButton>(question, "按钮EX_信息框_确定"), Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), std::size_t(1));
        QCOMPARE(boxes.shown[0].text,
                 QStringLiteral("姓名含有服务器无法接收的字符：😀，请删除或改用其他字符后再试。"));
        QCOMPARE(windows_.service().Requests("soft/lnl/lnldl/xgxx.asp"), 0L);
        QVERIFY(!question->isVisible());
        QCOMPARE(name->text(), QStringLiteral("张😀"));
        name->clear();
    }

    // The account of 充值中心 is looked up when the agent leaves its box: beside it, the window
    // says what the service cannot hold, and asks nothing.
    void topUpAccountLookupSaysWhatCannotBeSent() {
        QWidget* payment = opened_.OtherWindow("payment");
        QVERIFY2(payment, "the window did not open");
        auto* account = Control<QLineEdit>(payment, "编辑框EX_用户账号");
        const QString before = account->text();
        QVERIFY(windows_.service().ClearRequestCounts());
        payment->raise();
        payment->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), payment);
        account->setFocus();
        QTRY_VERIFY(account->hasFocus());
        account->setText(QStringLiteral("用户😀"));
        QTest::keyClick(account, Qt::Key_Tab);
        QTRY_COMPARE(Control<QLabel>(payment, "标签EX_朋友信息")->text(),
                     QStringLiteral("软件账号含有服务器无法接收的字符：😀，请删除或改用其他字符后再试。"));
        QCOMPARE(windows_.service().Requests("soft/lnl/pay/user.asp"), 0L);
        account->setText(before);
    }

  private:
    void HostileTexts() {
        QTest::addColumn<QString>("text");
        QTest::newRow("endless picture") << QStringLiteral("<img src=\"/dev/zero\">");
        QTest::newRow("local picture") << QStringLiteral("<img src=\"%1\">").arg(picture());
        QTest::newRow("deep tables") << DeepTables();
    }
    QString picture() const { return QDir(pictureFolder_.path()).filePath("r.png"); }

    desktop_testing::ProgramWindows windows_;
    desktop_testing::OpenedWindows opened_{windows_};
    QTemporaryDir pictureFolder_{QDir::tempPath() + "/ptXXXXXX"};
};

QTEST_MAIN(PlainTextTest)
#include "plain_text_test.moc"
