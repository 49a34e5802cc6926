// The earnings chart's own drawing, offscreen over known daily sums: a bar per day above the axis
// (below it for a refund) in proportion to its sum, every day named whole up to two months, the
// value of a bar under the mouse and of the bar chosen with the arrow keys, one accessible text
// per bar, sharp edges at 200 %, and no chart or GL library loaded for any of it. Run at 100 %
// and again under QT_SCALE_FACTOR=2, where every picture here has twice the pixels.
#include <QAccessible>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/date_time_text.h"
#include "finance/bar_chart_view.h"
#include "finance/earnings_chart.h"
#include "testing/mapped_libraries.h"

namespace {

using namespace std::chrono;
using testing_support::Mapped;

// The daily sums of `yuan` per day from `first` on (0: a day without records), as the earnings
// chart reads them from consumption records.
finance::CommissionByDay Sums(year_month_day first, const QList<double>& yuan) {
    std::vector<core::protocol::Fields> records;
    sys_days day{first};
    for (const double amount : yuan) {
        if (amount != 0)
            records.push_back({"u", "p", "1", "100", "10%", QString::number(amount, 'f', 2).toStdString(),
                               core::FormatDateTimeText(local_days{day.time_since_epoch()} + 10h, 1, 0), "",
                               ""});
        day += days{1};
    }
    return finance::SumCommissionByDay(records, first, year_month_day{day - days{1}});
}

QString Iso(year_month_day day) {
    return QString::fromStdString(core::FormatDateTimeText(local_days{day}, 1, 1));
}

year_month_day Ymd(QDate date) {
    return year{date.year()} / static_cast<unsigned>(date.month()) / static_cast<unsigned>(date.day());
}

// The view's picture at its screen's pixel ratio, or at `ratio`.
QImage Picture(QWidget* view, qreal ratio = 0) {
    if (ratio == 0) return view->grab().toImage();
    QImage image(view->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    view->render(&image);
    return image;
}

// The colour at logical point `point` of `image`.
QColor At(const QImage& image, QPointF point) {
    const QPointF pixel = point * image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(std::floor(pixel.x())), static_cast<int>(std::floor(pixel.y())));
}

// The pixels of `image` within logical `box` that are not `background`.
int InkIn(const QImage& image, const QRectF& box, const QColor& background) {
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels = QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect() & image.rect();
    int ink = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) ink += image.pixelColor(x, y) != background;
    return ink;
}

// How far along the middle of an upright label (from its top, in logical pixels) something other
// than the background is drawn: the ink's first and last row.
std::pair<qreal, qreal> InkAlong(const QImage& image, const QRectF& box, const QColor& background) {
    const qreal ratio = image.devicePixelRatio();
    const int centre = static_cast<int>(box.center().x() * ratio);
    int first = -1, last = -1;
    for (int y = static_cast<int>(box.top() * ratio); y < static_cast<int>(box.bottom() * ratio); ++y) {
        for (int x = centre - static_cast<int>(2 * ratio); x <= centre + static_cast<int>(2 * ratio); ++x) {
            if (image.pixelColor(x, y) == background) continue;
            if (first < 0) first = y;
            last = y;
        }
    }
    return {first / ratio, last / ratio};
}

// The mouse moved over `view` to `point`.
void Move(QWidget& view, QPointF point) {
    QMouseEvent move(QEvent::MouseMove, point, view.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
}

class Chart {
  public:
    explicit Chart(const finance::CommissionByDay& sums, QSize size = QSize(1100, 420)) : view_(nullptr) {
        const auto& days = sums.days;
        view_.SetChart(finance::DailyCommissionChart(sums, Iso(days.front().day), Iso(days.back().day)));
        view_.resize(size);
        view_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view_));
    }
    finance::BarChartView& view() { return view_; }
    const finance::BarChartLayout& places() const { return view_.places(); }
    QPointF BarCentre(int bar) const {
        const QRectF rect = places().bars[bar];
        return rect.height() > 0 ? rect.center() : QPointF(rect.center().x(), places().zeroY - 5);
    }

  private:
    finance::BarChartView view_;
};

const QList<double> kDemoWeek{0, 50, 0, 56, 196, -20, 0};  // 23 February to 1 March 2014, 282 元

QList<double> TwoMonths() {
    QList<double> yuan;
    for (int i = 0; i < 62; ++i) yuan << (i % 9 == 4 ? -(i % 5) - 1 : (i * 37) % 120);
    return yuan;
}

}  // namespace

