// Pictures in a message that another user wrote, against the local service: only the service's
// own picture folders are fetched, without redirects, within the message's budget; every other
// picture is a placeholder that tells its address when clicked; animations rest while their
// window is hidden. Each hostile message travels through the service's send page from its second
// demo agent, and a hostile host on this machine counts what reaches it.
#include <unistd.h>
#include <QAccessible>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>

#include "core/html/allow_list.h"
#include "messaging/chat_page.h"
#include "messaging/chat_pictures.h"
#include "messaging/messenger.h"
#include "messaging/picture_budget.h"
#include "support/gif_bytes.h"
#include "support/hostile_server.h"
#include "support/messaging_fixture.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"

using messaging::ChatView;
using messaging::PictureBudget;
using testing_support::Control;

namespace {

// The resident memory of this process, in bytes (0 where /proc is missing).
qint64 ResidentBytes() {
#ifndef __linux__
    return 0;
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
#endif
}

#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

std::string Img(const std::string& source) {
    return "<IMG src=\"" + source + "\">";
}

// What the pictures of one message may hold at most, by its budget: their files, two decoded
// frames of each moving animation, and room for the still pictures as shown (400 pixels wide).
constexpr qint64 kHeldLimit = PictureBudget::kBytes + 2 * 4 * PictureBudget::kMovingPixels + 16 * 1024 * 1024;

}  // namespace

class PictureAttacksTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(fixture_.Start());
        QVERIFY(hostile_.listening());
    }
    void init() {
        QVERIFY(fixture_.Reset());
        fixture_.Fresh();
        messenger_ = fixture_.messenger;
        hostile_.RedirectTo({});
        hostile_.Forget();
        // Three older messages the agent has not read: a picture that reaches a page of the
        // service with his session would mark them read.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(fixture_.SendFromOtherAgent(QString("旧消息%1").arg(i).toStdString()));
        older_ = OlderIds();
        QCOMPARE(older_.size(), 3u);
    }
    void cleanup() { fixture_.Finish(); }

    // A picture address fetched (the service's picture folder) or only shown as a placeholder.
    void onlyTheServicesPictureFoldersAreFetched_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("fetched");
        const std::string base = fixture_.base(), chat = core::protocol::ChatPictureAddress(base, "");
        const std::string unread = "soft/lnl/lnldl/dqxx.asp?page=1&verson=1.1";
        QTest::newRow("service picture") << "SERVICE" << true;
        QTest::newRow("other host") << QString::fromStdString(hostile_.base() + "a.gif") << false;
        QTest::newRow("other port") << QString::fromStdString(hostile_.portBase() + "a.gif") << false;
        QTest::newRow("other host, the service's folder")
            << QString::fromStdString(hostile_.base() + "soft/lnl/lnl/lnlupload/chat/a.jpg") << false;
        QTest::newRow("other folder of the service") << QString::fromStdString(base + unread) << false;
        QTest::newRow("backslash") << QString::fromStdString(chat + "..\\..\\..\\lnldl\\dqxx.asp?page=1")
                                   << false;
        const std::string folder = chat.substr(0, chat.size() - 1);  // ".../chat" without its "/"
        QTest::newRow("backslash after the folder")
            << QString::fromStdString(folder + "\\..\\..\\lnldl\\dqxx.asp?page=1") << false;
        QTest::newRow("%5C after the folder")
            << QString::fromStdString(folder + "%5C..%5C..%5Clnldl%5Cdqxx.asp?page=1") << false;
        QTest::newRow("%5C") << QString::fromStdString(chat + "..%5C..%5C..%5Clnldl%5Cdqxx.asp?page=1")
                             << false;
        QTest::newRow("%5c") << QString::fromStdString(chat + "..%5c..%5c..%5clnldl%5cdqxx.asp?page=1")
                             << false;
        QTest::newRow("%2e%2e") << QString::fromStdString(chat + "%2e%2e/%2e%2e/%2e%2e/lnldl/dqxx.asp?page=1")
                                << false;
        QTest::newRow("dot segments")
            << QString::fromStdString(chat + "../../../lnldl/dqxx.asp?page=1") << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("bare path") << QString::fromStdString("/" + unread) << false;
    }
    void onlyTheServicesPictureFoldersAreFetched() {
        QFETCH(QString, source);
        QFETCH(bool, fetched);
        if (source == "SERVICE") source = QString::fromStdString(fixture_.Upload("ok.jpg", Jpeg()));
        QVERIFY(fixture_.SendFromOtherAgent("看图" + Img(source.toStdString()) + Img(source.toStdString())));
        QVERIFY(fixture_.service().ClearRequestCounts());

        ChatView* view = OpenNewest();
        QVERIFY(view->toPlainText().contains("看图"));
        QSignalSpy arrived(view, &ChatView::pictureArrived);
        // The page is laid out: whatever it asks for is asked for now.
        QCOMPARE(view->PendingPictures(), fetched ? 1 : 0);
        if (fetched) {
            QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 10000);
            QCOMPARE(arrived[0][1].toBool(), true);
        }
        // The newest message itself, and the picture once if it is the service's.
        QCOMPARE(fixture_.service().Requests("*"), fetched ? 2L : 1L);
        QCOMPARE(hostile_.requests(), QStringList());
        QCOMPARE(fixture_.Unread(), 3L);
        QCOMPARE(view->placeholders().size(), fetched ? 0 : 2);
        for (QPushButton* placeholder : view->placeholders()) {
            QCOMPARE(placeholder->property("address").toString(), QUrl(source).toString());
            QVERIFY(placeholder->isVisible());
        }
    }

    // A placeholder tells where its picture points, clicked or reached by Tab, and is named for
    // assistive technology; the picture is still not fetched.
    void placeholdersTellTheirAddress() {
        const std::string first = hostile_.base() + "track.gif?who=agent";
        const std::string second = "http://192.168.1.1/" + std::string(1000, 'x') + ".png";
        QVERIFY(fixture_.SendFromOtherAgent("<p>看</p>" + Img(first) + "和" + Img(second)));
        ChatView* view = OpenNewest();
        QCOMPARE(view->placeholders().size(), 2);
        QPushButton* one = view->placeholders()[0];
        QPushButton* two = view->placeholders()[1];
        QCOMPARE(one->property("address").toString(), QString::fromStdString(first));
        QCOMPARE(two->property("address").toString(), QString::fromStdString(second));
        // lying on the room the picture takes, inside the page
        QCOMPARE(one->size(), ChatView::PlaceholderSize());
        QVERIFY(view->viewport()->rect().contains(one->geometry()));
        QVERIFY(one->geometry().right() < two->geometry().left() ||
                one->geometry().top() != two->geometry().top());
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(one);
        QVERIFY(spoken);
        QCOMPARE(spoken->role(), QAccessible::Button);
        QCOMPARE(spoken->text(QAccessible::Name), ChatView::PlaceholderName());
        QCOMPARE(spoken->text(QAccessible::Description), QString::fromStdString(first));
        QVERIFY2(testing_support::UnnamedControls(messenger_->view()).isEmpty(),
                 qPrintable(testing_support::UnnamedControls(messenger_->view()).join(", ")));

        QTest::mouseClick(one, Qt::LeftButton);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->content(), messaging::PictureNotFetchedNotice(QString::fromStdString(first)));
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(messenger_->view()));
        box->hide();

        // by keyboard: Tab from the page reaches the placeholders in the page's order
        messenger_->view()->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Tab);
        QTRY_VERIFY(one->hasFocus());
        QTest::keyClick(one, Qt::Key_Tab);
        QTRY_VERIFY(two->hasFocus());
        QTest::keyClick(two, Qt::Key_Space);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->content(), messaging::PictureNotFetchedNotice(QString::fromStdString(second)));
        // a long address by its beginning and its end
        QVERIFY(box->content().contains("http://192.168.1.1/" + QString(181, 'x') + "…" + QString(196, 'x') +
                                        ".png"));
        QVERIFY(!box->content().contains(QString(400, 'x')));
        QCOMPARE(hostile_.requests(), QStringList());
    }

    // Three 1 x 1 pictures on another host that answer with a redirect to the message page of
    // the service: nothing reaches either, and the older messages stay unread.
    void redirectsToTheServiceReachNothing() {
        QVERIFY(fixture_.SendFromOtherAgent("图" + HostilePictures(hostile_.base() + "p%1.gif")));
        QVERIFY(fixture_.service().ClearRequestCounts());
        ChatView* view = OpenNewest();
        QCOMPARE(view->PendingPictures(), 0);
        QCOMPARE(view->placeholders().size(), 3);
        QCOMPARE(fixture_.service().Requests("soft/lnl/lnldl/dxxnr.asp"), 0L);
        QCOMPARE(fixture_.service().Requests("*"), 1L);
        QCOMPARE(hostile_.requests(), QStringList());
        QCOMPARE(fixture_.Unread(), 3L);
    }

    // Were the service's own picture folder to answer with a redirect, it is a failed picture:
    // the hop is not taken, with or without the session.
    void aRedirectFromThePictureFolderIsAFailedPicture() {
        RedirectToOlderMessages();
        QVERIFY(fixture_.service().ClearRequestCounts());
        // a view whose service is the redirecting host: its folder's pictures are fetched
        ChatView view(nullptr, "聊天显示框", QRect(0, 0, 424, 184), fixture_.folders, hostile_.base());
        QSignalSpy arrived(&view, &ChatView::pictureArrived);
        view.show();
        view.ShowPage(QString::fromStdString(messaging::ChatPageWith(
            HostilePictures(hostile_.base() + "soft/lnl/lnl/lnlupload/chat/p%1.jpg"))));
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 3, 10000);
        for (const QList<QVariant>& signal : arrived) QCOMPARE(signal[1].toBool(), false);
        QCOMPARE(hostile_.requests().size(), 3);
        QCOMPARE(fixture_.service().Requests("soft/lnl/lnldl/dxxnr.asp"), 0L);
        QCOMPARE(fixture_.service().Requests("*"), 0L);
        QCOMPARE(fixture_.Unread(), 3L);
    }

    // 100 animated pictures of 300 frames of 2000 x 2000 (a message of a few kilobytes, files of
    // a few kilobytes each): the sanitiser keeps the message's first pictures, they show within
    // their budget, nothing moves, and the memory held stays bounded.
    void aHundredHugeAnimationsStayWithinTheBudget() {
        const std::string gif = messaging_test::AnimatedGif(2000, 2000, 300, false);
        QVERIFY(gif.size() < 64 * 1024);
        std::string html = "动图";
        for (int i = 0; i < 100; ++i)
            html += Img(fixture_.Upload("bomb" + std::to_string(i) + ".GIF.jpg", gif));
        QVERIFY(fixture_.SendFromOtherAgent(html));
        QVERIFY(fixture_.service().ClearRequestCounts());
        const qint64 before = ResidentBytes();

        ChatView* view = OpenNewest();
        QSignalSpy arrived(view, &ChatView::pictureArrived);
        QTRY_COMPARE_WITH_TIMEOUT(view->PendingPictures(), 0, 60000);
        const qint64 grown = ResidentBytes() - before;
        const auto& pictures = view->pictures();
        qInfo("100 animations: %lld pictures shown, %lld bytes held, %lld pixels decoded, RSS grew %lld MB",
              static_cast<long long>(std::count_if(arrived.begin(), arrived.end(),
                                                   [](const QList<QVariant>& s) { return s[1].toBool(); })),
              static_cast<long long>(pictures.HeldBytes()),
              static_cast<long long>(pictures.budget().pixels()), static_cast<long long>(grown >> 20));
        // The sanitiser lets the first pictures of a message through, the budget what they decode.
        QCOMPARE(arrived.count(), core::html::kMaxPictures);
        QCOMPARE(view->AnimationsPlaying(), 0);
        QCOMPARE(pictures.Animations(), 0);  // frames this large never move
        QVERIFY(pictures.budget().pixels() <= PictureBudget::kPixels);
        QVERIFY(pictures.budget().bytes() <= PictureBudget::kBytes);
        QVERIFY2(pictures.HeldBytes() <= kHeldLimit, qPrintable(QString::number(pictures.HeldBytes())));
        // (a sanitizer keeps freed blocks aside for a while: the process grows by what it decoded)
        if (before > 0 && !kSanitized)
            QVERIFY2(grown < 256LL * 1024 * 1024, qPrintable(QString::number(grown >> 20)));
        // some shown still, the rest over the budget and marked broken
        const long shown = std::count_if(arrived.begin(), arrived.end(),
                                         [](const QList<QVariant>& s) { return s[1].toBool(); });
        QCOMPARE(shown, PictureBudget::kPixels / (2000 * 2000));
        QCOMPARE(fixture_.service().Requests("*"), 1L + core::html::kMaxPictures);
        QCOMPARE(fixture_.Unread(), 3L);
    }

    // A picture of 30000 x 30000 in a file of a few hundred bytes is refused from its header,
    // before anything is decoded.
    void aHugePictureIsRefusedFromItsHeader() {
        std::string huge = Jpeg();
        const std::size_t frame = huge.find("\xFF\xC0");  // the frame header: height and width follow
        QVERIFY(frame != std::string::npos);
        huge.replace(frame + 5, 4, std::string("\x75\x30\x75\x30", 4));
        QByteArray bytes = QByteArray::fromStdString(huge);
        QBuffer buffer(&bytes);
        QCOMPARE(QImageReader(&buffer).size(), QSize(30000, 30000));
        QVERIFY(fixture_.SendFromOtherAgent(Img(fixture_.Upload("huge.jpg", huge))));
        ChatView* view = OpenNewest();
        QSignalSpy arrived(view, &ChatView::pictureArrived);
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 10000);
        QCOMPARE(arrived[0][1].toBool(), false);
        QCOMPARE(view->pictures().budget().pixels(), 0);
        QCOMPARE(view->pictures().HeldBytes(), 0);
    }

    // Once a message's picture bytes are spent, the pictures still waiting are not asked for.
    void spentBytesStopTheFetching() {
        // a picture with 7 MB after its end: readers stop at the end, the bytes still travel
        const std::string big = Jpeg() + std::string(7 * 1024 * 1024, '\0');
        std::string html;
        for (int i = 0; i < 4; ++i) html += Img(fixture_.Upload("big" + std::to_string(i) + ".jpg", big));
        QVERIFY(fixture_.SendFromOtherAgent(html));
        QVERIFY(fixture_.service().ClearRequestCounts());
        ChatView* view = OpenNewest();
        QSignalSpy arrived(view, &ChatView::pictureArrived);
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 4, 30000);
        QList<bool> shown;
        for (const QList<QVariant>& signal : arrived) shown << signal[1].toBool();
        QCOMPARE(shown, (QList<bool>{true, true, false, false}));
        QCOMPARE(fixture_.service().Requests("*"), 1L + 3L);
        QVERIFY(view->pictures().budget().bytes() <= 3 * static_cast<qint64>(big.size()));
    }

    // A message's animations move while its window is shown, rest while it is hidden and move on
    // when it is shown again.
    void animationsRestWhileHidden() {
        const std::string small = messaging_test::AnimatedGif(24, 24, 4, true);
        QVERIFY(fixture_.SendFromOtherAgent(Img(fixture_.Upload("a.GIF.jpg", small)) +
                                            Img(fixture_.Upload("b.GIF.jpg", small))));
        ChatView* view = OpenNewest();
        QTRY_COMPARE_WITH_TIMEOUT(view->AnimationsPlaying(), 2, 10000);
        QTRY_VERIFY(view->pictures().FramesShown() > 2);

        // another view keeps moving meanwhile: the clock of this test
        ChatView witness(nullptr, "聊天显示框", QRect(0, 0, 424, 184), fixture_.folders, fixture_.base());
        witness.show();
        witness.ShowPage(QString::fromStdString(
            messaging::ChatPageWith(Img("file:///C:/Program Files/lnldl/liaotian/face/7.GIF"))));
        QTRY_COMPARE(witness.AnimationsPlaying(), 1);

        QTest::mouseClick(Control<QPushButton>(messenger_->view(), "按钮_消息提醒关闭"), Qt::LeftButton);
        QVERIFY(!messenger_->view()->isVisible());
        QCOMPARE(view->AnimationsPlaying(), 0);
        const qint64 frames = view->pictures().FramesShown();
        const qint64 witnessed = witness.pictures().FramesShown();
        QTRY_VERIFY_WITH_TIMEOUT(witness.pictures().FramesShown() >= witnessed + 10, 10000);
        QCOMPARE(view->pictures().FramesShown(), frames);

        messenger_->view()->show();
        QCOMPARE(view->AnimationsPlaying(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(view->pictures().FramesShown() > frames, 10000);
    }

    // Animations move together up to the message's moving area, each only when one round of its
    // frames fits the pixels left; the others stand still on their first frame.
    void onlySoManyAnimationsMove() {
        const std::string moving = messaging_test::AnimatedGif(400, 400, 4, true);
        std::string html;
        for (int i = 0; i < 7; ++i)
            html += Img(fixture_.Upload("m" + std::to_string(i) + ".GIF.jpg", moving));
        html += Img(fixture_.Upload("long.GIF.jpg", messaging_test::AnimatedGif(400, 400, 300, true)));
        QVERIFY(fixture_.SendFromOtherAgent(html));
        ChatView* view = OpenNewest();
        QSignalSpy arrived(view, &ChatView::pictureArrived);
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 8, 20000);
        for (const QList<QVariant>& signal : arrived) QCOMPARE(signal[1].toBool(), true);
        const int fit = static_cast<int>(PictureBudget::kMovingPixels / (400 * 400));
        QCOMPARE(fit, 6);
        QCOMPARE(view->pictures().Animations(), fit);
        QCOMPARE(view->AnimationsPlaying(), fit);
        QCOMPARE(view->pictures().budget().pixels(), qint64(fit) * 4 * 400 * 400 + 2 * 400 * 400);
        QVERIFY(view->pictures().HeldBytes() <= kHeldLimit);
    }

  private:
    ChatView* OpenNewest() {
        fixture_.badge->setText("1");
        messenger_->OpenMessageCentre();
        return messenger_->view()->view();
    }
    // The identifiers and times of the unread messages, newest first.
    std::vector<std::pair<std::string, std::string>> OlderIds() const {
        const auto reply = core::protocol::ReadMessageList(
            core::protocol::SendDetailed(core::protocol::MessageList(fixture_.base(), 1)));
        std::vector<std::pair<std::string, std::string>> ids;
        for (const auto& record : reply.value.rows)
            if (record[0] != "系统消息" && ids.size() < 3) ids.push_back({record[2], record[3]});
        return ids;
    }
    // The hostile host sends each request on to the content page of an older message.
    void RedirectToOlderMessages() {
        std::vector<std::string> pages;
        for (const auto& [time, id] : older_)
            pages.push_back(core::protocol::MessageContent(fixture_.base(), time, id).address);
        hostile_.RedirectTo(pages);
    }
    std::string HostilePictures(const std::string& pattern) {
        RedirectToOlderMessages();
        std::string html;
        for (int i = 1; i <= 3; ++i) html += Img(QString::fromStdString(pattern).arg(i).toStdString());
        return html;
    }
    static std::string Jpeg() {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
        return bytes.toStdString();
    }

    messaging_test::MessagingFixture fixture_;
    messaging_test::HostileServer hostile_;
    messaging::Messenger* messenger_ = nullptr;
    std::vector<std::pair<std::string, std::string>> older_;
};

QTEST_MAIN(PictureAttacksTest)
#include "picture_attacks_test.moc"
