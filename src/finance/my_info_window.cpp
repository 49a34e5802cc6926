/*
 * Shows the agent's rates, balances, regions and avatar in a window that is hidden rather than
 * destroyed when closed. The constructor and Refresh start the loading picture and arm the same
 * one-shot timer, which calls LoadInfo. That reads the labels first and the region list second,
 * then stops the picture and enables the refresh button. RegionsLoaded derives the regional agent
 * label from the list. The avatar takes its own asynchronous path, started once by the
 * constructor.
 */
#include "finance/my_info_window.h"

#include <QCloseEvent>

#include "core/digest.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/finance_endpoints.h"
#include "finance/edit_identity_window.h"
#include "finance/my_info_labels.h"
#include "finance/region_rows.h"
#include "finance/withdrawal_query_window.h"
#include "ui/blocking.h"
#include "ui/links.h"
#include "ui/list_builder.h"
#include "ui/message_box_window.h"
#include "ui/named.h"
#include "ui/show_or_create.h"
#include "ui/sounds.h"
#include "ui/window_parts.h"

namespace finance {
namespace {

const QString kDefaultAvatar = QStringLiteral(":/lnldl/images/avatar_default.png");

// The caption may be a short form, so the full name serves both screen readers and the tooltip:
// "身份" on the button is announced as "设置身份信息".
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& accessibleName, QRect geometry) {
    QPushButton* button = ui::MakeButton(parent, name, caption, geometry);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    return button;
}

}  // namespace

