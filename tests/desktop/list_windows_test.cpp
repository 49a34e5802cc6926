// Every list window's parts as the one builder sets them up: the grid, the hint label, the loading
// picture, the page bar, the sort toggle and the export button named alike for screen readers,
// and F5 reloading the list once it has loaded.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <chrono>

#include "core/clock.h"
#include "opened_windows.h"
#include "program_windows.h"
#include "testing/gui_test_support.h"
#include "testing/program_window_list.h"
#include "ui/loading_picture.h"
#include "ui/message_box_window.h"
#include "ui/paged_list.h"

using testing_support::Control;

namespace {
// 2024-06-15 12:00:00 UTC: the windows' years and dates are those of a day with records.
const core::TimePoint kMidJune = core::TimePoint(std::chrono::seconds(1718452800));
}  // namespace

class ListWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(windows_.Open()); }
    void cleanup() { delete ui::MessageBoxWindow::Instance(); }

    void partsAreBuiltTheSameWay_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("sortToggle");    // empty: the list has none
        QTest::addColumn<QString>("exportButton");  // empty: the list has none
        QTest::addColumn<QString>("exportTip");
        QTest::addColumn<bool>("refreshKey");
        for (const testing_support::ProgramWindow& window : testing_support::EveryProgramWindow()) {
            if (!window.list) continue;
            const testing_support::ListParts& parts = *window.list;
            QTest::newRow(window.name)
                << QString(window.name) << QString(parts.grid) << QString(parts.gridName)
                << QString(parts.hint) << QString(parts.picture) << QString(parts.sortToggle)
                << QString(parts.exportButton) << QString(parts.exportTip) << parts.refreshKey;
        }
    }
    void partsAreBuiltTheSameWay() {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(QString, gridName);
        QFETCH(QString, hint);
        QFETCH(QString, picture);
        QFETCH(QString, sortToggle);
        QFETCH(QString, exportButton);
        QFETCH(QString, exportTip);
        QFETCH(bool, refreshKey);
        core::ScopedClock clock(kMidJune);
        // Opened as the agent opens it, on the day of the clock.
        QWidget* shown = opened_.AnyWindow(window);
        QVERIFY(shown);
        auto* list = shown->findChild<ui::PagedList*>();
        QVERIFY(list);
        QVERIFY(QTest::qWaitFor([list] { return !list->Loading() && list->timer().period() == 0; }, 15000));

        QCOMPARE(list->parts().grid, Control<ui::Grid>(shown, grid));
        QCOMPARE(list->parts().grid->accessibleName(), gridName);
        QLabel* hintLabel = Control<QLabel>(shown, hint);
        QCOMPARE(list->parts().hint, hintLabel);
        QCOMPARE(hintLabel->alignment(), Qt::AlignCenter);
        QVERIFY(hintLabel->wordWrap());
        QCOMPARE(list->parts().picture, Control<ui::LoadingPicture>(shown, picture));
        QCOMPARE(Control<QPushButton>(shown, "按钮EX_上一页")->accessibleName(), QString("上一页"));
        auto* pages = Control<QLabel>(shown, "标签EX_页数");
        QCOMPARE(pages->accessibleName(), "页数：" + pages->text());
        QCOMPARE(Control<QPushButton>(shown, "按钮EX_下一页")->accessibleName(), QString("下一页"));
        if (sortToggle.isEmpty()) {
            QVERIFY(!list->parts().sortToggle);
        } else {
            QCOMPARE(list->parts().sortToggle, Control<ui::SortToggle>(shown, sortToggle));
            QCOMPARE(list->parts().sortToggle->accessibleName(), QString("排序"));
        }
        if (!exportButton.isEmpty()) {
            auto* button = Control<QPushButton>(shown, exportButton);
            QVERIFY(button);
            QCOMPARE(button->accessibleName(), QString("导出"));
            QCOMPARE(button->toolTip(), exportTip);
        }

        // F5 once the list is there loads it again, at once or after the window's short wait; a
        // window without the key neither loads nor waits to.
        QSignalSpy loads(list, &ui::PagedList::loaded);
        QTest::keyClick(shown, Qt::Key_F5);
        if (!refreshKey) {
            QVERIFY(!list->Loading());
            QCOMPARE(list->timer().period(), 0);
            QCOMPARE(loads.count(), 0);
            return;
        }
        QVERIFY(loads.count() == 1 || list->Loading());
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, 15000);
        QVERIFY(QTest::qWaitFor([list] { return !list->Loading(); }, 15000));
    }

  private:
    desktop_testing::ProgramWindows windows_;
    desktop_testing::OpenedWindows opened_{windows_};
};

QTEST_MAIN(ListWindowsTest)
#include "list_windows_test.moc"
