#pragma once
// Starts the real lnldl-localservice for a test: a free port, a fresh database in a temporary
// folder, demo data; stops it and removes the folder on destruction. Plain C++, no Qt.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
        // {"--min-version", "1.2"}.
        std::vector<std::string> extraArgs;
    };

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
    // FaultAddress("soft/lnl/lnldl/xjdl.asp", "delay", "2000"); kind "none" removes it.
    std::string FaultAddress(std::string_view path, std::string_view kind, std::string_view arg = {}) const;
    // Address that removes every fault.
    std::string ClearFaultsAddress() const;

  private:
    void Stop();

    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string baseUrl_;
    std::string adminId_;
    std::vector<DemoLogin> agents_;
};

}  // namespace lnldl::testing
