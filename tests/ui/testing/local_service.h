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
        const int status = process_->Stop();
        process_.reset();
        return status;
    }
    bool Running() const { return process_ != nullptr; }
    // A new service on the port of the last one, with fresh demo data and no session (a service
    // that restarted: the client's address still reaches it); false when it did not start.
    bool RestartOnSamePort() {
        if (!process_) return false;
        const std::string port = std::to_string(process_->port());
        std::vector<std::string> args = extraArgs_;
        if (Stop() != 0) return false;
        args.insert(args.end(), {"--port", port});  // the last --port counts
        return Start(std::move(args));
    }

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
};

}  // namespace testing_support
