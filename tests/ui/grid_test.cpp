// The grid adapter: 1-based cells, column and cell colours, hidden columns, row signals.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "ui/grid.h"

// Checks ui::Grid from two sides: its own calls, which count rows and columns from 1, and the Qt
// model beneath it, which counts from 0, so the grid's cell (2, 1) is the model's index (1, 0).
// Each test starts from the fixture init builds: a shown window and a grid with three columns and
// no rows. The tests fill rows one by one with AppendRow or all together with SetRows, then read
// back text, colours, keys, signals or the clipboard. The window owns the grid, so grid_ may be
// used only while window_ lives.
class GridTest : public QObject {
    Q_OBJECT
  private slots:
    // QTest calls this before each test function and again for each of its data rows, so rows,
    // selection and spies start afresh.
    void init() {
        window_ = std::make_unique<QWidget>();
        // Not leaked: the window is the grid's parent and deletes it.
        grid_ = new ui::Grid(window_.get(), "超级列表框EX_测试", QRect(0, 0, 600, 300));
        QCOMPARE(grid_->AddColumn("序号", 60), 1);
        QCOMPARE(grid_->AddColumn("状态", 80), 2);
        // Width 0 makes this column a hidden one. It still counts as column 3 and keeps its text,
        // which the tests use for values the user does not see.
        QCOMPARE(grid_->AddColumn("", 0), 3);
        window_->resize(600, 300);
        window_->show();
        // The click tests take positions from visualRect and the viewport's height, which mean
        // something only once the window is laid out on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // The grid goes with the window; grid_ dangles until the next init sets it again.
    void cleanup() { window_.reset(); }

    void cellsAreNumberedFromOne() {
        QCOMPARE(grid_->AppendRow(), 1);
        QCOMPARE(grid_->AppendRow(), 2);
        grid_->SetCellText(2, 1, "11(2)");
        grid_->SetCellText(2, 3, "user-key");
        QCOMPARE(grid_->RowCount(), 2);
        QCOMPARE(grid_->CellText(2, 1), QString("11(2)"));
        QCOMPARE(grid_->CellText(2, 3), QString("user-key"));
        // The same cell through the model: row 2, column 1 becomes index (1, 0).
        QCOMPARE(grid_->model()->index(1, 0).data().toString(), QString("11(2)"));
        // Row 1 was appended but not written, so the text for row 2 must not show up here.
        QCOMPARE(grid_->CellText(1, 1), QString());
    }

    void outOfRangeIsIgnored_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("row 0") << 0 << 1;
        QTest::newRow("column 0") << 1 << 0;
        // The test appends a single row, so 2 is the first row past the end, as 4 is the first
        // column past three.
        QTest::newRow("row past the end") << 2 << 1;
        QTest::newRow("column past the end") << 1 << 4;
    }
    void outOfRangeIsIgnored() {
        QFETCH(int, row);
        QFETCH(int, column);
        grid_->AppendRow();
        grid_->SetCellText(row, column, "x");
        QCOMPARE(grid_->CellText(row, column), QString());
        // A dropped write must not land in a neighbour either: (2, 1) pulled back into range would
        // put the x into (1, 1).
        for (int c = 1; c <= 3; ++c) QCOMPARE(grid_->CellText(1, c), QString());
    }

