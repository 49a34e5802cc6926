#include "payment/add_user_time_window.h"

#include <QKeyEvent>
#include <QPointer>

#include "core/number.h"
#include "core/protocol/payment_endpoints.h"
#include "core/protocol/replies.h"
#include "core/timestamp.h"
#include "payment/amount_texts.h"
#include "payment/input_box_window.h"
#include "payment/lost_reply.h"
#include "payment/skin.h"
#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/gbk_check.h"
#include "ui/links.h"
#include "ui/message_box_window.h"
#include "ui/named.h"
#include "ui/text.h"
#include "ui/window_parts.h"

namespace payment {
namespace {

const QString kPriceListError = QStringLiteral("最新价格获取错误！请联系客服");
const QString kPasswordPrompt = QStringLiteral("使用余额支付请输入登录密码");
const QString kAccountCaption = QStringLiteral("软件账号");
// What the agent does on an order's page: pay it, or, when the balance paid it all, look at it.
const QString kToPay = QStringLiteral("完成支付");
const QString kToSeeOrder = QStringLiteral("查看订单");
constexpr int kLoadDelayMs = 1000;

constexpr auto MakeCheckBox = ui::MakeTextControl<QCheckBox>;
constexpr auto MakeRadio = ui::MakeTextControl<QRadioButton>;

// White means the balance is not used, red that it is; whoever changes the checked state from code
// has to set the colour too.
void SetTextColour(QCheckBox* box, const char* colour) {
    box->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(QLatin1String(colour)));
}

// The one message box, when this window holds it, passes to `owner`: it is to outlive the window.
void HandBoxOn(QWidget* window, QWidget* owner) {
    ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
    if (box && box->parentWidget() == window) box->setParent(owner, box->windowFlags());
}

// Qt gives the main Return key and the keypad Enter key different codes, so both are tested.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

AddUserTimeWindow::AddUserTimeWindow(QWidget* owner, core::Session& session)
    : SkinnedWindow(owner, QStringLiteral("增加账号时间/金额"), QSize(594, 500)),
      session_(session),
      标签_标题(AddTitleLabel(QRect(30, 14, 400, 36), 20)),
      UI_NAMED(标签EX2, ui::MakeLabel, QStringLiteral("软件账号："), QRect(40, 70, 90, 40)),
      UI_NAMED(编辑框EX_用户账号, ui::MakeEdit, QString(), QRect(130, 70, 412, 40)),
      UI_NAMED(标签EX_朋友信息, ui::Make<ui::SpokenLabel>, QStringLiteral("账号信息"), QString(),
               QRect(130, 112, 440, 36)),
      UI_NAMED(标签EX3, ui::MakeLabel, QStringLiteral("选择时长："), QRect(40, 152, 90, 42)),
      UI_NAMED(组合框EX_用户时长列表, ui::Make<ListBox>, QRect(130, 152, 412, 42),
               QStringLiteral("选择时长")),
      UI_NAMED(按钮EX_刷新最新价格, ui::MakeButton, QString(), QRect(550, 161, 24, 24)),
      UI_NAMED(标签EX_可用余额, ui::Make<ui::SpokenLabel>, QString(), QString(), QRect(130, 202, 250, 30)),
      UI_NAMED(选择框_使用余额支付, MakeCheckBox, QStringLiteral("使用余额支付"), QRect(400, 202, 150, 30)),
      UI_NAMED(标签EX1, ui::Make<AmountToPayLabel>, ui::FromUtf8(kFreeAmountLabel), QRect(130, 240, 300, 40)),
      UI_NAMED(编辑框EX_其它金额, ui::MakeEdit, QString(), QRect(210, 240, 88, 40)),
      UI_NAMED(标签EX_计算结果, ui::Make<ui::SpokenLabel>, QStringLiteral("计算结果"), QString(),
               QRect(110, 284, 475, 30)),
      UI_NAMED(单选框EX1, MakeRadio, QString(), QRect(130, 326, 24, 44)),
      UI_NAMED(图片框EX1, ui::Make<ui::PictureBox>, QRect(156, 326, 132, 44)),
      UI_NAMED(单选框EX2, MakeRadio, QString(), QRect(310, 326, 24, 44)),
      UI_NAMED(图片框EX2, ui::Make<ui::PictureBox>, QRect(336, 326, 132, 44)),
      UI_NAMED(单选框EX3, MakeRadio, QStringLiteral("现金银行转账等"), QRect(130, 380, 220, 30)),
      UI_NAMED(按钮EX_跟随时间增加, ui::MakeButton, QStringLiteral("确 定"), QRect(130, 426, 334, 42)),
      UI_NAMED(图片框EX_支付加载, ui::Make<ui::LoadingPicture>, QRect(189, 150, 216, 216)),
      按钮_增加时间窗口关闭(AddTitleButton(QStringLiteral("按钮_增加时间窗口关闭"), ui::TitleButton::Close,
                                           QRect(550, 12, 32, 32))),
      UI_NAMED(时钟_加载支付信息, ui::Make<ui::OneShotTimer>, [this] { LoadPaymentInfo(); }) {
    setObjectName(QStringLiteral("AddUserTimeWindow"));
    setAttribute(Qt::WA_DeleteOnClose);

    // Texts from the service are shown as they are, never as markup.
    for (QLabel* label : {标签EX_朋友信息, 标签EX_可用余额, 标签EX_计算结果})
        label->setTextFormat(Qt::PlainText);
    标签EX_朋友信息->setWordWrap(true);
    标签EX_计算结果->setWordWrap(true);

    编辑框EX_用户账号->setAccessibleName(QStringLiteral("软件账号"));
    编辑框EX_其它金额->setAccessibleName(QStringLiteral("其它金额"));
    按钮EX_刷新最新价格->setAccessibleName(QStringLiteral("刷新最新价格"));
    按钮EX_刷新最新价格->setToolTip(QStringLiteral("刷新最新价格"));
    按钮EX_刷新最新价格->setProperty("titleButton", true);  // a bare picture, no button skin
    按钮EX_刷新最新价格->setIcon(QIcon(kRefreshIcon));
    按钮EX_刷新最新价格->setIconSize(QSize(24, 24));
    单选框EX1->setAccessibleName(QStringLiteral("支付宝"));
    单选框EX2->setAccessibleName(QStringLiteral("微信支付"));
    图片框EX1->setAccessibleName(QStringLiteral("支付宝"));
    图片框EX2->setAccessibleName(QStringLiteral("微信支付"));
    图片框EX1->ShowPicture(kAlipayLogo);
    图片框EX2->ShowPicture(kWeChatLogo);
    单选框EX1->setChecked(true);
    SetTextColour(选择框_使用余额支付, "#FFFFFF");
    ApplyAccentSkin(按钮EX_跟随时间增加);
    StyleChoiceMarks(this);
    图片框EX_支付加载->setAlignment(Qt::AlignCenter);

    // The other-amount box sits in the blank run of the amount label, between "需要支付：" and "元".
    QFont amountFont = 标签EX1->font();
    amountFont.setPixelSize(16);
    标签EX1->setFont(amountFont);
    标签EX1->SetBlanksWidth(编辑框EX_其它金额->width() + 12);
    编辑框EX_其它金额->move(标签EX1->x() + 标签EX1->BlanksX() + 6, 标签EX1->y());
    编辑框EX_其它金额->hide();
    编辑框EX_其它金额->raise();

    编辑框EX_用户账号->installEventFilter(this);
    connect(组合框EX_用户时长列表, &ListBox::aboutToOpen, this, &AddUserTimeWindow::OpenDurations);
    connect(组合框EX_用户时长列表, &ListBox::itemChosen, this, &AddUserTimeWindow::ChooseDuration);
    connect(按钮EX_刷新最新价格, &QPushButton::clicked, this, [this] {
        图片框EX_支付加载->Start();
        时钟_加载支付信息->Arm(kLoadDelayMs);
    });
    connect(选择框_使用余额支付, &QCheckBox::clicked, this, &AddUserTimeWindow::CalculateBalance);
    connect(编辑框EX_其它金额, &QLineEdit::textChanged, this, &AddUserTimeWindow::OtherAmountChanged);
    connect(图片框EX1, &ui::PictureBox::clicked, 单选框EX1, [this] { 单选框EX1->setChecked(true); });
    connect(图片框EX2, &ui::PictureBox::clicked, 单选框EX2, [this] { 单选框EX2->setChecked(true); });
    connect(按钮EX_跟随时间增加, &QPushButton::clicked, this, &AddUserTimeWindow::CreateOrder);
    connect(按钮_增加时间窗口关闭, &QPushButton::clicked, this, &QWidget::close);

    SetBusy(true);
    图片框EX_支付加载->Start();
    时钟_加载支付信息->Arm(kLoadDelayMs);
}

// Every control but the close button and the loading picture: the window can always be left.
void AddUserTimeWindow::SetBusy(bool busy) {
    // Direct children are enough, because disabling a widget also disables the widgets inside it.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != 按钮_增加时间窗口关闭 && child != 图片框EX_支付加载) child->setEnabled(!busy);
    }
}

