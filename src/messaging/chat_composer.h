#pragma once
// The rich-text composer of SendMessageWindow (`聊天发送框`): the chat page in editing mode, the
// formatting commands, pictures inserted at the caret, and the message as the HTML fragment the
// service stores.
#include <QTextEdit>

#include "messaging/animated_pictures.h"
#include "messaging/chat_folders.h"
#include "messaging/chat_fragment.h"
#include "messaging/chat_pictures.h"
#include "messaging/chat_settings.h"
#include "ui/icon_menu.h"

namespace messaging {

class ChatComposer : public QTextEdit {
    Q_OBJECT
  public:
    ChatComposer(QWidget* parent, const QString& objectName, QRect geometry, ChatFolders folders);

    // Inserts an HTML fragment at the caret; what is typed next keeps the chosen formatting.
    void InsertHtml(const QString& html);
    // Keeps the JPEG in the chat picture folder and, once written, inserts it at the caret.
    StoredPicture InsertPicture(const QByteArray& jpeg);
    // The chat page afresh, empty.
    void Reset();
    // The formatting of the settings for what is typed next.
    void Apply(const ChatSettings& settings);

    // The commands of the formatting controls: the selection, if any, and what is typed next.
    void SetFontName(const QString& name);
    void SetFontSize(int htmlSize);  // 1 to 7
    void SetColour(QColor colour);
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();

    // The message: the body's content as a fragment (font tags, STRONG/EM/U, <IMG src="...">,
    // <BR>); local pictures as file:/// addresses. Empty when nothing but blanks was written.
    std::string Fragment() const;
    // The formatting of what is typed next, as the fragment would write it.
    TextStyle CurrentStyle() const;

    ui::IconMenu* menu() const { return menu_; }

    // The pixel size an HTML font size 1-7 is shown in.
    static int PixelSizeOf(int htmlSize);

    // Pictures only: see the class comment for where each kind comes from.
    QVariant loadResource(int type, const QUrl& name) override;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    void Merge(const QTextCharFormat& format);
    // A picture from outside (pasted, dropped) as a JPEG of the chat picture folder, inserted.
    bool InsertPictureCopy(const QImage& image);

    ChatFolders folders_;
    AnimatedPictures* pictures_;
    ui::IconMenu* menu_;
};

// The style the fragment writes for a character format.
TextStyle StyleOf(const QTextCharFormat& format);

// A text colour as chatroom.ini keeps it ("文本颜色", 0x00BBGGRR) and back.
QColor ColourFromStored(std::uint32_t stored);
std::uint32_t StoredFromColour(const QColor& colour);

}  // namespace messaging
