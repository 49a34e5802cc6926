// Every list window's parts as the one builder sets them up: the grid, the hint label, the loading
// picture, the page bar, the sort toggle and the export button named alike for screen readers,
// and F5 reloading the list once it has loaded.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>

#include "core/clock.h"
#include "core/session.h"
#include "finance/consumption_query_window.h"
#include "finance/my_info_window.h"
#include "finance/overall_consumption_window.h"
#include "finance/withdrawal_query_window.h"
#include "messaging/message_list_window.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in_main_window.h"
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
    void initTestCase() {
        QVERIFY(service_.Start());
        settings_ = std::make_unique<testing_support::TestSettings>(service_.base());
    }
    void cleanup() {
        delete ui::MessageBoxWindow::Instance();
        window_.reset();
        main_.reset();
    }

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
        struct Row {
            const char* window;
            const char* grid;
            const char* gridName;
            const char* hint;
            const char* picture;
            const char* sortToggle;
            const char* exportButton;
            const char* exportTip;
            bool refreshKey;
        };
        // The two consumption windows share one list window's parts.
        const Row rows[] = {
            {"main", "超级列表框EX_代理用户列表", "代理用户列表", "标签_加载数据提示", "图片框EX_代理加载",
             "图片框_代理排序", "按钮EX_导出代理列表", "导出", true},
            {"consumption", "超级列表框EX_消费列表", "消费列表", "标签_加载数据提示", "图片框EX_代理加载",
             "图片框_排序", "按钮EX_导出开通列表", "导出到Excel", true},
            {"income", "超级列表框EX_消费列表", "消费列表", "标签_加载数据提示", "图片框EX_代理加载",
             "图片框_排序", "按钮EX_导出开通列表", "导出到Excel", true},
            {"withdrawals", "超级列表框EX_提现记录列表", "收支列表", "标签_加载数据提示", "图片框EX_代理加载",
             "图片框_排序", "按钮EX_导出收支列表", "导出到Excel", true},
            {"my info", "超级列表框EX_区域列表", "区域列表", "标签_区域提示", "图片框EX_代理加载", "", "", "",
             true},
            {"messages", "超级列表框EX_权限列表", "消息列表", "标签_加载数据提示", "图片框EX_加载", "", "",
             "", false},
        };
        for (const Row& row : rows) {
            QTest::newRow(row.window)
                << QString(row.window) << QString(row.grid) << QString(row.gridName) << QString(row.hint)
                << QString(row.picture) << QString(row.sortToggle) << QString(row.exportButton)
                << QString(row.exportTip) << row.refreshKey;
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
        QWidget* shown = Open(window);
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
    QWidget* Open(const QString& window) {
        if (window == "main") {
            main_ = testing_support::OpenMainWindow(service_, session_, settings_->settings, nullptr);
            return main_.get();
        }
        const auto name = testing_support::LogIn(service_);
        if (!name) return nullptr;
        session_ = core::Session{};
        session_.baseAddress = service_.base();
        session_.agentName = *name;
        if (window == "consumption")
            window_ = std::make_unique<finance::ConsumptionQueryWindow>(nullptr, session_);
        if (window == "income")
            window_ = std::make_unique<finance::OverallConsumptionWindow>(nullptr, session_);
        if (window == "withdrawals")
            window_ = std::make_unique<finance::WithdrawalQueryWindow>(nullptr, session_);
        if (window == "my info") window_ = std::make_unique<finance::MyInfoWindow>(nullptr, session_);
        if (window == "messages")
            window_ = std::make_unique<messaging::MessageListWindow>(nullptr, session_, nullptr);
        if (!window_) return nullptr;
        window_->show();
        return QTest::qWaitForWindowExposed(window_.get()) ? window_.get() : nullptr;
    }

    testing_support::LocalService service_;
    std::unique_ptr<testing_support::TestSettings> settings_;
    core::Session session_;
    std::unique_ptr<mainwindow::MainWindow> main_;
    std::unique_ptr<QWidget> window_;
};

QTEST_MAIN(ListWindowsTest)
#include "list_windows_test.moc"
