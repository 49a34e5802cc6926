// The small pieces the windows share: the year box, the date box, the modal window, showing a
// window again, the bound sort toggle, the file dialog and choice box scripts, Qt's own dialogs
// as the wrappers open them, the icon menu.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>

#include "core/clock.h"
#include "core/list_state.h"
#include "testing/accessibility.h"
#include "testing/modal_dialog.h"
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

using OpenDialog = std::function<void(const QString& folder)>;
// objectName -> accessible name
using PartNames = QHash<QString, QString>;
}  // namespace

// Lets QtTest carry the std::function through a QVariant, as addColumn and QFETCH need; it has to
// stand outside the unnamed namespace. PartNames needs no such line: Qt handles a QHash of known
// types by itself.
Q_DECLARE_METATYPE(OpenDialog)

class WindowPiecesTest : public QObject {
    Q_OBJECT
  private slots:
    // Before the first opening the box gives the year but holds no items. With the clock set to
    // March 2024, showPopup fills in 2024, 2023 and 2022, newest first, and a second opening adds
    // none.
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
        // Emits the combo box's own signal, as a pick of row 1 does; the box answers with
        // itemChosen, which carries the row's text, 2023, and not its index.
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
        // The mouse events below are sent to the native window, so the point has to be in the
        // window's coordinates and not in the line edit's.
        const QPoint onText = box.lineEdit()->mapTo(&window, box.lineEdit()->rect().center());
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, onText);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, onText);
        QTRY_VERIFY(box.view()->isVisible());
        // Looks again once the double-click interval is over, so that a list which closes late
        // after the release is caught too.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QVERIFY(box.view()->isVisible());
        QCOMPARE(box.Year(), QString::number(core::ToLocal(core::Now()).year));
    }

    void dateBoxOpensItsCalendarAndTakesTheDatePicked() {
        QWidget window;
        auto* label = new ui::SpokenLabel(&window, "标签EX1", "起始日期", QString(), QRect());
        auto* calendar = new QCalendarWidget(&window);
        ui::DateBox box(label, calendar);
        box.SetDate(QDate(2024, 2, 29));
        QCOMPARE(label->text(), QString("2024-02-29"));
        QCOMPARE(label->accessibleName(), QString("起始日期：2024-02-29"));
        QVERIFY(!box.CalendarOpen());
        QSignalSpy opened(&box, &ui::DateBox::calendarOpened);
        window.show();
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(box.CalendarOpen());
        QCOMPARE(opened.count(), 1);
        QCOMPARE(calendar->selectedDate(), QDate(2024, 2, 29));
        // Emitting the calendar's signal does what a click on a day does: the calendar closes and
        // the box takes the new date.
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
        // A QPointer, since the window deletes itself after closing; the last check waits for the
        // pointer to clear, as the deletion may come after Exec has returned.
        QPointer<ui::ModalWindow> window = new ui::ModalWindow(&owner, "跟进备注", QSize(426, 216));
        QVERIFY(testing_support::UnnamedControls(window).isEmpty());
        // Queued before Exec, which blocks: the timer can only fire in the event loop that Exec
        // runs, while the window is open. Done(3) then ends the wait, and 3 becomes Exec's result.
        QTimer::singleShot(0, window, [&] {
            QVERIFY(window->isModal());
            window->Done(3);
        });
        QCOMPARE(window->Exec(), 3);
        QTRY_VERIFY(!window);  // destroyed on close
    }

    // The window is destroyed while its own Exec is still running, so Exec has to come back
    // without reading the window's members. With no Done called, the result is 0.
    void modalWindowDestroyedWithItsOwnerEndsTheWait() {
        auto owner = std::make_unique<QWidget>();
        auto* window = new ui::ModalWindow(owner.get(), "输入", QSize(426, 216));
        QTimer::singleShot(0, [&] { owner.reset(); });
        QCOMPARE(window->Exec(), 0);
    }

    // The slot is a QPointer, so it empties itself when its window is deleted, and ShowOrCreate
    // then calls `make` again. Hiding leaves the slot filled: the same window is shown once more.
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
        // The last callback runs only for a window that already existed: after these two calls
        // `made` and `again` are both 1.
        QCOMPARE(ui::ShowOrCreate<QWidget>(slot, make, [&](QWidget&) { ++again; }), first);
        QVERIFY(first->isVisible());
        QCOMPARE(made, 1);
        QCOMPARE(again, 1);
        delete first;  // a window destroyed on close is made anew
        QVERIFY(ui::ShowOrCreate<QWidget>(slot, make) != nullptr);
        QCOMPARE(made, 2);
    }

    // Bind ties the toggle to the state itself, not to a copy: each flip writes the order back.
    // `state` is declared before `toggle` and so outlives it.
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
        // Page 4 of the old order holds other rows in the new one, so a flip goes back to page 1.
        QCOMPARE(state.page, 1);
        QCOMPARE(toggle.Order(), std::string("DESC"));
        QCOMPARE(toggle.accessibleDescription(), QString("降序"));
        toggle.setFocus();
        QTest::keyClick(&toggle, Qt::Key_Space);
        QCOMPARE(state.order, std::string("ASC"));
    }

    // While `dialogs` exists, the two choose functions take their answers from it; each call is
    // also noted in `shown`. One answer is queued for two calls, so the second gets an empty path,
    // as after a cancel.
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
        // The result is the index of the chosen button: 1 is 全部页. With no answer left, the next
        // call returns -1.
        QCOMPARE(ui::ShowSystemChoice(nullptr, QMessageBox::Question, "导出", "导出哪些？",
                                      {"当前页", "全部页", "取消"}),
                 1);
        QCOMPARE(ui::ShowSystemChoice(nullptr, QMessageBox::Question, "导出", "导出哪些？", {"当前页"}), -1);
        QCOMPARE(boxes.shown.size(), 2u);
    }

    // The real dialogs behind the scripts: every acting control named, the window by its title.
    void stockDialogsNameEveryControl_data() {
        QTest::addColumn<OpenDialog>("open");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<PartNames>("parts");
        const PartNames fileParts{
            {"lookInCombo", "查找范围"}, {"fileNameEdit", "文件名"}, {"fileTypeCombo", "文件类型"}};
        const OpenDialog save = [](const QString& folder) {
            ui::ChooseSaveFile(nullptr, "导出到 Excel", folder, "Excel 工作簿 (*.xlsx)");
        };
        const OpenDialog open = [](const QString& folder) {
            ui::ChooseOpenFile(nullptr, "选择图片", folder, "图片 (*.jpg *.png)");
        };
        const OpenDialog message = [](const QString&) {
            ui::ShowSystemMessage(nullptr, QMessageBox::Warning, "警告", "请输入用户名！");
        };
        const OpenDialog choice = [](const QString&) {
            ui::ShowSystemChoice(nullptr, QMessageBox::Question, "导出", "导出哪些？",
                                 {"当前页", "全部页", "取消"});
        };
        QTest::newRow("save file") << save << "QFileDialog"
                                   << "导出到 Excel" << fileParts;
        QTest::newRow("open file") << open << "QFileDialog"
                                   << "选择图片" << fileParts;
        QTest::newRow("system message") << message << "ui::SystemMessageWindow"
                                        << "警告" << PartNames{};
        QTest::newRow("system choice") << choice << "ui::SystemMessageWindow"
                                       << "导出" << PartNames{};
    }
    void stockDialogsNameEveryControl() {
        QFETCH(OpenDialog, open);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(PartNames, parts);
        QTemporaryDir folder;
        QString name;
        QStringList unnamed;
        PartNames found;
        // The inspector only collects; the comparisons follow once the dialog is closed, because a
        // failed QCOMPARE inside the lambda would leave just the lambda and not the test.
        QVERIFY(testing_support::InspectModal(
            [&] { open(folder.path()); },
            [&](QWidget* dialog) { return dialog->inherits(kind.toLatin1()) && dialog->isVisible(); },
            [&](QWidget* dialog) {
                name = dialog->accessibleName();
                unnamed = testing_support::UnnamedControls(dialog);
                // A control that is not found gets no entry, so `found` then has fewer names than
                // `parts` and the last comparison fails.
                for (auto it = parts.cbegin(); it != parts.cend(); ++it)
                    if (auto* part = dialog->findChild<QWidget*>(it.key()))
                        found[it.key()] = part->accessibleName();
            }));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        QCOMPARE(name, title);
        QCOMPARE(found, parts);
    }

    // The dialog speaks Chinese in its list and shows each filter by its name alone, once.
    void fileDialogListsKindsInChineseAndFiltersOnce() {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("子文件夹"));
        QFile picture(folder.filePath("图.jpg"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();
        QStringList filters, kinds;
        // QFileSystemModel reads a folder in the background, so the dialog is ready only when both
        // entries, the subfolder and the picture, have their rows.
        const auto listed = [](QWidget* dialog) {
            auto* model = dialog->findChild<QFileSystemModel*>();
            auto* view = dialog->findChild<QAbstractItemView*>("treeView");
            return model && view && model->rowCount(view->rootIndex()) == 2;
        };
        QVERIFY(testing_support::InspectModal(
            [&] {
                // Each filter's name holds a pattern in full-width brackets. The box must keep
                // that and drop the patterns in ASCII brackets: JPG图片（*.jpg） (*.jpg *.jpeg) is
                // shown as JPG图片（*.jpg）.
                ui::ChooseOpenFile(nullptr, "选择图片", folder.path(),
                                   "JPG图片（*.jpg） (*.jpg *.jpeg);;所有文件（*.*） (*)");
            },
            [&](QWidget* dialog) { return qobject_cast<QFileDialog*>(dialog) && listed(dialog); },
            [&](QWidget* dialog) {
                auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
                for (int i = 0; i < types->count(); ++i) filters << types->itemText(i);
                auto* model = dialog->findChild<QFileSystemModel*>();
                auto* view = dialog->findChild<QAbstractItemView*>("treeView");
                // Column 2 of QFileSystemModel is the kind of the entry. The kinds are sorted
                // below, since the order of the rows is not what is tested.
                for (int row = 0; row < 2; ++row)
                    kinds << model->index(row, 2, view->rootIndex()).data().toString();
            }));
        QCOMPARE(filters, QStringList({"JPG图片（*.jpg）", "所有文件（*.*）"}));
        kinds.sort();
        QCOMPARE(kinds, QStringList({"JPG 文件", "文件夹"}));
    }

    // An owner deleted while its file dialog is open takes the dialog with it: the wrapper answers
    // nothing and does not delete the dialog again.
    void fileDialogDestroyedWithItsOwnerAnswersNothing() {
        QTemporaryDir folder;
        auto owner = std::make_unique<QWidget>();
        // A start value that differs from the empty answer, so that the comparison at the end
        // passes only if the wrapper returned.
        QString chosen = "not answered";
        // Resetting the owner deletes the dialog inside its own event loop. InspectModal holds it
        // by a QPointer, finds it gone and rejects nothing; ChooseOpenFile has to notice the same
        // before it reads the dialog's answer.
        QVERIFY(testing_support::InspectModal(
            [&] { chosen = ui::ChooseOpenFile(owner.get(), "选择图片", folder.path(), "*.jpg"); },
            [](QWidget* dialog) { return qobject_cast<QFileDialog*>(dialog) != nullptr; },
            [&](QWidget*) { owner.reset(); }));
        QCOMPARE(chosen, QString());
    }

    void iconMenuItemsAct() {
        QWidget window;
        ui::IconMenu menu(&window, "菜单_用户");
        int chosen = 0;
        menu.AddItem(QIcon(":/lnldl/images/sort_asc.png"), "查询消费", [&] { chosen = 1; });
        QAction* second = menu.AddItem(QIcon(), "查询产品", [&] { chosen = 2; });
        QCOMPARE(menu.actions().size(), 2);
        QVERIFY(!menu.actions().at(0)->icon().isNull());
        // Triggering the action does what choosing the item does, with the menu never opened; only
        // the second callback runs, so `chosen` is 2 and not 1.
        second->trigger();
        QCOMPARE(chosen, 2);
    }
};

QTEST_MAIN(WindowPiecesTest)
#include "window_pieces_test.moc"
