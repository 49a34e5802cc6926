// The QR module's scan hook: windows paint during an encode, but no timer, input or queued call
// runs inside it, so nothing can start a second encode inside the first. And the exit routine's
// order.
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "app/exit_routine.h"
#include "app/qr_scan_hook.h"
#include "qrcode/encoder.h"
#include "qrcode/qrcode.h"

namespace {

// Counts its paints while an encode runs.
class PaintProbe : public QWidget {
  public:
    explicit PaintProbe(const bool& encoding) : encoding_(encoding) { resize(80, 80); }
    int paintsDuringEncode = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (encoding_) ++paintsDuringEncode;
    }

  private:
    const bool& encoding_;
};

}  // namespace

class QrScanHookTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qrcode::Initialise(); }
    void cleanup() { qrcode::SetScanHook({}); }

    void encodePaintsButRunsNothingElse() {
        app::InstallQrScanHook();
        bool encoding = false;
        int encodes = 0, nested = 0, timerRuns = 0;
        // What a second click or a timer would do: encode again.
        const auto encode = [&] {
            if (encoding) ++nested;
            ++encodes;
            const bool outer = encoding;
            encoding = true;
            const std::vector<std::uint8_t> bmp = qrcode::创建二维码(std::string(600, 'a'), "M", 200, 200);
            encoding = outer;
            QVERIFY(bmp.size() > 54);
        };
        PaintProbe probe(encoding);
        QPushButton button("encode");
        connect(&button, &QPushButton::clicked, this, encode);
        probe.show();
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        QTimer::singleShot(0, this, [&] {
            ++timerRuns;
            encode();
        });
        const QPointF centre = QRectF(button.rect()).center();
        QCoreApplication::postEvent(
            &button, new QMouseEvent(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre),
                                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            &button, new QMouseEvent(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre),
                                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        probe.update();
        encode();
        QVERIFY2(probe.paintsDuringEncode > 0, "the window painted while the text was scanned");
        QCOMPARE(timerRuns, 0);
        QCOMPARE(nested, 0);
        // Held back, not lost: the timer and the click run once the encode has returned.
        QTRY_COMPARE(timerRuns, 1);
        QTRY_COMPARE(encodes, 3);
        QCOMPARE(nested, 0);
    }

    void exitStepsRunInTheirOrderOnce() {
        std::vector<int> ran;
        app::AtExit(app::ExitStep::MessageBox, [&] { ran.push_back(10); });
        app::AtExit(app::ExitStep::UserListMenu, [&] { ran.push_back(2); });
        app::AtExit(app::ExitStep::ProductMenu, [&] { ran.push_back(7); });
        app::AtExit(app::ExitStep::QrModule, [&] { ran.push_back(1); });
        app::AtExit(app::ExitStep::UserListMenu, [&] { ran.push_back(22); });  // same step: in order added
        app::AtExit(app::ExitStep::ComposeDocument, {});
        app::RunExitSteps();
        QCOMPARE(ran, (std::vector<int>{1, 2, 22, 7, 10}));
        app::RunExitSteps();
        QCOMPARE(ran.size(), 5u);
    }
};

QTEST_MAIN(QrScanHookTest)
#include "qr_scan_hook_test.moc"
