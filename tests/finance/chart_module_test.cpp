// The earnings chart loads Qt Charts, through the chart module, with the first chart view, and not
// before: the program starts without it.
#include <QTest>

#include "finance/earnings_chart.h"
#include "testing/mapped_libraries.h"

using testing_support::Mapped;

class ChartModuleTest : public QObject {
    Q_OBJECT
  private slots:
    void firstChartLoadsTheModule() {
        QVERIFY(!Mapped("libQt6Charts"));
        QVERIFY(!Mapped("liblnldl_charts"));
        finance::EarningsChart chart(nullptr, QStringLiteral("chart"), QRect(0, 0, 600, 400));
        QVERIFY(Mapped("liblnldl_charts"));
        QVERIFY(Mapped("libQt6Charts"));
        // The view is there, waiting for its first reading.
        QVERIFY(chart.findChild<QWidget*>(QStringLiteral("图表_每日佣金")));
        QVERIFY(!chart.ChartShown());
    }
};

QTEST_MAIN(ChartModuleTest)
#include "chart_module_test.moc"
