// PromotionLinkWindow: the link, its QR picture drawn as the module draws versions 3 and 4, copying
// the link and the picture with both outcomes, the saved JPEG that still reads as the link and
// leads to the agent's registration page on the local service, a failed save, and hiding.
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "core/digest.h"
#include "core/gbk.h"
#include "core/http/request.h"
#include "core/protocol/call.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "promotion/promotion_link.h"
#include "promotion/promotion_link_window.h"
#include "promotion/qr_picture.h"
#include "qr_reader.h"
#include "qrcode/encoder.h"
#include "qrcode/qrcode.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "ui/clipboard.h"
#include "ui/links.h"
#include "ui/message_box_window.h"
#include "ui/show_or_create.h"

using promotion::PromotionLinkWindow;
using promotion_testing::DecodeQr;
using testing_support::Control;
using testing_support::FolderRecorder;

namespace {

// Drives the promotion window through its real buttons and checks what comes out: link text,
// picture pixels, clipboard, saved file, opened folder and message box. An outside QR reader turns
// each picture back into text, so the drawing code is not its own judge. Each test builds windows
// from the shared session and settings under one owner widget, whose deletion ends them. Switches
// that reach beyond one window, such as the refusing clipboard here, are held by objects that undo
// them at the end of their scope, even when a check returns early.
struct RefusingClipboard {
    RefusingClipboard() { ui::RefuseClipboardForTesting(true); }
    ~RefusingClipboard() { ui::RefuseClipboardForTesting(false); }
};

bool IsWhite(QRgb pixel) {
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}
bool IsBlack(QRgb pixel) {
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

}  // namespace

// Qt Test runs initTestCase once, then init and cleanup around each row. A slot ending in _data
// fills the table that the slot of the same name reads with QFETCH.
class PromotionWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // The QR module must be initialised before any window draws its picture. The service and its
    // login are made once and serve all tests; if the login fails, no test runs.
    void initTestCase() {
        qrcode::Initialise();
        const auto agent = testing_support::StartAndLogIn(service_);
        QVERIFY(agent);
        agentName_ = *agent;
    }

    // Settings, session and owner are new for each row, so a test may change the session's address
    // or agent, or leave files behind, without touching the next one.
    void init() {
        test_ = std::make_unique<testing_support::TestSettings>(service_.base());
        session_ = core::Session{};
        session_.baseAddress = service_.base();
        session_.agentName = agentName_;
        owner_ = std::make_unique<QWidget>();
    }
    void cleanup() {
        // The owner goes before the settings because its windows were constructed with
        // test_->settings.
        owner_.reset();  // the window and the message box go with it
        test_.reset();
    }

