#include "ui/system_message_box.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "ui/controls.h"
#include "ui/named.h"
#include "ui/window_announcer.h"

namespace ui {
namespace {
ScriptedSystemMessages* g_script = nullptr;

// Design measures: the text's width between these, the buttons as on the client's own box.
constexpr int kMargin = 30;
constexpr int kTextTop = 56;
constexpr int kNarrowestText = 300;
constexpr int kWidestText = 520;
constexpr QSize kButton(88, 28);
constexpr int kButtonGap = 14;

// The standard buttons in the order the system's box shows them, with their translated captions.
struct Standard {
    QMessageBox::StandardButton button;
    QString caption;
};
std::vector<Standard> StandardButtons(QMessageBox::StandardButtons buttons) {
    static constexpr QMessageBox::StandardButton kOrder[] = {
        QMessageBox::Ok,     QMessageBox::Save,           QMessageBox::SaveAll, QMessageBox::Open,
        QMessageBox::Yes,    QMessageBox::YesToAll,       QMessageBox::No,      QMessageBox::NoToAll,
        QMessageBox::Abort,  QMessageBox::Retry,          QMessageBox::Ignore,  QMessageBox::Close,
        QMessageBox::Cancel, QMessageBox::Discard,        QMessageBox::Help,    QMessageBox::Apply,
        QMessageBox::Reset,  QMessageBox::RestoreDefaults};
    // The platform's own captions ("确定", "取消"), as Qt's box would show them.
    const QDialogButtonBox captions{QDialogButtonBox::StandardButtons(int(buttons))};
    std::vector<Standard> shown;
    for (const QMessageBox::StandardButton button : kOrder)
        if (buttons & button)
            if (const QPushButton* b = captions.button(QDialogButtonBox::StandardButton(int(button))))
                shown.push_back({button, b->text()});
    return shown;
}

// What Escape and the close button answer: Cancel where there is one, the one button of a box of
// one, otherwise No; none else.
int EscapeOf(const std::vector<Standard>& buttons) {
    const auto index = [&](QMessageBox::StandardButton wanted) {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].button == wanted) return static_cast<int>(i);
        return -1;
    };
    if (const int cancel = index(QMessageBox::Cancel); cancel >= 0) return cancel;
    if (buttons.size() == 1) return 0;
    return index(QMessageBox::No);
}

// The index of the button pressed, or -1 (closed without an escape button, or gone with its owner).
int ExecBox(QWidget* parent, const QString& title, const QString& text, const QStringList& captions,
            int escapeButton) {
    // The window reports the index + 1, so that a window destroyed unanswered (0) answers nothing.
    return (new SystemMessageWindow(parent, title, text, captions, escapeButton))->Exec() - 1;
}

}  // namespace