// Members are initialised in the order of their declaration, so regions_ has to be declared before
// 图片框EX_代理加载, which borrows the list's loading picture.
MyInfoWindow::MyInfoWindow(QWidget* parent, core::Session& session, Opener openSmsTopUp)
    : SkinnedWindow(parent, QStringLiteral("个人中心"), QSize(841, 660)),
      session_(session),
      openSmsTopUp_(std::move(openSmsTopUp)),
      标签_标题(AddTitleLabel()),
      按钮_关闭(AddTitleButton("按钮_关闭", ui::TitleButton::Close, QRect(797, 8, 32, 32))),
      UI_NAMED(图片框_头像, ui::Make<ui::PictureBox>, QRect(64, 70, 82, 82)),
      UI_NAMED(按钮EX8, Button, QStringLiteral("身份"), QStringLiteral("设置身份信息"),
               QRect(118, 130, 44, 28)),
      UI_NAMED(标签EX1, ui::MakeLabel,
               QStringLiteral("代理用户名：") + QString::fromStdString(session.agentName),
               QRect(190, 70, 560, 28)),
      UI_NAMED(标签EX11, ui::Make<ui::SpokenLabel>, QString(), QStringLiteral("推荐代理佣金比例：-"),
               QRect(190, 104, 270, 28)),
      UI_NAMED(标签EX9, ui::Make<ui::SpokenLabel>, QString(), QStringLiteral("子级代理佣金比例：-"),
               QRect(470, 104, 270, 28)),
      UI_NAMED(标签EX8, ui::Make<ui::SpokenLabel>, QString(), QStringLiteral("可用余额：-元"),
               QRect(190, 138, 270, 28)),
      UI_NAMED(按钮EX1, Button, QStringLiteral("收支明细"), QStringLiteral("我的收支查询"),
               QRect(470, 138, 88, 28)),
      UI_NAMED(标签EX3, ui::Make<ui::SpokenLabel>, QString(), QStringLiteral("短信余额：-"),
               QRect(190, 172, 270, 28)),
      UI_NAMED(按钮EX3, Button, QStringLiteral("增加短信"), QStringLiteral("增加短信余额"),
               QRect(470, 172, 88, 28)),
      UI_NAMED(标签EX2, ui::Make<ui::SpokenLabel>, QString(), QStringLiteral("区域代理：-"),
               QRect(190, 206, 270, 28)),
      UI_NAMED(按钮EX4, Button, QStringLiteral("代理网页"), QStringLiteral("打开代理网页"),
               QRect(470, 206, 88, 28)),
      UI_NAMED(按钮EX9, Button, QStringLiteral("区域代理说明"), QStringLiteral("区域代理说明"),
               QRect(64, 262, 120, 28)),
      UI_NAMED(按钮EX_刷新我的代理信息, Button, QStringLiteral("刷新"), QStringLiteral("刷新"),
               QRect(688, 262, 88, 28)),
      UI_NAMED(标签_信息提示, ui::Make<ui::SpokenLabel>, QStringLiteral("读取结果"), QString(),
               QRect(190, 262, 490, 28)),
      时钟_初始化我的信息(
          new ui::OneShotTimer(this, QStringLiteral("时钟_初始化我的信息"), [this] { LoadInfo(); })),
      regions_(ui::MakeListWindow(this, regionState_,
                                  {.names = {.grid = QStringLiteral("超级列表框EX_区域列表"),
                                             .hint = QStringLiteral("标签_区域提示")},
                                   .grid = QRect(64, 300, 712, 230)},
                                  {.gridName = QStringLiteral("区域列表"),
                                   .columns = {{"序号", 60},
                                               {"地区名称", 100},
                                               {"起始时间", 170},
                                               {"结束时间", 170},
                                               {"代理类型", 100},
                                               {"佣金比例", 100}},
                                   .timerName = QStringLiteral("时钟_查询区域")},
                                  [this](const core::ListState& state) { return RegionQuery(state); })),
      图片框EX_代理加载(regions_->parts().picture) {
    setObjectName("MyInfoWindow");
    图片框_头像->setAccessibleName(QStringLiteral("头像"));
    图片框_头像->setScaledContents(true);
    图片框_头像->setCursor(Qt::ArrowCursor);
    图片框_头像->ShowPicture(kDefaultAvatar);
    // The first function is true only while the loading picture is hidden, so that the key can be
    // held back during a load.
    ui::AddRefreshKey(
        this, [this] { return 图片框EX_代理加载->isHidden(); }, [this] { Refresh(); });
    connect(regions_, &ui::PagedList::loaded, this, &MyInfoWindow::RegionsLoaded);

    connect(按钮EX1, &QPushButton::clicked, this, [this] {
        ui::Play(ui::Sound::Message);
        (new WithdrawalQueryWindow(this, session_))->Open();
    });
    // Without an opener the button does nothing. The callback may come after this window is gone,
    // hence the guarded pointer; it reads only the labels again, as a top-up does not change the
    // regions.
    connect(按钮EX3, &QPushButton::clicked, this, [this] {
        if (openSmsTopUp_)
            openSmsTopUp_(this, [self = QPointer<MyInfoWindow>(this)] {
                if (self) self->ReadLabels();
            });
    });
    connect(按钮EX4, &QPushButton::clicked, this, [this] {
        const QString page = QString::fromStdString(core::protocol::AgentWebPage(session_.baseAddress));
        const auto notOpened = [this, page] {
            ui::ShowNotOpened(session_, this, page, QStringLiteral("查看代理网页"));
        };
        // Opening can fail in two ways: at once, by returning false, or later, by calling back
        // with false. Both end in the same message.
        if (!ui::OpenLink(page, this, [notOpened](bool opened) {
                if (!opened) notOpened();
            }))
            notOpened();
    });
    connect(按钮EX9, &QPushButton::clicked, this, [this] {
        ui::MessageBoxWindow::Show(session_, this, ui::kNoticeTitle,
                                   QStringLiteral("区域代理为商业代理，可联系客服获取区域代理权限"));
    });
    // The identity window deletes itself when closed, so the next click after that needs a new
    // one, which asks the service again.
    connect(按钮EX8, &QPushButton::clicked, this, [this] {
        ui::ShowOrCreate(identityWindow_, [this] { return new EditIdentityWindow(this, session_); });
    });
    connect(按钮EX_刷新我的代理信息, &QPushButton::clicked, this, &MyInfoWindow::Refresh);
    // Connected to hide, not close, so the window and its last values are still there when it is
    // shown again.
    connect(按钮_关闭, &QPushButton::clicked, this, &QWidget::hide);

    FetchAvatar();
    图片框EX_代理加载->Start();
    时钟_初始化我的信息->Arm(1000);
}

EditIdentityWindow* MyInfoWindow::IdentityWindow() const {
    return identityWindow_.data();
}

// The button stays disabled until LoadInfo has finished or ReadLabels has dropped its reply, so
// clicks cannot pile up loads.
void MyInfoWindow::Refresh() {
    按钮EX_刷新我的代理信息->setEnabled(false);
    图片框EX_代理加载->Start();
    时钟_初始化我的信息->Arm(1000);
}

void MyInfoWindow::closeEvent(QCloseEvent* event) {
    // Closed by the system: hidden like the close button does; the window lives for the run.
    event->ignore();
    hide();
}

