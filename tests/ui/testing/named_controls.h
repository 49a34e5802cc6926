#pragma once
// The controls whose names come from the product's layout (标签EX1, 按钮EX3, ...), reached by
// what they do: a test reads "the balance label", not "标签EX8". Found by objectName, as every
// window test finds its controls.
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "testing/gui_test_support.h"
#include "ui/controls.h"

namespace testing_support {

// MyInfoWindow.
struct MyInfoControls {
    const QObject* window;
    QLabel* AgentName() const { return Control<QLabel>(window, "标签EX1"); }
    QLabel* RecommendedRate() const { return Control<QLabel>(window, "标签EX11"); }
    QLabel* SubAgentRate() const { return Control<QLabel>(window, "标签EX9"); }
    QLabel* Balance() const { return Control<QLabel>(window, "标签EX8"); }
    QLabel* SmsBalance() const { return Control<QLabel>(window, "标签EX3"); }
    QLabel* Regional() const { return Control<QLabel>(window, "标签EX2"); }
    QPushButton* IncomeRecords() const { return Control<QPushButton>(window, "按钮EX1"); }
    QPushButton* SmsTopUp() const { return Control<QPushButton>(window, "按钮EX3"); }
    QPushButton* WebPage() const { return Control<QPushButton>(window, "按钮EX4"); }
    QPushButton* Identity() const { return Control<QPushButton>(window, "按钮EX8"); }
    QPushButton* RegionNote() const { return Control<QPushButton>(window, "按钮EX9"); }
};

// OverallConsumptionWindow's dates and query button.
struct IncomeControls {
    const QObject* window;
    QLabel* StartDate() const { return Control<QLabel>(window, "标签EX1"); }
    QLabel* EndDate() const { return Control<QLabel>(window, "标签EX4"); }
    QCalendarWidget* StartCalendar() const { return Control<QCalendarWidget>(window, "月历框EX1"); }
    QCalendarWidget* EndCalendar() const { return Control<QCalendarWidget>(window, "月历框EX2"); }
    QPushButton* Query() const { return Control<QPushButton>(window, "按钮EX1"); }
};

// AddUserTimeWindow's amount and ways to pay.
struct PaymentControls {
    const QObject* window;
    QLabel* Amount() const { return Control<QLabel>(window, "标签EX1"); }
    QRadioButton* Alipay() const { return Control<QRadioButton>(window, "单选框EX1"); }
    QRadioButton* WeChat() const { return Control<QRadioButton>(window, "单选框EX2"); }
    QRadioButton* OtherWay() const { return Control<QRadioButton>(window, "单选框EX3"); }
    ui::PictureBox* AlipayLogo() const { return Control<ui::PictureBox>(window, "图片框EX1"); }
    ui::PictureBox* WeChatLogo() const { return Control<ui::PictureBox>(window, "图片框EX2"); }
};

// SmsTopUpWindow.
struct SmsTopUpControls {
    const QObject* window;
    QLabel* Amount() const { return Control<QLabel>(window, "标签EX1"); }
    QLabel* PackageCaption() const { return Control<QLabel>(window, "标签EX3"); }
};

// The text box of InputBoxWindow and of FollowRemarkWindow.
inline QLineEdit* EnteredText(const QObject* window) {
    return Control<QLineEdit>(window, "编辑框EX1");
}

}  // namespace testing_support
