#pragma once
// The local stand-in service for window tests: the contract tests' fixture (the real executable
// on the port it picks and prints, a fresh demo database, stopped with the test), with the first
// demo agent's login as Qt texts.
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/http/request.h"
#include "localservice/testing/service_process.h"

namespace testing_support {

class LocalService {
  public:
    LocalService() = default;
    // A service that did not end cleanly (a crash, a sanitizer report) fails the test binary.
    ~LocalService() {
        if (process_ && process_->Stop() != 0) {
            qCritical("lnldl-localservice did not end cleanly");
            std::abort();
        }
    }
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    // Starts the service with demo data and more command-line flags, if any; false when it did
    // not start.
    bool Start(std::vector<std::string> extraArgs = {}) {
        extraArgs_ = extraArgs;
        try {
            process_ = std::make_unique<lnldl::testing::ServiceProcess>(
                lnldl::testing::ServiceProcess::Options{true, std::move(extraArgs)});
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
            return false;
        }
        return !process_->agents().empty();
    }

    // Ends the service now (a test of a service that went away) and returns its exit status, 0 for
    // a clean end; Start brings up a new one, on a port of its own.
    int Stop() {
        if (!process_) return -1;
        lastPort_ = process_->port();
        const int status = process_->Stop();
        process_.reset();
        return status;
    }
    bool Running() const { return process_ != nullptr; }
    // A new service on the port of the last one stopped, with its flags, fresh demo data and no
    // session: the client's address reaches it again. False when it did not start.
    bool StartOnLastPort() {
        if (lastPort_ == 0) return false;
        std::vector<std::string> args = extraArgs_;
        args.insert(args.end(), {"--port", std::to_string(lastPort_)});  // the last --port counts
        return Start(std::move(args));
    }
    // A service that restarted: stopped, and up again on its port.
    bool RestartOnSamePort() { return process_ && Stop() == 0 && StartOnLastPort(); }

    // A fault switch of the service for one page ("soft/lnl/lnldl/login.asp") or "*": kind "delay"
    // with arg in milliseconds, "drop", "none", ... True when the service took it.
    bool SetFault(const std::string& path, const std::string& kind, const std::string& arg = {}) const {
        return process_->SetFault(path, kind, arg);
    }
    bool ClearFaults() const { return process_->ClearFaults(); }
    // The demo data, sessions and faults as the service started (see ServiceProcess::Reset).
    bool Reset() const { return process_->Reset(); }
    // Every session ends, the data stay (a service that forgot its sessions).
    bool DropSessions() const { return process_->DropSessions(); }

    // How many requests reached a page ("soft/lnl/lnldl/xjdl.asp") since the last ClearRequestCounts.
    long Requests(const std::string& path) const {
        const std::string count = core::http::Request(base() + "__admin/requests?path=" + path);
        return count.empty() ? -1 : std::stol(count);
    }
    bool ClearRequestCounts() const {
        return core::http::Request(base() + "__admin/requests?clear=1") == "OK";
    }

    const std::string& base() const { return process_->baseUrl(); }
    QString account() const { return QString::fromStdString(process_->agents().front().account); }
    QString password() const { return QString::fromStdString(process_->agents().front().password); }
    lnldl::testing::ServiceProcess& process() { return *process_; }

  private:
    std::unique_ptr<lnldl::testing::ServiceProcess> process_;
    std::vector<std::string> extraArgs_;  // the flags of the last Start
    int lastPort_ = 0;                    // the port of the last service stopped
};

}  // namespace testing_support
