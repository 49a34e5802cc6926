// Under wine the test cannot start the Linux service itself: it asks scripts/lib/wine-run
// (linux_side.h): "start-N" with the service's flags one to a line, answered by "reply-N" with the
// service's start lines and its folder ("folder: ..."); "stop-N", answered by "stopped-N" with the
// service's exit status.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "localservice/testing/linux_side.h"
#include "localservice/testing/service_process.h"

namespace lnldl::testing {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopTimeout = std::chrono::seconds(10);

}  // namespace

ServiceProcess::ServiceProcess() : ServiceProcess(Options{}) {}

ServiceProcess::ServiceProcess(Options options) {
    static std::atomic<int> requests{0};
    const int request = requests++;
    std::string flags;
    for (const std::string& flag : Flags(options)) flags += flag + "\n";
    SendToLinuxSide("start-" + std::to_string(request), flags);
    const std::vector<std::string> lines =
        AwaitFromLinuxSide("reply-" + std::to_string(request), kStartTimeout);
    request_ = request;
    for (const std::string& line : lines)
        if (line.rfind("folder: ", 0) == 0) folder_ = line.substr(8);
    TakeStartLines(lines);
    if (baseUrl_.empty() || adminId_.empty()) {
        Stop();
        throw std::runtime_error("lnldl-localservice did not start");
    }
}

ServiceProcess::~ServiceProcess() {
    Stop();
}

int ServiceProcess::Stop() {
    if (request_ < 0) return -1;
    const std::string number = std::to_string(request_);
    request_ = -1;
    SendToLinuxSide("stop-" + number, "");
    const std::vector<std::string> status = AwaitFromLinuxSide("stopped-" + number, kStopTimeout);
    return status.empty() ? -1 : std::atoi(status.front().c_str());
}

}  // namespace lnldl::testing
