#pragma once
// What OK does in MessageBoxWindow for the two finance confirmations: "设置确认" sends the agent's
// identity, "开通确认" opens a one-week trial for the user picked in the main list.
#include <QPointer>
#include <functional>

#include "core/session.h"
#include "ui/message_box_window.h"

namespace finance {

class EditIdentityWindow;

inline const QString kSetIdentityTitle = QStringLiteral("设置确认");
inline const QString kOpenTrialTitle = QStringLiteral("开通确认");

// Sends the name and ID-card number that `window` shows at the moment OK is pressed. "OK": the box
// goes away; anything else stays in the box under "设置结果". Nothing is sent when the window has
// gone meanwhile.
ui::MessageBoxWindow::OkAction SetIdentityAction(const core::Session& session,
                                                 QPointer<EditIdentityWindow> window);

// Opens the trial for the session's selected user at the moment OK is pressed; the service's
// UTF-8 reply stays in the box, under "成功" when it begins with "操作成功", otherwise "提示".
// `opened` runs after a success: what showed the user's products reads them again.
ui::MessageBoxWindow::OkAction OpenTrialAction(const core::Session& session,
                                               std::function<void()> opened = {});

}  // namespace finance
