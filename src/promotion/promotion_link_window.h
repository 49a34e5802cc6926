#pragma once
// The agent's promotion link with its QR code: copy the link or the picture, save the picture.
// Created once as a child of the main window; its close button only hides it, and nothing is made
// again when it is shown again.
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "core/session.h"
#include "ui/settings.h"
#include "ui/skinned_window.h"

namespace promotion {

// The saved picture, relative to the data folder.
inline constexpr const char* kSavedPictureFolder = "erwm";
inline constexpr const char* kSavedPictureFile = "erwm/我的推广二维码.jpg";

class PromotionLinkWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // Makes the link from the session's base address and agent name, and its QR picture.
    PromotionLinkWindow(QWidget* owner, const core::Session& session, const ui::Settings& settings);

    QString link() const { return 标签_注册账号->text(); }
    const QImage& picture() const { return picture_; }

  protected:
    // Closed by the system (Alt+F4, the task bar): hidden as by its close button.
    void closeEvent(QCloseEvent* event) override;
    // Escape hides it too.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CopyLink();
    void CopyQrPicture();
    void SavePicture();
    void ShowMessage(const QString& title, const QString& content);

    const core::Session& session_;
    const ui::Settings& settings_;
    QImage picture_;

    QPushButton* 按钮_推广窗口关闭;
    QLabel* 图片框EX3;  // the link's icon
    QLabel* 标签_注册账号;
    QPushButton* 按钮_复制二维码;
    QLabel* 图片框EX1;  // the QR code of the link
    QPushButton* 按钮_保存二维码;
    QPushButton* 按钮_复制二维码图片;
    QLabel* 标签EX7;  // the note that friends must register through the link
};

}  // namespace promotion