    void linkDependsOnlyOnTheAgentName_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("link");
        // A fixed answer, not one computed by the code under test: the MD5 of "abc" is
        // 900150983cd24fb0d6963f7d28e17f72, and dropping 8 digits at each end leaves
        // 3cd24fb0d6963f7d.
        QTest::newRow("ascii") << "http://h/"
                               << "abc"
                               << "http://h/m.asp?m=3cd24fb0d6963f7d";
        // The digest of the GBK bytes D5 C5 C8 FD, characters 9 to 24.
        const std::string key = core::Md5HexOfBytes("\xD5\xC5\xC8\xFD").substr(8, 16);
        // The name is passed as UTF-8, where these two characters take six bytes, not four.
        // Hashing it without the conversion to GBK would give another key.
        QTest::newRow("chinese name: the key of its GBK bytes")
            << "http://127.0.0.1:18080/"
            << "张三" << QString::fromStdString("http://127.0.0.1:18080/m.asp?m=" + key);
    }
    void linkDependsOnlyOnTheAgentName() {
        QFETCH(QString, base);
        QFETCH(QString, agent);
        QFETCH(QString, link);
        QCOMPARE(QString::fromStdString(promotion::PromotionLinkFor(base.toStdString(), agent.toStdString())),
                 link);
    }

    // 44 bytes: version 3, 29 modules of 6 pixels, 13 pixels of margin; 54 bytes: version 4,
    // 33 modules of 5 pixels, 17 pixels of margin.
    void pictureGeometry_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("modules");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("margin");
        // The 20-byte address plus the 8 bytes of "m.asp?m=" and 16 digits make 44. The drawn
        // symbol is 29 * 6 = 174 pixels wide, which leaves 13 on either side of 200.
        QTest::newRow("44-byte link") << "http://127.0.0.1:80/" << 3 << 29 << 6 << 13;
        // Here 30 + 8 + 16 make 54 bytes. 33 * 5 = 165 leaves 35 pixels, an odd number, so 17 go
        // before the symbol and 18 after it.
        QTest::newRow("54-byte link") << "http://127.0.0.1:18080/lnl/ab/" << 4 << 33 << 5 << 17;
    }
    void pictureGeometry() {
        QFETCH(QString, base);
        QFETCH(int, version);
        QFETCH(int, modules);
        QFETCH(int, scale);
        QFETCH(int, margin);
        session_.baseAddress = base.toStdString();
        // The constructor draws the picture, which leaves this link's version and matrix in the
        // shared QR object. They are read below before anything else is drawn with it.
        PromotionLinkWindow window(owner_.get(), session_, test_->settings);
        QCOMPARE(window.link().toUtf8().size(), version == 3 ? 44 : 54);
        QCOMPARE(qrcode::SharedQrCode().version(), version);
        const qrcode::字节矩阵类& matrix = qrcode::SharedQrCode().matrix();
        QCOMPARE(matrix.width(), modules);

        const QImage picture = window.picture();
        QCOMPARE(picture.size(), QSize(200, 200));
        QCOMPARE(margin * 2 + modules * scale <= 200, true);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Integer division rounds toward zero: with margin 13 and scale 6, x = 12 gives -1
                // / 6 = 0, the same as the first module. The lower bound is therefore tested on x
                // and y themselves. On the far side x = 187 gives 174 / 6 = 29, which mx < modules
                // rejects.
                const int mx = (x - margin) / scale, my = (y - margin) / scale;
                const bool inside = x >= margin && y >= margin && mx < modules && my < modules;
                // The && keeps matrix.get from being asked for a module outside the symbol.
                const bool dark = inside && matrix.get(mx, my) == 1;
                const QRgb pixel = picture.pixel(x, y);
                // Full black or full white is demanded at every pixel, so a smoothed or shifted
                // edge fails here even if a reader could still decode it.
                if (dark ? !IsBlack(pixel) : !IsWhite(pixel))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        QCOMPARE(DecodeQr(picture), std::optional<QString>(window.link()));
    }

    void showsTheLinkAndItsQrCode() {
        auto* window = new PromotionLinkWindow(owner_.get(), session_, test_->settings);
        window->show();
        // Put together from its parts instead of with PromotionLinkFor, so an error in that
        // function cannot hide in the expected value.
        const QString link =
            QString::fromStdString(service_.base() + "m.asp?m=" + core::ShortMd5(agentName_));
        QCOMPARE(Control<QLabel>(window, "标签_注册账号")->text(), link);
        QCOMPARE(window->link(), link);
        const QLabel* qr = Control<QLabel>(window, "图片框EX1");
        QCOMPARE(qr->pixmap().size(), QSize(200, 200));
        // Decodes the pixmap the label holds, not window->picture(), so the check covers what is
        // on screen.
        QCOMPARE(DecodeQr(qr->pixmap().toImage()), std::optional<QString>(link));
        QCOMPARE(Control<QLabel>(window, "标签EX7")->text(),
                 QString("*您的好友务必要通过您分享的链接或二维码注册提交后，才能与您建立关联关系。"));
        QCOMPARE(window->size(), QSize(680, 492));
        QCOMPARE(window->objectName(), QString("推广链接窗口EX"));
        const QStringList unnamed = testing_support::UnnamedControls(window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

    // Despite its name, 按钮_复制二维码 copies the link text; the picture has the button 按钮_复制二维码图片. Both
    // share one failure text.
    void copyLinkAndPicture_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        const QString failed = "请检查系统权限或系统版本后重试！";
        QTest::newRow("link") << "按钮_复制二维码" << false << "复制成功"
                              << "右键鼠标选择粘贴(ctrl+v)，将此链接推送给您的朋友";
        QTest::newRow("link refused") << "按钮_复制二维码" << true << "复制失败" << failed;
        QTest::newRow("picture") << "按钮_复制二维码图片" << false << "复制成功"
                                 << "右键鼠标选择粘贴(ctrl+v)，将此二维码推送给您的朋友";
        QTest::newRow("picture refused") << "按钮_复制二维码图片" << true << "复制失败" << failed;
    }
    void copyLinkAndPicture() {
        QFETCH(QString, button);
        QFETCH(bool, refused);
        QFETCH(QString, title);
        QFETCH(QString, content);
        auto* window = new PromotionLinkWindow(owner_.get(), session_, test_->settings);
        window->show();
        // A known text that a refused copy must leave in place, and that a successful one must
        // replace.
        QGuiApplication::clipboard()->setText("before");
        {
            // The inner scope ends the refusal right after the click, before the clipboard is read
            // below. The optional creates the guard just for the refused rows.
            std::optional<RefusingClipboard> refusing;
            if (refused) refusing.emplace();
            QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
        }
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->title(), title);
        QCOMPARE(box->content(), content);
        // The box belongs to this window, so deleting the window takes the box with it.
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(window));
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (refused) {
            QCOMPARE(clipboard->text(), QString("before"));
        } else if (button == "按钮_复制二维码") {
            QCOMPARE(clipboard->text(), window->link());
        } else {
            const QImage pasted = clipboard->image();
            QCOMPARE(pasted.size(), QSize(200, 200));
            QCOMPARE(DecodeQr(pasted), std::optional<QString>(window->link()));
        }
    }

    // The saved file is a real JPEG that still reads as the link, and the link leads to the
    // agent's registration page. Saving again after the folder went creates it again.
    void savesAJpegThatReadsAsTheLink() {
        // Stands in for the file manager and notes each folder it is asked to open. It is created
        // before the click that saves.
        FolderRecorder folders;
        auto* window = new PromotionLinkWindow(owner_.get(), session_, test_->settings);
        window->show();
        const QString folder = test_->settings.DataFile("erwm");
        const QString path = test_->settings.DataFile("erwm/我的推广二维码.jpg");
        // Round 0 saves where no folder exists yet; round 1 removes the folder first and saves
        // from the same window. The recorder therefore holds one entry, then two.
        for (int round = 0; round < 2; ++round) {
            if (round == 1) QVERIFY(QDir(folder).removeRecursively());
            QTest::mouseClick(Control<QPushButton>(window, "按钮_保存二维码"), Qt::LeftButton);
            QVERIFY(QFile::exists(path));
            // Hidden files are listed too, so a leftover temporary file would fail the comparison.
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"我的推广二维码.jpg"});
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(bytes.startsWith("\xFF\xD8\xFF"));  // JPEG start of image, no BMP
            QBuffer buffer;
            buffer.setData(bytes);
            // A buffer has no file name, so the format comes from the bytes and not from the .jpg
            // ending. The reader opens the buffer itself.
            QImageReader reader(&buffer);
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            const QImage saved = reader.read();
            QCOMPARE(saved.size(), QSize(200, 200));
            // JPEG is lossy and changes pixel values, so the saved picture is judged by what it
            // reads as, not by comparing pixels.
            QCOMPARE(DecodeQr(saved), std::optional<QString>(window->link()));
            QCOMPARE(folders.opened.size(), std::size_t(round + 1));
            QCOMPARE(folders.opened.back(), QUrl::fromLocalFile(folder));
        }
        QVERIFY(!ui::MessageBoxWindow::Instance());  // opening the folder is the answer

        // Follows the link as a friend with a phone would: from the picture, not from the window's
        // text. The page arrives in GBK and must be converted before the UTF-8 literals below can
        // be found in it.
        const std::string page =
            core::GbkToUtf8(core::http::Request(DecodeQr(window->picture())->toStdString()));
        QVERIFY2(page.find("注册澜鹭账号") != std::string::npos, page.c_str());
        QVERIFY2(page.find("推荐人：" + service_.account().toStdString()) != std::string::npos, page.c_str());
    }

    // Where the picture cannot be written, the agent is told why; nothing opens and no partial
    // file is left.
    void failedSaveSaysSo_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("folder is a file") << "erwm";
        QTest::newRow("picture name is a folder") << "erwm/我的推广二维码.jpg";
    }
    // A plain file named erwm stops the folder from being created; a folder under the picture's
    // own name lets erwm exist but stops the file from being written.
    void failedSaveSaysSo() {
        QFETCH(QString, obstacle);
        FolderRecorder folders;
        if (obstacle == "erwm") {
            QFile blocker(test_->settings.DataFile(obstacle));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(test_->settings.DataFile(obstacle)));
        }
        auto* window = new PromotionLinkWindow(owner_.get(), session_, test_->settings);
        window->show();
        QTest::mouseClick(Control<QPushButton>(window, "按钮_保存二维码"), Qt::LeftButton);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box);
        QCOMPARE(box->title(), QString("保存失败"));
        // The fixed opening is 10 characters long, so a size above 10 means that a reason follows
        // it.
        QVERIFY2(box->content().startsWith("二维码图片未能保存：") && box->content().size() > 10,
                 qPrintable(box->content()));
        QVERIFY(folders.opened.empty());
        // Looks in the directory that holds the obstacle: the data directory itself for the first
        // row, erwm for the second. The obstacle must be the one entry there.
        const QStringList left = QDir(test_->settings.DataFile(obstacle == "erwm" ? "" : "erwm"))
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList{obstacle == "erwm" ? "erwm" : "我的推广二维码.jpg"});
    }

    // No file manager starts, or the desktop's opener starts and fails: the box names the saved
    // file, and its path can be copied.
    void savedWithoutAFileManagerTellsWhere_data() {
        QTest::addColumn<QString>("opener");  // empty: no file manager starts (the recorder says so)
        QTest::newRow("no file manager starts") << "";
        QTest::newRow("the opener fails") << "exit 4";
        QTest::newRow("no opener at all") << "none";
    }
    void savedWithoutAFileManagerTellsWhere() {
        QFETCH(QString, opener);
        std::optional<FolderRecorder> folders;
        std::optional<testing_support::FakeOpener> desktop;
        // An empty opener uses the recorder, told to answer that nothing started. The other rows
        // go through the real opening code with a fake opener, where "none" is turned into an
        // empty command.
        if (opener.isEmpty()) {
            folders.emplace();
            folders->answer = false;
        } else {
            SKIP_WITHOUT_FAKE_OPENER(opener == "none" ? QString() : opener);
            desktop.emplace(opener == "none" ? QString() : opener);
        }
        auto* window = new PromotionLinkWindow(owner_.get(), session_, test_->settings);
        window->show();
        QTest::mouseClick(Control<QPushButton>(window, "按钮_保存二维码"), Qt::LeftButton);
        const QString path = QDir::toNativeSeparators(test_->settings.DataFile("erwm/我的推广二维码.jpg"));
        // The opener is a separate process, so its arguments are waited for. The "none" row has no
        // opener that could report any.
        if (desktop && opener != "none")
            QTRY_COMPARE(desktop->Arguments(),
                         QStringList{QFileInfo(test_->settings.DataFile("erwm")).absoluteFilePath()});
        // An opener that starts and then fails is known to have failed once it has ended, so the
        // box may come well after the click.
        QTRY_VERIFY(ui::MessageBoxWindow::Instance() && ui::MessageBoxWindow::Instance()->isVisible());
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QCOMPARE(box->title(), QString("保存成功"));
        QCOMPARE(box->content(), "二维码图片已保存到：" + path);
        QVERIFY(QFile::exists(path));
        auto* copy = Control<QPushButton>(box, "按钮EX_复制");
        QVERIFY(copy->isVisible());
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(ui::ClipboardText(), path);
    }

    // A file manager that opened the folder: no box.
    void savedIntoAnOpenedFolderSaysNothing() {
        SKIP_WITHOUT_FAKE_OPENER("exit 0");
        const testing_support::FakeOpener desktop("exit 0");
        auto* window = new PromotionLinkWindow(owner_.get(), session_, test_->settings);
        window->show();
        QTest::mouseClick(Control<QPushButton>(window, "按钮_保存二维码"), Qt::LeftButton);
        QTRY_VERIFY(desktop.Ran());
        // Checking for a box any earlier would prove nothing, as a failing opener could still
        // bring one up. Once no QProcess is left under the application, its result has been
        // handled.
        QTRY_VERIFY2(qApp->findChildren<QProcess*>().isEmpty(), "the opener ended and was heard");
        QVERIFY(!ui::MessageBoxWindow::Instance() || !ui::MessageBoxWindow::Instance()->isVisible());
    }

    // Hidden, not destroyed, by its close button and by the system; shown again, nothing is made
    // again even when the QR module drew something else meanwhile.
    void closeHidesAndNothingIsRecomputed_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "button";
        QTest::newRow("closed by the system") << "system";
        QTest::newRow("escape") << "escape";
    }
    void closeHidesAndNothingIsRecomputed() {
        QFETCH(QString, how);
        // A QPointer turns null when its object is deleted, so the check of slot after closing
        // tells a hidden window from a destroyed one.
        QPointer<PromotionLinkWindow> slot;
        int made = 0;
        const auto make = [&] {
            ++made;
            return new PromotionLinkWindow(owner_.get(), session_, test_->settings);
        };
        PromotionLinkWindow* window = ui::ShowOrCreate(slot, make);
        const QString link = window->link();
        // The cache key identifies the image data itself: a picture drawn again gets a new key
        // even when every pixel is the same.
        const qint64 picture = window->picture().cacheKey();
        if (how == "system")
            window->close();
        else if (how == "escape")
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QTest::mouseClick(Control<QPushButton>(window, "按钮_推广窗口关闭"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(slot);

        // Overwrites the shared QR object and then changes the agent, so a window that computed
        // its link or picture again on showing would give a different result.
        qrcode::创建二维码("something else entirely", "H", 100, 100);
        session_.agentName = "someone else";
        QCOMPARE(ui::ShowOrCreate(slot, make), window);
        QVERIFY(window->isVisible());
        QCOMPARE(made, 1);
        QCOMPARE(window->link(), link);
        QCOMPARE(window->picture().cacheKey(), picture);
    }

    // While the encoder lets window messages run, a second picture is not started inside it.
    void encoderIsNotReentered() {
        // The hook runs in the middle of encoding. Its first call asks for a second picture from
        // inside the first; counting the calls limits that attempt to one.
        int scans = 0;
        QImage inner;
        bool busyInside = false;
        const qrcode::ScanHook previous = qrcode::SetScanHook([&] {
            if (scans++ == 0) {
                busyInside = promotion::QrPictureInProgress();
                inner = promotion::MakeQrPicture("http://inner/");
            }
        });
        const QImage outer = promotion::MakeQrPicture("http://127.0.0.1:80/m.asp?m=3cd24fb0d6963f7d");
        // Put back before the first check, since a failing QVERIFY returns at once and would leave
        // a hook that refers to this function's dead locals.
        qrcode::SetScanHook(previous);
        // Without this, a hook that never ran would leave inner null and let that check pass for
        // nothing.
        QVERIFY(scans > 0);
        QVERIFY(busyInside);
        QVERIFY(inner.isNull());
        QVERIFY(!promotion::QrPictureInProgress());
        // The refused inner request must not have disturbed the symbol being made around it.
        QCOMPARE(DecodeQr(outer), std::optional<QString>("http://127.0.0.1:80/m.asp?m=3cd24fb0d6963f7d"));
    }

  private:
    testing_support::LocalService service_;
    std::string agentName_;
    std::unique_ptr<testing_support::TestSettings> test_;
    core::Session session_;
    // Parent of the windows and, through them, of their message boxes; cleanup deletes it after
    // each row.
    std::unique_ptr<QWidget> owner_;
};

QTEST_MAIN(PromotionWindowTest)
#include "promotion_window_test.moc"
