// Every window opened from the main window is its entry's own window, and owned by it: a dialog to the
// platform (the kind a window manager keeps above its owner: X11 makes only that kind transient), transient
// for the main window, and centred on it, inside the screen.
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "app/wiring.h"
#include "mainwindow/main_window.h"
#include "testing/logged_in_main_window.h"
#include "testing/placement.h"
#include "testing/program_window_list.h"

using testing_support::Control;

class OwnedWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(service_.Start()); }
    void init() { QVERIFY(main_.Open(service_, app::WireAll)); }
    void cleanup() { main_.reset(); }

    void everyWindowIsOwnedAndCentredOnTheMainWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("mainLeft");  // the main window's left, from the screen's centre
        for (const testing_support::ProgramWindow& opened : testing_support::WindowsOfTheMainWindow()) {
            const QString window = QString::fromUtf8(opened.caption);
            // Over the middle of the screen, and half off its left side: the window is then
            // moved inside the screen.
            QTest::newRow(qPrintable(QString("%1, main centred").arg(window))) << QString(window) << 0;
            QTest::newRow(qPrintable(QString("%1, main off the left").arg(window)))
                << QString(window) << -700;
        }
    }
    void everyWindowIsOwnedAndCentredOnTheMainWindow() {
        QFETCH(QString, window);
        QFETCH(int, mainLeft);
        const QRect screen = main_->screen()->availableGeometry();
        QRect place = main_->frameGeometry();
        place.moveCenter(screen.center() + QPoint(mainLeft, 0));
        main_->move(place.topLeft());
        QTRY_COMPARE(main_->frameGeometry().topLeft(), place.topLeft());

        Open(window);
        QWidget* opened = nullptr;
        QTRY_VERIFY((opened = OpenedWindow()) != nullptr);
        // The entry opens its own window.
        QVERIFY2(opened->inherits(Row(window).className), opened->metaObject()->className());
        QVERIFY(opened->windowHandle());
        QCOMPARE(opened->windowHandle()->transientParent(), main_->windowHandle());
        QCOMPARE(opened->windowType(), Qt::Dialog);
        const QString off = testing_support::OffCentre(opened, main_.get());
        QVERIFY2(off.isEmpty(), qPrintable(off));

        // Shown again after the main window moved: on the main window again.
        if (window == QString::fromUtf8(testing_support::FindProgramWindow("remark")->caption))
            return;  // made anew each time
        opened->hide();
        main_->move(main_->pos() + QPoint(100, 40));
        Open(window);
        QTRY_VERIFY(opened->isVisible());
        const QString offAgain = testing_support::OffCentre(opened, main_.get());
        QVERIFY2(offAgain.isEmpty(), qPrintable(offAgain));
    }

  private:
    // The row of the window whose entry has `caption`.
    static testing_support::ProgramWindow Row(const QString& caption) {
        const QList<testing_support::ProgramWindow> rows =
            testing_support::ProgramWindowsWhere([&caption](const testing_support::ProgramWindow& w) {
                return caption == QString::fromUtf8(w.caption);
            });
        return rows.value(0, testing_support::ProgramWindow{"", "", testing_support::Opening::Own});
    }
    // Opened by its entry in the main window, the one of its row.
    void Open(const QString& caption) {
        using testing_support::Opening;
        const testing_support::ProgramWindow row = Row(caption);
        QVERIFY(*row.name);
        if (row.opening == Opening::Toolbar) {
            QTest::mouseClick(
                Control<QToolButton>(main_.get(), QStringLiteral("按钮_工具条_%1").arg(row.item)),
                Qt::LeftButton);
        } else if (row.opening == Opening::UserMenu) {
            if (main_->UserGrid()->RowCount() == 0) {
                main_->UserList().Reload(0);
                QTRY_VERIFY(!main_->UserList().Loading());
                QVERIFY(main_->UserGrid()->RowCount() > 0);
            }
            const QPoint cell =
                main_->UserGrid()->visualRect(main_->UserGrid()->model()->index(0, 1)).center();
            QTest::mouseClick(main_->UserGrid()->viewport(), Qt::RightButton, {}, cell);
            auto* userMenu = Control<QMenu>(main_.get(), "菜单_代理用户");
            QTRY_VERIFY(userMenu->isVisible());
            userMenu->actions()[row.item - 1]->trigger();
            userMenu->hide();
        } else {
            QCOMPARE(int(row.opening), int(Opening::MainButton));
            QTest::mouseClick(Control<QPushButton>(main_.get(), QString::fromUtf8(row.button)),
                              Qt::LeftButton);
        }
    }
    // The one visible window besides the main window and its menus.
    QWidget* OpenedWindow() const {
        QWidget* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top == main_.get() || !top->isVisible() || qobject_cast<QMenu*>(top) ||
                top->windowType() == Qt::ToolTip)
                continue;
            if (found) return nullptr;
            found = top;
        }
        return found;
    }

    testing_support::LocalService service_;
    testing_support::LoggedInMainWindow main_;
};

QTEST_MAIN(OwnedWindowsTest)
#include "owned_windows_test.moc"