void AddUserTimeWindow::LoadPaymentInfo() {
    // Closed meanwhile: the window goes once this returns, the late replies change nothing.
    const ui::ReplyFor window(this);
    if (!session_.agentName.empty()) ShowAgentAccount();
    if (window.Dropped()) return;

    core::protocol::Reply<PriceList> list =
        PriceList::Read(ui::SendBlocking(core::protocol::PriceList(session_.baseAddress)));
    if (window.Dropped()) return;
    switch (list.kind) {
        case core::protocol::ReplyKind::NoAnswer:
        case core::protocol::ReplyKind::Message: {
            // Nothing to offer, whatever came back. The notice outlives this window: it belongs
            // to the window that opened this one.
            HandBoxOn(this, parentWidget());
            ui::MessageBoxWindow::Show(session_, parentWidget(), ui::kNoticeTitle, kPriceListError);
            close();
            return;
        }
        case core::protocol::ReplyKind::Value:
            break;
    }
    state_.priceList = std::move(list.value);
    const PriceList& prices = *state_.priceList;
    state_.factorHundredths = prices.FactorHundredths();
    组合框EX_用户时长列表->SetText(ui::FromUtf8(prices.Element(1)));
    // The rest of the window follows the duration now shown (a refresh may leave a free amount):
    // the first pair's price, read as any chosen one.
    ChooseDuration(ui::FromUtf8(prices.Element(1)));
    图片框EX_支付加载->Stop();
    SetBusy(false);
    编辑框EX_用户账号->setFocus();  // once enabled: a disabled box takes no focus
}

