// The program from the keyboard and through a screen reader's eyes: every window opened from the
// main window closes on Escape (the login and main windows stay), title buttons are reached by
// Tab after the window's own controls, every control shows a frame where the focus is, Tab leaves
// the composer, the first Down in a list chooses its first row, changing labels say what they
// show, the sort toggle is a toggle button that can be pressed, and the message windows have
// Chinese titles.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>

#include "mainwindow/main_window.h"
#include "messaging/chat_composer.h"
#include "opened_windows.h"
#include "program_windows.h"
#include "testing/program_window_list.h"
#include "ui/skinned_window.h"
#include "ui/sort_toggle.h"
#include "ui/spoken_label.h"

using testing_support::Control;

class KeyboardAccessTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(windows_.Open()); }

    // Before the Escape rows close the windows.
    void changingLabelsSayWhatTheyShow() {
        mainwindow::MainWindow* main = windows_.main();
        auto* page = Control<ui::SpokenLabel>(main, "标签EX_页数");
        QVERIFY(page->text().startsWith("1/"));
        QCOMPARE(Name(page), "页数：" + page->text());
        auto* notice = Control<ui::SpokenLabel>(main, "标签_动态提示");
        QTRY_VERIFY(!notice->text().isEmpty());
        QCOMPARE(Name(notice), "动态提示：" + notice->text().simplified());
        auto* badge = main->Badge();
        badge->setText("3");
        QCOMPARE(Name(badge), QString("未读消息数：3"));
        badge->clear();
        QCOMPARE(Name(badge), QString("未读消息数"));

        // A balance carries its own caption and is read as shown.
        QWidget* info = opened_.OtherWindow("my info");
        QVERIFY(info);
        auto* balance = Control<ui::SpokenLabel>(info, "标签EX8");
        QVERIFY(balance->text().startsWith("可用余额："));
        QVERIFY(!balance->text().contains('-'));
        QCOMPARE(Name(balance), balance->text());
        auto* start = Control<ui::SpokenLabel>(opened_.OtherWindow("income"), "标签EX1");
        QCOMPARE(Name(start), "起始日期：" + start->text());
    }

    void sortToggleIsAToggleButtonThatSorts() {
        mainwindow::MainWindow* main = windows_.main();
        auto* toggle = Control<ui::SortToggle>(main, "图片框_代理排序");
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(toggle);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), QString("排序"));
        QCOMPARE(face->text(QAccessible::Value), QString("降序"));
        QVERIFY(face->state().checkable);
        QVERIFY(!face->state().checked);
        QAccessibleActionInterface* actions = face->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

        // Pressed as a screen reader presses it: the order flips and the list is asked again.
        const auto loaded = main->findChild<ui::PagedList*>();
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(toggle->Order(), std::string("ASC"));
        QCOMPARE(face->text(QAccessible::Value), QString("升序"));
        QCOMPARE(face->text(QAccessible::Description), QString("升序"));
        QVERIFY(face->state().checked);
        QVERIFY(
            QTest::qWaitFor([loaded] { return !loaded->Loading() && loaded->timer().period() == 0; }, 15000));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(toggle->Order(), std::string("DESC"));
        QVERIFY(
            QTest::qWaitFor([loaded] { return !loaded->Loading() && loaded->timer().period() == 0; }, 15000));
    }

    void messageWindowsHaveChineseTitles_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("message view") << "message view"
                                      << "查看消息";
        QTest::newRow("chat") << "chat"
                              << "发送消息";
    }
    void messageWindowsHaveChineseTitles() {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QWidget* shown = opened_.OtherWindow(window);
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), title);
        QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name), title);
    }

    // Tab goes through the window's own controls before its title buttons, from where the window
    // put the focus when it opened: a window opened over another starts in its first field.
    void tabReachesTheContentBeforeTheTitleButtons_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("first");
        QTest::newRow("login") << "login" << QString();
        QTest::newRow("main") << "main" << QString();
        QTest::newRow("my info") << "my info" << QString();
        QTest::newRow("identity") << "identity"
                                  << "编辑框_代理姓名";
        QTest::newRow("messages") << "messages" << QString();
        QTest::newRow("chat") << "chat"
                              << "聊天发送框";
        QTest::newRow("promotion") << "promotion" << QString();
        QTest::newRow("payment") << "payment" << QString();
        QTest::newRow("sms top-up") << "sms top-up"
                                    << "组合框EX_短信数量列表";
        QTest::newRow("withdrawals") << "withdrawals" << QString();
    }
    void tabReachesTheContentBeforeTheTitleButtons() {
        QFETCH(QString, window);
        QFETCH(QString, first);
        QWidget* shown = opened_.AnyWindow(window);
        QVERIFY(shown);
        Activate(shown);
        if (!first.isEmpty()) QCOMPARE(shown->focusWidget()->objectName(), first);
        if (!QApplication::focusWidget()) QTest::keyClick(shown, Qt::Key_Tab);
        QWidget* start = QApplication::focusWidget();
        QVERIFY(start);
        QVERIFY2(!IsTitleButton(start), qPrintable(start->objectName()));
        QStringList walk{start->objectName()};
        int titleButtons = 0;
        for (int step = 0; step < 80; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            if (now == start) break;
            walk << now->objectName();
            if (IsTitleButton(now))
                ++titleButtons;
            else
                QVERIFY2(titleButtons == 0, qPrintable("after a title button: " + walk.join(", ")));
        }
        QCOMPARE(QApplication::focusWidget(), start);  // round the window and back
        QVERIFY2(walk.size() > 1, qPrintable(walk.join(", ")));
    }

    // The control with the focus looks different from itself without it.
    void focusedControlsShowAFrame_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::newRow("toolbar button")
            << "main" << QStringLiteral("按钮_工具条_%1").arg(testing_support::EntryItem("income"));
        QTest::newRow("title button") << "main"
                                      << "按钮_关闭";
        QTest::newRow("user list") << "main"
                                   << "超级列表框EX_代理用户列表";
        QTest::newRow("kind box") << "main"
                                  << "组合框EX_持仓账户列表";
        QTest::newRow("send button") << "chat"
                                     << "按钮EX_发送消息";
        QTest::newRow("composer") << "chat"
                                  << "聊天发送框";
        QTest::newRow("skinned button") << "my info"
                                        << "按钮EX1";
    }
    void focusedControlsShowAFrame() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QWidget* shown = opened_.AnyWindow(window);
        QVERIFY(shown);
        Activate(shown);
        auto* widget = Control<QWidget>(shown, control);
        QVERIFY(widget->focusPolicy() & Qt::TabFocus);
        widget->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(widget->hasFocus());
        const QImage focused = widget->grab().toImage();
        widget->clearFocus();
        QTRY_VERIFY(!widget->hasFocus());
        QVERIFY(widget->grab().toImage() != focused);
    }

    // Tab and Ctrl+Tab leave the composer for the send button, Shift+Tab for the recipient;
    // nothing is typed into the message.
    void tabLeavesTheComposer_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("next");
        QTest::newRow("tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "按钮EX_发送消息";
        QTest::newRow("ctrl+tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "按钮EX_发送消息";
        QTest::newRow("shift+tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "编辑框_接收对象";
        QTest::newRow("ctrl+shift+tab")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << "编辑框_接收对象";
    }
    void tabLeavesTheComposer() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, next);
        QWidget* chat = opened_.OtherWindow("chat");
        QVERIFY(chat);
        Activate(chat);
        auto* composer = Control<messaging::ChatComposer>(chat, "聊天发送框");
        composer->clear();
        composer->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(composer->hasFocus());
        QTest::keyClicks(composer, "ab");
        QTest::keyClick(composer, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), next);
        QCOMPARE(composer->toPlainText(), QString("ab"));
        composer->clear();
    }

    // A list where nothing is chosen: the first Down chooses the first row, the next the second.
    void firstDownChoosesTheFirstRow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::newRow("users") << "main"
                               << "超级列表框EX_代理用户列表";
        QTest::newRow("messages") << "messages"
                                  << "超级列表框EX_权限列表";
    }
    void firstDownChoosesTheFirstRow() {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QWidget* shown = opened_.AnyWindow(window);
        QVERIFY(shown);
        Activate(shown);
        auto* list = Control<ui::Grid>(shown, grid);
        QVERIFY2(list->RowCount() >= 2, qPrintable(QString::number(list->RowCount())));
        list->clearSelection();
        list->setCurrentIndex({});
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(SelectedRows(list), QList<int>({0}));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(SelectedRows(list), QList<int>({1}));
        // Tab leaves the list (the arrows move inside it).
        QTest::keyClick(list, Qt::Key_Tab);
        QVERIFY(!list->hasFocus());
        list->clearSelection();
    }

    void escapeClosesEveryWindowButTheMain_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("closes");
        // Windows opened from another come before their owner, which Escape hides.
        for (const testing_support::ProgramWindow& window : testing_support::EscapeOrder())
            QTest::newRow(window.name)
                << QString(window.name) << (window.escape == testing_support::Escape::Closes);
    }
    void escapeClosesEveryWindowButTheMain() {
        QFETCH(QString, window);
        QFETCH(bool, closes);
        QPointer<QWidget> shown = opened_.AnyWindow(window);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        // Every title button is reached by Tab.
        for (QWidget* button : shown->findChildren<QWidget*>())
            if (button->property("titleButton").toBool())
                QVERIFY2(button->focusPolicy() & Qt::TabFocus, qPrintable(button->objectName()));

        // Escape where the focus is: a control that does not take it hands it to the window.
        QWidget* target = shown->focusWidget() ? shown->focusWidget() : shown.data();
        QTest::keyClick(target, Qt::Key_Escape);
        if (closes) {
            QTRY_VERIFY_WITH_TIMEOUT(!shown || !shown->isVisible(), 15000);
        } else {
            QTest::qWait(100);
            QVERIFY(shown && shown->isVisible());
        }
        if (window == "export progress") {
            QTRY_VERIFY_WITH_TIMEOUT(!exporting::ExportRunning(), 15000);
            QVERIFY(windows_.service().ClearFaults());
        }
    }

  private:
    // A button of the window's title bar (minimise, maximise, close), as SkinnedWindow makes them.
    static bool IsTitleButton(const QWidget* widget) {
        return widget->property(ui::kTitleBarButton).toBool() && widget->parentWidget() == widget->window();
    }
    static void Activate(QWidget* window) {
        window->raise();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    static QList<int> SelectedRows(ui::Grid* grid) {
        QList<int> rows;
        for (const QModelIndex& index : grid->selectionModel()->selectedRows()) rows << index.row();
        return rows;
    }
    static QString Name(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }

    desktop_testing::ProgramWindows windows_;
    desktop_testing::OpenedWindows opened_{windows_};
};

QTEST_MAIN(KeyboardAccessTest)
#include "keyboard_access_test.moc"
