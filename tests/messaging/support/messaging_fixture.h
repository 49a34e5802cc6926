#pragma once
// What the messaging window tests share: the local service with the demo agent logged in, a
// session and a data folder for the windows, the main window's badge, and messages put on the
// service directly.
#include <QLabel>

#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include "ui/spoken_label.h"

#include "core/digest.h"
#include "core/http/request.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "messaging/chat_folders.h"
#include "messaging/messenger.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "ui/message_box_window.h"

namespace messaging_test {

class MessagingFixture {
  public:
    bool Start() { return service_.Start() && LogIn(); }
    // The service as it started (its demo data, no session), the agent logged in again.
    bool Reset() { return service_.Reset() && LogIn(); }

    // A fresh data folder, session texts, badge and messenger for one test, with no unread message.
    void Fresh() {
        dataDir_ = std::make_unique<QTemporaryDir>();
        folders.dataDirectory = dataDir_->path().toStdString();
        session.recipientId.clear();
        session.replyName.clear();
        session.replyId.clear();
        main = std::make_unique<QWidget>();
        main->resize(1218, 614);
        badge = new ui::SpokenLabel(main.get(), QStringLiteral("标签_消息数量"), QStringLiteral("未读消息数"),
                                    QString(), QRect());
        main->show();
        ReadAll();
        messenger = new messaging::Messenger(main.get(), session, folders, badge, kAdministratorId);
    }
    void Finish() {
        service_.ClearFaults();
        if (ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance()) delete box;
        main.reset();
        dataDir_.reset();
    }

    // Marks every unread message of the agent read.
    void ReadAll() const {
        for (int i = 0; i < 100; ++i) {
            const std::string reply = core::protocol::Send(core::protocol::NextUnreadMessage(base()));
            if (core::protocol::ReadBars(reply).size() <= 3) return;
        }
    }
    // A message from the agent to himself: it arrives unread.
    bool SendToSelf(const std::string& html) const {
        return core::protocol::ReadText(core::protocol::Send(
                   core::protocol::SendChatMessage(base(), core::ShortMd5(session.agentName), html))) == "OK";
    }
    // A message to the agent from the service's second demo agent, sent through the service's send
    // page as that agent's client sends it; the agent's own session is taken up again afterwards.
    bool SendFromOtherAgent(const std::string& html) {
        const lnldl::testing::DemoLogin& other = service_.process().agents().at(1);
        const bool sender =
            testing_support::LogIn(service_, {other.account.c_str(), other.password.c_str()}).has_value();
        const bool sent =
            sender && core::protocol::ReadText(core::protocol::Send(core::protocol::SendChatMessage(
                          base(), core::ShortMd5(session.agentName), html))) == "OK";
        return LogIn() && sent;
    }
    long Unread() const {
        return core::protocol::ReadInteger(core::protocol::Send(core::protocol::UnreadCount(base())));
    }
    // The newest unread message's fields (marks it read).
    core::protocol::Fields TakeNewest() const {
        return core::protocol::ReadBars(core::protocol::Send(core::protocol::NextUnreadMessage(base())));
    }
    // A picture stored on the service, by its web address.
    std::string Upload(const std::string& name, const std::string& bytes) const {
        const std::string stored = core::protocol::ReadText(
            core::protocol::Send(core::protocol::UploadChatPicture(base(), name, bytes)));
        return core::protocol::ChatPictureAddress(base(), stored);
    }

    // The body of the last request that reached `page`, as it arrived.
    std::string LastBody(const std::string& page) const {
        return core::http::Request(base() + "__admin/last_body?path=" + page);
    }

    const std::string& base() const { return service_.base(); }
    testing_support::LocalService& service() { return service_; }

    core::Session session;
    messaging::ChatFolders folders;
    std::unique_ptr<QWidget> main;
    ui::SpokenLabel* badge = nullptr;
    messaging::Messenger* messenger = nullptr;  // a child of `main`

    static constexpr const char* kAdministratorId = "300989062c94833f";

  private:
    bool LogIn() {
        const std::optional<std::string> agent = testing_support::LogIn(service_);
        if (!agent) return false;
        session.baseAddress = service_.base();
        session.agentName = *agent;
        return true;
    }

    testing_support::LocalService service_;
    std::unique_ptr<QTemporaryDir> dataDir_;
};

}  // namespace messaging_test
