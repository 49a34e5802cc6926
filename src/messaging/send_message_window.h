#pragma once
// SendMessageWindow: the rich-text composer with its formatting row, emoticons, pictures from disk
// and screen captures, and the send to the recipient named in the box. Created once; closing hides
// it with the composer reset to the saved formatting.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>

#include "core/ini_file.h"
#include "core/session.h"
#include "messaging/chat_composer.h"
#include "messaging/chat_folders.h"
#include "messaging/colour_picker.h"
#include "messaging/emoticon_picker_window.h"
#include "messaging/screenshot_window.h"
#include "ui/loading_picture.h"
#include "ui/one_shot_timer.h"
#include "ui/skinned_window.h"

namespace messaging {

class SendMessageWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    SendMessageWindow(QWidget* parent, core::Session& session, ChatFolders folders);

    // The opener names the recipient; the session's recipientId is set by the opener.
    void SetRecipient(const QString& name);

    void InsertHtml(const QString& html);
    void ResetComposer();
    void ApplyChatSettings();
    void Send();
    void InsertPictureFromDisk();
    void OpenEmoticons();
    void Capture();

    // What the capture button freezes (every screen by default; tests give a picture).
    void SetScreenSource(std::function<FrozenScreen()> source) { screenSource_ = std::move(source); }

    ChatComposer* composer() const { return 聊天发送框; }
    EmoticonPickerWindow* emoticons() const { return emoticons_; }
    ScreenshotWindow* screenshot() const { return screenshot_; }
    // True until the initialisation timer has run.
    bool Initialising() const { return !isEnabled(); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Initialise();
    void ShowNotice(const QString& title, const QString& text);
    void ShowToggles();

    core::Session& session_;
    ChatFolders folders_;
    core::IniFile settingsFile_;
    std::function<FrozenScreen()> screenSource_ = GrabScreens;
    QPointer<EmoticonPickerWindow> emoticons_;
    QPointer<ScreenshotWindow> screenshot_;

    QLabel* 标签_标题;
    QLabel* 标签_接收对象;
    QLineEdit* 编辑框_接收对象;
    QPushButton* 按钮EX_管理员;
    QLabel* 标签_客服提示;
    QLabel* 图片框_客服二维码;
    QComboBox* 组合框_字体名称;
    QComboBox* 组合框_字体大小;
    ColourPicker* 颜色选择器1;
    QPushButton* 按钮_加粗;
    QPushButton* 按钮_倾斜;
    QPushButton* 按钮_下划线;
    QPushButton* 按钮_表情;
    QPushButton* 按钮_图片;
    QPushButton* 按钮_截图;
    ChatComposer* 聊天发送框;
    QPushButton* 按钮EX_发送消息;
    QPushButton* 按钮_消息提醒关闭;
    ui::LoadingPicture* 图片框EX_加载配置;
    ui::OneShotTimer* 时钟_初始化聊天;
};

}  // namespace messaging
