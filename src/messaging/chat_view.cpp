#include "messaging/chat_view.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include "core/html/sanitise.h"
#include "messaging/chat_pictures.h"
#include "messaging/picture_source.h"
#include "ui/blocking.h"
#include "ui/links.h"

namespace messaging {
namespace {

// Links on the black page: a contrast of about 9 to 1 (Qt's #0000FF gives 2.4).
constexpr auto kLinkColour = "#66B3FF";

// Wide pictures are shown narrower than the view.
constexpr int kShownWidth = 400;

// Stands in for a picture of the service while it is on its way.
QImage WaitingPicture() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage PlaceholderRoom() {
    QImage image(ChatView::PlaceholderSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The address as it is checked and as it would be requested.
std::string AddressText(const QUrl& name) {
    return name.toString(QUrl::FullyEncoded).toStdString();
}

// The document positions of the pictures that are not fetched, in the order of the page.
QList<QPair<int, QString>> PicturesNotFetched(QTextDocument* document, const std::string& base) {
    QList<QPair<int, QString>> found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat()) continue;
            const QUrl name(fragment.charFormat().toImageFormat().name());
            if (ClassifyPicture(AddressText(name), base).kind != PictureKind::Other) continue;
            for (int i = 0; i < fragment.length(); ++i)
                found.append({fragment.position() + i, name.toString()});
        }
    }
    return found;
}

}  // namespace

QString ChatView::PlaceholderName() {
    return QStringLiteral("未加载的图片");
}

ChatView::ChatView(QWidget* parent, const QString& objectName, QRect geometry, ChatFolders folders,
                   std::string baseAddress)
    : QTextBrowser(parent),
      folders_(std::move(folders)),
      baseAddress_(std::move(baseAddress)),
      pictures_(new AnimatedPictures(this, kShownWidth, true)),
      menu_(new ui::IconMenu(this, QStringLiteral("消息菜单"))) {
    setObjectName(objectName);
    setAccessibleName(QStringLiteral("消息内容"));
    setGeometry(geometry);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setStyleSheet(
        QStringLiteral("QTextBrowser { background: #000000; color: #FFFFFF; border: 1px solid #006699; }"));
    document()->setDocumentMargin(3);
    // Qt's default link blue is barely legible on the black page; a light blue reads at once.
    document()->setDefaultStyleSheet(QStringLiteral("a { color: %1; }").arg(kLinkColour));
    // Links leave only through the gate: http and https to the default browser, nothing else.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& address) {
        const QString link = address.toString();
        ui::OpenLink(link, this, [this, link](bool opened) {
            if (!opened) emit linkNotOpened(link);
        });
    });
    // The placeholders follow their pictures when the page is laid out again.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &ChatView::PlaceSoon);
    menu_->AddItem(QIcon(), QStringLiteral("复制"), [this] {
        setFocus();
        copy();
    });
}

void ChatView::ShowPage(const QString& html) {
    // One view serves every message of the session: without this its animations would play on
    // unseen, its pictures would pile up message after message, and a picture that failed once
    // would stay broken after the fault is gone.
    ++page_;
    pictures_->Clear();
    fetched_.clear();
    pending_.clear();
    waiting_.clear();
    document()->clear();  // also the pictures it holds, so each is asked for again
    // The page holds what a peer and the service wrote: rich text sees only what the sanitiser kept.
    setHtml(QString::fromStdString(core::html::Sanitise(html.toStdString())));
    PlacePlaceholders();
}

QVariant ChatView::loadResource(int type, const QUrl& name) {
    // Nothing but pictures is loaded for a message: no style sheets or other files from its links.
    if (type != QTextDocument::ImageResource) return {};
    const PictureSource source = ClassifyPicture(AddressText(name), baseAddress_);
    switch (source.kind) {
        case PictureKind::Service:
            if (const auto found = fetched_.constFind(name.toString()); found != fetched_.constEnd()) {
                const QImage picture = found->isEmpty() ? QImage() : pictures_->Picture(name, *found);
                return picture.isNull() ? BrokenPicture() : picture;
            }
            Fetch(name);
            return WaitingPicture();
        case PictureKind::Emoticon: {
            const QImage picture = pictures_->Picture(name, EmoticonBytes(folders_, source.emoticon));
            return picture.isNull() ? BrokenPicture() : picture;
        }
        case PictureKind::Other:
            break;
    }
    // Never fetched on its own: room for its placeholder, which tells the address when asked.
    PlaceSoon();
    return PlaceholderRoom();
}

