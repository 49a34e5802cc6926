// Reading messages against the local service: the message centre with and without unread messages
// (the badge counted down before each fetch, "下一条"), the list's rows, icons, hidden id column and
// paging, a row opened, the reply texts, web pictures that arrive later, links through the gate,
// the copy menu and the reply.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "messaging/chat_page.h"
#include "messaging/chat_pictures.h"
#include "messaging/messenger.h"
#include "support/messaging_fixture.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"

using testing_support::Control;

namespace {

// QIcon has no equality operator, so icons are drawn at one size and in one pixel format, and the
// images are compared instead.
QImage IconImage(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Encodes a 40 by 30 picture of one colour in memory. JPEG is lossy, so a test can rely on the
// size and roughly on the colour, but not on exact pixel values.
std::string JpegBytes(QColor colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return bytes.toStdString();
}

// The document position of the first character of `text` in the view.
int PositionOf(QTextDocument* document, const QString& text) {
    // When the text is missing, find returns a null cursor and the result is -1, which callers
    // have to check before they use the position.
    return document->find(text).selectionStart();
}

}  // namespace

class ReadingTest : public QObject {
    Q_OBJECT
  private slots:
    // If this check fails, Qt Test skips the test functions altogether, so none of them has to ask
    // whether the service is running.
    void initTestCase() { QVERIFY(fixture_.Start()); }
    void init() {
        fixture_.Fresh();
        // Has to follow Fresh, so that the pointer refers to the messenger that belongs to this
        // test.
        messenger_ = fixture_.messenger;
    }
    void cleanup() { fixture_.Finish(); }

    void badgeCountsDownBeforeEachFetch_data() {
        QTest::addColumn<int>("unread");
        QTest::newRow("one unread") << 1;
        QTest::newRow("three unread") << 3;
    }
    void badgeCountsDownBeforeEachFetch() {
        QFETCH(int, unread);
        for (int i = 1; i <= unread; ++i)
            QVERIFY(fixture_.SendToSelf(QString("第%1条").arg(i).toStdString()));
        fixture_.badge->setText(QString::number(unread));

        messenger_->OpenMessageCentre();
        messaging::MessageViewWindow* view = messenger_->view();
        QVERIFY(view && view->isVisible());
        QVERIFY(!messenger_->list());
        auto* next = Control<QPushButton>(view, "按钮EX_下一条_确定");
        for (int left = unread - 1;; --left) {
            QCOMPARE(fixture_.badge->text(), left == 0 ? QString() : QString::number(left));
            QCOMPARE(next->isVisible(), left != 0);
            // the newest first
            QVERIFY2(view->view()->toPlainText().contains(QString("第%1条").arg(left + 1)),
                     qPrintable(view->view()->toPlainText()));
            QCOMPARE(QString::fromStdString(fixture_.session.replyName),
                     QString::fromStdString(fixture_.session.agentName));
            QCOMPARE(fixture_.session.replyId, core::ShortMd5(fixture_.session.agentName));
            if (left == 0) break;
            QTest::mouseClick(next, Qt::LeftButton);
        }
        QCOMPARE(fixture_.Unread(), 0L);
    }

    // The count drops even when the service has nothing to show; the view keeps the empty page.
    void badgeDropsWhateverTheFetchReturns() {
        fixture_.session.replyName = "张三";
        fixture_.badge->setText("2");
        messenger_->OpenMessageCentre();
        QCOMPARE(fixture_.badge->text(), QString("1"));
        QVERIFY(Control<QPushButton>(messenger_->view(), "按钮EX_下一条_确定")->isVisible());
        QCOMPARE(messenger_->view()->view()->toPlainText().trimmed(), QString());
        QCOMPARE(fixture_.session.replyName, std::string("张三"));
    }

    void emptyBadgeOpensTheList() {
        messenger_->OpenMessageCentre();
        QVERIFY(messenger_->list() && messenger_->list()->isVisible());
        QVERIFY(!messenger_->view());
    }

