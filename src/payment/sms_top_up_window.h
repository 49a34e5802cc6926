#pragma once
// Buying one of three SMS packages for the agent's SMS balance. Non-modal child of MyInfoWindow,
// destroyed on close; the service settles the purchase and answers with a message.
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <string_view>

#include "core/protocol/call.h"
#include "core/session.h"
#include "payment/list_box.h"
#include "ui/message_box_window.h"
#include "ui/skinned_window.h"
#include "ui/spoken_label.h"

namespace payment {

class SmsTopUpWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // `smsBalanceChanged` runs after each top-up the service took, so the opener shows the new count.
    SmsTopUpWindow(QWidget* myInfoWindow, core::Session& session, std::function<void()> smsBalanceChanged);

  private:
    void FillPackages();
    void ChoosePackage(const QString& text);
    void AskToTopUp();
    void TopUp(const core::protocol::Call& call, ui::MessageBoxWindow& box);

    core::Session& session_;
    std::function<void()> smsBalanceChanged_;
    // The label of the chosen package, which the amount label shows and the request's amount is
    // read from (never the control's text).
    std::string_view amountLabel_;
    QLabel* 标签_标题;
    QLabel* 标签EX3;  // caption of the package list
    ListBox* 组合框EX_短信数量列表;
    ui::SpokenLabel* 标签EX1;  // the amount to pay for the chosen package
    QPushButton* 按钮EX_增加短信余额;
    QPushButton* 按钮_增加短信余额关闭;
};

// MyInfoWindow's SMS button: the window, created over MyInfoWindow, or brought forward when it is
// already open there.
void OpenSmsTopUp(QWidget* myInfoWindow, core::Session& session,
                  std::function<void()> smsBalanceChanged = {});

}  // namespace payment