void AddUserTimeWindow::ShowAgentAccount() {
    编辑框EX_用户账号->setText(QString::fromStdString(session_.agentName));
    ++accountQueries_;  // a typed account's answer still on its way is no longer wanted
    const ui::ReplyFor window(this);
    const std::optional<std::string> description = ReadAgentBalance();
    if (window.Dropped()) return;
    标签EX_朋友信息->setText(description ? QString::fromStdString(*description)
                                         : ui::FromUtf8(kAccountQueryFailed));
}

std::optional<std::string> AddUserTimeWindow::ReadAgentBalance() {
    const ui::ReplyFor window(this);
    const core::http::Response reply =
        ui::SendBlocking(core::protocol::UserDescription(session_.baseAddress, session_.agentName));
    if (window.Dropped() || !reply.answered()) return std::nullopt;
    std::string description = core::protocol::ReadText(reply.body);
    const std::string balance = BalanceOfDescription(description);
    const ServiceAmount read = ReadBalance(balance);
    state_.balance = read.cents;
    state_.balanceRefusal = read.refusal;
    // Shown as it is reckoned with; a value that is no amount is named, not shown as money.
    标签EX_可用余额->setText(QString::fromStdString(read.refusal
                                                        ? "可用余额：" + core::InvalidAmountText(balance)
                                                        : BalanceLabel(FormatShortest(read.cents))));
    return description;
}

// After an order that drew on the balance: the account line shows the account's new expiry, the
// balance label what is left, and the next order reckons with it.
void AddUserTimeWindow::RefreshAccount(const std::string& account) {
    const ui::ReplyFor window(this);
    if (account == session_.agentName) {
        ++accountQueries_;  // this answer is newer than any typed query still on its way
        const std::optional<std::string> description = ReadAgentBalance();
        if (window.Dropped()) return;
        if (description && 编辑框EX_用户账号->text().toStdString() == account)
            标签EX_朋友信息->setText(QString::fromStdString(*description));
    } else {
        const bool read = ReadAgentBalance().has_value();
        if (window.Dropped()) return;
        if (read && 编辑框EX_用户账号->text().toStdString() == account) QueryTypedAccount();
    }
    if (选择框_使用余额支付->isChecked()) CalculateBalance();
}

