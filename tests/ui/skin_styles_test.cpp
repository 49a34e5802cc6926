// The skin looks the same under Qt's Fusion style (Linux) and its Windows style (the Windows
// build): a grid's rows are 24 pixels high and its header 31, and a tooltip (the chart's value of
// a bar, a button's purpose) is readable, its text at least 4.5 times the contrast of its ground.
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <map>

#include "ui/grid.h"
#include "ui/skin.h"

namespace {

double Luminance(QRgb pixel) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ground is the picture's commonest colour; the text is the colour that stands out most from it.
double TextContrast(const QImage& picture) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y) | 0xFF000000u];
    const QRgb ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first;
    double best = 1;
    for (const auto& [colour, n] : counts) best = std::max(best, Contrast(colour, ground));
    return best;
}

QWidget* ShownToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
    return nullptr;
}

}  // namespace

class SkinStylesTest : public QObject {
    Q_OBJECT
  private slots:
    void styles_data() {
        QTest::addColumn<QString>("style");
        QTest::newRow("Fusion") << "Fusion";
        QTest::newRow("Windows") << "Windows";
        // The style the Windows build ships (styles\\qwindowsvistastyle.dll), where it is there.
        if (QStyleFactory::keys().contains("windowsvista")) QTest::newRow("windowsvista") << "windowsvista";
    }

    void gridRowsAndHeaderAreOneHeight_data() { styles_data(); }
    void gridRowsAndHeaderAreOneHeight() {
        QFETCH(QString, style);
        UseStyle(style);
        QWidget window;
        window.resize(400, 200);
        ui::Grid grid(&window, "超级列表框EX_测试", QRect(0, 0, 400, 200));
        grid.AddColumn("序号", 60);
        grid.AddColumn("用户账号", 120);
        for (int row = 1; row <= 3; ++row)
            grid.SetCellText(grid.AppendRow(), 2, QStringLiteral("代理%1").arg(row));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(grid.rowHeight(0), 24);
        QCOMPARE(grid.rowHeight(2), 24);
        QCOMPARE(grid.horizontalHeader()->height(), 31);
    }

    void aToolTipIsReadable_data() { styles_data(); }
    void aToolTipIsReadable() {
        QFETCH(QString, style);
        UseStyle(style);
        QWidget window;
        window.resize(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QToolTip::showText(window.mapToGlobal(QPoint(20, 20)), QStringLiteral("02-26：56元"), &window);
        QTRY_VERIFY(ShownToolTip() != nullptr);
        const QImage picture = ShownToolTip()->grab().toImage();
        const double contrast = TextContrast(picture);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1").arg(contrast)));
        QToolTip::hideText();
    }

  private:
    static void UseStyle(const QString& name) {
        qApp->setStyleSheet(QString());
        QApplication::setStyle(QStyleFactory::create(name));
        ui::ApplySkin(*qApp);
    }
};

QTEST_MAIN(SkinStylesTest)
#include "skin_styles_test.moc"
