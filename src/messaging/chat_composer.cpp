/*
 * The rich-text box a chat message is written in, and the way from its document to the message's
 * HTML. The style setters merge single properties into the character format; StyleOf reads them
 * back, and Fragment walks the document into pieces for ComposeFragment. Pasted or dropped
 * pictures are encoded as JPEG, stored in the chat folders and inserted as HTML naming the stored
 * file. The document then asks loadResource for each picture by that name, and AnimatedPictures
 * supplies the image shown.
 */
#include "messaging/chat_composer.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

#include "messaging/chat_page.h"
#include "messaging/chat_pictures.h"
#include "messaging/chat_send.h"
#include "messaging/image_convert.h"
#include "messaging/picture_source.h"
#include "ui/skin.h"

namespace messaging {
namespace {

// Where a character format keeps the HTML size (1-7) it was given.
constexpr int kHtmlSizeProperty = QTextFormat::UserProperty + 1;

// Indexed by HTML size minus one: size 3, the composer's default, is 16 pixels.
constexpr int kPixelSizes[] = {10, 13, 16, 18, 24, 32, 48};

// Wide pictures are shown narrower than the composer; the file keeps its size.
constexpr int kShownWidth = 400;

constexpr char16_t kObjectReplacement = u'\uFFFC';
constexpr char16_t kLineSeparator = u'\u2028';
constexpr char16_t kNoBreakSpace = u'\u00A0';

// A file's own path: from the root, or on Windows from a drive ("C:/..."), which QUrl would read
// as an address of the scheme "c".
bool IsFilePath(const QString& name) {
    // The length test comes before the indexing: a drive path needs three characters, as in "C:/".
    return name.startsWith('/') ||
           (name.size() > 2 && name[0].isLetter() && name[1] == ':' && (name[2] == '/' || name[2] == '\\'));
}

// The address a picture of the document is written with.
std::string PictureSourceOf(const QString& name) {
    const QUrl url(name);
    // The plain path is tested first because QUrl would take the drive letter for a scheme; file:
    // addresses come next. Anything else, such as an emoticon's address, is written as it stands,
    // only escaped.
    if (IsFilePath(name)) return LocalPictureSource(QDir::fromNativeSeparators(name).toStdString());
    if (url.isLocalFile()) return LocalPictureSource(url.toLocalFile().toStdString());
    return EscapeText(name.toStdString(), false);
}

// The text of a fragment as pieces: line separators become line breaks.
void AddText(std::vector<ComposedPiece>& pieces, const QString& text, const TextStyle& style) {
    // Characters gather in run until a separator or the end. Empty runs are dropped, so "a", two
    // separators and "b" give text, break, break, text.
    QString run;
    const auto flush = [&] {
        if (run.isEmpty()) return;
        pieces.push_back({ComposedPiece::Kind::Text, run.toStdString(), style});
        run.clear();
    };
    for (const QChar c : text) {
        if (c == kLineSeparator) {
            flush();
            pieces.push_back({ComposedPiece::Kind::LineBreak, {}, {}});
        } else {
            run += c == kNoBreakSpace ? QChar(' ') : c;
        }
    }
    flush();
}

// Qt's image readers decide; the format is empty when the file cannot be opened or none of them
// takes it.
bool IsPictureFile(const QString& path) {
    return !QImageReader::imageFormat(path).isEmpty();
}

}  // namespace

// Carries over only what the format sets itself. The size comes from the composer's own property,
// so it is 0 for text that never went through SetFontSize, whatever its pixel size.
TextStyle StyleOf(const QTextCharFormat& format) {
    TextStyle style;
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
        if (!families.isEmpty()) style.face = families.front().toStdString();
    }
    style.size = format.property(kHtmlSizeProperty).toInt();
    // Without this test an unset foreground would read as black, the colour of an empty brush. The
    // mask removes the alpha byte: 0xFFFF0000 becomes 0xFF0000.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        style.rgb = format.foreground().color().rgb() & 0xFFFFFF;
    style.bold = format.fontWeight() >= QFont::Bold;
    style.italic = format.fontItalic();
    style.underline = format.fontUnderline();
    return style;
}

