#include "messaging/send_message_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <functional>

#include "messaging/chat_page.h"
#include "messaging/chat_pictures.h"
#include "messaging/chat_send.h"
#include "messaging/font_name_box.h"
#include "messaging/image_convert.h"
#include "messaging/recipient.h"
#include "ui/blocking.h"
#include "ui/controls.h"
#include "ui/file_dialog.h"
#include "ui/message_box_window.h"
#include "ui/named.h"
#include "ui/text.h"

namespace messaging {
namespace {

// Qt separates the entries of a file filter with ";;" and takes the patterns from the last
// parentheses of each.
const QString kPictureFilter = QStringLiteral(
    "JPG图片（*.jpg） (*.jpg *.jpeg);;PNG图片（*.png） (*.png);;BMP图片（*.bmp） (*.bmp);;所有文件（*.*） "
    "(*)");

// A formatting button: a short caption in its own style, named for what it does.
QPushButton* FormatButton(QWidget* parent, const QString& objectName, const QString& caption, QRect geometry,
                          const QString& name) {
    QPushButton* button = ui::MakeButton(parent, objectName, caption, geometry);
    // A single letter or a bare icon says little, so the full name goes to screen readers and to
    // the tooltip.
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

QPushButton* PictureButton(QWidget* parent, const QString& objectName, const QString& icon, QRect geometry,
                           const QString& name) {
    QPushButton* button = FormatButton(parent, objectName, QString(), geometry, name);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(20, 20));
    return button;
}

QComboBox* MakeCombo(QWidget* parent, const QString& objectName, QRect geometry, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setGeometry(geometry);
    box->setAccessibleName(name);
    return box;
}

// Pressing one of these alone types nothing, so it must not clear a masked recipient in
// eventFilter.
bool IsModifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

}  // namespace

SendMessageWindow::SendMessageWindow(QWidget* parent, core::Session& session, ChatFolders folders)
    : SkinnedWindow(parent, QStringLiteral("发送消息"), QSize(472, 312)),
      session_(session),
      folders_(std::move(folders)),
      settingsFile_(folders_.SettingsFile()),
      标签_标题(AddTitleLabel(QRect(16, 8, 200, 28), 0)),
      UI_NAMED(标签_接收对象, ui::MakeLabel, QStringLiteral("接收对象："), QRect(16, 42, 64, 24)),
      UI_NAMED(编辑框_接收对象, ui::MakeEdit, QString(), QRect(80, 42, 140, 24)),
      UI_NAMED(按钮EX_管理员, ui::MakeButton, QStringLiteral("管理员"), QRect(224, 40, 56, 28)),
      UI_NAMED(标签_客服提示, ui::MakeLabel, QStringLiteral("微信扫右侧联系客服→"), QRect(290, 42, 132, 24)),
      UI_NAMED(图片框_客服二维码, ui::MakeLabel, QString(), QRect(424, 36, 36, 36)),
      UI_NAMED(组合框_字体名称, ui::Make<FontNameBox>, QRect(16, 76, 128, 24), QStringLiteral("字体名称")),
      UI_NAMED(组合框_字体大小, MakeCombo, QRect(148, 76, 80, 24), QStringLiteral("字体大小")),
      UI_NAMED(颜色选择器1, ui::Make<ColourPicker>, QRect(234, 76, 24, 24)),
      UI_NAMED(按钮_加粗, FormatButton, QStringLiteral("B"), QRect(264, 76, 24, 24), QStringLiteral("加粗")),
      UI_NAMED(按钮_倾斜, FormatButton, QStringLiteral("I"), QRect(292, 76, 24, 24), QStringLiteral("倾斜")),
      UI_NAMED(按钮_下划线, FormatButton, QStringLiteral("U"), QRect(320, 76, 24, 24),
               QStringLiteral("下划线")),
      UI_NAMED(按钮_表情, PictureButton, ":/messaging/emoticon_button.png", QRect(356, 76, 24, 24),
               QStringLiteral("表情")),
      UI_NAMED(按钮_图片, PictureButton, ":/messaging/picture_button.png", QRect(384, 76, 24, 24),
               QStringLiteral("图片")),
      UI_NAMED(按钮_截图, PictureButton, ":/messaging/capture_button.png", QRect(412, 76, 24, 24),
               QStringLiteral("截图")),
      UI_NAMED(聊天发送框, ui::Make<ChatComposer>, QRect(16, 106, 440, 144), folders_),
      UI_NAMED(按钮EX_发送消息, ui::MakeButton, QStringLiteral("发送消息"), QRect(356, 262, 100, 30)),
      按钮_消息提醒关闭(AddTitleButton("按钮_消息提醒关闭", ui::TitleButton::Close, QRect(432, 4, 32, 32))),
      UI_NAMED(图片框EX_加载配置, ui::Make<ui::LoadingPicture>, QRect(152, 166, 168, 24)),
      时钟_初始化聊天(
          new ui::OneShotTimer(this, QStringLiteral("时钟_初始化聊天"), [this] { Initialise(); })) {
    编辑框_接收对象->setAccessibleName(QStringLiteral("接收对象"));
    编辑框_接收对象->setPlaceholderText(QStringLiteral("接收用户名"));
    编辑框_接收对象->installEventFilter(this);
    // Drawn at the box's size, so nothing is scaled on screen.
    图片框_客服二维码->setPixmap(
        QPixmap(ui::PictureFor(QStringLiteral(":/messaging/contact_code.png"), devicePixelRatioF())));
    图片框_客服二维码->setAccessibleName(QStringLiteral("客服联系码"));
    for (int size = 1; size <= 7; ++size) 组合框_字体大小->addItem(QStringLiteral("%1号字").arg(size));
    组合框_字体大小->setCurrentIndex(-1);
    QFont boldFont = 按钮_加粗->font(), italicFont = 按钮_倾斜->font(), underlineFont = 按钮_下划线->font();
    boldFont.setBold(true);
    italicFont.setItalic(true);
    underlineFont.setUnderline(true);
    按钮_加粗->setFont(boldFont);
    按钮_倾斜->setFont(italicFont);
    按钮_下划线->setFont(underlineFont);
    for (QPushButton* toggle : {按钮_加粗, 按钮_倾斜, 按钮_下划线}) toggle->setCheckable(true);
    setTabOrder(编辑框_接收对象, 聊天发送框);
    setTabOrder(聊天发送框, 按钮EX_发送消息);

    folders_.Ensure(folders_.Pictures());

    connect(组合框_字体名称, &QComboBox::activated, this, [this](int index) {
        const QString name = 组合框_字体名称->itemText(index);
        聊天发送框->SetFontName(name);
        StoreFontName(settingsFile_, name.toStdString());
        聊天发送框->setFocus();
    });
    connect(组合框_字体大小, &QComboBox::activated, this, [this](int index) {
        聊天发送框->SetFontSize(index + 1);
        StoreFontSize(settingsFile_, index + 1);
        聊天发送框->setFocus();
    });
    connect(颜色选择器1, &ColourPicker::colourChosen, this, [this](QColor colour) {
        聊天发送框->SetColour(colour);
        StoreColour(settingsFile_, StoredFromColour(colour));
        聊天发送框->setFocus();
    });
    const auto toggle = [this](QPushButton* button, std::function<void(ChatComposer&)> command,
                               std::string_view key) {
        connect(button, &QPushButton::clicked, this, [this, button, command = std::move(command), key] {
            command(*聊天发送框);
            ShowToggles();
            StoreToggle(settingsFile_, key, button->isChecked());
            聊天发送框->setFocus();
        });
    };
    toggle(按钮_加粗, &ChatComposer::ToggleBold, kBoldKey);
    toggle(按钮_倾斜, &ChatComposer::ToggleItalic, kItalicKey);
    toggle(按钮_下划线, &ChatComposer::ToggleUnderline, kUnderlineKey);
    connect(聊天发送框, &QTextEdit::currentCharFormatChanged, this, &SendMessageWindow::ShowToggles);

    connect(按钮_表情, &QPushButton::clicked, this, &SendMessageWindow::OpenEmoticons);
    connect(按钮_图片, &QPushButton::clicked, this, &SendMessageWindow::InsertPictureFromDisk);
    connect(按钮_截图, &QPushButton::clicked, this, &SendMessageWindow::Capture);
    connect(按钮EX_管理员, &QPushButton::clicked, this,
            [this] { 编辑框_接收对象->setText(ui::FromUtf8(kAdministratorName)); });
    connect(按钮EX_发送消息, &QPushButton::clicked, this, &SendMessageWindow::Send);
    connect(按钮_消息提醒关闭, &QPushButton::clicked, this, &QWidget::close);
    // Alt+F puts the window away with the text kept.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), this), &QShortcut::activated, this,
            &QWidget::hide);

