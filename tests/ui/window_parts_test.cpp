// The parts a window is built from, set up the one way: the list's grid, hint label, export button
// and paged list; the title line and heading; the F5 key.
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/list_state.h"
#include "ui/controls.h"
#include "ui/loading_picture.h"
#include "ui/page_bar.h"
#include "ui/skinned_window.h"
#include "ui/sort_toggle.h"
#include "ui/window_parts.h"

namespace {

// A list window's controls, made as a window makes them, before the builder sets them up.
struct ListWindow {
    // `window` and `state` are already built when this body runs, so each control can be given the
    // window as its parent.
    ListWindow() {
        window.resize(800, 600);
        grid = new ui::Grid(&window, "超级列表框EX_测试", QRect(0, 40, 600, 400));
        pageBar = new ui::PageBar(&window, state, {250, 460}, {280, 461}, {340, 460});
        picture = new ui::LoadingPicture(&window, "图片框EX_代理加载", QRect(216, 200, 168, 24));
        sortToggle = new ui::SortToggle(&window, "图片框_排序", QPoint(560, 4));
        exportButton = ui::MakeButton(&window, "按钮EX_导出", "导出", QRect(400, 4, 88, 28));
        // Made after the grid's neighbours, under them all: the builder puts it in front.
        hint = new ui::SpokenLabel(&window, "标签_加载数据提示", ui::kHintRole, "正在加载",
                                   QRect(60, 220, 480, 40));
        // Sends the hint to the bottom of the stack, under the grid that covers its place, so that
        // the `childAt` check in aListIsSetUpTheOneWay passes only if the builder raises it.
        hint->lower();
    }
    // Filled by position, so the order has to stay that of ui::PagedList::Parts; the sort toggle
    // comes last, and a list without one leaves it out.
    ui::PagedList::Parts Parts() const { return {grid, pageBar, picture, hint, sortToggle}; }

    QWidget window;
    core::ListState state;
    ui::Grid* grid;
    ui::PageBar* pageBar;
    ui::LoadingPicture* picture;
    ui::SortToggle* sortToggle;
    QPushButton* exportButton;
    ui::SpokenLabel* hint;
};

// A window that shows its title as its heading, the title given once.
struct HeadedWindow : ui::SkinnedWindow {
    explicit HeadedWindow(const QString& text) : SkinnedWindow(nullptr, text, QSize(400, 300)) {}
    // Runs after the base constructor, which has had the text by then: AddTitleLabel takes no
    // argument and still has a title to show.
    QLabel* title = AddTitleLabel();
};

ui::PageQuery NoQuery(const core::ListState&) {
    return {};
}

}  // namespace

class WindowPartsTest : public QObject {
    Q_OBJECT
  private slots:
    void aListIsSetUpTheOneWay() {
        ListWindow list;
        ui::PagedList* paged = ui::MakePagedList(&list.window, list.state, list.Parts(),
                                                 {.gridName = "测试列表",
                                                  .columns = {{"序号", 60}, {"用户账号", 130}, {"", 0}},
                                                  .exportButton = list.exportButton,
                                                  .timerName = "时钟_测试"},
                                                 NoQuery);
        QCOMPARE(paged->parent(), &list.window);
        QCOMPARE(paged->timer().objectName(), QString("时钟_测试"));
        QCOMPARE(list.grid->accessibleName(), QString("测试列表"));
        // The column with an empty title and width 0 still counts, which makes three, but it is
        // hidden and missing from the visible titles.
        QCOMPARE(list.grid->ColumnCount(), 3);
        QCOMPARE(list.grid->VisibleTitles(), QStringList({"序号", "用户账号"}));
        QCOMPARE(list.grid->columnWidth(1), 130);
        QVERIFY(list.grid->isColumnHidden(2));
        QCOMPARE(list.hint->alignment(), Qt::AlignCenter);
        QVERIFY(list.hint->wordWrap());
        // The hint's centre is (299, 239): inside the grid (y 40 to 439) and below the picture (y
        // 200 to 223), so the stacking of grid and hint decides which one is found.
        QCOMPARE(list.window.childAt(list.hint->geometry().center()), list.hint);
        QCOMPARE(list.exportButton->accessibleName(), QString("导出"));
        // No exportTip was given, so the button gets the builder's own tip; its accessible name is
        // the caption either way.
        QCOMPARE(list.exportButton->toolTip(), QString("导出到Excel"));
        // The sort toggle is bound to the list's state: it shows the state's order.
        QCOMPARE(list.sortToggle->Order(), list.state.order);
    }

