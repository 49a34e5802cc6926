/*
 * Builds the OK handlers of two confirmation boxes. Each handler sends its request with a blocking
 * call, checks that the box still exists and then shows the outcome in it. The session is captured
 * by reference, so it must outlive the handler, and its fields are read when OK is pressed.
 */
#include "finance/confirm_actions.h"

#include "core/protocol/finance_endpoints.h"
#include "core/protocol/replies.h"
#include "finance/edit_identity_window.h"
#include "ui/blocking.h"
#include "ui/gbk_check.h"

namespace finance {

ui::MessageBoxWindow::OkAction SetIdentityAction(const core::Session& session,
                                                 QPointer<EditIdentityWindow> window) {
    return [&session, window](ui::MessageBoxWindow& box) {
        if (!window) {
            box.hide();
            return;
        }
        // Typed into again while the question was up: checked as it is sent.
        if (!ui::SendableAsGbk(window, window->SentFields())) {
            box.hide();
            return;
        }
        // The box may be destroyed before the call returns; the reference alone could not tell, so
        // this pointer is tested before the box is touched again.
        const QPointer<ui::MessageBoxWindow> alive(&box);
        const core::http::Response reply = ui::SendBlocking(core::protocol::SetIdentity(
            session.baseAddress, window->Name().toStdString(), window->IdNumber().toStdString()));
        if (!alive) return;
        const std::string text = core::protocol::ReadAnswer(reply);
        // Only this exact text counts as success; any other answer is shown as received.
        if (text == "OK") {
            // Said, and shown as an identity that is set: the boxes can no longer be changed.
            if (window) window->ShowIdentitySet();
            box.ShowResult(QStringLiteral("设置成功"), QStringLiteral("身份信息设置成功！"));
        } else {
            box.ShowResult(QStringLiteral("设置结果"), QString::fromStdString(text));
        }
    };
}

ui::MessageBoxWindow::OkAction OpenTrialAction(const core::Session& session, std::function<void()> opened) {
    return [&session, opened = std::move(opened)](ui::MessageBoxWindow& box) {
        const QPointer<ui::MessageBoxWindow> alive(&box);
        const core::http::Response reply =
            ui::SendBlocking(core::protocol::OpenTrial(session.baseAddress, session.selectedUser));
        if (!alive) return;
        // Tells three outcomes apart: the body of an answered request, a fixed text for a redirect
        // and another for no answer.
        const std::string text = reply.answered()     ? core::protocol::ReadUtf8Text(reply.body)
                                 : reply.redirected() ? std::string(core::protocol::kRedirectedChange)
                                                      : std::string(core::protocol::kNoAnswer);
        const bool success = text.starts_with("操作成功");
        box.ShowResult(success ? QStringLiteral("成功") : ui::kNoticeTitle, QString::fromStdString(text));
        // The callback is optional, and calling an empty std::function would throw.
        if (success && opened) opened();
    };
}

}  // namespace finance
