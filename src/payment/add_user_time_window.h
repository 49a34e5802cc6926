#pragma once
// Buying service time for a software account, or topping up its balance with a free amount:
// the price list, the account's balance, the way to pay, and the order whose payment page opens in
// the browser. Non-modal, destroyed on close or when the price list cannot be loaded.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <string>

#include "core/session.h"
#include "payment/amount_to_pay_label.h"
#include "payment/list_box.h"
#include "payment/order.h"
#include "payment/payment_state.h"
#include "ui/controls.h"
#include "ui/loading_picture.h"
#include "ui/one_shot_timer.h"
#include "ui/skinned_window.h"
#include "ui/spoken_label.h"

namespace payment {

class AddUserTimeWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // Shown disabled with the loading picture; the account data and prices load a second later.
    AddUserTimeWindow(QWidget* owner, core::Session& session);

    const PaymentState& state() const { return state_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetBusy(bool busy);
    void LoadPaymentInfo();
    void ShowAgentAccount();
    // The agent's account description, its balance taken into the state and the balance label;
    // none when the service did not answer.
    std::optional<std::string> ReadAgentBalance();
    void RefreshAccount(const std::string& account);
    void QueryTypedAccount();
    void OpenDurations();
    void ChooseDuration(const QString& text);
    void CalculateBalance();
    // Why the chosen duration cannot be ordered as the window stands: its price, or the balance
    // the box would draw on, is no amount.
    std::optional<std::string> OrderRefusal() const;
    void OtherAmountChanged(const QString& text);
    void MoveFocusOn();

    void CreateOrder();
    void OrderDuration(const std::string& account, PaymentKind kind);
    void OrderFreeAmount(const std::string& account, PaymentKind kind);
    bool LogInForBalance(const std::string& account);
    // An order sent once: its reply, and what the agent is told unless it opens a payment page.
    struct SentOrder {
        core::protocol::Reply<OrderAsk> reply;
        QString notice;
    };
    // Nothing when the window was closed while the order was under way: its reply changes nothing.
    std::optional<SentOrder> SendOrder(const core::protocol::Call& order);
    void FollowOrder(const SentOrder& sent, const QString& purpose);
    void OpenPage(const QString& address, const QString& refused, const QString& purpose);
    void Notice(const QString& text);
    PaymentKind Kind() const;

    core::Session& session_;
    PaymentState state_;
    bool ordering_ = false;
    int accountQueries_ = 0;  // only the latest query's reply is shown

    QLabel* 标签_标题;
    QLabel* 标签EX2;  // caption of the account box
    QLineEdit* 编辑框EX_用户账号;
    ui::SpokenLabel* 标签EX_朋友信息;
    QLabel* 标签EX3;  // caption of the duration list
    ListBox* 组合框EX_用户时长列表;
    QPushButton* 按钮EX_刷新最新价格;
    ui::SpokenLabel* 标签EX_可用余额;
    QCheckBox* 选择框_使用余额支付;
    AmountToPayLabel* 标签EX1;  // the amount to pay (state_.amountToPay), the other-amount box inside it
    QLineEdit* 编辑框EX_其它金额;
    ui::SpokenLabel* 标签EX_计算结果;
    QRadioButton* 单选框EX1;    // pay by Alipay
    ui::PictureBox* 图片框EX1;  // Alipay logo: a click chooses Alipay
    QRadioButton* 单选框EX2;    // pay by WeChat Pay
    ui::PictureBox* 图片框EX2;  // WeChat Pay logo: a click chooses WeChat Pay
    QRadioButton* 单选框EX3;    // pay by cash, bank transfer and the like
    QPushButton* 按钮EX_跟随时间增加;
    ui::LoadingPicture* 图片框EX_支付加载;
    QPushButton* 按钮_增加时间窗口关闭;
    ui::OneShotTimer* 时钟_加载支付信息;
};

}  // namespace payment
