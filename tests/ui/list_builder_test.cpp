// The list builder makes a list window's parts with their names and places: by the rule from the
// grid's place, or where the window says; a part the window does not name is not made.
#include <QPushButton>
#include <QTest>

#include "core/list_state.h"
#include "ui/list_builder.h"
#include "ui/loading_picture.h"
#include "ui/sort_toggle.h"

namespace {

// MakeListWindow wants a function that turns the list's state into a page query. These tests only
// look at the parts it makes, so an empty query will do.
ui::PageQuery NoQuery(const core::ListState&) {
    return {};
}

// "name x,y wxh" of every part the builder made, in the order they were made.
QStringList Parts(const QWidget& window) {
    QStringList parts;
    // Direct children only, which leaves out inner widgets such as the grid's viewport and
    // headers. Qt keeps children in the order they were made, and later ones stand in front.
    for (const QWidget* part : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = part->geometry();
        parts << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(part->objectName())
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height());
    }
    return parts;
}

}  // namespace

// Builds lists with ui::MakeListWindow and compares the parts with expected names, rectangles and
// texts. A ListLayout carries the names, the grid's place and, if the window wants, places of its
// own; the builder works out the rest from the grid. The PagedList it returns gives the parts as
// pointers, null for one that was not made.
class ListBuilderTest : public QObject {
    Q_OBJECT
  private slots:
    void partsAndPlaces_data() {
        QTest::addColumn<bool>("allParts");
        QTest::addColumn<bool>("overridden");
        QTest::addColumn<QStringList>("parts");
        // A grid at (64, 300), 712 x 230: its middle is x 420, its end y 530.
        QTest::newRow("the rule, fewest parts")
            << false << false
            << QStringList{"超级列表框EX_测试 64,300 712x230", "按钮EX_上一页 370,544 24x24",
                           "标签EX_页数 390,545 64x22",        "按钮EX_下一页 458,544 24x24",
                           "图片框EX_代理加载 336,440 168x24", "标签_加载数据提示 180,395 480x40"};
        // The toggle ends at the grid's right edge, 744 + 32 = 64 + 712 = 776, and stands 40 above
        // its top, 300 - 40 = 260. Refresh ends at 641 + 88 = 729 and export at 544 + 88 = 632,
        // each left of the next. The hint is centred on the grid: 180 + 240 = 420 across and 395 +
        // 20 = 415 = 300 + 115 down.
        QTest::newRow("the rule, every part")
            << true << false
            << QStringList{"超级列表框EX_测试 64,300 712x230", "按钮EX_上一页 370,544 24x24",
                           "标签EX_页数 390,545 64x22",        "按钮EX_下一页 458,544 24x24",
                           "图片框_排序 744,260 32x32",        "按钮EX_刷新 641,262 88x28",
                           "按钮EX_导出 544,262 88x28",        "图片框EX_代理加载 336,440 168x24",
                           "标签_加载数据提示 180,395 480x40"};
        // Each part gets numbers of its own, so two places mixed up would show. Page bar and
        // toggle are given as points and keep the builder's sizes: (1, 2) becomes 1,2 24x24. The
        // others bring a whole rectangle.
        QTest::newRow("every place the window's own")
            << true << true << QStringList{"超级列表框EX_测试 64,300 712x230",
                                           "按钮EX_上一页 1,2 24x24",
                                           "标签EX_页数 3,4 64x22",
                                           "按钮EX_下一页 5,6 24x24",
                                           "图片框_排序 7,8 32x32",
                                           "按钮EX_刷新 9,10 88x28",
                                           "按钮EX_导出 11,12 88x28",
                                           "图片框EX_代理加载 13,14 168x24",
                                           "标签_加载数据提示 15,16 480x40"};
    }
    void partsAndPlaces() {
        QFETCH(bool, allParts);
        QFETCH(bool, overridden);
        QFETCH(QStringList, parts);
        QWidget window;
        window.resize(840, 600);
        core::ListState state;
        // Only the grid is named here, yet page bar, picture and hint appear in the expected
        // lists: they have default names, while toggle, export and refresh have none and are left
        // out.
        ui::ListLayout layout{.names = {.grid = "超级列表框EX_测试"}, .grid = QRect(64, 300, 712, 230)};
        if (allParts) {
            // The order of these lines does not matter; the expected list has the builder's own
            // order, toggle, refresh, export.
            layout.names.sortToggle = "图片框_排序";
            layout.names.exportButton = "按钮EX_导出";
            layout.names.refresh = "按钮EX_刷新";
        }
        if (overridden)
            layout.places = {.pageBar = ui::PageBarPlaces{{1, 2}, {3, 4}, {5, 6}},
                             .sortToggle = QPoint(7, 8),
                             .exportButton = QRect(11, 12, 88, 28),
                             .refresh = QRect(9, 10, 88, 28),
                             .hint = QRect(15, 16, 480, 40),
                             .picture = QRect(13, 14, 168, 24)};
        ui::PagedList* list = ui::MakeListWindow(
            &window, state, layout, {.gridName = "测试列表", .columns = {{"序号", 60}}}, NoQuery);
        QCOMPARE(Parts(window), parts);
        const ui::PagedList::Parts& made = list->parts();
        // The name read aloud is the one from gridName, not the object name.
        QCOMPARE(made.grid->accessibleName(), QString("测试列表"));
        QCOMPARE(made.sortToggle != nullptr, allParts);
        QCOMPARE(made.exportButton != nullptr, allParts);
        QCOMPARE(made.refresh != nullptr, allParts);
        if (allParts) {
            QCOMPARE(made.exportButton->accessibleName(), QString("导出"));
            QCOMPARE(made.exportButton->toolTip(), QString("导出到Excel"));
            QCOMPARE(made.refresh->accessibleName(), QString("刷新"));
            QCOMPARE(made.refresh->text(), QString("刷新"));
            // The toggle starts from the state's order, so picture and query agree before the
            // first click.
            QCOMPARE(made.sortToggle->Order(), state.order);
        }
    }

    // Names given by the window replace the defaults of picture and hint, and the hint's text goes
    // both to the label and, with a prefix, to its accessible name.
    void theHintShowsItsTextInFrontOfTheGrid() {
        QWidget window;
        window.resize(840, 600);
        core::ListState state;
        ui::PagedList* list = ui::MakeListWindow(
            &window, state,
            {.names = {.grid = "超级列表框EX_测试", .picture = "图片框EX_加载", .hint = "标签_区域提示"},
             .grid = QRect(64, 300, 712, 230),
             .hintText = "正在加载"},
            {.gridName = "测试列表", .columns = {{"序号", 60}}}, NoQuery);
        const ui::PagedList::Parts& made = list->parts();
        QCOMPARE(made.hint->objectName(), QString("标签_区域提示"));
        QCOMPARE(made.picture->objectName(), QString("图片框EX_加载"));
        QCOMPARE(made.hint->text(), QString("正在加载"));
        QCOMPARE(made.hint->accessibleName(), QString("提示：正在加载"));
        // childAt answers the frontmost child. The hint's middle, about (420, 415), also lies on
        // the grid but above the picture, which starts at y 440, so this fails if the grid covers
        // the hint.
        QCOMPARE(window.childAt(made.hint->geometry().center()), made.hint);
    }
};

QTEST_MAIN(ListBuilderTest)
#include "list_builder_test.moc"
