// The tray icon's picture at 100 % and 200 %: the icon drawn from its own picture of that many
// device pixels (so nothing is blown up), and the count on a red disc at its top right.
#include <QImage>
#include <QTest>

#include "mainwindow/tray_picture.h"

namespace {

bool IsRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80 && qAlpha(pixel) == 255;
}

bool IsWhite(QRgb pixel) {
    return qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230 && qAlpha(pixel) == 255;
}

// Pixels of `picture` that differ from `icon` outside the count's corner (right of x and above y,
// logical), with a device pixel of margin for the disc's smoothed edge.
int ChangedOutsideCorner(const QImage& picture, const QImage& icon, qreal ratio, int cornerLeft,
                         int cornerBottom) {
    int changed = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool inCorner = x >= cornerLeft * ratio - 1 && y <= cornerBottom * ratio + 1;
            if (!inCorner && picture.pixel(x, y) != icon.pixel(x, y)) ++changed;
        }
    return changed;
}

}  // namespace

class TrayPictureTest : public QObject {
    Q_OBJECT
  private slots:
    void countOnTheIconAtDevicePixels_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("icon");
        QTest::newRow("100 %") << 1.0 << ":/lnldl/icons/lnldl_24.png";
        QTest::newRow("200 %") << 2.0 << ":/lnldl/icons/lnldl_48.png";
    }
    void countOnTheIconAtDevicePixels() {
        QFETCH(qreal, ratio);
        QFETCH(QString, icon);
        const QImage source = QImage(icon).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!source.isNull());
        const int device = qRound(24 * ratio);

        // None: the plain icon, pixel for pixel.
        const QImage none = mainwindow::TrayPicture(0, ratio);
        QCOMPARE(none.size(), QSize(device, device));
        QCOMPARE(none.devicePixelRatio(), ratio);
        QCOMPARE(ChangedOutsideCorner(none, source, ratio, 24, -2), 0);

        // Three: a red disc of 14 logical pixels in the top right corner with a white digit,
        // the rest of the icon untouched.
        const QImage three = mainwindow::TrayPicture(3, ratio);
        QCOMPARE(three.size(), QSize(device, device));
        QCOMPARE(three.devicePixelRatio(), ratio);
        QCOMPARE(ChangedOutsideCorner(three, source, ratio, 10, 14), 0);
        QVERIFY(IsRed(three.pixel(qRound(11.5 * ratio), qRound(7 * ratio))));  // inside its left edge
        QVERIFY(IsRed(
            three.pixel(qRound(22 * ratio), qRound(7 * ratio))));  // inside its right edge, past the digit
        QVERIFY(!IsRed(three.pixel(qRound(9 * ratio), qRound(7 * ratio))));  // left of it
        int white = 0;
        for (int y = 0; y < 14 * ratio; ++y)
            for (int x = qRound(10 * ratio); x < device; ++x) white += IsWhite(three.pixel(x, y));
        QVERIFY2(white >= 4 * ratio * ratio, qPrintable(QString::number(white)));
        // The disc's left edge, along its middle row: from the icon to full red within two device
        // pixels at either scale, as an edge drawn at device pixels is (one drawn at 100 % and
        // smoothed up to 200 % takes four; a blocky one fails the icon check above).
        const int row = qRound(7 * ratio);
        int firstRed = 0;
        while (!IsRed(three.pixel(firstRed, row))) ++firstRed;
        int lastIcon = firstRed - 1;
        while (lastIcon >= 0 && three.pixel(lastIcon, row) != source.pixel(lastIcon, row)) --lastIcon;
        QVERIFY2(firstRed - lastIcon - 1 <= 2,
                 qPrintable(QString("%1 blended").arg(firstRed - lastIcon - 1)));

        // Past 99 the count reads "99+", on a wider pill.
        const QImage many = mainwindow::TrayPicture(120, ratio);
        QCOMPARE(many, mainwindow::TrayPicture(100, ratio));
        QVERIFY(many != mainwindow::TrayPicture(99, ratio));
        int redLeftOfTheDisc = 0;
        for (int x = 0; x < 10 * ratio - 1; ++x) redLeftOfTheDisc += IsRed(many.pixel(x, row));
        QVERIFY(redLeftOfTheDisc > 0);
    }

    void theIconHoldsBothScales() {
        const QIcon icon = mainwindow::TrayIcon(5);
        QCOMPARE(icon.pixmap(QSize(24, 24), 1.0).size(), QSize(24, 24));
        QCOMPARE(icon.pixmap(QSize(24, 24), 2.0).size(), QSize(48, 48));
        QCOMPARE(icon.pixmap(QSize(24, 24), 2.0).toImage(), mainwindow::TrayPicture(5, 2.0));
    }
};

QTEST_MAIN(TrayPictureTest)
#include "tray_picture_test.moc"
