#include "messaging/chat_view.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QTextDocument>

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

// Stands in for a web picture while it is on its way.
QImage WaitingPicture() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

ChatView::ChatView(QWidget* parent, const QString& objectName, QRect geometry, ChatFolders folders,
                   std::string baseAddress)
    : QTextBrowser(parent),
      folders_(std::move(folders)),
      baseAddress_(std::move(baseAddress)),
      pictures_(new AnimatedPictures(this, kShownWidth)),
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
        if (!ui::OpenLink(link) && ui::IsOpenableLink(link)) emit linkNotOpened(link);
    });
    menu_->AddItem(QIcon(), QStringLiteral("复制"), [this] {
        setFocus();
        copy();
    });
}

void ChatView::ShowPage(const QString& html) {
    // One view serves every message of the session: without this its animations would play on
    // unseen and a picture that failed once would stay broken after the fault is gone.
    pictures_->Clear();
    fetched_.removeIf([](QHash<QString, QByteArray>::iterator entry) { return entry.value().isEmpty(); });
    document()->clear();  // also the pictures it holds, so each is asked for again
    // The page holds what a peer and the service wrote: rich text sees only what the sanitiser kept.
    setHtml(QString::fromStdString(core::html::Sanitise(html.toStdString())));
}

QVariant ChatView::loadResource(int type, const QUrl& name) {
    // Nothing but pictures is loaded for a message: no style sheets or other files from its links.
    if (type != QTextDocument::ImageResource) return {};
    const QString address = name.toString();
    const PictureSource source = ClassifyPicture(address.toStdString(), baseAddress_);
    switch (source.kind) {
        case PictureKind::Web:
            if (const auto found = fetched_.constFind(address); found != fetched_.constEnd()) {
                const QImage picture = pictures_->Picture(name, *found);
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
    return BrokenPicture();
}

void ChatView::Fetch(const QUrl& address) {
    const QString key = address.toString();
    if (pending_.contains(key)) return;
    pending_.insert(key);
    core::protocol::Call call;
    call.address = address.toEncoded().toStdString();
    ui::SendAsync(this, call, [this, address, key](core::http::Response reply) {
        const QByteArray bytes = QByteArray::fromStdString(reply.body);
        QImage picture = pictures_->Picture(address, bytes);
        const bool shown = !picture.isNull();
        if (!shown) picture = BrokenPicture();
        fetched_.insert(key, shown ? bytes : QByteArray());
        pending_.remove(key);
        // The page may have changed meanwhile; the picture is kept for when it is shown again.
        document()->addResource(QTextDocument::ImageResource, address, picture);
        document()->markContentsDirty(0, document()->characterCount());
        viewport()->update();
        emit pictureArrived(address, shown);
    });
}

void ChatView::contextMenuEvent(QContextMenuEvent* event) {
    menu_->popup(event->globalPos());
    event->accept();
}

}  // namespace messaging
