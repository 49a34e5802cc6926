// MainWindow's frame: closing asks first and only "end the program" ends the run; the title-bar
// buttons follow a maximise, a restore and every other size; the pointer resizes the window by
// its edges and moves it by its top strip only once it is dragged.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "app/wiring.h"
#include "core/session.h"
#include "mainwindow/main_window.h"
#include "testing/gui_test_support.h"
#include "ui/message_box_window.h"

using testing_support::Control;

class MainWindowFrameTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        test_ = std::make_unique<testing_support::TestSettings>(testing_support::UnreachableBase());
        state_ = core::Session{};
        window_ = mainwindow::MainWindow::Create(state_, test_->settings);
        QVERIFY(window_);
        // The toolbar as the program shows it, every subsystem's entries in it.
        app::WireAll(*window_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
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
        QTRY_VERIFY(window_->isMaximized());
        QTRY_COMPARE(minimise->x(), window_->width() - 110);
        QCOMPARE(maximise->x(), minimise->x() + 25);
        QCOMPARE(close->x(), maximise->x() + 27);

        // A double-click in the top 100 pixels restores.
        QTest::mouseDClick(window_.get(), Qt::LeftButton, {}, QPoint(500, 90));
        // QTest's double-click leaves the button down for later tests: let it go.
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, QPoint(500, 90));
        QTRY_VERIFY(!window_->isMaximized());
        QTRY_COMPARE(minimise->x(), window_->width() - 100);
        QCOMPARE(close->x(), minimise->x() + 52);
    }

    // Sizes the pointer may give the window: one below its minimum (kept at the minimum), the
    // minimum height, the design size and a large one.
    void resizedToolbarAndTitleNeverOverlap_data() {
        QTest::addColumn<QSize>("asked");
        QTest::newRow("below the minimum") << QSize(1000, 200);
        QTest::newRow("wide and low") << QSize(1600, 312);
        QTest::newRow("design") << QSize(1218, 614);
        QTest::newRow("large") << QSize(1900, 1100);
    }
    void resizedToolbarAndTitleNeverOverlap() {
        QFETCH(QSize, asked);
        window_->resize(asked);
        const QSize expected = asked.expandedTo(window_->minimumSize());
        QTRY_COMPARE(window_->size(), expected);
        QVERIFY(window_->minimumWidth() > 1000);  // where the year and kind boxes covered captions

        std::vector<QWidget*> controls;
        for (QToolButton* button :
             Control<QWidget>(window_.get(), "工具条_大图标")->findChildren<QToolButton*>())
            controls.push_back(button);
        for (const char* name : {"组合框EX_提现时间列表", "组合框EX_持仓账户列表", "按钮_最小化",
                                 "按钮_最大化", "按钮_关闭", "标签_动态提示"})
            controls.push_back(Control<QWidget>(window_.get(), name));
        const auto inWindow = [this](const QWidget* control) {
            return QRect(control->mapTo(window_.get(), QPoint()), control->size());
        };
        for (std::size_t i = 0; i < controls.size(); ++i) {
            QVERIFY(controls[i]->isVisible());
            QVERIFY2(window_->rect().contains(inWindow(controls[i])), qPrintable(controls[i]->objectName()));
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!inWindow(controls[i]).intersects(inWindow(controls[j])),
                         qPrintable(controls[i]->objectName() + " covers " + controls[j]->objectName()));
        }
        // The title buttons keep their distance from the right edge.
        auto* minimise = Control<QPushButton>(window_.get(), "按钮_最小化");
        QCOMPARE(window_->width() - minimise->x(), 1218 - 1104);
        QCOMPARE(Control<QPushButton>(window_.get(), "按钮_关闭")->x(), minimise->x() + 52);
        // The loading hint stays inside the grid, the page bar below it.
        const QRect grid = Control<QWidget>(window_.get(), "超级列表框EX_代理用户列表")->geometry();
        QVERIFY(grid.contains(Control<QLabel>(window_.get(), "标签_加载数据提示")->geometry()));
        QVERIFY(Control<QWidget>(window_.get(), "按钮EX_上一页")->y() > grid.bottom());
        if (expected == window_->minimumSize()) {
            // The smallest width: the year box stands right after the toolbar.
            QCOMPARE(Control<QWidget>(window_.get(), "组合框EX_提现时间列表")->x(),
                     inWindow(controls[6]).right() + 1);
        }
    }

    // Points by their distance from the window's sides: a negative coordinate counts from the
    // right or the bottom.
    void edgesResizeThroughThePlatform_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("edges");
        QTest::addColumn<int>("cursor");
        const auto row = [](const char* name, QPoint at, Qt::Edges edges, Qt::CursorShape cursor) {
            QTest::newRow(name) << at << int(edges) << int(cursor);
        };
        row("left", {2, 300}, Qt::LeftEdge, Qt::SizeHorCursor);
        row("right", {-2, 300}, Qt::RightEdge, Qt::SizeHorCursor);
        row("top", {600, 1}, Qt::TopEdge, Qt::SizeVerCursor);
        row("bottom", {600, -1}, Qt::BottomEdge, Qt::SizeVerCursor);
        row("top left", {1, 1}, Qt::TopEdge | Qt::LeftEdge, Qt::SizeFDiagCursor);
        row("bottom right", {-1, -1}, Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor);
        row("top right", {-3, 0}, Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor);
        row("bottom left", {0, -3}, Qt::BottomEdge | Qt::LeftEdge, Qt::SizeBDiagCursor);
        row("inside", {12, 300}, {}, Qt::ArrowCursor);
    }
    void edgesResizeThroughThePlatform() {
        QFETCH(QPoint, at);
        QFETCH(int, edges);
        QFETCH(int, cursor);
        const QPoint point(at.x() < 0 ? window_->width() + at.x() : at.x(),
                           at.y() < 0 ? window_->height() + at.y() : at.y());
        QCOMPARE(int(window_->ResizeEdgesAt(point)), edges);
        QTest::mouseMove(window_.get(), point);
        QTRY_COMPARE(int(window_->cursor().shape()), cursor);

        QSignalSpy resized(window_.get(), &ui::SkinnedWindow::systemResizeRequested);
        QSignalSpy moved(window_.get(), &ui::SkinnedWindow::systemMoveRequested);
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, point);
        QTest::mouseMove(window_.get(), point + QPoint(1, 0));
        QCOMPARE(resized.count(), 0);  // a tremble is no drag
        QTest::mouseMove(window_.get(), point + DragStep());
        QCOMPARE(resized.count(), edges ? 1 : 0);
        if (edges) QCOMPARE(resized.at(0).at(0).value<Qt::Edges>(), Qt::Edges(edges));
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, point + DragStep());
        QCOMPARE(moved.count(), 0);

        // Maximised, the window has no edges to resize.
        window_->showMaximized();
        QTRY_VERIFY(window_->isMaximized());
        QCOMPARE(int(window_->ResizeEdgesAt(point)), 0);
    }

    void theTopStripMovesTheWindowOnlyWhenDragged_data() {
        QTest::addColumn<bool>("drag");
        QTest::newRow("a quick click") << false;
        QTest::newRow("press and drag") << true;
    }
    void theTopStripMovesTheWindowOnlyWhenDragged() {
        QFETCH(bool, drag);
        QSignalSpy moved(window_.get(), &ui::SkinnedWindow::systemMoveRequested);
        const QPoint strip(1050, 75);  // between the title buttons and the kind box
        QCOMPARE(window_->childAt(strip), nullptr);
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, strip);
        QCOMPARE(moved.count(), 0);
        if (drag) {
            QTest::mouseMove(window_.get(), strip + QPoint(0, 1));
            QCOMPARE(moved.count(), 0);
            QTest::mouseMove(window_.get(), strip + DragStep());
            QTest::mouseMove(window_.get(), strip + DragStep() * 2);  // one move per drag
        }
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, drag ? strip + DragStep() * 2 : strip);
        QCOMPARE(moved.count(), drag ? 1 : 0);
        // Afterwards the pointer moves alone: nothing follows it.
        QTest::mouseMove(window_.get(), strip + QPoint(40, 10));
        QCOMPARE(moved.count(), drag ? 1 : 0);
        QVERIFY(!window_->isMaximized());
    }

  private:
    // A pointer movement just past the drag distance.
    static QPoint DragStep() { return {QApplication::startDragDistance() + 1, 0}; }

    // Members are destroyed in reverse order, so the window also goes before the session and the
    // settings if cleanup() has not released it.
    std::unique_ptr<testing_support::TestSettings> test_;
    core::Session state_;
    std::unique_ptr<mainwindow::MainWindow> window_;
};

QTEST_MAIN(MainWindowFrameTest)
#include "main_window_frame_test.moc"