    void cellColourOverridesColumnColour() {
        grid_->AppendRow();
        grid_->SetCellText(1, 2, "冻结");
        // No colour was set for this cell, so it answers the column's, white by default.
        QCOMPARE(grid_->CellColour(1, 1), QColor(0xFF, 0xFF, 0xFF));
        grid_->SetCellColour(1, 2, QColor(0xFF, 0, 0));
        QCOMPARE(grid_->CellColour(1, 2), QColor(0xFF, 0, 0));
        // The view paints its text from this role, so the cell's colour has to arrive here as well
        // as in CellColour.
        QCOMPARE(grid_->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0, 0));
    }

    void columnsKeepWidthFontAndHiddenState() {
        QCOMPARE(grid_->columnWidth(0), 60);
        QVERIFY(grid_->isColumnHidden(2));
        QVERIFY(!grid_->isColumnHidden(1));
        grid_->AppendRow();
        const auto font = grid_->model()->index(0, 0).data(Qt::FontRole).value<QFont>();
        // Qt tries the families in order: SimSun first, the Noto one where SimSun is not
        // installed. The size is in pixels, so the screen's resolution does not change it.
        QCOMPARE(font.families().value(0), QString("SimSun"));
        QVERIFY(font.families().contains("Noto Serif CJK SC"));
        QCOMPARE(font.pixelSize(), 16);
        QCOMPARE(grid_->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("状态"));
    }

    void clearRemovesRowsButKeepsColumns() {
        grid_->AppendRow();
        grid_->AppendRow();
        grid_->ClearRows();
        QCOMPARE(grid_->RowCount(), 0);
        QCOMPARE(grid_->ColumnCount(), 3);
        // Numbering starts over after a clear: the next row is 1, not 3.
        QCOMPARE(grid_->AppendRow(), 1);
    }

    void rowClicksReportTheRow() {
        for (int i = 0; i < 3; ++i) grid_->AppendRow();
        QSignalSpy rightClicks(grid_, &ui::Grid::rowRightClicked);
        QSignalSpy doubleClicks(grid_, &ui::Grid::rowDoubleClicked);
        // A cell in the visible second column of grid row 2. The rectangle is in the viewport's
        // coordinates, which is why the clicks go to the viewport and not to the grid.
        const QRect second = grid_->visualRect(grid_->model()->index(1, 1));
        QTest::mouseClick(grid_->viewport(), Qt::RightButton, {}, second.center());
        QCOMPARE(rightClicks.count(), 1);
        // First argument of the first signal: model row 1 is reported as 2.
        QCOMPARE(rightClicks.at(0).at(0).toInt(), 2);
        QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(doubleClicks.count(), 1);
        QCOMPARE(doubleClicks.at(0).at(0).toInt(), 2);
        // Below the last row there is no row to report.
        QTest::mouseClick(grid_->viewport(), Qt::RightButton, {},
                          QPoint(10, grid_->viewport()->height() - 5));
        QCOMPARE(rightClicks.count(), 1);
    }

    void wholeRowsArriveInOneReset() {
        // Attached before the first change, it watches the model's signals for the rest of the
        // test and turns an inconsistent one into a test failure.
        QAbstractItemModelTester tester(grid_->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(grid_->model(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(grid_->model(), &QAbstractItemModel::rowsInserted);
        const QIcon icon(":/lnldl/images/sort_asc.png");
        grid_->SetRows({{{"1"}, {"冻结", QColor(0xFF, 0, 0)}, {"key-1"}},
                        {{"2", std::nullopt, icon}},  // short rows read empty beyond their cells
                        {}});
        // One reset and no inserts: the view is told once for all three rows.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(inserts.count(), 0);
        QCOMPARE(grid_->RowCount(), 3);
        QCOMPARE(grid_->CellText(1, 3), QString("key-1"));
        QCOMPARE(grid_->CellColour(1, 2), QColor(0xFF, 0, 0));
        // This cell came with no colour of its own, so the column's white holds beside the red
        // one.
        QCOMPARE(grid_->CellColour(1, 1), QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(grid_->CellText(2, 2), QString());
        QVERIFY(grid_->model()->index(1, 0).data(Qt::DecorationRole).canConvert<QIcon>());
        QVERIFY(!grid_->model()->index(0, 0).data(Qt::DecorationRole).isValid());
        QCOMPARE(grid_->CellText(3, 1), QString());
        // Cells written afterwards still reach the view.
        grid_->SetCellText(3, 1, "3");
        // Row 3 arrived without cells; a text written to it later must still be kept and shown.
        QCOMPARE(grid_->model()->index(2, 0).data().toString(), QString("3"));
        grid_->SetRows({});
        QCOMPARE(grid_->RowCount(), 0);
    }

    void aRowCarriesItsKeyUnderTheKeyRole() {
        ui::GridRow first{{"1"}, {"正常"}};
        first.key = "user-1";
        ui::GridRow second{{"2"}};  // no key: an empty one
        grid_->SetRows({first, second});
        QCOMPARE(grid_->RowKey(1), QString("user-1"));
        QCOMPARE(grid_->RowKey(2), QString());
        // Rows out of range answer an empty key, just as row 2 without one does, so an empty key
        // does not tell the two apart.
        QCOMPARE(grid_->RowKey(0), QString());
        QCOMPARE(grid_->RowKey(3), QString());
        // Every cell of the row answers the role; the cells' own roles do not show the key.
        for (int column = 0; column < grid_->ColumnCount(); ++column)
            QCOMPARE(grid_->model()->index(0, column).data(ui::kRowKeyRole).toString(), QString("user-1"));
        QCOMPARE(grid_->model()->index(0, 1).data().toString(), QString("正常"));
        // The row brought two cells; its key must not turn up as text in the third, hidden column.
        QCOMPARE(grid_->CellText(1, 3), QString());
        // A new page's rows bring their own keys; cleared rows keep none.
        ui::GridRow next{{"3"}};
        next.key = "user-3";
        grid_->SetRows({next});
        QCOMPARE(grid_->RowKey(1), QString("user-3"));
        grid_->ClearRows();
        QCOMPARE(grid_->RowKey(1), QString());
        QCOMPARE(grid_->AppendRow(), 1);
        // The new row takes the number of the one that had user-3 but must not inherit its key.
        QCOMPARE(grid_->RowKey(1), QString());
    }

    void ctrlCCopiesTheSelectedRowsAsTabSeparatedText() {
        grid_->SetRows({{{"1"}, {"正常"}, {"hidden-1"}}, {{"2"}, {"冻结"}, {"hidden-2"}}, {{"3"}, {"正常"}}});
        // The hidden third column is left out of the titles, and below out of the copied text.
        QCOMPARE(grid_->VisibleTitles(), (QStringList{"序号", "状态"}));
        grid_->setFocus();
        // Row 3 is selected before row 1, and Select adds to the selection without clearing it.
        // The copy must still run from top to bottom.
        grid_->selectionModel()->select(grid_->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid_->selectionModel()->select(grid_->model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
        // Row 2 is not selected and is skipped; a tab parts the cells, a line break the rows, and
        // none follows the last.
        QCOMPARE(QApplication::clipboard()->text(), QString("1\t正常\n3\t正常"));
    }

    void keyboardOpensTheRowMenuAndTheRow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("menu");
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
        QTest::newRow("shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
        QTest::newRow("enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    }
    void keyboardOpensTheRowMenuAndTheRow() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, menu);
        grid_->SetRows({{{"1"}}, {{"2"}}, {{"3"}}});
        grid_->setFocus();
        QSignalSpy rightClicks(grid_, &ui::Grid::rowRightClicked);
        QSignalSpy doubleClicks(grid_, &ui::Grid::rowDoubleClicked);
        // Starts on row 1 and moves down once, so the signal must say 2; a handler that reported
        // the first row would fail.
        grid_->setCurrentIndex(grid_->model()->index(0, 0));
        QTest::keyClick(grid_, Qt::Key_Down);
        QTest::keyClick(grid_, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A reference, because a QSignalSpy cannot be copied. The other spy must stay silent.
        QSignalSpy& expected = menu ? rightClicks : doubleClicks;
        QCOMPARE(expected.count(), 1);
        QCOMPARE(expected.at(0).at(0).toInt(), 2);
        QCOMPARE((menu ? doubleClicks : rightClicks).count(), 0);
        // The menu acts on a row, so that row must be selected too; row 1 here is the grid's row
        // 2.
        if (menu) QVERIFY(grid_->selectionModel()->isRowSelected(1, {}));
    }

  private:
    std::unique_ptr<QWidget> window_;
    ui::Grid* grid_ = nullptr;
};

QTEST_MAIN(GridTest)
#include "grid_test.moc"
