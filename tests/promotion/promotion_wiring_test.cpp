// 推广连接 on the main window's toolbar: the promotion window is created once as the main window's
// child and only shown again afterwards; a click that arrives while its QR picture is being made
// does not start a second one.
#include <QTest>
#include <QToolButton>

#include "app/wiring.h"
#include "core/digest.h"
#include "core/http/request.h"
#include "core/protocol/call.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "mainwindow/main_window.h"
#include "promotion/promotion_link_window.h"
#include "qrcode/encoder.h"
#include "qrcode/qrcode.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in_main_window.h"

using promotion::PromotionLinkWindow;
using testing_support::Control;

// Clicks the real toolbar button of a logged-in main window and counts the promotion windows found
// among its children. One test closes the window and clicks again, expecting the same window with
// the same picture; the other clicks from the encoder's scan hook, while the first click is still
// being handled. The service runs for the whole class, and the main window is opened anew for each
// test with WirePromotion as its wiring.
class PromotionWiringTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        qrcode::Initialise();
        QVERIFY(service_.Start());
    }
    void init() { QVERIFY(main_.Open(service_, app::WirePromotion)); }
    void cleanup() {
        // The hook is global and the one set below refers to a local of its test, so it is cleared
        // here, where a failed test passes too, before anything else can draw.
        qrcode::SetScanHook({});
        main_.reset();
    }

    void toolbarOpensOneWindowAndShowsItAgain() {
        ClickPromotion();
        QList<PromotionLinkWindow*> windows = main_->findChildren<PromotionLinkWindow*>();
        QCOMPARE(windows.size(), 1);
        PromotionLinkWindow* window = windows.front();
        QVERIFY(window->isVisible());
        QCOMPARE(window->parentWidget(), static_cast<QWidget*>(main_.get()));
        QCOMPARE(window->link(), QString::fromStdString(main_.settings().baseAddress +
                                                        "m.asp?m=" + core::ShortMd5(main_.agentName())));
        // Compared again after reopening: a redrawn picture would have another key even with equal
        // pixels.
        const qint64 picture = window->picture().cacheKey();

        QTest::mouseClick(Control<QPushButton>(window, "按钮_推广窗口关闭"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        ClickPromotion();
        QCOMPARE(main_->findChildren<PromotionLinkWindow*>().size(), 1);
        QVERIFY(window->isVisible());
        QCOMPARE(window->picture().cacheKey(), picture);
    }

    void clickWhileThePictureIsMadeIsIgnored() {
        int scans = 0;
        qrcode::SetScanHook([&] {
            // Just the first scan clicks; without the counter, a click that did start another
            // picture would scan and click again without end.
            if (scans++ == 0) ClickPromotion();
        });
        ClickPromotion();
        // Shows that the second click really happened during the encoding.
        QVERIFY(scans > 0);
        QCOMPARE(main_->findChildren<PromotionLinkWindow*>().size(), 1);
        QVERIFY(main_->findChild<PromotionLinkWindow*>()->isVisible());
    }

  private:
    // Returns after the click has been handled, so callers can look for the window at once. Being
    // outside the private slots, it is not run as a test.
    void ClickPromotion() {
        QTest::mouseClick(Control<QToolButton>(main_.get(), "按钮_工具条_11"), Qt::LeftButton);
    }

    testing_support::LocalService service_;
    // Declared after the service it talks to, so it is destroyed first.
    testing_support::LoggedInMainWindow main_;
};

QTEST_MAIN(PromotionWiringTest)
#include "promotion_wiring_test.moc"
