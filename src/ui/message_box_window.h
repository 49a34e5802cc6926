#pragma once
// The client's own message box, shared by every window: one non-modal window, reused. Callers
// show it and return at once; its OK button then acts by the exact title text. Two titles are the
// box's own ("退出提示" ends the program, "新的版本" opens the download page and ends it, or without a
// browser names the page and ends on the next OK); any other
// action is passed in by the caller with the title it belongs to.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>

#include "core/session.h"
#include "ui/skinned_window.h"

namespace ui {

// The title of an ordinary notice, in this box and in the system's message box alike.
inline const QString kNoticeTitle = QStringLiteral("提示");

class MessageBoxWindow : public SkinnedWindow {
    Q_OBJECT
  public:
    enum class Kind { Notice, Confirmation };
    // What OK does for the title it was shown with.
    using OkAction = std::function<void(MessageBoxWindow& box)>;

    // Shows the one box: made visible when it exists (its owner stays the window that first
    // created it), otherwise created as a child of `owner`. A confirmation shows Cancel; a notice
    // leaves Cancel as it is. `okAction` runs on OK while the title is still this one: a later
    // Show replaces title and action together.
    static MessageBoxWindow* Show(const core::Session& session, QWidget* owner, const QString& title,
                                  const QString& content, Kind kind = Kind::Notice, OkAction okAction = {});
    // A notice whose 复制 button puts `copyText` on the clipboard (an address or a path that the
    // agent is to open by hand).
    static MessageBoxWindow* ShowCopyable(const core::Session& session, QWidget* owner, const QString& title,
                                          const QString& content, const QString& copyText);
    // The last word of a run that ends without its main window: a notice above every window,
    // owned by no window (the one that showed it may go meanwhile), whose OK, Enter or close
    // ends the program. A box shown before, owned by a window that may go, is dismissed first.
    static MessageBoxWindow* ShowFarewell(const core::Session& session, const QString& title,
                                          const QString& content);
    // The box, or nullptr when none exists.
    static MessageBoxWindow* Instance();

    // The new-version notice stays above every other window, for later messages too.
    void MakeTopmost();

    // For OK actions: the result of the action in place of the question (Cancel hidden, the box
    // stays visible, OK now only hides it).
    void ShowResult(const QString& title, const QString& content);
    // For OK actions: the box goes for good; the next Show creates a new one.
    void Dismiss();

    QString title() const { return 标签EX_标题->text(); }
    QString content() const { return 标签EX_内容->text(); }
    // What 复制 copies; empty while the button is hidden.
    QString copyText() const { return copyText_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    MessageBoxWindow(const core::Session& session, QWidget* owner);
    void SetMessage(const QString& title, const QString& content, OkAction okAction);
    void SetCopyText(const QString& text);
    void Copy();
    void Ok();
    void OpenDownloadPage();
    void Cancel();

    const core::Session& session_;
    OkAction okAction_;
    QString copyText_;
    bool endsProgram_ = false;  // a farewell: every way the box goes ends the program
    QLabel* 标签EX_标题;
    QLabel* 标签EX_内容;
    QPushButton* 按钮EX_信息框_确定;
    QPushButton* 按钮EX_取消;
    QPushButton* 按钮EX_复制;

    static QPointer<MessageBoxWindow> instance_;
};

// Nothing opened `address`: the box names it, with what the agent does there, and copies it.
void ShowNotOpened(const core::Session& session, QWidget* owner, const QString& address,
                   const QString& purpose);

}  // namespace ui
