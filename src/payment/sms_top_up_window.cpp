#include "payment/sms_top_up_window.h"

#include <QPointer>

#include "core/protocol/replies.h"
#include "payment/lost_reply.h"
#include "payment/skin.h"
#include "payment/sms_packages.h"
#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/message_box_window.h"
#include "ui/named.h"
#include "ui/text.h"
#include "ui/window_parts.h"

namespace payment {

SmsTopUpWindow::SmsTopUpWindow(QWidget* myInfoWindow, core::Session& session,
                               std::function<void()> smsBalanceChanged)
    : SkinnedWindow(myInfoWindow, QStringLiteral("增加短信余额"), QSize(407, 309)),
      session_(session),
      smsBalanceChanged_(std::move(smsBalanceChanged)),
      amountLabel_(kSmsPackages[0].label),
      标签_标题(AddTitleLabel(QRect(30, 14, 300, 36), 20)),
      UI_NAMED(标签EX3, ui::MakeLabel, QStringLiteral("选择数量："), QRect(60, 84, 90, 42)),
      UI_NAMED(组合框EX_短信数量列表, ui::Make<ListBox>, QRect(150, 84, 160, 42), QStringLiteral("选择数量")),
      UI_NAMED(标签EX1, ui::Make<ui::SpokenLabel>, QString(), ui::FromUtf8(amountLabel_),
               QRect(150, 140, 200, 36)),
      UI_NAMED(按钮EX_增加短信余额, ui::MakeButton, QStringLiteral("确 定 增 加"), QRect(90, 210, 228, 42)),
      按钮_增加短信余额关闭(AddTitleButton(QStringLiteral("按钮_增加短信余额关闭"), ui::TitleButton::Close,
                                           QRect(365, 12, 32, 32))) {
    setObjectName(QStringLiteral("SmsTopUpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    组合框EX_短信数量列表->SetText(ui::FromUtf8(kSmsPackages[0].item));
    ApplyAccentSkin(按钮EX_增加短信余额);
    connect(组合框EX_短信数量列表, &ListBox::aboutToOpen, this, &SmsTopUpWindow::FillPackages);
    connect(组合框EX_短信数量列表, &ListBox::itemChosen, this, &SmsTopUpWindow::ChoosePackage);
    connect(按钮EX_增加短信余额, &QPushButton::clicked, this, &SmsTopUpWindow::AskToTopUp);
    connect(按钮_增加短信余额关闭, &QPushButton::clicked, this, &QWidget::close);
}

void SmsTopUpWindow::FillPackages() {
    if (组合框EX_短信数量列表->count() > 0) return;
    QStringList items;
    for (const SmsPackage& package : kSmsPackages) items << ui::FromUtf8(package.item);
    组合框EX_短信数量列表->SetItems(items);
}

void SmsTopUpWindow::ChoosePackage(const QString& text) {
    if (const auto label = SmsLabelFor(text.toStdString())) {
        amountLabel_ = *label;
        标签EX1->setText(ui::FromUtf8(amountLabel_));
    }
}

// A purchase spends the balance: the agent confirms the amount and the count first, as every
// payment asks, and what the question names is what is sent.
void SmsTopUpWindow::AskToTopUp() {
    const std::string listText = 组合框EX_短信数量列表->Text().toStdString();
    const core::protocol::Call call = SmsTopUpCall(session_.baseAddress, amountLabel_, listText);
    const QPointer<SmsTopUpWindow> window(this);
    ui::MessageBoxWindow::Show(
        session_, parentWidget() ? parentWidget() : this, ui::FromUtf8(kSmsTopUpQuestionTitle),
        QString::fromStdString(SmsTopUpQuestion(amountLabel_, listText)),
        ui::MessageBoxWindow::Kind::Confirmation, [window, call](ui::MessageBoxWindow& box) {
            if (window)
                window->TopUp(call, box);
            else
                box.hide();
        });
}

// Each confirmation sends one request (a second press meanwhile is dropped) and shows its answer
// in the box.
void SmsTopUpWindow::TopUp(const core::protocol::Call& call, ui::MessageBoxWindow& box) {
    const QPointer<SmsTopUpWindow> alive(this);
    const QPointer<ui::MessageBoxWindow> boxAlive(&box);
    const core::http::Response reply = ui::SendBlocking(call);
    const QString text = reply.answered()     ? QString::fromStdString(core::protocol::ReadText(reply.body))
                         : reply.redirected() ? ui::FromUtf8(kSmsTopUpRedirected)
                         : ServiceActedButReplyLost(reply) ? ui::FromUtf8(kSmsTopUpReplyLost)
                                                           : ui::FromUtf8(kSmsTopUpFailed);
    if (boxAlive) boxAlive->ShowResult(ui::kNoticeTitle, text);
    if (!alive) return;
    // The service may have changed the count (a lost reply included): the opener reads it again.
    if (smsBalanceChanged_ && (reply.answered() || ServiceActedButReplyLost(reply))) smsBalanceChanged_();
}

void OpenSmsTopUp(QWidget* myInfoWindow, core::Session& session, std::function<void()> smsBalanceChanged) {
    auto* window = myInfoWindow->findChild<SmsTopUpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) window = new SmsTopUpWindow(myInfoWindow, session, std::move(smsBalanceChanged));
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace payment