    void listShowsRowsIconsAndPages() {
        QVERIFY(fixture_.SendToSelf("自己发的"));
        messaging::MessageListWindow* list = messenger_->OpenList();
        auto* grid = Control<ui::Grid>(list, "超级列表框EX_权限列表");
        auto* label = Control<QLabel>(list, "标签EX_页数");
        QTRY_COMPARE(grid->RowCount(), 10);
        QCOMPARE(grid->VisibleTitles(), (QStringList{"", "消息标题", "消息时间"}));
        QVERIFY(grid->isColumnHidden(3));
        const int pages = Pages();
        QVERIFY(pages >= 3);
        QCOMPARE(label->text(), QString("1/%1").arg(pages));
        QCOMPARE(grid->CellText(1, messaging::kTitleColumn),
                 QString::fromStdString(fixture_.session.agentName) + "的新邮件消息");

        // Every page's rows against the service's own records: user rows (4 or 5 fields) and
        // system rows, with their icons and the identifier in the hidden column.
        const QImage envelope = IconImage(QIcon(":/messaging/envelope.png")),
                     bubble = IconImage(QIcon(":/messaging/bubble.png"));
        QVERIFY(envelope != bubble);
        int systemRows = 0, userRows = 0, remarkRows = 0;
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) {
                QTest::mouseClick(Control<QPushButton>(list, "按钮EX_下一页"), Qt::LeftButton);
                QTRY_COMPARE(label->text(), QString("%1/%2").arg(page).arg(pages));
            }
            const auto reply = core::protocol::ReadMessageList(
                core::protocol::SendDetailed(core::protocol::MessageList(fixture_.base(), page)));
            QCOMPARE(grid->RowCount(), static_cast<int>(reply.value.pieceCount));
            for (const auto& record : reply.value.rows) {
                const int row = static_cast<int>(record.piece);
                const bool system = record[0] == "系统消息";
                QString title = QString::fromStdString(record[1]);
                if (!system) {
                    title = QString::fromStdString(record[0]) +
                            (record.size() == 5 ? "(" + QString::fromStdString(record[4]) + ")" : QString()) +
                            "的新邮件消息";
                }
                QCOMPARE(grid->CellText(row, messaging::kTitleColumn), title);
                QCOMPARE(grid->CellText(row, messaging::kTimeColumn), QString::fromStdString(record[2]));
                QCOMPARE(grid->CellText(row, messaging::kIdColumn), QString::fromStdString(record[3]));
                QCOMPARE(IconImage(grid->Rows()[row - 1][messaging::kIconColumn - 1].icon),
                         system ? envelope : bubble);
                systemRows += system;
                userRows += !system;
                remarkRows += !system && record.size() == 5;
            }
        }
        QVERIFY(systemRows > 0 && userRows > 0 && remarkRows > 0);