class BarChartTest : public QObject {
    Q_OBJECT
  private slots:
    void barsStandForTheDailySums_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QList<double>>("yuan");
        QTest::newRow("a normal week") << QDate(2014, 2, 17) << QList<double>{120, 0, 35.5, 80, 0, 12.34, 60};
        QTest::newRow("a week with a refund") << QDate(2014, 2, 23) << kDemoWeek;
        QTest::newRow("two months") << QDate(2014, 1, 1) << TwoMonths();
        QTest::newRow("a single day") << QDate(2014, 2, 24) << QList<double>{50};
        QTest::newRow("a single refund") << QDate(2014, 2, 28) << QList<double>{-20};
    }
    void barsStandForTheDailySums() {
        QFETCH(QDate, first);
        QFETCH(QList<double>, yuan);
        Chart chart(Sums(Ymd(first), yuan));
        const finance::BarChart& drawn = chart.view().chart();
        const finance::BarChartLayout& places = chart.places();
        QCOMPARE(places.bars.size(), yuan.size());
        const QImage picture = Picture(&chart.view());

        // Each bar rises from the axis (falls from it for a refund) in proportion to its sum, in
        // the bar colour, with the background between bars.
        // Measured on the highest bar, where rounding to whole pixels matters least.
        const int highest =
            static_cast<int>(std::max_element(yuan.begin(), yuan.end(),
                                              [](double a, double b) { return std::abs(a) < std::abs(b); }) -
                             yuan.begin());
        const qreal pixelsPerYuan = places.bars[highest].height() / std::abs(yuan[highest]);
        for (int i = 0; i < yuan.size(); ++i) {
            const QRectF bar = places.bars[i];
            QVERIFY2(places.plot.contains(bar.center()),
                     qPrintable(QStringLiteral("day %1 at (%2, %3), the plot (%4, %5) to (%6, %7)")
                                    .arg(i)
                                    .arg(bar.center().x())
                                    .arg(bar.center().y())
                                    .arg(places.plot.left())
                                    .arg(places.plot.top())
                                    .arg(places.plot.right())
                                    .arg(places.plot.bottom())));
            if (yuan[i] == 0) {
                QCOMPARE(bar.height(), 0.0);
                continue;
            }
            // Standing on the axis line, or hanging below it.
            QCOMPARE(yuan[i] > 0 ? bar.bottom() : bar.top(), yuan[i] > 0 ? places.zeroY : places.zeroY + 1);
            QVERIFY2(std::abs(bar.height() - std::abs(yuan[i]) * pixelsPerYuan) <= 1,
                     qPrintable(QStringLiteral("day %1: %2 pixels").arg(i).arg(bar.height())));
            QCOMPARE(At(picture, bar.center()), drawn.barColour);
            if (i + 1 < yuan.size())
                QVERIFY(At(picture, QPointF(bar.right() + 1, places.zeroY + (yuan[i] > 0 ? -2 : 2))) !=
                        drawn.barColour);
        }
        // The highest bar uses most of the plot's height.
        QVERIFY(places.bars[highest].height() >= places.plot.height() / 2);

        // Every day named, whole, at a readable size, its upright digits within its bar's width.
        QCOMPARE(places.labelStep, 1);
        QCOMPARE(places.labels.size(), yuan.size());
        QVERIFY(QFontInfo(places.labelFont).pixelSize() >= finance::kSmallestLabelPixels);
        const QFontMetricsF metrics(places.labelFont);
        for (int i = 0; i < places.labels.size(); ++i) {
            const finance::CategoryLabel& label = places.labels[i];
            QCOMPARE(label.text, first.addDays(i).toString(QStringLiteral("MM-dd")));
            QVERIFY2(QRectF(chart.view().rect()).contains(label.box), qPrintable(label.text));
            if (i > 0) {
                const qreal ink = metrics.tightBoundingRect(label.text).height();
                QVERIFY(label.box.center().x() - places.labels[i - 1].box.center().x() >= ink);
            }
            if (!places.uprightLabels) continue;
            // Drawn from end to end: the ink runs the whole length of the text.
            const auto [top, bottom] = InkAlong(picture, label.box, drawn.background);
            QVERIFY2(
                top >= 0 && bottom - top >= 0.8 * metrics.tightBoundingRect(label.text).width(),
                qPrintable(QStringLiteral("%1: ink from %2 to %3").arg(label.text).arg(top).arg(bottom)));
        }
        QCOMPARE(places.uprightLabels, yuan.size() > 12);
        // The title, with the total, is drawn.
        QVERIFY(drawn.title.contains(QStringLiteral("合计：")));
        QVERIFY(InkIn(picture, places.titleBox, drawn.background) > 0);
    }

    // A chart too narrow for every day at a readable size names every n-th day.
    void aNarrowChartNamesEveryNthDay() {
        Chart chart(Sums(2014y / January / 1, TwoMonths()), QSize(420, 300));
        const finance::BarChartLayout& places = chart.places();
        QVERIFY(places.labelStep >= 2);
        QCOMPARE(QFontInfo(places.labelFont).pixelSize(), finance::kSmallestLabelPixels);
        QCOMPARE(places.labels.size(), (62 + places.labelStep - 1) / places.labelStep);
        for (const finance::CategoryLabel& label : places.labels)
            QCOMPARE(label.text, QDate(2014, 1, 1).addDays(label.bar).toString(QStringLiteral("MM-dd")));
    }

    void theMouseShowsABarsValue() {
        Chart chart(Sums(2014y / February / 23, kDemoWeek));
        const QImage before = Picture(&chart.view());
        Move(chart.view(), chart.BarCentre(3));
        QTRY_COMPARE(chart.view().hoveredBar(), 3);
        QCOMPARE(chart.view().ShownBar(), 3);
        // Lit, and its value beside it.
        const QImage lit = Picture(&chart.view());
        QVERIFY(At(lit, chart.places().bars[3].center()) != chart.view().chart().barColour);
        QVERIFY(lit != before);
        QHelpEvent help(QEvent::ToolTip, chart.BarCentre(3).toPoint(),
                        chart.view().mapToGlobal(chart.BarCentre(3).toPoint()));
        QApplication::sendEvent(&chart.view(), &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("02-26：56元"));
        // The refund's value too; nothing outside the bars.
        Move(chart.view(), chart.BarCentre(5));
        QTRY_COMPARE(chart.view().hoveredBar(), 5);
        QCOMPARE(finance::SpokenBar(chart.view().chart().bars[5]), QStringLiteral("02-28：-20元"));
        Move(chart.view(), QPoint(2, 2));
        QTRY_COMPARE(chart.view().hoveredBar(), -1);
        QCOMPARE(Picture(&chart.view()), before);
        // A click chooses the bar, as the arrow keys do.
        QMouseEvent press(QEvent::MouseButtonPress, chart.BarCentre(4),
                          chart.view().mapToGlobal(chart.BarCentre(4)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&chart.view(), &press);
        QCOMPARE(chart.view().selectedBar(), 4);
        QCOMPARE(chart.view().ShownBar(), 4);
        // The keys take over from the pointer resting on a bar: the value shown is the chosen
        // bar's, until the pointer moves again.
        Move(chart.view(), chart.BarCentre(2));
        QTRY_COMPARE(chart.view().ShownBar(), 2);
        chart.view().setFocus();
        QTest::keyClick(&chart.view(), Qt::Key_Right);
        QCOMPARE(chart.view().selectedBar(), 5);
        QCOMPARE(chart.view().hoveredBar(), -1);
        QCOMPARE(chart.view().ShownBar(), 5);
        Move(chart.view(), chart.BarCentre(1));
        QTRY_COMPARE(chart.view().ShownBar(), 1);
    }

    void arrowKeysChooseABarAndScreenReadersFollow() {
        Chart chart(Sums(2014y / February / 23, kDemoWeek));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&chart.view());
        chart.view().setFocus();
        QVERIFY(chart.view().hasFocus());
        QCOMPARE(list->focusChild(), nullptr);
        const QList<QPair<Qt::Key, int>> steps{{Qt::Key_Right, 0}, {Qt::Key_Right, 1}, {Qt::Key_Right, 2},
                                               {Qt::Key_End, 6},   {Qt::Key_Right, 6}, {Qt::Key_Left, 5},
                                               {Qt::Key_Home, 0},  {Qt::Key_Left, 0}};
        for (const auto& [key, chosen] : steps) {
            QTest::keyClick(&chart.view(), key);
            QCOMPARE(chart.view().selectedBar(), chosen);
            QCOMPARE(chart.view().ShownBar(), chosen);
            // A screen reader asking for the focus finds the chosen bar.
            QCOMPARE(list->focusChild(), list->child(chosen));
            QVERIFY(list->child(chosen)->state().focused);
        }
        // The chosen bar's value is drawn beside it.
        QTest::keyClick(&chart.view(), Qt::Key_Right);
        const QImage chosen = Picture(&chart.view());
        chart.view().SelectBar(-1);
        QVERIFY(Picture(&chart.view()) != chosen);
    }

    void screenReadersReadEveryBar() {
        Chart chart(Sums(2014y / February / 23, kDemoWeek));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&chart.view());
        QVERIFY(list != nullptr);
        QCOMPARE(list->role(), QAccessible::List);
        QVERIFY(list->text(QAccessible::Description).contains(QStringLiteral("合计：282元")));
        const QStringList expected{"02-23：0元",   "02-24：50元",  "02-25：0元", "02-26：56元",
                                   "02-27：196元", "02-28：-20元", "03-01：0元"};
        QCOMPARE(list->childCount(), expected.size());
        const QRect view(chart.view().mapToGlobal(QPoint(0, 0)), chart.view().size());
        for (int i = 0; i < expected.size(); ++i) {
            QAccessibleInterface* bar = list->child(i);
            QVERIFY(bar != nullptr && bar->isValid());
            QCOMPARE(bar->text(QAccessible::Name), expected[i]);
            QCOMPARE(bar->role(), QAccessible::ListItem);
            QCOMPARE(bar->parent(), list);
            QCOMPARE(list->indexOfChild(bar), i);
            QVERIFY(view.contains(bar->rect()));
            const QPoint centre = chart.view().mapToGlobal(chart.BarCentre(i).toPoint());
            QCOMPARE(list->childAt(centre.x(), centre.y()), bar);
        }
        chart.view().setFocus();
        chart.view().SelectBar(4);
        QVERIFY(list->child(4)->state().selected);
        QVERIFY(!list->child(3)->state().selected);
        QCOMPARE(list->focusChild(), list->child(4));
        // A new chart of fewer days: the list follows it.
        chart.view().SetChart(finance::DailyCommissionChart(
            Sums(2014y / February / 24, {50}), QStringLiteral("2014-02-24"), QStringLiteral("2014-02-24")));
        QCOMPARE(list->childCount(), 1);
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("02-24：50元"));
    }

    // At 200 % the bars' edges fall on whole pixels (no blurred column) and the texts are drawn at
    // the screen's pixels, not a 100 % picture enlarged.
    void sharpAtTwiceTheScale() {
        Chart chart(Sums(2014y / February / 23, kDemoWeek));
        const QImage twice = Picture(&chart.view(), 2);
        QCOMPARE(twice.size(), chart.view().size() * 2);
        const finance::BarChart& drawn = chart.view().chart();
        const QList<QColor> beside{drawn.background, QColor(0x2b, 0x34, 0x46)};
        for (const QRectF& bar : chart.places().bars) {
            if (bar.height() == 0) continue;
            const int y = static_cast<int>(bar.center().y() * 2);
            const int left = static_cast<int>(bar.left() * 2), right = static_cast<int>(bar.right() * 2);
            for (int x = left; x < right; ++x) QCOMPARE(twice.pixelColor(x, y), drawn.barColour);
            QVERIFY(beside.contains(twice.pixelColor(left - 1, y)));
            QVERIFY(beside.contains(twice.pixelColor(right, y)));
        }
        const QImage enlarged =
            Picture(&chart.view(), 1).scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QRect title =
            QRectF(chart.places().titleBox.topLeft() * 2, chart.places().titleBox.size() * 2).toAlignedRect();
        int differing = 0;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                differing += twice.pixel(x, y) != enlarged.pixel(x, y);
        QVERIFY2(differing > 50, qPrintable(QString::number(differing)));
    }

    // The chart is the program's own drawing: nothing of Qt Charts, Qt OpenGL or a chart module
    // comes with it.
    void drawingLoadsNoChartLibrary() {
        {
            Chart chart(Sums(2014y / January / 1, TwoMonths()));
            Move(chart.view(), chart.BarCentre(10));
            QTRY_COMPARE(chart.view().hoveredBar(), 10);
            Picture(&chart.view(), 2);
        }
        for (const char* library : {"libQt6Charts", "libQt6OpenGL", "liblnldl_charts"})
            QVERIFY2(!Mapped(library), library);
    }
};

QTEST_MAIN(BarChartTest)
#include "bar_chart_test.moc"