// Returns false only when the reply was dropped. A missing answer or a message from the service
// still returns true, so LoadInfo goes on to the region list.
bool MyInfoWindow::ReadLabels() {
    // The window outlives the request (a deletion meanwhile waits for this handler); hidden
    // meanwhile, it drops the reply.
    const ui::ReplyFor window(this);
    const auto reply = ReadMyInfo(ui::SendBlocking(core::protocol::MyInfo(session_.baseAddress)));
    if (window.Dropped()) {
        // LoadInfo returns at once after a drop, so the loading state is undone here; otherwise
        // the window would come back with the picture running and the button disabled.
        图片框EX_代理加载->Stop();
        按钮EX_刷新我的代理信息->setEnabled(true);
        return false;
    }
    switch (reply.kind) {
        case core::protocol::ReplyKind::Value: {
            const MyInfoLabels& labels = reply.value;
            标签EX11->setText(QString::fromStdString(labels.recommendedRate));
            标签EX9->setText(QString::fromStdString(labels.subRate));
            标签EX8->setText(QString::fromStdString(labels.balance));
            标签EX3->setText(QString::fromStdString(labels.sms));
            // A good record removes the notice and the tip that an earlier failed read may have
            // left.
            标签_信息提示->clear();
            标签_信息提示->setToolTip({});
            break;
        }
        // The labels keep what the last record said, and the agent is told they are not new.
        case core::protocol::ReplyKind::NoAnswer:
            标签_信息提示->setText(QStringLiteral("没有收到服务器的应答，余额等信息没有更新，请稍后刷新。"));
            break;
        case core::protocol::ReplyKind::Message: {
            // The service's text may be a whole error page: the line shows what fits, the tip all.
            const QString text =
                QStringLiteral("余额等信息没有更新：") + QString::fromStdString(reply.message);
            // simplified() folds line breaks and runs of spaces into single spaces, so the text
            // can be cut to one line; the tip keeps it unfolded.
            标签_信息提示->setText(标签_信息提示->fontMetrics().elidedText(text.simplified(), Qt::ElideRight,
                                                                           标签_信息提示->width()));
            标签_信息提示->setToolTip(text);
            break;
        }
    }
    return true;
}

// The region list is loaded after the labels, and the picture covers both steps. The window may be
// destroyed during the list's load, so alive is tested before any member is touched again.
void MyInfoWindow::LoadInfo() {
    const QPointer<MyInfoWindow> alive(this);
    if (!ReadLabels()) return;
    regions_->Load();
    if (!alive) return;
    图片框EX_代理加载->Stop();
    按钮EX_刷新我的代理信息->setEnabled(true);
}

ui::PageQuery MyInfoWindow::RegionQuery(const core::ListState& state) const {
    ui::PageQuery query;
    query.call = core::protocol::MyRegions(session_.baseAddress, state.page);
    query.messageKeepsPageLabel = true;
    // Captures nothing, so turning the reply into rows does not depend on this window.
    query.rows = [](const core::http::Response& reply, const core::ListState&) { return RegionPage(reply); };
    return query;
}

// Rows in the grid mean a regional agent. An answered request without rows means "否", while an
// unanswered one leaves the label unchanged.
void MyInfoWindow::RegionsLoaded() {
    const bool regional = RegionGrid()->RowCount() > 0;
    // A failed request says nothing about the agent: the label keeps what the last answer said.
    if (!regional && !regions_->Answered()) return;
    标签EX2->setText(regional ? QStringLiteral("区域代理：是") : QStringLiteral("区域代理：否"));
    if (regional) 按钮EX9->show();
}

// A HEAD request first finds out whether the service has a picture, so the body is fetched only
// when there is one. Both requests are copies of one call and differ only in the method; the
// address is built from a digest of the agent's name.
void MyInfoWindow::FetchAvatar() {
    core::protocol::Call get =
        core::protocol::Avatar(session_.baseAddress, core::ShortMd5(session_.agentName));
    core::protocol::Call head = get;
    head.method = core::http::Method::Head;
    ui::RunAsync<core::http::Response>(
        this, [head] { return core::protocol::SendDetailed(head); },
        [this, get](core::http::Response response) {
            // Anything but status 200 counts as no picture, and the empty bytes make ShowAvatar
            // use the default one.
            if (!response.ok() || response.status != 200) {
                ShowAvatar({});
                return;
            }
            ui::SendAsync(this, get, [this](core::http::Response reply) { ShowAvatar(reply.body); });
        });
}

// Empty bytes and bytes that are no readable image both lead to the default picture; the empty
// case is tested first, so nothing is decoded then. avatarFromService_ tells which picture is
// shown, while avatarChecked_ becomes true either way, as it only says that the attempt has ended.
void MyInfoWindow::ShowAvatar(const std::string& bytes) {
    QPixmap picture;
    avatarFromService_ = !bytes.empty() && picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                                                static_cast<uint>(bytes.size()));
    if (avatarFromService_) {
        图片框_头像->setPixmap(picture);
    } else {
        图片框_头像->ShowPicture(kDefaultAvatar);
    }
    avatarChecked_ = true;
}

}  // namespace finance
