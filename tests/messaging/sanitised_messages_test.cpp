// The message window behind the sanitiser, against the local service: every kind of message the
// composer makes (pictures from the service's folder and emoticons among them) and every demo
// message, sanitised, looks in the message view exactly as its page did given to the view as it
// came; and hostile messages from another agent (tables nested deep, a 60 KB flood of formatting
// and pictures) opened in the message window leave it serving its events.
#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

#include "core/digest.h"
#include "core/html/allow_list.h"
#include "core/html/sanitise.h"
#include "messaging/chat_fragment.h"
#include "messaging/chat_page.h"
#include "messaging/chat_view.h"
#include "reliability/fault_table.h"
#include "support/messaging_fixture.h"

namespace {

using messaging::ComposedPiece;
using messaging::TextStyle;

// Stands for a picture uploaded to the service when the message is sent.
constexpr const char* kServicePicture = "uploaded";

// The second demo agent, who writes to the first.
constexpr testing_support::Agent kPeer{"daili002", "lnl654321"};

std::string Repeated(std::string_view piece, std::size_t bytes) {
    std::string out;
    while (out.size() + piece.size() <= bytes) out += piece;
    return out;
}

ComposedPiece Text(std::string text, TextStyle style = {}) {
    return {ComposedPiece::Kind::Text, std::move(text), std::move(style)};
}
ComposedPiece Picture(std::string source) {
    return {ComposedPiece::Kind::Picture, std::move(source), {}};
}
ComposedPiece LineBreak() {
    return {ComposedPiece::Kind::LineBreak, {}, {}};
}

}  // namespace

class SanitisedMessagesTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(fixture_.Start()); }
    void init() { fixture_.Fresh(); }
    void cleanup() { fixture_.Finish(); }

    void composedMessagesLookAsTheyDid_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(ComposedMessages().size()); ++row)
            QTest::newRow(ComposedMessages()[static_cast<std::size_t>(row)].first) << row;
    }
    void composedMessagesLookAsTheyDid() {
        QFETCH(int, row);
        std::vector<ComposedPiece> pieces = ComposedMessages()[static_cast<std::size_t>(row)].second;
        for (ComposedPiece& piece : pieces)
            if (piece.kind == ComposedPiece::Kind::Picture && piece.text == kServicePicture)
                piece.text = ServicePicture();
        const std::string fragment = messaging::ComposeFragment(pieces);
        QVERIFY(fixture_.SendToSelf(fragment));
        const auto shown = messaging::ReadShownMessage(fixture_.TakeNewest());
        QVERIFY(shown);
        CompareWithUnsanitised(QString::fromStdString(messaging::ChatPageWith(shown->markup)));
    }

    // The service's own messages: its notices with bold text and a link, and users' chats.
    void demoMessagesLookAsTheyDid() {
        const auto list = core::protocol::ReadMessageList(
            core::protocol::SendDetailed(core::protocol::MessageList(fixture_.base(), 1)));
        const int pages = static_cast<int>(list.value.totalPages);
        QVERIFY(pages >= 2);
        int compared = 0, marked = 0;
        for (int page = 1; page <= pages; ++page) {
            const auto records = core::protocol::ReadMessageList(
                core::protocol::SendDetailed(core::protocol::MessageList(fixture_.base(), page)));
            for (const auto& record : records.value.rows) {
                const auto shown = messaging::ReadShownMessage(core::protocol::ReadBars(core::protocol::Send(
                    core::protocol::MessageContent(fixture_.base(), record[2], record[3]))));
                QVERIFY(shown);
                marked += shown->markup.find("<a href") != std::string::npos ||
                          shown->markup.find("<b>") != std::string::npos;
                CompareWithUnsanitised(QString::fromStdString(messaging::ChatPageWith(shown->markup)));
                if (QTest::currentTestFailed()) return;
                ++compared;
            }
        }
        QVERIFY(compared >= 20);
        QVERIFY(marked > 0);  // the demo messages with markup were among them
    }

    void hostileMessageLeavesTheWindowServing_data() {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("text");
        const std::string table = "<table><tr><td>";
        auto nested = [&](int depth) {
            std::string html = "表格";
            for (int i = 0; i < depth; ++i) html += table;
            return html + "格";
        };
        for (const int depth : {16, 20, 22})
            QTest::newRow(qPrintable(QStringLiteral("tables nested %1 deep").arg(depth)))
                << QByteArray::fromStdString(nested(depth)) << QStringLiteral("表格格");
        QTest::newRow("tables nested 4000 deep")
            << QByteArray::fromStdString(nested(4000)) << QStringLiteral("表格格");
        QTest::newRow("60 KB of nested fonts, pictures and tables")
            << QByteArray::fromStdString(
                   Repeated("<font size=7 color=red><b><img src=\"http://127.0.0.1:9/a.jpg\"><table><td>大字",
                            60 * 1024))
            << QStringLiteral("大字大字");
    }
    void hostileMessageLeavesTheWindowServing() {
        QFETCH(QByteArray, html);
        QFETCH(QString, text);
        SendFromPeer(html.toStdString());
        if (QTest::currentTestFailed()) return;
        fixture_.badge->setText("1");

        reliability::UiProbe probe;
        fixture_.messenger->OpenMessageCentre();
        messaging::MessageViewWindow* window = fixture_.messenger->view();
        QVERIFY(window && window->isVisible());
        messaging::ChatView* view = window->view();
        QTRY_VERIFY(view->toPlainText().contains(text));
        view->viewport()->grab();  // laid out and painted, as the agent sees it
        probe.Stop();
        qInfo("longest time without events: %lld ms", probe.longestGapMs());
        QVERIFY2(probe.longestGapMs() < reliability::kFrozenMs,
                 qPrintable(QStringLiteral("the window took no event for %1 ms").arg(probe.longestGapMs())));
        QCOMPARE(fixture_.session.replyName, std::string(kPeer.account));
        QVERIFY(view->document()->toHtml().count("<img") <= core::html::kMaxPictures);
    }

  private:
    static const std::vector<std::pair<const char*, std::vector<ComposedPiece>>>& ComposedMessages() {
        static const std::vector<std::pair<const char*, std::vector<ComposedPiece>>> messages = {
            {"plain text", {Text("你好，请问续费有优惠吗？")}},
            {"every size",
             {Text("一", {.size = 1}), Text("二", {.size = 2}), Text("三", {.size = 3}),
              Text("四", {.size = 4}), Text("五", {.size = 5}), Text("六", {.size = 6}),
              Text("七", {.size = 7})}},
            {"faces and colours",
             {Text("宋体红", {.face = "宋体", .rgb = 0xFF0000}),
              Text("黑体绿", {.face = "黑体", .rgb = 0x00FF00}),
              Text("Arial", {.face = "Arial", .size = 5, .rgb = 0x0000FF})}},
            {"bold, italic and underline",
             {Text("粗", {.bold = true}), Text("斜", {.italic = true}), Text("线", {.underline = true}),
              Text("全部", {.face = "宋体",
                            .size = 4,
                            .rgb = 0xFFFF00,
                            .bold = true,
                            .italic = true,
                            .underline = true})}},
            {"line breaks and blanks",
             {Text("a  b"), LineBreak(), Text("  c   d"), LineBreak(), LineBreak(), Text("e")}},
            {"markup characters and characters outside GBK", {Text("<b>不是粗体</b> & \"引号\" 😀 ¥ €")}},
            {"an emoticon", {Text("看"), Picture("file:///C:/lnldl/liaotian/face/12.GIF")}},
            {"a picture from the service and an emoticon",
             {Text("图"), Picture(kServicePicture), LineBreak(),
              Picture("file:///C:/lnldl/liaotian/face/3.GIF")}},
            {"a picture from the service", {Text("图"), Picture(kServicePicture), Text("后")}},
        };
        return messages;
    }

    // A picture the service keeps in its picture folder, by its web address.
    std::string ServicePicture() {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 100);
        return fixture_.Upload("sanitised.jpg", jpeg.toStdString());
    }

    // As the second demo agent, through the service's send page; the first is logged in again.
    void SendFromPeer(const std::string& html) {
        QVERIFY(testing_support::LogIn(fixture_.service(), kPeer));
        const std::string reply =
            core::protocol::ReadText(core::protocol::Send(core::protocol::SendChatMessage(
                fixture_.base(), core::ShortMd5(fixture_.session.agentName), html)));
        QVERIFY(testing_support::LogIn(fixture_.service()));
        QCOMPARE(reply, std::string("OK"));
    }

    // The page in the message view beside the same page given to rich text as it is: the same
    // text, formats and pictures, and where nothing moves, the same pixels.
    void CompareWithUnsanitised(const QString& page) {
        QWidget window;
        window.resize(900, 240);
        auto* sanitised = new messaging::ChatView(&window, QStringLiteral("sanitised"), QRect(8, 8, 424, 184),
                                                  fixture_.folders, fixture_.base());
        auto* unsanitised =
            new messaging::ChatView(&window, QStringLiteral("unsanitised"), QRect(448, 8, 424, 184),
                                    fixture_.folders, fixture_.base());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy arrived(sanitised, &messaging::ChatView::pictureArrived);
        // What ShowPage gives rich text, and what it gave before the sanitiser.
        sanitised->setHtml(QString::fromStdString(core::html::Sanitise(page.toStdString())));
        unsanitised->setHtml(page);
        QTRY_COMPARE(sanitised->PendingPictures(), 0);
        QTRY_COMPARE(unsanitised->PendingPictures(), 0);
        for (const QList<QVariant>& picture : arrived)
            QVERIFY2(picture.at(1).toBool(), "a web picture not shown");
        QCOMPARE(sanitised->toPlainText(), unsanitised->toPlainText());
        QCOMPARE(sanitised->document()->toHtml(), unsanitised->document()->toHtml());
        if (sanitised->AnimationsPlaying() == 0 && unsanitised->AnimationsPlaying() == 0)
            QCOMPARE(sanitised->grab().toImage(), unsanitised->grab().toImage());
    }

    messaging_test::MessagingFixture fixture_;
};

QTEST_MAIN(SanitisedMessagesTest)
#include "sanitised_messages_test.moc"