    // Disabled, with the loading picture, until the initialisation timer has applied the settings.
    setEnabled(false);
    图片框EX_加载配置->Start();
    时钟_初始化聊天->Arm(1000);
}

void SendMessageWindow::Initialise() {
    const ChatSettings settings = ReadChatSettings(settingsFile_);
    聊天发送框->Apply(settings);
    组合框_字体大小->setCurrentIndex(settings.fontSize - 1);
    if (settings.colour) {
        颜色选择器1->SetColour(ColourFromStored(*settings.colour));
    } else {
        颜色选择器1->SetColour(Qt::white);  // the page's own text colour
    }
    组合框_字体名称->addItems(QFontDatabase::families());
    组合框_字体名称->setCurrentIndex(
        settings.fontName.empty() ? -1
                                  : 组合框_字体名称->findText(QString::fromStdString(settings.fontName)));
    if (编辑框_接收对象->text().isEmpty()) 编辑框_接收对象->setText(ui::FromUtf8(kAdministratorName));
    ShowToggles();
    图片框EX_加载配置->Stop();
    图片框EX_加载配置->deleteLater();
    图片框EX_加载配置 = nullptr;
    时钟_初始化聊天->deleteLater();
    时钟_初始化聊天 = nullptr;
    setEnabled(true);
    聊天发送框->show();
    聊天发送框->setFocus();
}

