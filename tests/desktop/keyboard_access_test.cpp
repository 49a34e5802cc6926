// The program from the keyboard and through a screen reader's eyes: every window opened from the
// main window closes on Escape (the login and main windows stay), title buttons are reached by
// Tab, changing labels say what they show, the sort toggle is a toggle button that can be
// pressed, and the message windows have Chinese titles.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include "mainwindow/main_window.h"
#include "opened_windows.h"
#include "program_windows.h"
#include "testing/program_window_list.h"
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
    static QString Name(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }

    desktop_testing::ProgramWindows windows_;
    desktop_testing::OpenedWindows opened_{windows_};
};

QTEST_MAIN(KeyboardAccessTest)
#include "keyboard_access_test.moc"