// Runs off the user-interface thread: leaving the box must not swallow the click that left it.
void AddUserTimeWindow::QueryTypedAccount() {
    const std::string account = 编辑框EX_用户账号->text().toStdString();
    if (account.empty()) return;
    const int query = ++accountQueries_;
    // Asked on leaving the box: what the service cannot hold is said beside it, not in a box.
    if (const QString refusal = ui::OutsideGbkNotice({{kAccountCaption, 编辑框EX_用户账号->text()}});
        !refusal.isEmpty()) {
        标签EX_朋友信息->setText(refusal);
        return;
    }
    ui::SendAsync(this, core::protocol::UserDescription(session_.baseAddress, account),
                  [this, query](core::http::Response reply) {
                      if (query != accountQueries_) return;
                      标签EX_朋友信息->setText(
                          reply.answered() ? QString::fromStdString(core::protocol::ReadText(reply.body))
                                           : ui::FromUtf8(kAccountQueryFailed));
                  });
}

// Fills the duration list just before it opens, and only when its item count no longer fits the
// price list. Before the first successful load there is nothing to fill it from.
void AddUserTimeWindow::OpenDurations() {
    if (!state_.priceList) return;
    const PriceList& prices = *state_.priceList;
    if (!DurationListNeedsRebuild(组合框EX_用户时长列表->count(), prices.elements().size())) return;
    QStringList names;
    for (const std::string& name : prices.DurationNames()) names << QString::fromStdString(name);
    组合框EX_用户时长列表->SetItems(names, QIcon(kDurationIcon));
}

void AddUserTimeWindow::ChooseDuration(const QString& text) {
    if (IsFreeAmount(text.toStdString())) {
        state_.price = {};  // ignored, as its price text is
        state_.priceRefusal.reset();
        state_.amountToPay = {};
        标签EX1->setText(ui::FromUtf8(kFreeAmountLabel));
        编辑框EX_其它金额->show();
        if (选择框_使用余额支付->isChecked()) {
            选择框_使用余额支付->setChecked(false);
            SetTextColour(选择框_使用余额支付, "#FFFFFF");
        }
        选择框_使用余额支付->hide();
        标签EX_计算结果->setText(state_.priceList ? QString::fromStdString(state_.priceList->Note())
                                                  : QString());
        return;
    }
    标签EX_计算结果->clear();
    编辑框EX_其它金额->hide();
    选择框_使用余额支付->show();
    if (state_.priceList) {
        if (const auto price = state_.priceList->PriceTextOf(text.toStdString())) {
            ServiceAmount read = ReadPrice(*price);
            state_.price = read.cents;
            state_.priceRefusal = std::move(read.refusal);
        }
    }
    CalculateBalance();
}

// The amount label shows what the order sends (state_.amountToPay); a price or a balance that is
// no amount shows no sum, and the explanation line says why nothing can be ordered.
void AddUserTimeWindow::CalculateBalance() {
    const bool useBalance = 选择框_使用余额支付->isChecked();
    SetTextColour(选择框_使用余额支付, useBalance ? "#FF0000" : "#FFFFFF");
    if (const std::optional<std::string> refusal = OrderRefusal()) {
        state_.amountToPay = {};
        标签EX1->setText(QString::fromStdString(AmountLabel("-")));
        标签EX_计算结果->setText(QString::fromStdString(*refusal));
        return;
    }
    const AmountTexts texts =
        useBalance ? PayWithBalance(state_.price, state_.balance) : PayWithoutBalance(state_.price);
    state_.amountToPay = texts.amount;
    标签EX1->setText(QString::fromStdString(texts.amountLabel));
    标签EX_计算结果->setText(QString::fromStdString(texts.explanation));  // none without the balance
}

std::optional<std::string> AddUserTimeWindow::OrderRefusal() const {
    if (state_.priceRefusal) return state_.priceRefusal;
    if (选择框_使用余额支付->isChecked() && state_.balanceRefusal) return state_.balanceRefusal;
    return std::nullopt;
}

// An emptied box brings back the price list's note, the same text ChooseDuration shows when the
// free amount is selected.
void AddUserTimeWindow::OtherAmountChanged(const QString& text) {
    if (!text.isEmpty())
        标签EX_计算结果->setText(
            QString::fromStdString(TopUpExplanation(text.toStdString(), state_.factorHundredths)));
    else
        标签EX_计算结果->setText(state_.priceList ? QString::fromStdString(state_.priceList->Note())
                                                  : QString());
}