    void anExportButtonMayHaveItsOwnTip() {
        ListWindow list;
        ui::MakePagedList(&list.window, list.state, {list.grid, list.pageBar, list.picture, list.hint},
                          {.gridName = "测试列表",
                           .columns = {{"序号", 60}},
                           .exportButton = list.exportButton,
                           .exportTip = "导出",
                           .timerName = {}},
                          NoQuery);
        QCOMPARE(list.exportButton->accessibleName(), QString("导出"));
        QCOMPARE(list.exportButton->toolTip(), QString("导出"));
    }

    void aTitleIsBoldAndLetsClicksThrough() {
        HeadedWindow window("个人中心");
        QLabel* title = window.title;
        QCOMPARE(title->objectName(), QString("标签_标题"));
        QCOMPARE(title->text(), QString("个人中心"));
        QCOMPARE(window.windowTitle(), QString("个人中心"));
        QCOMPARE(window.accessibleName(), QString("个人中心"));
        QCOMPARE(title->font().pixelSize(), 18);
        QVERIFY(title->font().bold());
        QVERIFY(title->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Declared after `window`, its parent, so it is destroyed first and takes itself off the
        // window's children; the other way round the window would delete an object on the stack.
        QLabel heading("消息中心", &window);
        ui::StyleHeading(&heading, 16);
        QCOMPARE(heading.font().pixelSize(), 16);
        QVERIFY(heading.font().bold());
    }

    void refreshKey_data() {
        // `allowed` is what the predicate given to AddRefreshKey answers, `refreshes` how often
        // the action must run, and `taken` whether the event ends up accepted.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("onControl");  // pressed while a control of the window has the focus
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("F5") << int(Qt::Key_F5) << false << true << false << 1 << true;
        QTest::newRow("F5 on a control") << int(Qt::Key_F5) << false << true << true << 1 << true;
        // A repeat and a press while loading are swallowed without a refresh: 0 runs, yet taken.
        // Another key is left alone, neither counted nor accepted.
        QTest::newRow("held F5 repeating") << int(Qt::Key_F5) << true << true << false << 0 << true;
        QTest::newRow("F5 while loading") << int(Qt::Key_F5) << false << false << false << 0 << true;
        QTest::newRow("another key") << int(Qt::Key_F4) << false << true << false << 0 << false;
    }
    void refreshKey() {
        QFETCH(int, key);
        QFETCH(bool, repeat);
        QFETCH(bool, allowed);
        QFETCH(bool, onControl);
        QFETCH(int, refreshes);
        QFETCH(bool, taken);
        QWidget window;
        QPushButton* control = ui::MakeButton(&window, "按钮_测试", "测试", QRect(0, 0, 80, 28));
        int refreshed = 0;
        ui::AddRefreshKey(
            &window, [allowed] { return allowed; }, [&refreshed] { ++refreshed; });
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        // A key event starts out accepted. Ignoring it first means that `taken` can only come true
        // if the refresh key accepts the event itself.
        press.ignore();
        // sendEvent delivers at once, so the counter is final when it returns. The event goes
        // straight to the button or the window, so neither needs the real focus.
        QApplication::sendEvent(onControl ? static_cast<QWidget*>(control) : &window, &press);
        QCOMPARE(refreshed, refreshes);
        QCOMPARE(press.isAccepted(), taken);
    }
};

QTEST_MAIN(WindowPartsTest)
#include "window_parts_test.moc"
