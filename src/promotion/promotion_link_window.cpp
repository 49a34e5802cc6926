#include "promotion/promotion_link_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>

#include "promotion/promotion_link.h"
#include "promotion/qr_picture.h"
#include "ui/clipboard.h"
#include "ui/controls.h"
#include "ui/links.h"
#include "ui/message_box_window.h"
#include "ui/named.h"

namespace promotion {
namespace {

// Shared by the link copy and the picture copy, which report failure in the same words.
const QString kCopyFailedTitle = QStringLiteral("复制失败");
const QString kCopyFailedText = QStringLiteral("请检查系统权限或系统版本后重试！");

}  // namespace

PromotionLinkWindow::PromotionLinkWindow(QWidget* owner, const core::Session& session,
                                         const ui::Settings& settings)
    : SkinnedWindow(owner, QStringLiteral("推广连接"), QSize(680, 492)),
      session_(session),
      settings_(settings),
      按钮_推广窗口关闭(AddTitleButton(QStringLiteral("按钮_推广窗口关闭"), ui::TitleButton::Close,
                                       QRect(624, 16, 32, 32))),
      UI_NAMED(图片框EX3, ui::MakeLabel, QString(), QRect(105, 42, 48, 48)),
      UI_NAMED(标签_注册账号, ui::MakeLabel, QString(), QRect(152, 56, 352, 24)),
      UI_NAMED(按钮_复制二维码, ui::MakeButton, QStringLiteral("复制"), QRect(504, 54, 64, 28)),
      UI_NAMED(图片框EX1, ui::MakeLabel, QString(), QRect(216, 104, 200, 200)),
      UI_NAMED(按钮_保存二维码, ui::MakeButton, QStringLiteral("保存二维码"), QRect(240, 312, 160, 28)),
      UI_NAMED(按钮_复制二维码图片, ui::MakeButton, QStringLiteral("复制二维码"), QRect(240, 344, 160, 28)),
      UI_NAMED(标签EX7, ui::MakeLabel,
               QStringLiteral("*您的好友务必要通过您分享的链接或二维码注册提交后，才能与您建立关联关系。"),
               QRect(72, 376, 512, 48)) {
    setObjectName(QStringLiteral("推广链接窗口EX"));
    图片框EX3->setPixmap(
        QPixmap(ui::PictureFor(QStringLiteral(":/lnldl/promotion/link.png"), devicePixelRatioF())));
    图片框EX3->setAccessibleName(QStringLiteral("推广链接"));
    // Plain text keeps Qt from reading anything in the link as markup. The text stays selectable,
    // so the agent can also copy it by hand.
    标签_注册账号->setTextFormat(Qt::PlainText);
    标签_注册账号->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    标签EX7->setWordWrap(true);
    // The visible caption is only "复制"; the accessible name tells a screen reader that the link is
    // what gets copied.
    按钮_复制二维码->setAccessibleName(QStringLiteral("复制链接"));
    按钮_复制二维码图片->setAccessibleName(QStringLiteral("复制二维码图片"));
    图片框EX1->setAccessibleName(QStringLiteral("推广二维码"));

    // Made once, here: showing the window again recomputes nothing.
    标签_注册账号->setText(QString::fromStdString(PromotionLinkFor(session.baseAddress, session.agentName)));
    // Drawn from the label's text, so the code and the visible link agree; picture_ is kept for
    // copying and saving at its own size.
    picture_ = MakeQrPicture(标签_注册账号->text());
    图片框EX1->setPixmap(QPixmap::fromImage(picture_));
    图片框EX1->setAccessibleDescription(标签_注册账号->text());

    connect(按钮_推广窗口关闭, &QPushButton::clicked, this, &QWidget::hide);
    // This button copies the link, whatever its name suggests; the picture has the button
    // connected next.
    connect(按钮_复制二维码, &QPushButton::clicked, this, &PromotionLinkWindow::CopyLink);
    connect(按钮_复制二维码图片, &QPushButton::clicked, this, &PromotionLinkWindow::CopyQrPicture);
    connect(按钮_保存二维码, &QPushButton::clicked, this, &PromotionLinkWindow::SavePicture);
}

// Ignoring the event keeps Qt from closing the window; it is hidden instead, just as the title
// bar's close button does.
void PromotionLinkWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

// Escape hides the window and is accepted here, so the base class does not see it; other keys are
// passed on.
void PromotionLinkWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        hide();
        return;
    }
    SkinnedWindow::keyPressEvent(event);
}

void PromotionLinkWindow::ShowMessage(const QString& title, const QString& content) {
    ui::MessageBoxWindow::Show(session_, this, title, content);
}

void PromotionLinkWindow::CopyLink() {
    if (ui::CopyText(标签_注册账号->text()))
        ShowMessage(QStringLiteral("复制成功"),
                    QStringLiteral("右键鼠标选择粘贴(ctrl+v)，将此链接推送给您的朋友"));
    else
        ShowMessage(kCopyFailedTitle, kCopyFailedText);
}

void PromotionLinkWindow::CopyQrPicture() {
    if (ui::CopyPicture(picture_))
        ShowMessage(QStringLiteral("复制成功"),
                    QStringLiteral("右键鼠标选择粘贴(ctrl+v)，将此二维码推送给您的朋友"));
    else
        ShowMessage(kCopyFailedTitle, kCopyFailedText);
}

void PromotionLinkWindow::SavePicture() {
    const QString path = settings_.DataFile(QString::fromUtf8(kSavedPictureFile));
    const SaveOutcome outcome = SaveJpeg(picture_, path);
    if (!outcome.saved) {
        ShowMessage(QStringLiteral("保存失败"), QStringLiteral("二维码图片未能保存：%1").arg(outcome.reason));
        return;
    }
    const QString folder = settings_.DataFile(QString::fromUtf8(kSavedPictureFolder));
    // Without a file manager that opens the folder the agent still learns where the picture is,
    // and can copy its path.
    const auto notOpened = [this, path] {
        const QString shown = QDir::toNativeSeparators(path);
        ui::MessageBoxWindow::ShowCopyable(session_, this, QStringLiteral("保存成功"),
                                           QStringLiteral("二维码图片已保存到：%1").arg(shown), shown);
    };
    if (!ui::OpenFolder(folder, this, [notOpened](bool opened) {
            if (!opened) notOpened();
        }))
        notOpened();
}

}  // namespace promotion