SystemMessageWindow::SystemMessageWindow(QWidget* owner, const QString& title, const QString& text,
                                         const QStringList& captions, int escapeButton)
    : ModalWindow(owner, title, QSize(kNarrowestText + 2 * kMargin, 180)),
      UI_NAMED(标签_内容, MakeLabel, text, QRect()),
      按钮_关闭(AddTitleButton(QStringLiteral("按钮_关闭"), TitleButton::Close, QRect())),
      escapeButton_(escapeButton) {
    setObjectName(QStringLiteral("系统信息框"));
    // A reader announces an alert at once, with what it says.
    setProperty(kAccessibleRole, static_cast<int>(QAccessible::AlertMessage));
    setAccessibleDescription(text);
    QLabel* heading = AddTitleLabel();
    标签_内容->setWordWrap(true);
    标签_内容->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    标签_内容->ensurePolished();
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton* button = MakeButton(this, QStringLiteral("按钮_%1").arg(i + 1), captions[i], QRect());
        connect(button, &QPushButton::clicked, this, [this, i] { Press(i); });
        buttons_.push_back(button);
    }
    connect(按钮_关闭, &QPushButton::clicked, this, &QWidget::close);

    // As wide as the text's longest line wants, within bounds, and as high as it then wraps.
    const int count = static_cast<int>(buttons_.size());
    const int row = count * kButton.width() + std::max(0, count - 1) * kButtonGap;
    const int natural = 标签_内容->fontMetrics()
                            .boundingRect(QRect(0, 0, kWidestText, 10000), Qt::TextWordWrap, text)
                            .width();
    const int textWidth = std::clamp(std::max(natural, row), kNarrowestText, kWidestText);
    const int textHeight = std::max(标签_内容->heightForWidth(textWidth), 标签_内容->fontMetrics().height());
    const int width = textWidth + 2 * kMargin;
    const int buttonsTop = kTextTop + textHeight + 20;
    resize(width, buttonsTop + kButton.height() + 20);
    heading->setGeometry(24, 10, width - 24 - 52, 32);
    按钮_关闭->setGeometry(width - 42, 10, 32, 32);
    按钮_关闭->setIconSize(QSize(32, 32));  // made before the width was known
    标签_内容->setGeometry(kMargin, kTextTop, textWidth, textHeight);
    int left = width - kMargin - row;
    for (QPushButton* button : buttons_) {
        button->setGeometry(QRect(QPoint(left, buttonsTop), kButton));
        left += kButton.width() + kButtonGap;
    }
    // The first button is the default: the box opens on it.
    if (!buttons_.empty()) buttons_.front()->setFocus(Qt::OtherFocusReason);
}

void SystemMessageWindow::Press(int index) {
    if (answered_) return;  // one press, one answer
    answered_ = true;
    answer_ = index;
    Done(index + 1);
}

void SystemMessageWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat()) {
        event->accept();
        const auto focused = std::find(buttons_.begin(), buttons_.end(), focusWidget());
        if (focused != buttons_.end())
            Press(static_cast<int>(focused - buttons_.begin()));
        else if (focusWidget() == 按钮_关闭)
            close();
        else if (!buttons_.empty())
            Press(0);
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    ModalWindow::keyPressEvent(event);
}

void SystemMessageWindow::showEvent(QShowEvent* event) {
    ModalWindow::showEvent(event);
    if (!event->spontaneous()) AnnounceAlert(this, false);
}

void SystemMessageWindow::closeEvent(QCloseEvent* event) {
    // Closed without a button (Escape, the close button, the system): the escape button's answer.
    if (!answered_) {
        answered_ = true;
        answer_ = escapeButton_;
        SetResult(escapeButton_ + 1);
    }
    ModalWindow::closeEvent(event);
}

ScriptedSystemMessages::ScriptedSystemMessages() {
    g_script = this;
}
ScriptedSystemMessages::~ScriptedSystemMessages() {
    g_script = nullptr;
}

QMessageBox::StandardButton ShowSystemMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons buttons) {
    if (g_script) {
        g_script->shown.push_back({icon, title, text});
        if (g_script->answers.empty()) return QMessageBox::Ok;
        const QMessageBox::StandardButton answer = g_script->answers.front();
        g_script->answers.pop_front();
        return answer;
    }
    std::vector<Standard> standard = StandardButtons(buttons);
    if (standard.empty()) standard = StandardButtons(QMessageBox::Ok);
    QStringList captions;
    for (const Standard& button : standard) captions.append(button.caption);
    const int answer = ExecBox(parent, title, text, captions, EscapeOf(standard));
    return answer >= 0 && answer < static_cast<int>(standard.size()) ? standard[answer].button
                                                                     : QMessageBox::NoButton;
}

int ShowSystemChoice(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     const QStringList& buttons) {
    if (g_script) {
        g_script->shown.push_back({icon, title, text});
        if (g_script->choices.empty()) return -1;
        const int choice = g_script->choices.front();
        g_script->choices.pop_front();
        return choice;
    }
    // Escape and closing answer the last button, the one that leaves ("取消").
    return ExecBox(parent, title, text, buttons, static_cast<int>(buttons.size()) - 1);
}

}  // namespace ui
