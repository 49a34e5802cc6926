// Under the skin no part of a grid keeps Qt's light ground: the header past its last column (the
// columns are often narrower than the grid) and the corner between the scroll bars.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "ui/grid.h"
#include "ui/skin.h"

// Renders a two-column grid in a small window and measures the lightness of one pixel where no
// cell or column header lies. The skin is applied to the whole application once, before the first
// row runs. Each row chooses a row count and a last column width that leave the wanted spot bare,
// and the slot works out the pixel from the geometry of the shown window.
class SkinGroundsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ui::ApplySkin(*qApp); }

    void gridGroundsAreDark_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lastWidth");
        QTest::addColumn<QString>("part");
        QTest::newRow("header end, rows fit") << 2 << 60 << "header";
        QTest::newRow("header end, beside the scroll bar") << 30 << 60 << "header";
        // Columns of 60 and 600 exceed the 400 wide grid and 30 rows exceed its height, so both
        // scroll bars appear. The header rows use 60 and 60 instead, leaving the header bare from
        // about 120 on.
        QTest::newRow("corner between the scroll bars") << 30 << 600 << "corner";
    }
    void gridGroundsAreDark() {
        QFETCH(int, rows);
        QFETCH(int, lastWidth);
        QFETCH(QString, part);
        QWidget window;
        window.resize(400, 200);
        ui::Grid grid(&window, "超级列表框EX_测试", QRect(0, 0, 400, 200));
        grid.AddColumn("序号", 60);
        grid.AddColumn("状态", lastWidth);
        for (int row = 1; row <= rows; ++row) grid.SetCellText(grid.AppendRow(), 1, QString::number(row));
        window.show();
        // The geometry read below is settled only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = window.grab().toImage();

        QPoint probe;
        if (part == "header") {
            const QHeaderView* header = grid.horizontalHeader();
            const int lastEnd = header->sectionViewportPosition(1) + header->sectionSize(1);
            // More than 20 pixels must be bare, which keeps the midpoint at least 10 from either
            // edge: an end at 120 in a header 400 wide gives x = 260.
            QVERIFY(lastEnd < header->width() - 20);
            probe = header->mapTo(&window, QPoint((lastEnd + header->width()) / 2, header->height() / 2));
        } else {
            QVERIFY(grid.verticalScrollBar()->isVisible() && grid.horizontalScrollBar()->isVisible());
            // Four pixels below the vertical bar's lower end, in the middle of its width, lies the
            // corner, since the horizontal bar takes up the height beside it.
            probe = grid.verticalScrollBar()->mapTo(&window, QPoint(grid.verticalScrollBar()->width() / 2,
                                                                    grid.verticalScrollBar()->height() + 4));
        }
        const QColor ground = shown.pixelColor(probe);
        // Lightness runs from 0 to 255, and Qt's light grounds lie far above 80. The message names
        // the part and the colour found.
        QVERIFY2(ground.lightness() < 80, qPrintable(part + " ground " + ground.name()));
    }
};

QTEST_MAIN(SkinGroundsTest)
#include "skin_grounds_test.moc"