void ChatView::Fetch(const QUrl& address) {
    const QString key = address.toString();
    if (pending_.contains(key)) return;
    pending_.insert(key);
    waiting_.enqueue(address);
    FetchNext();
}

void ChatView::FetchNext() {
    if (fetching_) return;
    // Once the page's bytes are spent, the pictures still waiting are not fetched at all.
    while (!waiting_.isEmpty() && !pictures_->budget().BytesLeft()) Arrived(waiting_.dequeue(), {});
    if (waiting_.isEmpty()) return;
    const QUrl address = waiting_.dequeue();
    core::protocol::Call call;
    call.address = AddressText(address);
    // Only where the address says: a redirect could lead to a page of the service, with the session.
    call.noRedirect = true;
    fetching_ = true;
    ui::SendAsync(this, call, [this, address, page = page_](core::http::Response reply) {
        fetching_ = false;
        if (page == page_)
            Arrived(address, reply.status == 200 ? QByteArray::fromStdString(reply.body) : QByteArray());
        FetchNext();
    });
}

void ChatView::Arrived(const QUrl& address, const QByteArray& bytes) {
    const QString key = address.toString();
    QImage picture = bytes.isEmpty() ? QImage() : pictures_->Picture(address, bytes);
    const bool shown = !picture.isNull();
    if (!shown) picture = BrokenPicture();
    // Kept for this page only (the page lays the picture out again when the view is resized).
    fetched_.insert(key, shown ? bytes : QByteArray());
    pending_.remove(key);
    document()->addResource(QTextDocument::ImageResource, address, picture);
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
    emit pictureArrived(address, shown);
}

void ChatView::PlaceSoon() {
    if (placing_) return;
    placing_ = true;
    QTimer::singleShot(0, this, [this] {
        placing_ = false;
        PlacePlaceholders();
    });
}

void ChatView::PlacePlaceholders() {
    const QList<QPair<int, QString>> pictures = PicturesNotFetched(document(), baseAddress_);
    while (placeholders_.size() < pictures.size()) {
        auto* button = new QPushButton(PlaceholderName(), viewport());
        button->setObjectName(QStringLiteral("按钮_未加载图片"));
        button->setAccessibleName(PlaceholderName());
        button->setFocusPolicy(Qt::StrongFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: #CCCCCC; background: #222222; border: 1px dashed #888888; "
                           "font-size: 12px; }"
                           "QPushButton:focus { border: 1px solid #66B3FF; }"));
        connect(button, &QPushButton::clicked, this,
                [this, button] { emit pictureAddressAsked(button->property("address").toString()); });
        placeholders_.append(button);
    }
    while (placeholders_.size() > pictures.size()) delete placeholders_.takeLast();
    QWidget* before = this;
    for (int i = 0; i < pictures.size(); ++i) {
        QPushButton* button = placeholders_[i];
        const auto& [position, address] = pictures[i];
        button->setProperty("address", address);
        button->setToolTip(address);
        button->setAccessibleDescription(address);
        // The picture rests on the line's base: its top is the line's ascent above it.
        const QTextBlock block = document()->findBlock(position);
        const QTextLine line =
            block.layout() ? block.layout()->lineForTextPosition(position - block.position()) : QTextLine();
        QTextCursor cursor(document());
        cursor.setPosition(position);
        const QRect caret = cursorRect(cursor);
        const int top = caret.top() + (line.isValid() ? qRound(line.ascent()) : caret.height()) -
                        PlaceholderSize().height();
        button->setGeometry(QRect(QPoint(caret.left(), top), PlaceholderSize()));
        button->show();
        // Reached by Tab right after the page, in the page's order.
        setTabOrder(before, button);
        before = button;
    }
}

void ChatView::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    PlaceSoon();
}

void ChatView::scrollContentsBy(int dx, int dy) {
    QTextBrowser::scrollContentsBy(dx, dy);
    PlacePlaceholders();
}

void ChatView::contextMenuEvent(QContextMenuEvent* event) {
    menu_->popup(event->globalPos());
    event->accept();
}

}  // namespace messaging