void SendMessageWindow::SetRecipient(const QString& name) {
    编辑框_接收对象->setText(name);
}

void SendMessageWindow::InsertHtml(const QString& html) {
    聊天发送框->InsertHtml(html);
}

void SendMessageWindow::ResetComposer() {
    聊天发送框->Reset();
}

// Reads the file anew, so choices made since the window opened are included.
void SendMessageWindow::ApplyChatSettings() {
    聊天发送框->Apply(ReadChatSettings(settingsFile_));
    ShowToggles();
}

// setChecked does not emit clicked, so refreshing the buttons cannot run a formatting command or
// flip a stored setting.
void SendMessageWindow::ShowToggles() {
    const TextStyle style = 聊天发送框->CurrentStyle();
    按钮_加粗->setChecked(style.bold);
    按钮_倾斜->setChecked(style.italic);
    按钮_下划线->setChecked(style.underline);
}

void SendMessageWindow::ShowNotice(const QString& title, const QString& text) {
    ui::MessageBoxWindow::Show(session_, this, title, text);
}

void SendMessageWindow::Send() {
    const Outgoing message{session_.baseAddress, session_.agentName, 编辑框_接收对象->text().toStdString(),
                           聊天发送框->Fragment()};
    QPointer<SendMessageWindow> alive(this);
    const SendOutcome outcome =
        SendChat(message, folders_, session_.recipientId,
                 [](const core::protocol::Call& call) { return ui::SendBlocking(call); });
    if (!alive) return;
    if (!outcome.sent) {
        // The text stays for another try.
        ShowNotice(QString::fromStdString(outcome.title), QString::fromStdString(outcome.text));
        return;
    }
    ResetComposer();
    ApplyChatSettings();
    hide();
}

void SendMessageWindow::InsertPictureFromDisk() {
    const QString chosen = ui::ChooseOpenFile(this, QStringLiteral("选择图片"), QString(), kPictureFilter);
    if (chosen.isEmpty()) return;
    const QByteArray jpeg = ConvertImage(FileBytes(chosen), static_cast<int>(ImageFormat::Jpeg), 100);
    if (jpeg.isEmpty()) {
        ShowNotice(ui::kNoticeTitle, QStringLiteral("无法读取这个图片文件：%1").arg(chosen));
        return;
    }
    const StoredPicture stored = 聊天发送框->InsertPicture(jpeg);
    if (!stored.written) {
        ShowNotice(ui::kNoticeTitle, QStringLiteral("图片无法保存到聊天图片文件夹：%1").arg(stored.path));
        return;
    }
    聊天发送框->setFocus();
}

void SendMessageWindow::OpenEmoticons() {
    // The picker is created on first use and then shown again, so its callback serves every later
    // choice.
    if (!emoticons_) {
        emoticons_ = new EmoticonPickerWindow(this, folders_, [this](const QString& html) {
            InsertHtml(html);
            activateWindow();
            聊天发送框->setFocus();
        });
    }
    emoticons_->ShowAtMouse();
}

void SendMessageWindow::Capture() {
    if (!ScreenCaptureAvailable(QGuiApplication::platformName())) {
        ShowNotice(ui::kNoticeTitle, QStringLiteral("当前桌面（Wayland）不允许程序读取屏幕，无法截图。"
                                                    "请用系统的截图工具截图并保存，再用“图片”按钮插入。"));
        return;
    }
    FrozenScreen screen = screenSource_ ? screenSource_() : FrozenScreen{};
    if (screen.picture.isNull()) {
        ShowNotice(ui::kNoticeTitle, QStringLiteral("无法读取屏幕，截图失败。"));
        return;
    }
    screenshot_ = new ScreenshotWindow(this, std::move(screen), folders_, [this](const QString& path) {
        InsertHtml(PictureHtml(path));
        activateWindow();
        聊天发送框->setFocus();
    });
    screenshot_->Open();
}

void SendMessageWindow::closeEvent(QCloseEvent* event) {
    ResetComposer();
    ApplyChatSettings();
    hide();
    // Ignoring the event keeps the window alive for the next opening.
    event->ignore();
}

bool SendMessageWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == 编辑框_接收对象) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter moves on to the text; returning true keeps the key from reaching the box.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                聊天发送框->setFocus();
                return true;
            }
            // A masked name cannot be edited, only replaced.
            if (!IsModifierOnly(key->key()) && IsMaskedName(编辑框_接收对象->text().toStdString()))
                编辑框_接收对象->clear();
        }
        // Text composed with an input method may arrive without a usable key press, so it needs
        // its own test. The event still goes on to the box: typing "a" over "138****5678" leaves
        // just "a".
        if (event->type() == QEvent::InputMethod && IsMaskedName(编辑框_接收对象->text().toStdString()))
            编辑框_接收对象->clear();
    }
    return SkinnedWindow::eventFilter(watched, event);
}

}  // namespace messaging