ChatComposer::ChatComposer(QWidget* parent, const QString& objectName, QRect geometry, ChatFolders folders)
    : QTextEdit(parent),
      folders_(std::move(folders)),
      pictures_(new AnimatedPictures(this, kShownWidth)),
      menu_(new ui::IconMenu(this, QStringLiteral("消息菜单"))) {
    setObjectName(objectName);
    setAccessibleName(QStringLiteral("聊天内容"));
    setGeometry(geometry);
    setAcceptRichText(true);
    // Tab goes on to the next control, as in every other box: a tab typed here would be sent as
    // spaces the agent never meant.
    setTabChangesFocus(true);
    setStyleSheet(
        QStringLiteral("QTextEdit { background: #000000; color: #FFFFFF; border: 1px solid #006699; }"
                       "QTextEdit:focus { border: 2px solid #ffd24a; }"));
    // Text without a size of its own is drawn as size 3, while StyleOf still reports 0 for it.
    document()->setDefaultFont(ui::CjkFont(PixelSizeOf(3)));
    document()->setDocumentMargin(3);
    menu_->AddItem(QIcon(), QStringLiteral("复制"), [this] {
        setFocus();
        copy();
    });
    menu_->AddItem(QIcon(), QStringLiteral("剪切"), [this] {
        setFocus();
        cut();
    });
    menu_->AddItem(QIcon(), QStringLiteral("粘贴"), [this] {
        setFocus();
        paste();
    });
    Reset();
}

int ChatComposer::PixelSizeOf(int htmlSize) {
    // Out-of-range sizes go to the nearest end: 0 gives 10 pixels, 9 gives 48.
    return kPixelSizes[std::clamp(htmlSize, 1, 7) - 1];
}

void ChatComposer::InsertHtml(const QString& html) {
    // Inserting HTML can leave the cursor with the format of what was inserted; putting the old
    // one back keeps the agent's chosen style for the text typed next.
    const QTextCharFormat typing = currentCharFormat();
    textCursor().insertHtml(html);
    setCurrentCharFormat(typing);
    // A picture is taller than a line: what was inserted is brought into view, not left below it.
    ensureCursorVisible();
}

void ChatComposer::Reset() {
    setHtml(QString::fromStdString(ChatPageTemplate()));
    // Clears the format too, so typing does not start in a style taken from the template or the
    // previous message.
    setCurrentCharFormat(QTextCharFormat());
}

// Meant for the plain format that Reset leaves. Bold, italic and underline are toggled, not set,
// so applying the same settings twice would turn them off again. A zero size, a missing colour or
// an empty font name changes nothing.
void ChatComposer::Apply(const ChatSettings& settings) {
    if (settings.fontSize != 0) SetFontSize(settings.fontSize);
    if (settings.colour) SetColour(ColourFromStored(*settings.colour));
    if (settings.bold) ToggleBold();
    if (settings.italic) ToggleItalic();
    if (settings.underline) ToggleUnderline();
    if (!settings.fontName.empty()) SetFontName(QString::fromStdString(settings.fontName));
}

void ChatComposer::Merge(const QTextCharFormat& format) {
    // Only properties present in format change, which is why each setter starts from an empty one.
    // With a selection, the selected text changes as well.
    mergeCurrentCharFormat(format);
}

void ChatComposer::SetFontName(const QString& name) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{name});
    Merge(format);
}

void ChatComposer::SetFontSize(int htmlSize) {
    QTextCharFormat format;
    // Two properties for one size: the HTML size is what StyleOf reads back for sending, the pixel
    // size is what the box draws. Setting only one would make the message differ from what is
    // shown.
    format.setProperty(kHtmlSizeProperty, std::clamp(htmlSize, 1, 7));
    format.setProperty(QTextFormat::FontPixelSize, PixelSizeOf(htmlSize));
    Merge(format);
}

void ChatComposer::SetColour(QColor colour) {
    QTextCharFormat format;
    format.setForeground(colour);
    Merge(format);
}

void ChatComposer::ToggleBold() {
    QTextCharFormat format;
    // Any weight from Bold up counts as bold, as in StyleOf, so the toggle agrees with what is
    // sent.
    format.setFontWeight(currentCharFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    Merge(format);
}

void ChatComposer::ToggleItalic() {
    QTextCharFormat format;
    format.setFontItalic(!currentCharFormat().fontItalic());
    Merge(format);
}

void ChatComposer::ToggleUnderline() {
    QTextCharFormat format;
    format.setFontUnderline(!currentCharFormat().fontUnderline());
    Merge(format);
}

TextStyle ChatComposer::CurrentStyle() const {
    return StyleOf(currentCharFormat());
}

std::string ChatComposer::Fragment() const {
    std::vector<ComposedPiece> pieces;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Breaks go between blocks, not after them: three paragraphs give two breaks, and an empty
        // paragraph still adds its own.
        if (block != document()->begin()) pieces.push_back({ComposedPiece::Kind::LineBreak, {}, {}});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const std::string source = PictureSourceOf(format.toImageFormat().name());
                // Qt joins neighbours of equal format into one fragment, so the same emoticon
                // twice in a row is one fragment with two placeholder characters. Counting those
                // keeps both pictures.
                for (const QChar c : fragment.text())
                    if (c == kObjectReplacement) pieces.push_back({ComposedPiece::Kind::Picture, source, {}});
                continue;
            }
            AddText(pieces, fragment.text(), StyleOf(format));
        }
    }
    return ComposeFragment(pieces);
}

