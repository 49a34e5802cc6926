#pragma once
// What the payment window tests share: one local service, the demo agents who pay, logging in as
// one of them, the service's record of what each page received, and answering the password prompt.
#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>
#include <utility>

#include "core/http/request.h"
#include "core/protocol/call.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "payment/input_box_window.h"
#include "payment/list_box.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "testing/named_controls.h"
#include "ui/message_box_window.h"

namespace payment_test {

// Demo agents of the local service: 30 yuan and a five-element price list; 150 yuan and a list
// without top-up bonus; and the first agent, with the standard list.
using testing_support::Agent;
inline constexpr Agent kThirtyYuan{"daili003", "lnl333333"};
inline constexpr Agent kHundredFiftyYuan{"daili004", "lnl444444"};
inline constexpr Agent kStandard{"daili001", "lnl123456"};

inline constexpr const char* kOrderPage = "soft/lnl/pay/zfb/pay.asp";
inline constexpr const char* kLoginPage = "soft/lnl/pay/zfb/login.asp";
inline constexpr const char* kSmsPage = "soft/lnl/lnldl/zjdx.asp";

// Logs in (a fresh cookie store) and fills the session as the login window does.
inline bool LogIn(const testing_support::LocalService& service, const Agent& agent, core::Session& session) {
    const auto name = testing_support::LogIn(service, agent);
    session = core::Session{};
    session.baseAddress = service.base();
    session.agentName = name.value_or(std::string());
    return name.has_value();
}

// How many requests reached a page of the service since its counts were cleared, and the body of
// the last one as it arrived.
struct Received {
    int count = 0;
    std::string lastBody;
};
inline Received ReceivedBy(const testing_support::LocalService& service, const std::string& page) {
    return {static_cast<int>(service.Requests(page)),
            core::http::Request(service.base() + "__admin/last_body?path=" + page)};
}

// Answers the next password prompt that opens under `window`: types `password` and confirms, or
// closes it without an answer (nullopt). The prompt is modal, so the answer is given from a timer.
// `promptSeen` is set to the prompt text it showed.
inline void AnswerNextPrompt(QWidget* window, std::optional<QString> password,
                             QString* promptSeen = nullptr) {
    auto* poll = new QTimer(window);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, password, promptSeen] {
        auto* prompt = window->findChild<payment::InputBoxWindow*>();
        if (!prompt || !prompt->isVisible()) return;
        poll->deleteLater();
        if (promptSeen) *promptSeen = prompt->findChild<QLabel*>("标签_任务类型")->text();
        if (password) {
            testing_support::EnteredText(prompt)->setText(*password);
            QTest::mouseClick(prompt->findChild<QPushButton*>("按钮EX_保存输入框"), Qt::LeftButton);
        } else {
            QTest::mouseClick(prompt->findChild<QPushButton*>("按钮_修改备注关闭"), Qt::LeftButton);
        }
    });
    poll->start(20);
}

// Chooses an item as the agent does: the list opens and the item is clicked.
inline void ChooseItem(payment::ListBox* box, const QString& text) {
    box->showPopup();
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QRect place = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->Text(), text);
}

inline ui::MessageBoxWindow* Box() {
    return ui::MessageBoxWindow::Instance();
}

}  // namespace payment_test
