#include "mainwindow/toolbar.h"

#include <QFrame>
#include <algorithm>
#include <iterator>

namespace mainwindow {
namespace {

constexpr int kSeparatorWidth = 2;
constexpr int kSeparators = 4;
constexpr int kHeight = 91;

bool HasFixedPlace(int item) {
    return item >= 1 && item <= Toolbar::kLastFixedItem && item % 2 == 1;
}

// The left edge of a fixed item: its slot, after the separators of the slots before it.
int FixedLeft(int item) {
    const int slot = (item - 1) / 2;
    return slot * Toolbar::kButtonWidth + std::min(slot, kSeparators) * kSeparatorWidth;
}

}  // namespace

Toolbar::Toolbar(QWidget* window, QPoint place)
    : QWidget(window),
      entries_(new Entries(this, QStringLiteral(":/lnldl/mainwindow/toolbar_default.png"),
                           [](int item) { return HasFixedPlace(item) || item > kLastFixedItem; })) {
    setObjectName(QStringLiteral("工具条_大图标"));
    setGeometry(QRect(place, QSize(kFixedWidth, kHeight)));
    setAccessibleName(QStringLiteral("工具条"));
    setStyleSheet(QStringLiteral(
        "QToolButton { color: #ffffff; font-size: 13px; border: none; border-radius: 4px; padding: 2px; }"
        // A light veil over the dark ground (rgba: an eight-digit "#" colour reads as #AARRGGBB, an
        // opaque yellow under the white caption).
        "QToolButton:hover { background: rgba(255, 255, 255, 24); }"
        "QToolButton:pressed { background: rgba(255, 255, 255, 48); }"
        // Where the keyboard is, as on every other control.
        "QToolButton:focus { border: 2px solid #ffd24a; }"
        "QFrame#separator { background: #4a5a78; }"));
    for (int slot = 1; slot <= kSeparators; ++slot) {
        auto* separator = new QFrame(this);
        separator->setObjectName(QStringLiteral("separator"));
        separator->setGeometry(slot * kButtonWidth + (slot - 1) * kSeparatorWidth, 12, kSeparatorWidth,
                               kHeight - 24);
    }
    connect(entries_, &Entries::added, this, &Toolbar::MakeButton);
}

void Toolbar::MakeButton(int index) {
    const Entry& entry = entries_->list()[index];
    const int item = entry.item;
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("按钮_工具条_%1").arg(item));
    button->setText(entry.text);
    button->setAccessibleName(entry.text);
    button->setIcon(QIcon(entries_->IconOf(entry)));
    button->setIconSize(QSize(48, 48));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QToolButton::clicked, this, [this, item] { entries_->Run(item); });
    const auto placed = buttons_.emplace(item, button).first;
    // Among the toolbar's children in the order of the items, as screen readers and the tests that
    // go over the row read them, whatever order the wiring added them in.
    if (const auto next = std::next(placed); next != buttons_.end()) button->stackUnder(next->second);
    if (HasFixedPlace(item))
        button->setGeometry(FixedLeft(item), 0, kButtonWidth, height());
    else
        PlaceNarrowButtons();
    button->show();
    // Tab goes along the row in the order of the items as well.
    QWidget* previous = nullptr;
    for (const auto& [number, each] : buttons_) {
        if (previous) setTabOrder(previous, each);
        previous = each;
    }
}

void Toolbar::PlaceNarrowButtons() {
    int left = kFixedWidth;
    for (const auto& [item, button] : buttons_) {
        if (HasFixedPlace(item)) continue;
        button->setGeometry(left, 0, kNarrowButtonWidth, height());
        left += kNarrowButtonWidth;
    }
    if (left == width()) return;
    resize(left, height());
    emit grown();
}

}  // namespace mainwindow