// Returning true keeps an event from the account box, returning false lets the box handle it.
// After an answer is shown, the first Tab only clears it and the second moves on, while a letter
// clears it and is typed as well.
bool AddUserTimeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != 编辑框EX_用户账号) return SkinnedWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool moves = IsEnter(key) || key->key() == Qt::Key_Tab;
        // The first key after an answer clears it; that Tab or Enter stays in the box.
        if (!标签EX_朋友信息->text().isEmpty()) {
            标签EX_朋友信息->clear();
            return moves;
        }
        if (moves) {
            // Moving the focus raises a FocusOut with the Tab reason, which comes back through
            // this filter and starts the account query.
            MoveFocusOn();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the box asks who the account is; a window losing the activation does not.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup, such as the box's own context menu, takes the focus only for a while, so it
        // does not count as leaving either.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) QueryTypedAccount();
    }
    return SkinnedWindow::eventFilter(watched, event);
}

// To the other-amount box while a free amount is being entered, to the duration list otherwise.
void AddUserTimeWindow::MoveFocusOn() {
    // The box's visibility tells the two modes apart, since ChooseDuration and LoadPaymentInfo
    // show it for a free amount and hide it otherwise.
    if (编辑框EX_其它金额->isVisible())
        编辑框EX_其它金额->setFocus(Qt::TabFocusReason);
    else
        组合框EX_用户时长列表->setFocus(Qt::TabFocusReason);
}

// Other stands for the third radio button, which is not tested because it is what remains when the
// first two are unchecked.
PaymentKind AddUserTimeWindow::Kind() const {
    if (单选框EX1->isChecked()) return PaymentKind::Alipay;
    if (单选框EX2->isChecked()) return PaymentKind::WeChat;
    return PaymentKind::Other;
}

void AddUserTimeWindow::CreateOrder() {
    // One order per press, even while a password prompt lets events run.
    if (ordering_) return;
    if (!ui::SendableAsGbk(this, {{kAccountCaption, 编辑框EX_用户账号->text()}})) return;
    ordering_ = true;
    const QPointer<AddUserTimeWindow> alive(this);
    const std::string account = 编辑框EX_用户账号->text().toStdString();
    if (IsFreeAmount(组合框EX_用户时长列表->Text().toStdString())) {
        OrderFreeAmount(account, Kind());
    } else if (const std::optional<std::string> refusal = OrderRefusal()) {
        Notice(QString::fromStdString(*refusal));  // nothing is sent for a sum that is none
    } else {
        const bool drawsOnBalance =
            !BalanceUsed(选择框_使用余额支付->isChecked(), state_.price, state_.balance).empty();
        OrderDuration(account, Kind());
        if (alive && drawsOnBalance) RefreshAccount(account);
    }
    if (alive) ordering_ = false;
}

void AddUserTimeWindow::OrderDuration(const std::string& account, PaymentKind kind) {
    const std::string balanceUsed =
        BalanceUsed(选择框_使用余额支付->isChecked(), state_.price, state_.balance);
    const core::protocol::Call order =
        PricedOrder(session_.baseAddress, account, kind, 组合框EX_用户时长列表->Text().toStdString(),
                    state_.amountToPay, balanceUsed);
    // The balance pays the whole price: the order's page shows it paid, nothing is left to pay.
    const QString purpose = !balanceUsed.empty() && state_.price <= state_.balance ? kToSeeOrder : kToPay;
    const std::optional<SentOrder> sent = SendOrder(order);
    if (!sent) return;
    const bool passwordNeeded =
        sent->reply.HasValue() && sent->reply.value.kind == OrderAsk::Kind::PasswordNeeded;
    if (!passwordNeeded) {
        FollowOrder(*sent, purpose);
        return;
    }
    if (!LogInForBalance(account)) return;
    if (const std::optional<SentOrder> again = SendOrder(order)) FollowOrder(*again, purpose);
}

void AddUserTimeWindow::OrderFreeAmount(const std::string& account, PaymentKind kind) {
    const std::string typed = 编辑框EX_其它金额->text().toStdString();
    if (const auto refusal = FreeAmountRefusal(typed)) {
        Notice(QString::fromStdString(*refusal));
        return;
    }
    if (kind == PaymentKind::WeChat) {
        const std::string address = core::protocol::WeChatPayAddress(
            session_.baseAddress, WeChatOrderNumber(core::TimestampText(false), account), account, typed);
        OpenPage(QString::fromStdString(address),
                 QStringLiteral("微信支付页面地址无效：") + QString::fromStdString(address), kToPay);
        return;
    }
    if (const std::optional<SentOrder> sent =
            SendOrder(core::protocol::CreateTopUpOrder(session_.baseAddress, account, KindText(kind), typed)))
        FollowOrder(*sent, kToPay);
}