        // the next-page button on the last page and the previous one on page 1 do nothing
        QTest::mouseClick(Control<QPushButton>(list, "按钮EX_下一页"), Qt::LeftButton);
        QCOMPARE(label->text(), QString("%1/%1").arg(pages));
        for (int page = pages - 1; page >= 1; --page) {
            QTest::mouseClick(Control<QPushButton>(list, "按钮EX_上一页"), Qt::LeftButton);
            QTRY_COMPARE(label->text(), QString("%1/%2").arg(page).arg(pages));
        }
        QTest::mouseClick(Control<QPushButton>(list, "按钮EX_上一页"), Qt::LeftButton);
        QCOMPARE(label->text(), QString("1/%1").arg(pages));
        QVERIFY2(testing_support::UnnamedControls(list).isEmpty(),
                 qPrintable(testing_support::UnnamedControls(list).join(", ")));
    }

    void closingTheListStartsAgainAtPageOne() {
        const int pages = Pages();
        messaging::MessageListWindow* list = messenger_->OpenList();
        QTRY_COMPARE(Control<QLabel>(list, "标签EX_页数")->text(), QString("1/%1").arg(pages));
        QTest::mouseClick(Control<QPushButton>(list, "按钮EX_下一页"), Qt::LeftButton);
        QTRY_COMPARE(Control<QLabel>(list, "标签EX_页数")->text(), QString("2/%1").arg(pages));
        QTest::mouseClick(Control<QPushButton>(list, "按钮_消息列表窗口关闭"), Qt::LeftButton);
        // Waits until the messenger has let go of the closed window, so that the next OpenList
        // cannot meet the old one with its page number.
        QTRY_VERIFY(!messenger_->list());
        list = messenger_->OpenList();
        QTRY_COMPARE(Control<QLabel>(list, "标签EX_页数")->text(), QString("1/%1").arg(pages));
    }

    // A row opens its message; a system message is answered to the administrator.
    void openingRowsSetsTheReplyTexts() {
        messaging::MessageListWindow* list = messenger_->OpenList();
        auto* grid = Control<ui::Grid>(list, "超级列表框EX_权限列表");
        QTRY_COMPARE(grid->RowCount(), 10);
        int systemRow = 0, userRow = 0;
        std::string userSender;
        const auto reply = core::protocol::ReadMessageList(
            core::protocol::SendDetailed(core::protocol::MessageList(fixture_.base(), 1)));
        for (const auto& record : reply.value.rows) {
            (record[0] == "系统消息" ? systemRow : userRow) = static_cast<int>(record.piece);
            if (record[0] != "系统消息") userSender = record[0];
        }
        QVERIFY(systemRow > 0 && userRow > 0);

        grid->rowDoubleClicked(systemRow);
        messaging::MessageViewWindow* view = messenger_->view();
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->parentWidget(), list);
        QCOMPARE(fixture_.session.replyName, std::string("澜鹭系统管理员"));
        QCOMPARE(fixture_.session.replyId, std::string("300989062c94833f"));
        QVERIFY(!Control<QPushButton>(view, "按钮EX_下一条_确定")->isVisible());
        const QString header = "系统消息(" + grid->CellText(systemRow, messaging::kTimeColumn) + ")";
        QVERIFY2(view->view()->toPlainText().startsWith(header), qPrintable(view->view()->toPlainText()));

        // the header line is yellow 12-pixel text, the content in the page's white
        QTextCursor cursor(view->view()->document());
        cursor.setPosition(1);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor("#FFFF00"));
        QCOMPARE(cursor.charFormat().property(QTextFormat::FontPixelSize).toInt(), 12);

        grid->rowDoubleClicked(userRow);
        QVERIFY(view->isVisible());
        QCOMPARE(messenger_->view(), view);
        QCOMPARE(fixture_.session.replyName, userSender);
        QCOMPARE(fixture_.session.replyId.size(), 16u);

        // The reply goes to the sender of the message shown, even after the view was hidden.
        const std::string replyName = fixture_.session.replyName, replyId = fixture_.session.replyId;
        QTest::mouseClick(Control<QPushButton>(view, "按钮_消息提醒关闭"), Qt::LeftButton);
        QVERIFY(!view->isVisible());
        view->Reply();
        messaging::SendMessageWindow* composer = messenger_->composer();
        QVERIFY(composer && composer->isVisible());
        QCOMPARE(composer->parentWidget(), fixture_.main.get());
        QCOMPARE(Control<QLineEdit>(composer, "编辑框_接收对象")->text(), QString::fromStdString(replyName));
        QCOMPARE(fixture_.session.recipientId, replyId);
    }

    void messageWithRemarkShowsTheRemarkInItsHeader() {
        // Built by hand in the order sender, title, time, content, remark, so the test needs no
        // such message on the service. The title "k" does not appear in the text shown.
        const auto fields =
            core::protocol::Fields{"138****5678", "k", "2024-05-01 10:00:00", "内容", "老客户"};
        const auto shown = messaging::ReadShownMessage(fields);
        QVERIFY(shown);
        messaging::ChatView view(nullptr, "聊天显示框", QRect(0, 0, 424, 184), fixture_.folders,
                                 fixture_.base());
        view.ShowPage(QString::fromStdString(messaging::ChatPageWith(shown->markup)));
        QCOMPARE(view.toPlainText().trimmed(),
                 QString("138****5678 备注:老客户 (2024-05-01 10:00:00) \n内容"));
    }

    void viewClosedBySystemIsKept() {
        fixture_.badge->setText("1");
        QVERIFY(fixture_.SendToSelf("x"));
        messenger_->OpenMessageCentre();
        // A QPointer turns null when its object is destroyed, so the check after close can tell a
        // hidden window from a deleted one without touching freed memory.
        QPointer<messaging::MessageViewWindow> view = messenger_->view();
        // close returns false when the window refuses the close event, and the view hides itself
        // instead of going away.
        QVERIFY(!view->close());
        QVERIFY(view && !view->isVisible());
        QVERIFY2(testing_support::UnnamedControls(view).isEmpty(),
                 qPrintable(testing_support::UnnamedControls(view).join(", ")));
    }

    // The message shows at once; its web picture comes later, off the user-interface thread.
    void webPictureArrivesWithoutBlocking() {
        const std::string address = fixture_.Upload("slow.jpg", JpegBytes(Qt::red));
        const std::string missing = fixture_.base() + "soft/lnl/lnl/lnlupload/chat/00000000_gone.jpg";
        QVERIFY(fixture_.SendToSelf("看图<IMG src=\"" + address + "\"><IMG src=\"" + missing +
                                    "\"><IMG src=\"file:///C:/Program Files/lnldl/liaotian/face/7.GIF\">"
                                    "<IMG src=\"file:///etc/passwd\">"));
        const std::string path = address.substr(fixture_.base().size());
        QVERIFY(fixture_.service().SetFault(path, "delay", "1500"));
        fixture_.badge->setText("1");

        QElapsedTimer clock;
        clock.start();
        messenger_->OpenMessageCentre();
        messaging::ChatView* view = messenger_->view()->view();
        QVERIFY2(clock.elapsed() < 1200, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(view->toPlainText().contains("看图"));
        QCOMPARE(view->PendingPictures(), 2);

        // the window keeps working while the picture is on its way
        bool timerRan = false;
        QTimer::singleShot(50, this, [&] { timerRan = true; });
        QSignalSpy arrived(view, &messaging::ChatView::pictureArrived);
        QTRY_VERIFY(timerRan);
        QVERIFY(view->PendingPictures() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 2, 10000);
        QCOMPARE(view->PendingPictures(), 0);

        QTextDocument* document = view->document();
        const QImage slow =
            document->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(address)))
                .value<QImage>();
        QCOMPARE(slow.size(), QSize(40, 30));
        QCOMPARE(QColor(slow.pixel(20, 15)).red() > 200, true);
        const QImage broken = messaging::BrokenPicture();
        QCOMPARE(document->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(missing)))
                     .value<QImage>(),
                 broken);
        for (const QList<QVariant>& signal : arrived)
            QCOMPARE(signal[1].toBool(), signal[0].toUrl().toString() == QString::fromStdString(address));
        // the emoticon comes from the local folder and moves as the sender saw it
        const QUrl emoticon("file:///C:/Program Files/lnldl/liaotian/face/7.GIF");
        const QImage first = document->resource(QTextDocument::ImageResource, emoticon).value<QImage>();
        QCOMPARE(first.size(), QSize(24, 24));
        QTRY_VERIFY_WITH_TIMEOUT(
            document->resource(QTextDocument::ImageResource, emoticon).value<QImage>() != first, 5000);
        // another file of the sender's disk never
        QCOMPARE(view->loadResource(QTextDocument::ImageResource, QUrl("file:///C:/x/liaotian/face/7.GIF"))
                     .value<QImage>()
                     .size(),
                 QSize(24, 24));
        // nor a file named by address: it is not read, only its placeholder takes its room
        QCOMPARE(view->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/passwd"))
                     .value<QImage>()
                     .size(),
                 messaging::ChatView::PlaceholderSize());
        QCOMPARE(view->placeholders().size(), 1);
        QCOMPARE(view->placeholders()[0]->property("address").toString(), QString("file:///etc/passwd"));
    }

    // The view serves every message of the session: a new page stops the animations of the one
    // before, and a picture that failed is fetched again once the fault is gone.
    void nextPageRetriesFailedPicturesAndStopsAnimations() {
        const std::string address = fixture_.Upload("retry.jpg", JpegBytes(Qt::red));
        const std::string path = address.substr(fixture_.base().size());
        const QString page = QString::fromStdString(messaging::ChatPageWith(
            "<IMG src=\"" + address + "\"><IMG src=\"file:///C:/Program Files/lnldl/liaotian/face/7.GIF\">"));
        messaging::ChatView view(nullptr, "聊天显示框", QRect(0, 0, 424, 184), fixture_.folders,
                                 fixture_.base());
        QSignalSpy arrived(&view, &messaging::ChatView::pictureArrived);
        view.show();

        // Set before the page is shown, so that the first fetch is the one that fails.
        QVERIFY(fixture_.service().SetFault(path, "http500"));
        view.ShowPage(page);
        QTRY_COMPARE(view.AnimationsPlaying(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 10000);
        // takeFirst also empties the spy, so the count of 1 awaited further down can only come
        // from the second fetch.
        QCOMPARE(arrived.takeFirst()[1].toBool(), false);

        QVERIFY(fixture_.service().ClearFaults());
        // A page without pictures in between: its count of zero proves that the emoticon of the
        // page before has stopped playing.
        view.ShowPage(QString::fromStdString(messaging::ChatPageWith("没有图片")));
        QCOMPARE(view.AnimationsPlaying(), 0);
        view.ShowPage(page);
        QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 10000);
        QCOMPARE(arrived.takeFirst()[1].toBool(), true);
        const QImage shown =
            view.document()
                ->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(address)))
                .value<QImage>();
        QCOMPARE(shown.size(), QSize(40, 30));
    }

    // A picture address that names a page of the service is not fetched: it would run with the
    // agent's session (this one would take the next unread message away).
    void picturesDoNotCallTheServicesPages() {
        // Sent first, so it is still unread when the newer message with the picture opens. Had the
        // picture's address been fetched, the count below would be 0 instead of 1.
        QVERIFY(fixture_.SendToSelf("还没读"));
        QVERIFY(fixture_.SendToSelf("图<IMG src=\"" + fixture_.base() +
                                    "soft/lnl/lnldl/dqxx.asp?page=1&verson=1.1\">"));
        fixture_.badge->setText("2");
        messenger_->OpenMessageCentre();
        messaging::ChatView* view = messenger_->view()->view();
        QCOMPARE(view->PendingPictures(), 0);  // nothing asked for
        QCOMPARE(fixture_.Unread(), 1L);
        QTest::mouseClick(Control<QPushButton>(messenger_->view(), "按钮EX_下一条_确定"), Qt::LeftButton);
        QVERIFY(view->toPlainText().contains("还没读"));
    }

    // A web link that no browser opened is named in a notice; refused addresses reach nothing.
    void linksOpenOnlyThroughTheGate_data() {
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("browser");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("notice");
        QTest::newRow("https") << "https://www.example.com/price" << true << true << "";
        QTest::newRow("http") << "http://127.0.0.1:18080/lnldl/" << true << true << "";
        QTest::newRow("https without a browser")
            << "https://www.example.com/price" << false << true
            << "浏览器没有打开，请在浏览器中打开以下地址查看：https://www.example.com/price";
        QTest::newRow("file") << "file:///etc/passwd" << true << false << "";
        QTest::newRow("script without a browser") << "javascript:alert(1)" << false << false << "";
    }
    void linksOpenOnlyThroughTheGate() {
        QFETCH(QString, href);
        QFETCH(bool, browser);
        QFETCH(bool, opened);
        QFETCH(QString, notice);
        testing_support::LinkRecorder links;
        links.answer = browser;
        QVERIFY(fixture_.SendToSelf(("详情见<a href=\"" + href + "\">公告</a>").toStdString()));
        fixture_.badge->setText("1");
        messenger_->OpenMessageCentre();
        messaging::ChatView* view = messenger_->view()->view();
        const int at = PositionOf(view->document(), "公告");
        QVERIFY(at >= 0);
        QTextCursor cursor(view->document());
        cursor.setPosition(at + 1);
        const QPoint point = view->cursorRect(cursor).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
        QCOMPARE(links.opened.size(), opened ? 1u : 0u);
        if (opened) QCOMPARE(links.opened[0], QUrl(href));
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QCOMPARE(box && box->isVisible() ? box->content() : QString(), notice);
        if (box) QCOMPARE(box->parentWidget(), static_cast<QWidget*>(messenger_->view()));
        // the message stays
        QVERIFY(view->toPlainText().contains("详情见公告"));
    }

    void copyMenuCopiesTheSelection() {
        QVERIFY(fixture_.SendToSelf("复制这段文字"));
        fixture_.badge->setText("1");
        messenger_->OpenMessageCentre();
        messaging::ChatView* view = messenger_->view()->view();
        view->selectAll();
        // Emptied first, so text left on the clipboard earlier cannot satisfy the last check.
        QApplication::clipboard()->clear();
        QCOMPARE(view->menu()->objectName(), QString("消息菜单"));
        QCOMPARE(view->menu()->actions().size(), 1);
        QCOMPARE(view->menu()->actions()[0]->text(), QString("复制"));
        // Triggers the action without showing the menu, so no open popup has to be handled.
        view->menu()->actions()[0]->trigger();
        QVERIFY(QApplication::clipboard()->text().contains("复制这段文字"));
    }

  private:
    int Pages() const {
        return core::protocol::ReadMessageList(
                   core::protocol::SendDetailed(core::protocol::MessageList(fixture_.base(), 1)))
            .value.totalPages;
    }

    messaging_test::MessagingFixture fixture_;
    // Points to the fixture's messenger and is set again by init, so it must not be used before
    // init has run.
    messaging::Messenger* messenger_ = nullptr;
};

// Supplies main with the application object that widgets need. The generated moc file is included
// below it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(ReadingTest)
#include "reading_test.moc"
