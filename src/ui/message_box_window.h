#pragma once
// The client's own message box, shared by every window: one non-modal window, reused. Callers
// show it and return at once; its OK button then acts by the exact title text.
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/app_state.h"
#include "ui/skinned_window.h"

namespace ui {

class MessageBoxWindow : public SkinnedWindow {
    Q_OBJECT
  public:
    enum class Kind { Notice, Confirmation };

    // Shows the one box: made visible when it exists (its owner stays the window that first
    // created it), otherwise created as a child of `owner`. A confirmation shows Cancel; a notice
    // leaves Cancel as it is.
    static MessageBoxWindow* Show(core::AppState& state, QWidget* owner, const QString& title,
                                  const QString& content, Kind kind = Kind::Notice);
    // The box, or nullptr when none exists.
    static MessageBoxWindow* Instance();

    // The new-version notice stays above every other window, for later messages too.
    void MakeTopmost();

    QString title() const { return 标签EX_标题->text(); }
    QString content() const { return 标签EX_内容->text(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    MessageBoxWindow(core::AppState& state, QWidget* owner);
    void Ok();
    void Cancel();
    void SendIdentity();
    void OpenTrialAccess();
    void ShowResult(const QString& title, const QString& content);

    core::AppState& state_;
    QLabel* 标签EX_标题;
    QLabel* 标签EX_内容;
    QPushButton* 按钮EX_信息框_确定;
    QPushButton* 按钮EX_取消;

    static QPointer<MessageBoxWindow> instance_;
};

}  // namespace ui
