// MainWindow against the local service: the user list in every view and its paging, the row
// actions and keys, the online check with its badge, sounds, new-version notice and idle logout,
// the notice line, the resize layout and the names accessibility tools read.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "core/clock.h"
#include "core/http/request.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "mainwindow/idle_time.h"
#include "mainwindow/main_window.h"
#include "mainwindow/notices.h"
#include "mainwindow/user_list_rows.h"
#include "suite/test_day.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "testing/program_window_list.h"
#include "ui/clipboard.h"
#include "ui/loading_picture.h"
#include "ui/message_box_window.h"
#include "ui/spoken_label.h"

using testing_support::Control;
using namespace std::chrono_literals;

namespace {

// Drives the main window against a local service that counts requests by path, and checks the
// list, the timers, the sounds and the layout. A fresh window is built for each test, while the
// service, its data and the login cookie last for the whole run. The window defers its first list
// and its first online check by seconds, so LoadNow and Tick fire those timers at once.
// ClearCounts and Requests then tell how many queries an action sent, sounds_ tells what was
// played, and session_ tells which user was selected.
const QString kXjdl = QStringLiteral("soft/lnl/lnldl/xjdl.asp");
// Queries for the regional kind and for single regions are counted under this path, those of the
// default kind under kXjdl.
const QString kQydl = QStringLiteral("soft/lnl/lnldl/qydl.asp");

// Red marks regional types and frozen users, green the type 推荐代理, yellow the other types and the
// remarks.
const QColor kRed(0xFF, 0, 0), kGreen(0, 0xFF, 0), kYellow(0xFF, 0xFF, 0);

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(testing_support::StartAndLogIn(service_)); }

    void init() {
        session_ = core::Session{};
        test_ = std::make_unique<testing_support::TestSettings>(service_.base());
        sounds_.clear();
        window_ = mainwindow::MainWindow::Create(session_, test_->settings);
        QVERIFY(window_);
        window_->SetSoundPlayer([this](ui::Sound sound) { sounds_.push_back(sound); });
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() {
        // A test that failed while the service was away brings it back for the next ones.
        if (!service_.Running()) QVERIFY(service_.StartOnLastPort() && testing_support::LogIn(service_));
        window_.reset();
        delete ui::MessageBoxWindow::Instance();
        test_.reset();
        Admin("settings?min_version=");
    }

    void creationOrder() {
        QCOMPARE(session_.baseAddress, test_->settings.baseAddress);
        QCOMPARE(window_->windowTitle(), QString("澜鹭代理系统"));
        // The first list is deferred by 3 s, the first check by 5 s; the picture shows meanwhile.
        QCOMPARE(Timer("时钟_刷新代理信息")->period(), 3000);
        QCOMPARE(Timer("时钟_在线")->period(), 5000);
        QCOMPARE(Control<QTimer>(window_.get(), "时钟_滚动")->interval(), 5000);
        // Loading is true from creation on, through the whole wait for the timer and not just
        // during the request.
        QVERIFY(window_->UserList().Loading());
        QCOMPARE(Hint()->text(), QString("数据较大，正在努力加载，请稍后"));
        QCOMPARE(Grid()->VisibleTitles(), QStringList({"序号", "用户账号", "状态", "所属类型", "累计佣金",
                                                       "用户手机号", "注册时间", "备注"}));
        // Nine columns against eight visible titles: one column is held in the grid without being
        // shown.
        QCOMPARE(Grid()->ColumnCount(), 9);
        QCOMPARE(Grid()->columnWidth(kRemarkIndex), 220);
        QCOMPARE(Control<ui::SortToggle>(window_.get(), "图片框_代理排序")->Order(), std::string("DESC"));
        // The year box shows the current year and has no items until opened.
        auto* year = Control<ui::YearBox>(window_.get(), "组合框EX_提现时间列表");
        QCOMPARE(year->Year(), QString::number(core::ToLocal(core::Now()).year));
        QCOMPARE(year->count(), 0);
        // The four fixed kinds, then the eleven regions of the demo agent.
        QCOMPARE(Kinds()->currentText(), QString("推荐+子级代理"));
        // The region items arrive after the window is built, hence the wait. Items 1 to 4 are the
        // fixed kinds and 5 to 15 the regions, so itemText(4) is the first region.
        QTRY_COMPARE(Kinds()->count(), 4 + 11);
        QCOMPARE(Kinds()->itemText(3), QString("区域代理"));
        QVERIFY(!Kinds()->itemText(4).isEmpty());
        // The timer's tick loads the list.
        QTRY_VERIFY_WITH_TIMEOUT(Grid()->RowCount() > 0, 10000);
        QCOMPARE(Pages()->text(), QString("1/3"));
        QVERIFY(!window_->UserList().Loading());
        QCOMPARE(Hint()->text(), QString());
    }

    void numberingAndColoursOnTwoPages_data() {
        QTest::addColumn<int>("kindItem");  // 1-based
        QTest::addColumn<QString>("first1");
        QTest::addColumn<QString>("first2");
        QTest::newRow("recommended and sub-users") << 1 << "1"
                                                   << "11";
        QTest::newRow("recommended") << 2 << "1"
                                     << "11";
        // Sub-users are numbered 12 to a page, so page 2 starts at 13. The other kinds count 10 to
        // a page and start at 11.
        QTest::newRow("sub-users") << 3 << "1"
                                   << "13";
        QTest::newRow("regional") << 4 << "1"
                                  << "11";
    }
    void numberingAndColoursOnTwoPages() {
        QFETCH(int, kindItem);
        QFETCH(QString, first1);
        QFETCH(QString, first2);
        ChooseKind(kindItem);
        LoadNow();
        QCOMPARE(Grid()->CellText(1, 1), first1);
        CheckRows(kindItem, 1);
        // With a single page the next button would send nothing, and the second half of the test
        // would have no page to check.
        QVERIFY(window_->UserList().state().totalPages >= 2);
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
        QTRY_VERIFY(!window_->UserList().Loading());
        QCOMPARE(window_->UserList().state().page, 2);
        QCOMPARE(Grid()->CellText(1, 1), first2);
        CheckRows(kindItem, 2);
        QCOMPARE(Pages()->text(), QString("2/%1").arg(window_->UserList().state().totalPages));
    }

    void twoF5PressesSendOneRequest() {
        LoadNow();
        // The list loaded above made a request too, so the count starts again here and covers the
        // two key presses alone.
        ClearCounts();
        QTest::keyClick(window_.get(), Qt::Key_F5);
        QVERIFY(window_->UserList().Loading());
        QCOMPARE(sounds_, std::vector<ui::Sound>{ui::Sound::Click});
        QTest::keyClick(window_.get(), Qt::Key_F5);  // ignored: the picture shows
        QCOMPARE(sounds_.size(), 1u);
        // The reload is deferred like the first one, so the wait is given more room than the five
        // seconds QTRY_VERIFY allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(!window_->UserList().Loading(), 10000);
        QCOMPARE(Requests(kXjdl), 1L);
        QVERIFY(Grid()->RowCount() > 0);
    }

    void pagingStopsAtBothEnds() {
        LoadNow();
        const int total = window_->UserList().state().totalPages;
        QVERIFY(total >= 2);
        ClearCounts();
        // The list is on page 1, so this click must send nothing, which the zero count shows.
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_上一页"), Qt::LeftButton);
        QCOMPARE(Requests(kXjdl), 0L);
        for (int page = 2; page <= total; ++page) {
            QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
            // Waiting for the page text makes each click start from a finished page.
            QTRY_COMPARE(Pages()->text(), QString("%1/%2").arg(page).arg(total));
        }
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
        QCOMPARE(window_->UserList().state().page, total);
        // With three pages, the clicks to pages 2 and 3 make two requests, and the extra click on
        // the last page adds none.
        QCOMPARE(Requests(kXjdl), long(total - 1));
    }

    void sortingAndKindChangeRereadTheTotal() {
        ChooseKind(1);
        LoadNow();
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
        QTRY_COMPARE(window_->UserList().state().page, 2);
        // The sort toggle: page 1, the other order, at once.
        const QString firstDesc = Grid()->CellText(1, kAccountColumn);
        QTest::mouseClick(Control<ui::SortToggle>(window_.get(), "图片框_代理排序"), Qt::LeftButton);
        QTRY_VERIFY(!window_->UserList().Loading());
        QCOMPARE(window_->UserList().state().page, 1);
        QCOMPARE(window_->UserList().state().order, std::string("ASC"));
        QCOMPARE(Control<ui::SortToggle>(window_.get(), "图片框_代理排序")->Order(), std::string("ASC"));
        QVERIFY(Grid()->CellText(1, kAccountColumn) != firstDesc);
        // A region of its own: the total comes from that reply, and next stops there.
        ChooseKind(RegionWithUsers());
        LoadNow();
        const auto region = core::protocol::ReadList(
            core::protocol::SendDetailed(core::protocol::RegionalAgents(
                service_.base(), 1, Kinds()->currentText().toStdString(), "ASC", Year().toStdString())),
            7);
        QVERIFY(region.HasValue());
        QVERIFY(region.value.totalPages < 3);
        QCOMPARE(window_->UserList().state().totalPages, region.value.totalPages);
        QCOMPARE(Pages()->text(), QString("1/%1").arg(region.value.totalPages));
        ClearCounts();
        for (int click = 0; click < 3; ++click) {
            QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
            QTRY_VERIFY(!window_->UserList().Loading());
        }
        QCOMPARE(window_->UserList().state().page, region.value.totalPages);
        QCOMPARE(Requests(kQydl), long(region.value.totalPages - 1));
    }

    void regionItemsAndTheRegionalQuery() {
        QTRY_COMPARE(Kinds()->count(), 15);
        ChooseKind(4);
        LoadNow();
        // "区域代理" sends an empty dlsj: the agent's regions all show.
        QSet<QString> regions;
        // More than one distinct type text shows that the query was not narrowed to a single
        // region.
        for (int row = 1; row <= Grid()->RowCount(); ++row) regions << Grid()->CellText(row, kTypeColumn);
        QVERIFY2(regions.size() > 1, qPrintable(QStringList(regions.values()).join(",")));
        ClearCounts();
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
        QTRY_COMPARE(window_->UserList().state().page, 2);
        // Paging stays with the query of the chosen kind: one regional request, and none to the
        // path of the default kind.
        QCOMPARE(Requests(kQydl), 1L);
        QCOMPARE(Requests(kXjdl), 0L);

        // A region item lists that region only.
        const int item = RegionWithUsers();
        // RegionWithUsers gives 0 when it finds nothing, and item - 1 below would then be no valid
        // index.
        QVERIFY(item);
        const QString region = Kinds()->itemText(item - 1);
        ChooseKind(item);
        LoadNow();
        QCOMPARE(window_->UserList().state().page, 1);
        // The type text starts with the region's name and may go on after it, so only the start is
        // compared.
        for (int row = 1; row <= Grid()->RowCount(); ++row)
            QVERIFY2(Grid()->CellText(row, kTypeColumn).startsWith(region),
                     qPrintable(Grid()->CellText(row, kTypeColumn)));
    }

    // The service's "no users" for a region is no list to page through: "0/0", whatever the view
    // before showed, and next asks for nothing.
    void aRegionWithoutUsersHasNoPages() {
        LoadNow();
        QVERIFY2(window_->UserList().state().totalPages > 1, qPrintable(Pages()->text()));
        const int item = RegionWithoutUsers();
        QVERIFY(item);
        ChooseKind(item);
        window_->UserList().Reload(0);
        QTRY_VERIFY(!window_->UserList().Loading());
        QCOMPARE(Grid()->RowCount(), 0);
        QCOMPARE(Hint()->text(), QString("暂无相关用户"));
        QCOMPARE(Pages()->text(), QString("0/0"));
        ClearCounts();
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
        QCOMPARE(window_->UserList().state().page, 1);
        QCOMPARE(Requests(kQydl), 0L);
        QVERIFY(!window_->UserList().Loading());
    }

    void choosingAKindOrYearDefersTheLoad() {
        LoadNow();
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
        QTRY_COMPARE(window_->UserList().state().page, 2);
        sounds_.clear();
        Kinds()->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is sent by hand.
        emit Kinds()->activated(1);
        QCOMPARE(window_->UserList().state().page, 1);
        QVERIFY(window_->UserList().Loading());
        // The old rows go as soon as the kind is chosen, before the new ones are asked for.
        QCOMPARE(Grid()->RowCount(), 0);
        QCOMPARE(Hint()->text(), QString("数据较大，正在努力加载，请稍后"));
        QCOMPARE(Timer("时钟_刷新代理信息")->period(), 3000);
        auto* year = Control<ui::YearBox>(window_.get(), "组合框EX_提现时间列表");
        // The year is chosen while a load is already waiting. Unlike a second F5 it is accepted:
        // it clicks again, and the timer still reads its full delay.
        emit year->itemChosen(year->Year());
        QCOMPARE(sounds_, (std::vector<ui::Sound>{ui::Sound::Click, ui::Sound::Click}));
        QCOMPARE(Timer("时钟_刷新代理信息")->period(), 3000);
    }

    void rightClickSelectsAndPopsTheMenu() {
        LoadNow();
        int calls = 0;
        std::string seen;
        // As a wiring adds them, out of order; the last brings no picture of its own.
        mainwindow::Entries& entries = window_->userMenuEntries();
        QVERIFY(entries.Add(
            {.item = 2, .text = "查询产品", .icon = ":/lnldl/mainwindow/menu_products.png", .action = [&] {
                 ++calls;
                 seen = session_.selectedUser;
             }}));
        QVERIFY(
            entries.Add({.item = 1, .text = "查询消费", .icon = ":/lnldl/mainwindow/menu_consumption.png"}));
        QVERIFY(entries.Add({.item = 3, .text = "用户备注"}));
        // A number taken, or none, adds nothing.
        QVERIFY(!entries.Add({.item = 2, .text = "重复"}));
        QVERIFY(!entries.Add({.item = 0, .text = "无号"}));
        QMenu* menu = Control<QMenu>(window_.get(), "菜单_代理用户");
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), entries.size());
        QCOMPARE(menu->actions()[0]->text(), QString("查询消费"));
        QCOMPARE(menu->actions()[1]->text(), QString("查询产品"));
        QCOMPARE(menu->actions()[2]->text(), QString("用户备注"));
        for (QAction* action : menu->actions()) QVERIFY(!action->icon().isNull());
        QCOMPARE(menu->actions()[2]->icon().pixmap(16).toImage(),
                 QIcon(":/lnldl/mainwindow/menu_default.png").pixmap(16).toImage());

        QTest::mouseClick(Grid()->viewport(), Qt::RightButton, {}, CellCentre(2));
        QCOMPARE(session_.selectedUserRow, 2);
        // The row's key, which the hidden column also shows.
        QVERIFY(!Grid()->RowKey(2).isEmpty());
        QCOMPARE(QString::fromStdString(session_.selectedUser), Grid()->RowKey(2));
        QCOMPARE(Grid()->RowKey(2), Grid()->CellText(2, kUserKeyColumn));
        QTRY_VERIFY(menu->isVisible());
        menu->actions()[1]->trigger();
        QCOMPARE(calls, 1);
        QCOMPARE(QString::fromStdString(seen), Grid()->RowKey(2));
        menu->hide();
        // Items without an action only select.
        menu->actions()[0]->trigger();
        QCOMPARE(calls, 1);
    }

    void doubleClickSelectsTheUserOnly() {
        LoadNow();
        int calls = 0;
        window_->SetDoubleClickAction([&] { ++calls; });
        QTest::mouseClick(Grid()->viewport(), Qt::RightButton, {}, CellCentre(1));
        Control<QMenu>(window_.get(), "菜单_代理用户")->hide();
        QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(3));
        QCOMPARE(calls, 1);
        QCOMPARE(QString::fromStdString(session_.selectedUser), Grid()->RowKey(3));
        QCOMPARE(session_.selectedUserRow, 1);  // the remark row stays that of the right-click
    }

    void rowsWithoutAKeyHaveNoMenu() {
        ChooseKind(4);
        LoadNow();
        int dashRow = 0;
        for (int page = 1; !dashRow; ++page) {
            for (int row = 1; row <= Grid()->RowCount() && !dashRow; ++row)
                if (Grid()->RowKey(row) == "-") dashRow = row;
            if (dashRow || page >= window_->UserList().state().totalPages) break;
            QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
            QTRY_VERIFY(!window_->UserList().Loading());
        }
        QVERIFY2(dashRow, "the demo agent's regions hold other agents' users");
        int doubleClicks = 0;
        window_->SetDoubleClickAction([&] { ++doubleClicks; });
        QTest::mouseClick(Grid()->viewport(), Qt::RightButton, {}, CellCentre(dashRow));
        QCOMPARE(session_.selectedUserRow, dashRow);
        QCOMPARE(session_.selectedUser, std::string("-"));
        QVERIFY(!Control<QMenu>(window_.get(), "菜单_代理用户")->isVisible());
        QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(dashRow));
        QCOMPARE(doubleClicks, 1);
    }

    void theGridWorksByKeyboard() {
        LoadNow();
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_Down);
        QTest::keyClick(Grid(), Qt::Key_Down);
        // Home gives a known starting point, wherever the two Down keys have led from the initial
        // state.
        QTest::keyClick(Grid(), Qt::Key_Home);
        QCOMPARE(Grid()->currentIndex().row(), 0);
        QTest::keyClick(Grid(), Qt::Key_Down);
        QTest::keyClick(Grid(), Qt::Key_Down);
        QCOMPARE(Grid()->currentIndex().row(), 2);
        QTest::keyClick(Grid(), Qt::Key_End);
        QCOMPARE(Grid()->currentIndex().row(), Grid()->RowCount() - 1);
        QTest::keyClick(Grid(), Qt::Key_Up);
        // End and then Up leave the second row from the bottom. With ten rows that is index 8, so
        // row 9 counted from 1, which is RowCount() - 1.
        const int row = Grid()->RowCount() - 1;  // 1-based number of the current row
        // Ctrl+C: the selected row's visible cells, tab-separated.
        QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
        QStringList cells;
        // The copy covers the eight visible columns and leaves out the ninth, which is not shown.
        for (int c = 1; c <= 8; ++c) cells << Grid()->CellText(row, c);
        QCOMPARE(ui::ClipboardText(), cells.join('\t'));
        // The Menu key acts as a right-click on the current row.
        QTest::keyClick(Grid(), Qt::Key_Menu);
        QCOMPARE(session_.selectedUserRow, row);
        QTRY_VERIFY(Control<QMenu>(window_.get(), "菜单_代理用户")->isVisible());
        // The menu is closed first, because an open popup would take the Enter key meant for the
        // grid.
        Control<QMenu>(window_.get(), "菜单_代理用户")->hide();
        // Enter acts as a double-click.
        int doubleClicks = 0;
        window_->SetDoubleClickAction([&] { ++doubleClicks; });
        QTest::keyClick(Grid(), Qt::Key_Return);
        QCOMPARE(doubleClicks, 1);
    }

    void badgeAndSoundOncePerNewCount() {
        // Asked from the service at the start, because the number changes when a message is read.
        // At least two are needed so that one is still unread after the test has read one.
        const long unread = UnreadNow();
        QVERIFY2(unread >= 2, "the demo agent has unread messages");
        Tick();
        QTRY_COMPARE(Badge()->text(), QString::number(unread));
        QCOMPARE(Messages(), 1);
        QCOMPARE(Timer("时钟_在线")->period(), 60000);
        // The same count again: silent.
        Tick();
        // The badge text stays the same here, so the wait is on the timer, which goes back to a
        // minute after the check.
        QTRY_COMPARE(Timer("时钟_在线")->period(), 60000);
        QCOMPARE(Messages(), 1);
        // One message read elsewhere: a new count, a sound again.
        QVERIFY(!core::protocol::ReadBars(
                     core::protocol::Send(core::protocol::NextUnreadMessage(service_.base())))
                     .empty());
        Tick();
        QTRY_COMPARE(Badge()->text(), QString::number(unread - 1));
        // The count went down and the sound still plays: what matters is that the number differs
        // from the last one, not that it grew.
        QCOMPARE(Messages(), 2);
        QCOMPARE(Timer("时钟_在线")->period(), 60000);
    }

    // The minute's check tells the agent on the notice line once that the service cannot be
    // reached, and once that it is back; the notices wait meanwhile.
    void onlineCheckSaysOnceThatTheServiceIsGoneAndOnceThatItIsBack() {
        window_->SetNoticeTimingForTesting(3600000, 1);  // no notice of its own meanwhile
        auto* line = Control<ui::SpokenLabel>(window_.get(), "标签_动态提示");
        QSignalSpy said(line, &ui::SpokenLabel::textChanged);
        Tick();
        QCOMPARE(said.count(), 0);
        QCOMPARE(service_.Stop(), 0);
        Tick();
        Tick();
        QCOMPARE(line->text(), mainwindow::kServiceUnreachable);
        QCOMPARE(Timer("时钟_在线")->period(), 60000);
        QVERIFY(service_.StartOnLastPort());
        QVERIFY(testing_support::LogIn(service_));  // the new service knows no session
        Tick();
        Tick();
        QCOMPARE(line->text(), mainwindow::kServiceBack);
        QStringList texts;
        for (const QList<QVariant>& change : said) texts << change.at(0).toString();
        QCOMPARE(texts, QStringList({mainwindow::kServiceUnreachable, mainwindow::kServiceBack}));
    }

    void outdatedVersionAnnouncesAndStopsChecking() {
        // Both are in place before the first tick, so an end of the run or an opened page is
        // recorded here.
        testing_support::ProgramEndProbe end;
        testing_support::LinkRecorder links;
        Tick();
        QTRY_VERIFY(!Badge()->text().isEmpty());
        const QString badge = Badge()->text();
        // From now on the service asks for at least version 1.2, which the next check finds to be
        // newer than the running program.
        QVERIFY(Admin("settings?min_version=1.2") == "OK");
        Tick();
        // The check that finds the new version shows nothing yet. It keeps the badge and sets the
        // next tick ten seconds ahead, and that tick brings the notice.
        QTRY_COMPARE(Timer("时钟_在线")->period(), 10000);
        QCOMPARE(Badge()->text(), badge);
        QVERIFY(!ui::MessageBoxWindow::Instance() || !ui::MessageBoxWindow::Instance()->isVisible());
        // The 10-second mark: the notice, topmost, and no more checks or idle logout.
        Tick();
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->title(), QString("新的版本"));
        QCOMPARE(box->content(), QString("发现新版本，请升级！"));
        QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(box->parentWidget(), window_.get());
        // A period of 0 means that no further tick is set, so the checks end while the notice is
        // open.
        QCOMPARE(Timer("时钟_在线")->period(), 0);
        // The notice alone does not end the program. That waits for the OK button.
        QCOMPARE(end.exitRoutineRuns, 0);
        // OK opens the download page and ends the run.
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        QCOMPARE(links.opened.size(), 1u);
        QCOMPARE(links.opened[0].toString().toStdString(),
                 core::protocol::DownloadPageAddress(service_.base()));
        QCOMPARE(end.exitRoutineRuns, 1);
    }

    void idleLogoutAtNightOnly_data() {
        // When the three idle minutes begin; the tick comes 3 min 1 s later.
        QTest::addColumn<QTime>("idleFrom");
        QTest::addColumn<bool>("logsOut");
        QTest::newRow("03:00") << QTime(3, 0) << true;
        QTest::newRow("07:00") << QTime(7, 0) << false;
        QTest::newRow("tick at 00:00:01, just after midnight") << QTime(23, 57, 0) << true;
        QTest::newRow("tick at 06:59:59") << QTime(6, 56, 58) << true;
        QTest::newRow("tick at 07:00:01") << QTime(6, 57, 0) << false;
        QTest::newRow("tick at 23:59:59") << QTime(23, 56, 58) << false;
    }
    void idleLogoutAtNightOnly() {
        QFETCH(QTime, idleFrom);
        QFETCH(bool, logsOut);
        testing_support::ProgramEndProbe end;
        core::ScopedClock clock(
            testing_support::TodayAt(idleFrom.hour(), idleFrom.minute(), idleFrom.second()));
        // Offscreen there is no desktop to ask: the program's own input is measured, on core's clock.
        window_->SetIdleTimeSource(std::make_unique<mainwindow::ProgramInputIdleTime>());
        QCOMPARE(window_->idleTimeSource().Description(), QString("this program's input"));
        clock.Advance(3min + 1s);
        Tick();
        if (logsOut) {
            QCOMPARE(end.exitRoutineRuns, 1);
            ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
            QVERIFY(box);
            QCOMPARE(box->title(), QString("提示"));
            QCOMPARE(box->content(), QString("为节省系统消耗，已自动退出，请重新登入！"));
        } else {
            QCOMPARE(end.exitRoutineRuns, 0);
            QTRY_COMPARE(Timer("时钟_在线")->period(), 60000);  // the check ran instead
        }
    }

    void inputKeepsTheAgentLoggedIn() {
        testing_support::ProgramEndProbe end;
        core::ScopedClock clock(testing_support::TodayAt(3));
        window_->SetIdleTimeSource(std::make_unique<mainwindow::ProgramInputIdleTime>());
        clock.Advance(2min);
        QTest::mouseMove(Grid()->viewport(), QPoint(20, 20));
        QTest::keyClick(window_.get(), Qt::Key_Shift);
        clock.Advance(2min);
        Tick();
        QCOMPARE(end.exitRoutineRuns, 0);
        QTRY_COMPARE(Timer("时钟_在线")->period(), 60000);
    }

    void noticesSlideIntoPlaceEvenWhenReentered() {
        auto* line = Control<QLabel>(window_.get(), "标签_动态提示");
        auto* scroll = Control<QTimer>(window_.get(), "时钟_滚动");
        const QStringList notices = mainwindow::Notices();
        // An interval of 1 ms brings the first notice now instead of after the usual five seconds.
        scroll->start(1);
        QTRY_COMPARE(line->text(), notices[0]);
        // Stopped before the position is checked, so that no further notice moves the label while
        // it slides down.
        scroll->stop();
        QTRY_COMPARE(line->y(), 8);  // 32 pixels above, then down in 8 steps of 100 ms
        // Ticks faster than a slide: each new notice takes the label over mid-slide.
        scroll->start(250);
        QTRY_COMPARE_WITH_TIMEOUT(line->text(), notices[3], 5000);
        scroll->stop();
        // The label ends at exactly 8 although slides were cut short, so a broken slide leaves no
        // offset for the next one to add to.
        QTRY_COMPARE(line->y(), 8);
        QCOMPARE(line->x(), 24);
    }

    // Out of sight the notice line and the loading picture stop; only the online check stays
    // armed. Back in sight both run again.
    void idleTimersStopOutOfSight_data() {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("minimised") << true;
        QTest::newRow("hidden") << false;
    }
    void idleTimersStopOutOfSight() {
        QFETCH(bool, minimise);
        auto* scroll = Control<QTimer>(window_.get(), "时钟_滚动");
        QMovie& picture = Control<ui::LoadingPicture>(window_.get(), "图片框EX_代理加载")->movie();
        QVERIFY(window_->UserList().Loading());
        QVERIFY(scroll->isActive());
        QCOMPARE(picture.state(), QMovie::Running);

        if (minimise)
            window_->showMinimized();
        else
            window_->hide();
        QTRY_VERIFY(!scroll->isActive());
        QVERIFY(picture.state() != QMovie::Running);
        QCOMPARE(Timer("时钟_在线")->period(), 5000);
        QVERIFY(window_->UserList().Loading());

        if (minimise)
            window_->showNormal();
        else
            window_->show();
        QTRY_VERIFY(scroll->isActive());
        QCOMPARE(scroll->interval(), 5000);
        QCOMPARE(picture.state(), QMovie::Running);
        // The list that came in meanwhile stops the picture for good.
        window_->UserList().timer().Stop();
        window_->UserList().Load();
        QCOMPARE(picture.state(), QMovie::NotRunning);
    }

    void resizeLayout() {
        // The rules at a width the window takes (1000 is below its minimum, see the frame test).
        window_->resize(1300, 600);
        QTRY_COMPARE(window_->size(), QSize(1300, 600));
        QCOMPARE(Grid()->size(), QSize(1250, 416));
        QCOMPARE(Kinds()->x(), 1082);
        QCOMPARE(Control<QWidget>(window_.get(), "组合框EX_提现时间列表")->x(), 962);
        auto* picture = Control<QWidget>(window_.get(), "图片框EX_代理加载");
        QCOMPARE(picture->pos(), QPoint(650 - 96, 416 / 2 + 128));
        QCOMPARE(Hint()->pos(), QPoint(picture->x() - 152, picture->y() + 24));
        // its text stands under the middle of the picture, within a few pixels
        const int textMiddle = Hint()->x() + Hint()->contentsRect().width() / 2;
        QVERIFY(Hint()->alignment() & Qt::AlignHCenter);
        QVERIFY2(std::abs(textMiddle - (picture->x() + picture->width() / 2)) <= 8,
                 qPrintable(QString::number(textMiddle)));
        auto* previous = Control<QWidget>(window_.get(), "按钮EX_上一页");
        QCOMPARE(previous->pos(), QPoint(Hint()->x() + 186, 600 - 34));
        QCOMPARE(Pages()->pos(), QPoint(previous->x() + 25, 600 - 33));
        QCOMPARE(Control<QWidget>(window_.get(), "按钮EX_下一页")->pos(),
                 QPoint(previous->x() + 90, previous->y()));
        QCOMPARE(window_->ExportButton()->pos(), QPoint(1082 + 160, Pages()->y() - 11));
        QCOMPARE(Control<QWidget>(window_.get(), "标签_动态提示")->width(), 1250);
    }

    void toolbarItemsRunTheirActions() {
        // The items that open a window, as the wiring attaches them.
        std::vector<int> opening;
        for (const testing_support::ProgramWindow& opened : testing_support::EveryProgramWindow())
            if (opened.opening == testing_support::Opening::Toolbar) opening.push_back(opened.item);
        std::sort(opening.begin(), opening.end());
        QVERIFY(!opening.empty());
        std::vector<int> ran;
        // In another order than the row's, as the subsystems' wiring adds them.
        for (int item : {13, 1, 9, 5, 11, 7})
            QVERIFY(window_->toolbarEntries().Add({.item = item,
                                                   .text = QString("项%1").arg(item),
                                                   .action = [&ran, item] { ran.push_back(item); }}));
        // The separators' numbers, and one taken, have no place.
        QVERIFY(!window_->toolbarEntries().Add({.item = 4, .text = "分隔"}));
        QVERIFY(!window_->toolbarEntries().Add({.item = 3, .text = "重复"}));
        QAbstractButton* previous = nullptr;
        for (int item : {1, 3, 5, 7, 9, 11, 13}) {
            auto* button = Control<QAbstractButton>(window_.get(), QString("按钮_工具条_%1").arg(item));
            QVERIFY(button);
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->width(), 120);
            // Tab goes along the row.
            if (previous) QCOMPARE(NextTabStop(previous), static_cast<QWidget*>(button));
            previous = button;
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(ran, opening);
        // 刷新(F5) reloads the list even while a load is waiting.
        QVERIFY(window_->UserList().Loading());
        QCOMPARE(sounds_, std::vector<ui::Sound>{ui::Sound::Click});
        QCOMPARE(Timer("时钟_刷新代理信息")->period(), 3000);
        auto* badge = window_->Badge();
        QCOMPARE(badge->objectName(), QString("标签_消息数量"));
        QCOMPARE(badge->geometry(), QRect(344, 40, 32, 24));
    }

    // The seven fixed places, and entries from 14 on in narrower places after them, in the order of
    // their numbers; the window grows by them, so that the find box keeps clear of the last.
    void entriesBeyondTheSevenKeepClearOfTheFindBox_data() {
        QTest::addColumn<QList<int>>("beyond");
        QTest::addColumn<int>("width");
        QTest::newRow("the seven") << QList<int>{} << 1218;
        QTest::newRow("an eighth") << QList<int>{14} << 1218 + 64;
        QTest::newRow("three more, out of order") << QList<int>{20, 14, 15} << 1218 + 3 * 64;
    }
    void entriesBeyondTheSevenKeepClearOfTheFindBox() {
        QFETCH(QList<int>, beyond);
        QFETCH(int, width);
        mainwindow::Entries& entries = window_->toolbarEntries();
        for (int item : {1, 5, 7, 9, 11, 13}) QVERIFY(entries.Add({.item = item, .text = "查询收入"}));
        for (int item : beyond) QVERIFY(entries.Add({.item = item, .text = "查询消费"}));
        QTRY_COMPARE(window_->width(), width);
        QCOMPARE(window_->minimumWidth(), 1210 + width - 1218);
        const std::vector<std::pair<int, QRect>> places = {
            {1, {0, 0, 120, 91}},   {3, {122, 0, 120, 91}},  {5, {244, 0, 120, 91}},  {7, {366, 0, 120, 91}},
            {9, {488, 0, 120, 91}}, {11, {608, 0, 120, 91}}, {13, {728, 0, 120, 91}},
        };
        for (const auto& [item, place] : places)
            QCOMPARE(Control<QWidget>(window_.get(), QString("按钮_工具条_%1").arg(item))->geometry(), place);
        QList<int> ordered = beyond;
        std::sort(ordered.begin(), ordered.end());
        for (int i = 0; i < ordered.size(); ++i) {
            auto* button = Control<QToolButton>(window_.get(), QString("按钮_工具条_%1").arg(ordered[i]));
            QCOMPARE(button->geometry(), QRect(848 + 64 * i, 0, 64, 91));
            // The caption whole under the picture.
            QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) <=
                    button->contentsRect().width());
        }
        auto* toolbar = Control<QWidget>(window_.get(), "工具条_大图标");
        QCOMPARE(toolbar->geometry(), QRect(24, 36, 848 + 64 * beyond.size(), 91));
        // At the window's own width the find box stands 8 pixels after the row, as it does by the
        // seven; at the least width right after it.
        auto* find = Control<QLineEdit>(window_.get(), "findBox");
        QCOMPARE(find->x(), toolbar->geometry().right() + 1 + 8);
        window_->resize(window_->minimumSize());
        QTRY_COMPARE(window_->size(), window_->minimumSize());
        QCOMPARE(find->x(), toolbar->geometry().right() + 1);
    }

    void everyControlHasAName() {
        const QStringList unnamed = testing_support::UnnamedControls(window_.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        auto* maximise = Control<QPushButton>(window_.get(), "按钮_最大化");
        QCOMPARE(maximise->accessibleName(), QString("最大化"));
        QTest::mouseClick(maximise, Qt::LeftButton);
        // The name changes with the window state, which may arrive after the click, so both
        // directions are waited for.
        QTRY_COMPARE(maximise->accessibleName(), QString("还原"));
        QTest::mouseClick(maximise, Qt::LeftButton);
        QTRY_COMPARE(maximise->accessibleName(), QString("最大化"));
        auto* sort = Control<ui::SortToggle>(window_.get(), "图片框_代理排序");
        QCOMPARE(sort->accessibleName(), QString("排序"));
        QCOMPARE(sort->accessibleDescription(), QString("降序"));
        QCOMPARE(window_->ExportButton()->accessibleName(), QString("导出"));
        QCOMPARE(Control<QWidget>(window_.get(), "按钮_工具条_3")->accessibleName(), QString("刷新(F5)"));
        // The message box the window shows passes as well.
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮_关闭"), Qt::LeftButton);
        const QStringList unnamedInBox = testing_support::UnnamedControls(ui::MessageBoxWindow::Instance());
        QVERIFY2(unnamedInBox.isEmpty(), qPrintable(unnamedInBox.join(", ")));
    }

  private:
    // The column constants count from 1, and columnWidth needs an index from 0.
    static constexpr int kRemarkIndex = mainwindow::kRemarkColumn - 1;
    static constexpr int kAccountColumn = mainwindow::kAccountColumn;
    static constexpr int kTypeColumn = mainwindow::kTypeColumn;
    static constexpr int kUserKeyColumn = mainwindow::kUserKeyColumn;

    ui::Grid* Grid() const { return window_->UserGrid(); }
    // The control Tab reaches after `control`.
    static QWidget* NextTabStop(QWidget* control) {
        QWidget* next = control->nextInFocusChain();
        while (next != control && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        return next;
    }
    QComboBox* Kinds() const { return Control<QComboBox>(window_.get(), "组合框EX_持仓账户列表"); }
    QLabel* Hint() const { return Control<QLabel>(window_.get(), "标签_加载数据提示"); }
    QLabel* Pages() const { return Control<QLabel>(window_.get(), "标签EX_页数"); }
    QLabel* Badge() const { return window_->Badge(); }
    QString Year() const { return Control<ui::YearBox>(window_.get(), "组合框EX_提现时间列表")->Year(); }
    ui::OneShotTimer* Timer(const char* name) const { return Control<ui::OneShotTimer>(window_.get(), name); }
    int Messages() const {
        return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), ui::Sound::Message));
    }

    // The deferred load, now: its timer fires at once.
    void LoadNow() {
        window_->UserList().Reload(0);
        QTRY_VERIFY(!window_->UserList().Loading());
        QVERIFY(Grid()->RowCount() > 0);
    }
    // As the agent chooses an item: page 1 and a deferred load (LoadNow then runs it).
    void ChooseKind(int item) {
        QTRY_VERIFY(Kinds()->count() >= item);
        Kinds()->setCurrentIndex(item - 1);
        emit Kinds()->activated(item - 1);
    }
    // The first region item whose region has users of its own.
    int RegionWithUsers() { return RegionItem(true); }
    // The first region item whose region has none: the service says so instead of a list.
    int RegionWithoutUsers() { return RegionItem(false); }
    int RegionItem(bool withUsers) {
        if (!QTest::qWaitFor([this] { return Kinds()->count() == 15; })) return 0;
        for (int item = 5; item <= Kinds()->count(); ++item) {
            const auto reply =
                core::protocol::ReadList(core::protocol::SendDetailed(core::protocol::RegionalAgents(
                                             service_.base(), 1, Kinds()->itemText(item - 1).toStdString(),
                                             "DESC", Year().toStdString())),
                                         7);
            if (withUsers ? !reply.value.rows.empty() : reply.message == "暂无相关用户") return item;
        }
        return 0;
    }
    // The online timer's tick, now, with the period it was last armed with (1 ms is never one of
    // its own periods, so the tick has run once the period reads otherwise).
    void Tick() {
        Timer("时钟_在线")->Arm(1);
        QTRY_VERIFY(Timer("时钟_在线")->period() != 1);
        // Its request answered and handled: under wine a request may outlast the timer's wait,
        // and a tick while it runs would start no check of its own.
        QTRY_VERIFY(!window_->OnlineCheckRunning());
    }
    QPoint CellCentre(int row) const {
        return Grid()->visualRect(Grid()->model()->index(row - 1, mainwindow::kAccountColumn - 1)).center();
    }

    void CheckRows(int kindItem, int page) {
        QVERIFY(Grid()->RowCount() > 0);
        for (int row = 1; row <= Grid()->RowCount(); ++row) {
            const QString number = Grid()->CellText(row, 1);
            const QString type = Grid()->CellText(row, kTypeColumn);
            const QColor typeColour = Grid()->CellColour(row, kTypeColumn);
            // In the regional view the colour does not depend on the text: each type is red. In
            // the other views 推荐代理 is green and the rest yellow.
            if (kindItem == 4) {
                QCOMPARE(typeColour, kRed);
            } else {
                QCOMPARE(typeColour, type == "推荐代理" ? kGreen : kYellow);
            }
            // In the mixed view sub-users carry a number in brackets, which toInt could not read,
            // so their form is checked instead of the value.
            if (kindItem == 1 && type.contains("子级")) {
                QVERIFY2(number.contains('(') && number.endsWith(')'), qPrintable(number));
            } else {
                // Page 2 must number above 12 for sub-users and above 10 otherwise. Text that is
                // no number reads as 0 and fails on page 1 too, where the base is 0.
                const int base = (page - 1) * (kindItem == 3 ? 12 : 10);
                QVERIFY2(number.toInt() > base, qPrintable(number));
            }
            const QString status = Grid()->CellText(row, 3);
            QVERIFY(status == "正常" || status == "冻结");
            if (status == "冻结") QCOMPARE(Grid()->CellColour(row, 3), kRed);
            QVERIFY(Grid()->CellText(row, 5).endsWith("元"));
            // A remark is optional, so its colour is checked only where there is text.
            if (!Grid()->CellText(row, 8).isEmpty()) QCOMPARE(Grid()->CellColour(row, 8), kYellow);
        }
    }

    long UnreadNow() const {
        // Asks the service directly, so the expected number does not depend on the badge under
        // test.
        return core::protocol::ReadInteger(
            core::protocol::Send(core::protocol::UnreadCount(service_.base())));
    }
    std::string Admin(const std::string& page) const {
        // The path is appended with no separator, so base() has to end in a slash.
        return core::http::Request(service_.base() + "__admin/" + page);
    }
    long Requests(const QString& path) const {
        // The leading zero turns an empty answer into 0 instead of an exception from stol. It does
        // not change a number: "03" is still read as decimal 3.
        return std::stol("0" + Admin("requests?path=" + path.toStdString()));
    }
    // The answer is compared, because counts that were not cleared would mix earlier requests into
    // the next check.
    void ClearCounts() const { QCOMPARE(QString::fromStdString(Admin("requests?clear=1")), QString("OK")); }

    testing_support::LocalService service_;
    std::unique_ptr<testing_support::TestSettings> test_;
    // The window is created with this session and writes the selected user and row into it, where
    // the tests read them.
    core::Session session_;
    std::unique_ptr<mainwindow::MainWindow> window_;
    std::vector<ui::Sound> sounds_;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
