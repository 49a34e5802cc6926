// MainWindow's frame: closing asks first and only "end the program" ends the run; the title-bar
// buttons follow a maximise and a restore.
#include <QPushButton>
#include <QTest>

#include "core/session.h"
#include "mainwindow/main_window.h"
#include "testing/gui_test_support.h"
#include "ui/message_box_window.h"

using testing_support::Control;

// Drives a real main window through closing, maximising and restoring, by the mouse as well as by
// system calls. Each test gets fresh settings, a fresh session and a new window from init(), and
// cleanup() takes them down again. The closing test watches a probe to tell a question that was
// only asked from a confirmed end.
class MainWindowFrameTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        test_ = std::make_unique<testing_support::TestSettings>(testing_support::UnreachableBase());
        // The session is a member shared by the tests, and creating a window writes the base
        // address into it; the reset keeps one test's value out of the next.
        state_ = core::Session{};
        window_ = mainwindow::MainWindow::Create(state_, test_->settings);
        // Create can return null when the program is ending, so this must hold before the window
        // is used.
        QVERIFY(window_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        // The window goes before the settings it was created with.
        window_.reset();
        test_.reset();
    }

    void creationSetsTheBaseAddress() {
        QCOMPARE(state_.baseAddress, test_->settings.baseAddress);
        QCOMPARE(window_->windowTitle(), QString("澜鹭代理系统"));
        QCOMPARE(window_->size(), QSize(1218, 614));
    }

    void closingAsksOnceAndOkEnds_data() { testing_support::AddCloseWays(); }
    void closingAsksOnceAndOkEnds() {
        QFETCH(bool, bySystem);
        testing_support::ProgramEndProbe end;
        const auto close = [&] {
            // close() returns false when the window refuses the close event, as it must while the
            // question is open. A failing QVERIFY returns from this lambda only: the test is
            // marked as failed but runs on.
            if (bySystem)
                QVERIFY(!window_->close());
            else
                QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮_关闭"), Qt::LeftButton);
        };
        close();
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->parentWidget(), window_.get());
        QCOMPARE(box->title(), QString("退出提示"));
        QCOMPARE(box->content(), QString("确定退出澜鹭代理系统？"));
        QVERIFY(Control<QPushButton>(box, "按钮EX_取消")->isVisible());

        // Cancel keeps the window; asking again shows the same box.
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_取消"), Qt::LeftButton);
        QVERIFY(window_->isVisible());
        close();
        // Two requests in a row: the first shows the cancelled box again, the second meets it
        // already open. The same pointer afterwards proves that no second box was made.
        close();
        QCOMPARE(ui::MessageBoxWindow::Instance(), box);
        QVERIFY(box->isVisible());
        QCOMPARE(end.exitRoutineRuns, 0);

        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        QCOMPARE(end.exitRoutineRuns, 1);
        QCOMPARE(end.loopEnds, 1);
    }

    void titleButtonsFollowMaximiseAndRestore() {
        auto* minimise = Control<QPushButton>(window_.get(), "按钮_最小化");
        auto* maximise = Control<QPushButton>(window_.get(), "按钮_最大化");
        auto* close = Control<QPushButton>(window_.get(), "按钮_关闭");
        QTest::mouseClick(maximise, Qt::LeftButton);
        // The window system may apply a maximise later than the click, so this and the next check
        // retry until it has arrived.
        QTRY_VERIFY(window_->isMaximized());
        // Maximised to a width of 1920, the three buttons stand at x = 1810, 1835 and 1862.
        QTRY_COMPARE(minimise->x(), window_->width() - 110);
        QCOMPARE(maximise->x(), minimise->x() + 25);
        QCOMPARE(close->x(), maximise->x() + 27);

        // A double-click in the top 100 pixels restores.
        QTest::mouseDClick(window_.get(), Qt::LeftButton, {}, QPoint(500, 90));
        QTRY_VERIFY(!window_->isMaximized());
        QTRY_COMPARE(minimise->x(), window_->width() - 100);
        // At a width of 1218 the minimise button is back at 1118 and the close button at 1170.
        QCOMPARE(close->x(), minimise->x() + 52);
    }

  private:
    // Members are destroyed in reverse order, so the window also goes before the session and the
    // settings if cleanup() has not released it.
    std::unique_ptr<testing_support::TestSettings> test_;
    core::Session state_;
    std::unique_ptr<mainwindow::MainWindow> window_;
};

QTEST_MAIN(MainWindowFrameTest)
#include "main_window_frame_test.moc"
