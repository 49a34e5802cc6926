#pragma once
// The stand-in service: an HTTP server over a database, started in this process.
#include <httplib.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "localservice/faults.h"
#include "localservice/guarded_server.h"

namespace localservice {

struct Context;

struct ServiceOptions {
    std::string bind = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::string dbPath;
    std::filesystem::path uploadDir;  // empty: beside the database, DB + ".uploads"
    bool seedDemo = false;
    int moreUsers = 0;                    // direct users added to the first demo agent beyond the demo's own
    std::optional<std::time_t> seedTime;  // the "now" the demo data are built around; empty: now
    std::optional<std::time_t> clockStart;  // the service's clock runs on from here; empty: the system's
    std::vector<std::pair<std::string, Fault>> faults;
    std::string minVersion = "1.1";
    std::string adminId;                                       // empty: DefaultAdminId()
    bool log = false;                                          // one line per request on standard error
    std::chrono::seconds loginLock{std::chrono::minutes(15)};  // after too many wrong passwords
};

// The administrator's chat identifier unless one is configured: ShortMd5 of "lnladmin".
std::string DefaultAdminId();

class Service {
  public:
    explicit Service(ServiceOptions options);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Binds, serves on a thread of its own and returns the port once requests are answered.
    // Throws std::runtime_error when the address cannot be bound.
    int Start();
    void Stop();

    int port() const { return port_; }
    const std::string& adminId() const;

  private:
    // What the command line sets up at the start and a reset puts back: the schema and the demo
    // data, the faults, the minimum version.
    void PutStartState();
    void ResetToStart();

    ServiceOptions options_;
    std::time_t seedTime_ = 0;  // the "now" of the demo data, kept so a reset builds the same
    std::unique_ptr<Context> context_;
    GuardedServer server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace localservice
