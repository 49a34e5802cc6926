// The questions and notices a window asks over itself come up centred on it under a real window
// manager (the X server with openbox: it places, frames and stacks the windows it maps), as the
// agent sees them: the balance password prompt and the 提示 notice over the payment window, and
// the export's question which pages over the main window. Each is measured once the window
// manager has mapped it and it stands still, by its frame and its owner's.
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "payment/add_user_time_window.h"
#include "payment/input_box_window.h"
#include "program_windows.h"
#include "testing/gui_test_support.h"
#include "testing/logged_in.h"
#include "testing/named_controls.h"
#include "testing/placement.h"
#include "ui/file_dialog.h"
#include "ui/message_box_window.h"

using testing_support::Control;

namespace {

// Waits until `window` has stopped moving: the window manager may move it after mapping it.
void Settle(const QWidget* window) {
    for (int moves = 0; moves < 20; ++moves) {
        const QRect before = testing_support::FrameOf(window);
        if (!QTest::qWaitFor([&] { return testing_support::FrameOf(window) != before; }, 300)) return;
    }
}

// Empty when `box` stands centred on `owner` (inside the owner's screen) once mapped and still.
QString OffCentreWhenMapped(QWidget* box, QWidget* owner) {
    if (!QTest::qWaitForWindowExposed(box)) return QStringLiteral("never shown");
    Settle(box);
    const QString off = testing_support::OffCentre(box, owner);
    if (off.isEmpty()) return off;
    return QStringLiteral("%1 (frame %2x%3, owner at %4,%5 %6x%7)")
        .arg(off)
        .arg(testing_support::FrameOf(box).width())
        .arg(testing_support::FrameOf(box).height())
        .arg(testing_support::FrameOf(owner).x())
        .arg(testing_support::FrameOf(owner).y())
        .arg(testing_support::FrameOf(owner).width())
        .arg(testing_support::FrameOf(owner).height());
}

// The visible window other than `owner` that `kind` accepts.
QWidget* ShownWindow(const std::function<bool(QWidget*)>& kind) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && kind(window)) return window;
    return nullptr;
}

}  // namespace

class CentredQuestionsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        // The window manager is up once it frames a plain window.
        QWidget probe;
        probe.setWindowTitle("probe");
        probe.resize(200, 100);
        probe.show();
        QTRY_VERIFY_WITH_TIMEOUT(probe.frameGeometry().height() > probe.geometry().height(), 15000);
        probe.hide();
        QVERIFY(windows_.Open());
    }

    // After the file is chosen, the question which pages to export, over the main window.
    void exportQuestion() {
        QWidget* main = windows_.main();
        main->activateWindow();
        QTemporaryDir folder;
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(folder.filePath("用户.xlsx"));
        QString off = QStringLiteral("not shown");
        WhenShown([](QWidget* w) { return w->isModal() && w->windowTitle() == QString("导出"); },
                  [&](QWidget* question) {
                      off = OffCentreWhenMapped(question, main);
                      question->close();
                  });
        QTest::mouseClick(windows_.main()->ExportButton(), Qt::LeftButton);
        QTRY_VERIFY(!polling_);
        QVERIFY2(off.isEmpty(), qPrintable("the export question stands " + off));
    }

    // The prompt for the login password, asked when the balance pays part of the order, and
    // the 提示 notice of the wrong password that follows it, both over the payment window. The
    // agent with 30 yuan pays 100: the service asks for the password first. (Last: this login
    // ends the first agent's session.)
    void balancePasswordAndItsNotice() {
        testing_support::LinkRecorder browser;
        const auto name = testing_support::LogIn(windows_.service(), {"daili003", "lnl333333"});
        QVERIFY(name);
        payer_.baseAddress = windows_.service().base();
        payer_.agentName = *name;
        auto* payment = new payment::AddUserTimeWindow(windows_.main(), payer_);
        payment->show();
        auto* confirm = Control<QPushButton>(payment, "按钮EX_跟随时间增加");
        QTRY_VERIFY_WITH_TIMEOUT(confirm->isEnabled(), 15000);
        Settle(payment);
        auto* useBalance = Control<QCheckBox>(payment, "选择框_使用余额支付");
        QTRY_VERIFY(useBalance->isVisible());
        QTest::mouseClick(useBalance, Qt::LeftButton);
        QVERIFY(useBalance->isChecked());

        // Where the payment window came up, then moved by the agent: the prompt and the notice
        // come up on it each time.
        for (const char* round : {"", "the moved window's "}) {
            if (*round) {
                payment->move(payment->pos() + QPoint(-300, -150));
                Settle(payment);
            }
            QString promptOff = QStringLiteral("not shown");
            WhenShown([](QWidget* w) { return qobject_cast<payment::InputBoxWindow*>(w) != nullptr; },
                      [&](QWidget* prompt) {
                          promptOff = OffCentreWhenMapped(prompt, payment);
                          testing_support::EnteredText(prompt)->setText("wrong-password");
                          QTest::mouseClick(Control<QPushButton>(prompt, "按钮EX_保存输入框"),
                                            Qt::LeftButton);
                      });
            QTest::mouseClick(confirm, Qt::LeftButton);
            QTRY_VERIFY(!polling_);
            QVERIFY2(promptOff.isEmpty(), qPrintable(round + QString("password prompt stands ") + promptOff));

            ui::MessageBoxWindow* notice = ui::MessageBoxWindow::Instance();
            QTRY_VERIFY(notice && notice->isVisible());
            QCOMPARE(notice->title(), QString("提示"));
            const QString noticeOff = OffCentreWhenMapped(notice, payment);
            QTest::mouseClick(Control<QPushButton>(notice, "按钮EX_信息框_确定"), Qt::LeftButton);
            QTRY_VERIFY(!notice->isVisible());
            QVERIFY2(noticeOff.isEmpty(), qPrintable(round + QString("notice stands ") + noticeOff));
        }
    }

  private:
    // Runs `inspect` on the window `kind` accepts once it shows: from a timer, since a modal
    // question holds the code that opened it in its own event loop.
    void WhenShown(std::function<bool(QWidget*)> kind, std::function<void(QWidget*)> inspect) {
        polling_ = true;
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this,
                [this, poll, kind = std::move(kind), inspect = std::move(inspect)] {
                    QWidget* shown = ShownWindow(kind);
                    if (!shown) return;
                    poll->stop();
                    poll->deleteLater();
                    inspect(shown);
                    polling_ = false;
                });
        poll->start(20);
    }

    desktop_testing::ProgramWindows windows_;
    core::Session payer_;
    bool polling_ = false;
};

QTEST_MAIN(CentredQuestionsTest)
#include "centred_questions_test.moc"
