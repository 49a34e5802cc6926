#pragma once
// Starts the real lnldl-localservice for a test: a port the service picks itself and prints, a
// fresh database in a temporary folder, demo data, its clock at the suite's moment (--clock, unless
// the test gives one); stops it and removes the folder on destruction.
// Plain C++, no Qt: the contract tests and the window tests share it. Built for Windows, the test
// runs under wine and has the Linux service started for it by scripts/lib/wine-run, asked through
// files in the folder LNLDL_TEST_SERVICE names (service_process_windows.cpp).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <sys/types.h>

#include "platform/unique_fd.h"
#endif

namespace lnldl::testing {

struct DemoLogin {
    std::string account;
    std::string password;
};

class ServiceProcess {
  public:
    struct Options {
        bool seedDemo = true;
        // More command-line flags, e.g. {"--fault", "soft/lnl/lnldl/xjdl.asp=delay:2000"} or
        // {"--min-version", "1.2"}; {"--clock", "2027-01-01 00:00:30"} for a day of the test's own.
        std::vector<std::string> extraArgs;
    };

    // Throws std::runtime_error when the service does not start.
    ServiceProcess();
    explicit ServiceProcess(Options options);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // "http://127.0.0.1:PORT/": the base address to give the client.
    const std::string& baseUrl() const { return baseUrl_; }
    int port() const { return port_; }
    // The demo agents in the order the service printed them (empty without demo data).
    const std::vector<DemoLogin>& agents() const { return agents_; }
    // The administrator's chat recipient id the service uses.
    const std::string& adminId() const { return adminId_; }
    // The temporary folder holding the database and the uploads.
    const std::filesystem::path& folder() const { return folder_; }

    // Address of the loopback admin page that sets a fault on one page ("*" for all), e.g.
    // FaultAddress("soft/lnl/lnldl/xjdl.asp", "delay", "2000"); kind "none" removes it. The values
    // travel percent-encoded.
    std::string FaultAddress(std::string_view path, std::string_view kind, std::string_view arg = {}) const;
    // Address that removes every fault.
    std::string ClearFaultsAddress() const;
    // The same switches sent through the client's request routine; true when the service took them.
    bool SetFault(std::string_view path, std::string_view kind, std::string_view arg = {}) const;
    bool ClearFaults() const;
    // Puts the service back as it started: the same demo data, no session (log in again), the
    // command line's faults only, no uploaded picture. Tests that share one service call it
    // between them.
    bool Reset() const;
    // Ends every session and keeps the data (the loopback switch /__admin/sessions?clear=1), as a
    // restart of the service does.
    bool DropSessions() const;

    // Ends the service (SIGTERM, then SIGKILL after a few seconds) and returns its exit status:
    // 0 for a clean end, 128 + N for signal N, -1 when it was not running. A sanitizer report
    // in the service makes the status non-zero. The destructor calls it.
    int Stop();

  private:
    // The service's flags after its database and uploads folder: demo data, the clock, the test's.
    static std::vector<std::string> Flags(const Options& options);
    // Takes the address, the demo agents and the administrator from the lines the service prints
    // at its start.
    void TakeStartLines(const std::vector<std::string>& lines);

    std::filesystem::path folder_;
#ifdef _WIN32
    int request_ = -1;  // the number of the start request, while the service runs
#else
    pid_t pid_ = -1;
    platform::UniqueFd process_;  // pidfd: readable once the service has ended
#endif
    int port_ = 0;
    std::string baseUrl_;
    std::string adminId_;
    std::vector<DemoLogin> agents_;
};

}  // namespace lnldl::testing
