// The sort toggle, the page bar, the one-shot timer, Wait, and tooltips of outside text.
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/session.h"
#include "testing/tool_tips.h"
#include "ui/blocking.h"
#include "ui/one_shot_timer.h"
#include "ui/page_bar.h"
#include "ui/sort_toggle.h"
#include "ui/tool_tip.h"

class ControlsTest : public QObject {
    Q_OBJECT
  private slots:
    void sortToggleFlipsBetweenTwoPictures() {
        QWidget window;
        ui::SortToggle toggle(&window, "图片框_代理排序", QPoint(904, 128));
        QCOMPARE(toggle.Order(), std::string("DESC"));
        QCOMPARE(toggle.pixmap().size(), QSize(32, 32));
        // Kept so that the second click can be shown to bring back the very same picture, not just
        // another one.
        const QImage desc = toggle.pixmap().toImage();
        QSignalSpy flipped(&toggle, &ui::SortToggle::flipped);

        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(toggle.Order(), std::string("ASC"));
        QVERIFY(toggle.pixmap().toImage() != desc);
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(toggle.Order(), std::string("DESC"));
        QCOMPARE(toggle.pixmap().toImage(), desc);
        QCOMPARE(flipped.count(), 2);
        // The signal carries the order after the flip: ASC for the first click, DESC for the
        // second.
        QCOMPARE(flipped.at(0).at(0).value<std::string>(), std::string("ASC"));
        QCOMPARE(flipped.at(1).at(0).value<std::string>(), std::string("DESC"));
    }

    // A tooltip shows the text it is given as it stands, line breaks kept; a text Qt would not
    // take for rich text is given to it unchanged, so it looks as before.
    void plainToolTipShowsTheTextAsItStands_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("plain") << QStringLiteral("查找账号、手机号或备注（Ctrl+F）") << true;
        QTest::newRow("a tag after the first line") << QStringLiteral("备注\n<b>x</b>") << true;
        QTest::newRow("picture") << QStringLiteral("<img src=\"/dev/zero\">") << false;
        QTest::newRow("markup over two lines") << QStringLiteral("<b>张三</b>\n第二行") << false;
        QTest::newRow("an entity") << QStringLiteral("a &lt; b") << false;
    }
    void plainToolTipShowsTheTextAsItStands() {
        QFETCH(QString, text);
        QFETCH(bool, unchanged);
        QWidget window;
        window.resize(200, 100);
        ui::SetPlainToolTip(&window, text);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), window.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&window, &help);
        QLabel* tip = nullptr;
        QTRY_VERIFY((tip = testing_support::ShownToolTip()) != nullptr);
        QCOMPARE(tip->text() == text, unchanged);
        QCOMPARE(testing_support::ReadAsShown(tip), text);
        tip->hide();
    }

    void pageBarMovesWithinTheTotal_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("expectedPage");
        QTest::addColumn<QString>("label");
        QTest::newRow("previous from 2") << 2 << 5 << false << 1 << "1/5";
        QTest::newRow("previous on 1") << 1 << 5 << false << 1 << "1/5";
        QTest::newRow("next from 4") << 4 << 5 << true << 5 << "5/5";
        QTest::newRow("next on the last") << 5 << 5 << true << 5 << "5/5";
        // With a total of 0 the page stays at 1, though 1 is already past the total, and the label
        // reads 1/0.
        QTest::newRow("next without a total") << 1 << 0 << true << 1 << "1/0";
    }
    void pageBarMovesWithinTheTotal() {
        QFETCH(int, page);
        QFETCH(int, total);
        QFETCH(bool, next);
        QFETCH(int, expectedPage);
        QFETCH(QString, label);
        QWidget window;
        core::ListState state;
        state.page = page;
        state.totalPages = total;
        ui::PageBar bar(&window, state, QPoint(544, 582), QPoint(569, 583), QPoint(634, 582));
        QSignalSpy changed(&bar, &ui::PageBar::pageChanged);
        QTest::mouseClick(next ? bar.next() : bar.previous(), Qt::LeftButton);
        QCOMPARE(state.page, expectedPage);
        // A click that cannot move must stay silent: next from 4 of 5 gives one signal, next on 5
        // of 5 gives none.
        QCOMPARE(changed.count(), expectedPage != page ? 1 : 0);
        bar.ShowPages();
        QCOMPARE(bar.label()->text(), label);
        QCOMPARE(window.findChild<QLabel*>("标签EX_页数"), bar.label());
    }

    void oneShotTimerRunsOnceWithTheTimerStopped() {
        int runs = 0;
        // Starts at -1, so the 0 expected later can come only from the handler having read the
        // period.
        int periodInHandler = -1;
        ui::OneShotTimer* timer = nullptr;
        // Declared after the variables the handler captures by reference, so it is destroyed
        // before them.
        QObject owner;
        timer = new ui::OneShotTimer(&owner, "时钟_测试", [&] {
            ++runs;
            periodInHandler = timer->period();
        });
        QCOMPARE(timer->period(), 0);
        timer->Arm(50);
        timer->Arm(50);  // repeated arming costs one run
        QCOMPARE(timer->period(), 50);
        QTRY_COMPARE(runs, 1);
        QCOMPARE(periodInHandler, 0);
        QCOMPARE(timer->period(), 0);
        timer->Arm(10);
        timer->Stop();
        // A timer armed later for longer has run by the time the stopped one would have.
        bool laterRan = false;
        QTimer::singleShot(30, [&] { laterRan = true; });
        QTRY_VERIFY(laterRan);
        QCOMPARE(runs, 1);
    }

    void waitLetsPendingEventsRun() {
        bool ran = false;
        // A zero-delay shot still needs the event loop, so the flag turns true only if Wait
        // processes events.
        QTimer::singleShot(0, [&] { ran = true; });
        ui::Wait(30);
        QVERIFY(ran);
    }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