QVariant ChatComposer::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) return {};
    const QString text = name.toString();
    // Tries a file on disk first, then the emoticon folder, and falls back to BrokenPicture. A
    // file that is missing or holds no picture can therefore still be found as an emoticon when
    // its name classifies as one.
    const QString local = IsFilePath(text) ? text : name.isLocalFile() ? name.toLocalFile() : QString();
    QImage picture;
    if (!local.isEmpty()) picture = pictures_->Picture(name, FileBytes(local));
    const PictureSource source = ClassifyPicture(text.toStdString());
    if (picture.isNull() && source.kind == PictureKind::Emoticon)
        picture = pictures_->Picture(name, EmoticonBytes(folders_, source.emoticon));
    return picture.isNull() ? BrokenPicture() : picture;
}

void ChatComposer::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab (and Ctrl+Shift+Tab) leave the box too, the way out of text boxes that keep Tab.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        // Shift+Tab usually arrives as Backtab, but Tab with the Shift modifier also means
        // backwards.
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        focusNextPrevChild(!back);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ChatComposer::contextMenuEvent(QContextMenuEvent* event) {
    menu_->popup(event->globalPos());
    event->accept();
}

bool ChatComposer::canInsertFromMimeData(const QMimeData* source) const {
    // Must admit whatever insertFromMimeData handles itself, or Qt would refuse the paste or drop
    // before it is called.
    return source->hasImage() || source->hasUrls() || QTextEdit::canInsertFromMimeData(source);
}

void ChatComposer::insertFromMimeData(const QMimeData* source) {
    // A picture itself (a screenshot on the clipboard) becomes a chat picture like one from disk.
    if (source->hasImage() && !source->hasHtml()) {
        InsertPictureCopy(qvariant_cast<QImage>(source->imageData()));
        return;
    }
    // Picture files dropped on the composer: copies in the chat picture folder, as by the picture
    // button; other files are not taken.
    if (source->hasUrls() && !source->hasHtml()) {
        // Collected with |=, which still evaluates its right side after a success, so a drop of
        // three pictures inserts all three; || would stop after the first.
        bool inserted = false;
        for (const QUrl& url : source->urls()) {
            if (url.isLocalFile() && IsPictureFile(url.toLocalFile()))
                inserted |= InsertPictureCopy(QImage(url.toLocalFile()));
        }
        if (inserted || !source->hasText()) return;
    }
    QTextEdit::insertFromMimeData(source);
}

bool ChatComposer::InsertPictureCopy(const QImage& image) {
    if (image.isNull()) return false;
    ImageHolder holder;
    // Every source format becomes JPEG here, so InsertPicture has one kind of file to store. A
    // null image or a failed encoding returns false and leaves the document untouched.
    holder.Load(image);
    const QByteArray jpeg = holder.SaveToBytes(static_cast<int>(ImageFormat::Jpeg), 100, true);
    return !jpeg.isEmpty() && InsertPicture(jpeg).written;
}

StoredPicture ChatComposer::InsertPicture(const QByteArray& jpeg) {
    const StoredPicture stored = StorePicture(folders_, jpeg);
    // Stored before inserted: the HTML names the file, and loadResource reads it from there. The
    // caller learns of a failed write from the returned result.
    if (stored.written) InsertHtml(PictureHtml(stored.path));
    return stored;
}

QColor ColourFromStored(std::uint32_t stored) {
    return QColor::fromRgb(static_cast<QRgb>(RgbFromStored(stored)));
}

std::uint32_t StoredFromColour(const QColor& colour) {
    // QColor::rgb sets the alpha byte to 0xFF; the mask leaves the 24 colour bits for the
    // conversion.
    return StoredFromRgb(colour.rgb() & 0xFFFFFF);
}

}  // namespace messaging
