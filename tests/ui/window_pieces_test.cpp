// The small pieces the windows share: the year box, the date box, the modal window, showing a
// window again, the bound sort toggle, the file dialog and choice box scripts, the icon menu.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "core/clock.h"
#include "core/list_state.h"
#include "testing/accessibility.h"
#include "ui/date_box.h"
#include "ui/file_dialog.h"
#include "ui/icon_menu.h"
#include "ui/modal_window.h"
#include "ui/show_or_create.h"
#include "ui/sort_toggle.h"
#include "ui/system_message_box.h"
#include "ui/year_box.h"

namespace {
// 2024-03-31 12:00:00 UTC
const core::TimePoint kLastOfMarch = core::TimePoint(std::chrono::seconds(1711886400));
}  // namespace

class WindowPiecesTest : public QObject {
    Q_OBJECT
  private slots:
    void yearBoxFillsItsThreeYearsOnFirstOpening() {
        core::ScopedClock clock(kLastOfMarch);
        QWidget window;
        ui::YearBox box(&window, "组合框EX_提现时间列表", QRect(0, 0, 128, 42));
        QCOMPARE(box.Year(), QString("2024"));
        QCOMPARE(box.count(), 0);
        box.showPopup();
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.itemText(0), QString("2024"));
        QCOMPARE(box.itemText(2), QString("2022"));
        box.hidePopup();
        box.showPopup();  // once only
        QCOMPARE(box.count(), 3);
        QSignalSpy chosen(&box, &ui::YearBox::itemChosen);
        box.hidePopup();
        emit box.activated(1);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QString("2023"));
    }

    void yearBoxStaysOpenAfterAClickOnItsText() {
        // The events go through the window, as a display delivers them: once the list is open, the
        // release is routed to it, and a release on a list that opened on the press closed it again.
        QWidget window;
        window.resize(200, 200);
        ui::YearBox box(&window, "组合框EX_提现时间列表", QRect(0, 0, 128, 42));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint onText = box.lineEdit()->mapTo(&window, box.lineEdit()->rect().center());
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, onText);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, onText);
        QTRY_VERIFY(box.view()->isVisible());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QVERIFY(box.view()->isVisible());
        QCOMPARE(box.Year(), QString::number(core::ToLocal(core::Now()).year));
    }

    void dateBoxOpensItsCalendarAndTakesTheDatePicked() {
        QWidget window;
        auto* label = new QLabel(&window);
        auto* calendar = new QCalendarWidget(&window);
        ui::DateBox box(label, calendar);
        box.SetDate(QDate(2024, 2, 29));
        QCOMPARE(label->text(), QString("2024-02-29"));
        QVERIFY(!box.CalendarOpen());
        QSignalSpy opened(&box, &ui::DateBox::calendarOpened);
        window.show();
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(box.CalendarOpen());
        QCOMPARE(opened.count(), 1);
        QCOMPARE(calendar->selectedDate(), QDate(2024, 2, 29));
        emit calendar->clicked(QDate(2024, 3, 5));
        QVERIFY(!box.CalendarOpen());
        QCOMPARE(box.Text(), QString("2024-03-05"));
        // The keyboard opens and closes it too.
        label->setFocus();
        QTest::keyClick(label, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(box.CalendarOpen());
        QTest::keyClick(label, Qt::Key_Space);
        QVERIFY(!box.CalendarOpen());
    }

    void modalWindowReturnsItsResultAndGoes() {
        QWidget owner;
        QPointer<ui::ModalWindow> window = new ui::ModalWindow(&owner, "跟进备注", QSize(426, 216));
        QVERIFY(testing_support::UnnamedControls(window).isEmpty());
        QTimer::singleShot(0, window, [&] {
            QVERIFY(window->isModal());
            window->Done(3);
        });
        QCOMPARE(window->Exec(), 3);
        QTRY_VERIFY(!window);  // destroyed on close
    }

    void modalWindowDestroyedWithItsOwnerEndsTheWait() {
        auto owner = std::make_unique<QWidget>();
        auto* window = new ui::ModalWindow(owner.get(), "输入", QSize(426, 216));
        QTimer::singleShot(0, [&] { owner.reset(); });
        QCOMPARE(window->Exec(), 0);
    }

    void showOrCreateMakesOnceThenShowsAgain() {
        QWidget main;
        QPointer<QWidget> slot;
        int made = 0;
        int again = 0;
        const auto make = [&] {
            ++made;
            return new QWidget(&main, Qt::Window);
        };
        QWidget* first = ui::ShowOrCreate<QWidget>(slot, make, [&](QWidget&) { ++again; });
        QVERIFY(first->isVisible());
        first->hide();
        QCOMPARE(ui::ShowOrCreate<QWidget>(slot, make, [&](QWidget&) { ++again; }), first);
        QVERIFY(first->isVisible());
        QCOMPARE(made, 1);
        QCOMPARE(again, 1);
        delete first;  // a window destroyed on close is made anew
        QVERIFY(ui::ShowOrCreate<QWidget>(slot, make) != nullptr);
        QCOMPARE(made, 2);
    }

    void boundSortToggleShowsAndFlipsTheStatesOrder() {
        QWidget window;
        core::ListState state;
        state.order = "ASC";
        state.page = 4;
        ui::SortToggle toggle(&window, "图片框_排序", QPoint(0, 0));
        toggle.Bind(state);
        QCOMPARE(toggle.Order(), std::string("ASC"));
        QCOMPARE(toggle.accessibleName(), QString("排序"));
        QCOMPARE(toggle.accessibleDescription(), QString("升序"));
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(state.order, std::string("DESC"));
        QCOMPARE(state.page, 1);
        QCOMPARE(toggle.Order(), std::string("DESC"));
        QCOMPARE(toggle.accessibleDescription(), QString("降序"));
        toggle.setFocus();
        QTest::keyClick(&toggle, Qt::Key_Space);
        QCOMPARE(state.order, std::string("ASC"));
    }

    void scriptedDialogsAnswerInTurnThenCancel() {
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer("/tmp/a.xlsx");
        QCOMPARE(ui::ChooseSaveFile(nullptr, "导出", "/tmp", "*.xlsx"), QString("/tmp/a.xlsx"));
        QCOMPARE(ui::ChooseOpenFile(nullptr, "图片", "/home", "*.jpg"), QString());
        QCOMPARE(dialogs.shown.size(), 2u);
        QVERIFY(dialogs.shown[0].save);
        QCOMPARE(dialogs.shown[1].filter, QString("*.jpg"));

        ui::ScriptedSystemMessages boxes;
        boxes.Choose(1);
        QCOMPARE(ui::ShowSystemChoice(nullptr, QMessageBox::Question, "导出", "导出哪些？",
                                      {"当前页", "全部页", "取消"}),
                 1);
        QCOMPARE(ui::ShowSystemChoice(nullptr, QMessageBox::Question, "导出", "导出哪些？", {"当前页"}), -1);
        QCOMPARE(boxes.shown.size(), 2u);
    }

    void iconMenuItemsAct() {
        QWidget window;
        ui::IconMenu menu(&window, "菜单_用户");
        int chosen = 0;
        menu.AddItem(QIcon(":/lnldl/images/sort_asc.png"), "查询消费", [&] { chosen = 1; });
        QAction* second = menu.AddItem(QIcon(), "查询产品", [&] { chosen = 2; });
        QCOMPARE(menu.actions().size(), 2);
        QVERIFY(!menu.actions().at(0)->icon().isNull());
        second->trigger();
        QCOMPARE(chosen, 2);
    }
};

QTEST_MAIN(WindowPiecesTest)
#include "window_pieces_test.moc"