// Asks for the account's login password and confirms it for paying from the balance. The typed
// text leaves the prompt's values as soon as its digest is in the request.
bool AddUserTimeWindow::LogInForBalance(const std::string& account) {
    InputBoxValues& values = state_.passwordBox;
    values.prompt = kPasswordPrompt.toStdString();
    const QPointer<AddUserTimeWindow> alive(this);
    (new InputBoxWindow(this, values))->Exec();
    if (!alive || values.confirmed != 1) return false;
    if (!ui::SendableAsGbk(this,
                           {{QStringLiteral("登录密码"), QString::fromStdString(values.entered), true}})) {
        values.ForgetEntered();
        return false;
    }
    const core::protocol::Call login =
        core::protocol::PaymentLogin(session_.baseAddress, account, values.entered);
    values.ForgetEntered();
    const ui::ReplyFor window(this);
    const core::protocol::Reply<BalanceLoggedIn> reply = ReadBalanceLogin(ui::SendBlocking(login));
    if (window.Dropped()) return false;
    switch (reply.kind) {
        case core::protocol::ReplyKind::Value:
            return true;
        case core::protocol::ReplyKind::NoAnswer:
            Notice(ui::FromUtf8(kBalanceLoginFailed));
            return false;
        case core::protocol::ReplyKind::Message:
            Notice(QString::fromStdString(reply.message));
            return false;
    }
    return false;
}

// A reply lost after the service answered is not told as an order that was never made.
std::optional<AddUserTimeWindow::SentOrder> AddUserTimeWindow::SendOrder(const core::protocol::Call& order) {
    const ui::ReplyFor window(this);
    const core::http::Response response = ui::SendBlocking(order);
    if (window.Dropped()) return std::nullopt;
    SentOrder sent{ReadOrderReply(response), {}};
    switch (sent.reply.kind) {
        case core::protocol::ReplyKind::NoAnswer:
            sent.notice = ui::FromUtf8(response.redirected()                ? kOrderRedirected
                                       : ServiceActedButReplyLost(response) ? kOrderReplyLost
                                                                            : kOrderRequestFailed);
            break;
        case core::protocol::ReplyKind::Message:
            sent.notice = QString::fromStdString(sent.reply.message);
            break;
        case core::protocol::ReplyKind::Value:
            sent.notice = QString::fromStdString(sent.reply.value.text);
            break;
    }
    return sent;
}

// The payment page the reply asks for; anything else is told. Only an http or https address
// reaches the browser; any other answer is shown as it came.
void AddUserTimeWindow::FollowOrder(const SentOrder& sent, const QString& purpose) {
    if (sent.reply.HasValue() && sent.reply.value.kind == OrderAsk::Kind::PaymentPage)
        OpenPage(QString::fromStdString(sent.reply.value.address), sent.notice, purpose);
    else
        Notice(sent.notice);
}

// A page the browser could not show is named, so the agent can still open it: `purpose` says
// what he does there.
// The order exists by then: should the window go before the browser's answer, its owner tells.
void AddUserTimeWindow::OpenPage(const QString& address, const QString& refused, const QString& purpose) {
    const QPointer<AddUserTimeWindow> self(this);
    QWidget* owner = parentWidget();
    const core::Session& session = session_;
    QObject* context = owner ? static_cast<QObject*>(owner) : this;
    if (!ui::OpenLink(address, context, [self, owner, &session, address, purpose](bool opened) {
            if (opened) return;
            // Closed meanwhile (hidden, on its way out): the notice goes to the owner.
            if (self && self->isVisible()) {
                ui::ShowNotOpened(session, self, address, purpose);
                return;
            }
            if (self) HandBoxOn(self, owner);
            ui::ShowNotOpened(session, owner, address, purpose);
        }))
        Notice(refused);
}

void AddUserTimeWindow::Notice(const QString& text) {
    ui::MessageBoxWindow::Show(session_, this, ui::kNoticeTitle, text);
}

}  // namespace payment
