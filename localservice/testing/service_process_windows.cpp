// Under wine the test cannot start the Linux service itself: it asks scripts/lib/wine-run, which
// watches the folder LNLDL_TEST_SERVICE names. A request is a file that appears whole (written,
// then renamed): "start-N" with the service's flags one to a line, answered by "reply-N" with the
// service's start lines and its folder ("folder: ..."); "stop-N", answered by "stopped-N" with the
// service's exit status.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "localservice/testing/service_process.h"

namespace lnldl::testing {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopTimeout = std::chrono::seconds(10);

std::filesystem::path RequestFolder() {
    const char* folder = std::getenv("LNLDL_TEST_SERVICE");
    if (folder == nullptr || *folder == '\0')
        throw std::runtime_error(
            "no local service: LNLDL_TEST_SERVICE names no folder (scripts/lib/wine-run)");
    return folder;
}

void Send(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        out << text;
        if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, file);
}

// The lines of `file` once it appears, which it then removes; nothing after the deadline.
std::vector<std::string> Await(const std::filesystem::path& file, std::chrono::steady_clock::duration wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::error_code error;
    while (!std::filesystem::exists(file, error)) {
        if (std::chrono::steady_clock::now() > deadline) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    std::filesystem::remove(file, error);
    return lines;
}

}  // namespace

ServiceProcess::ServiceProcess() : ServiceProcess(Options{}) {}

ServiceProcess::ServiceProcess(Options options) {
    static std::atomic<int> requests{0};
    const std::filesystem::path folder = RequestFolder();
    const int request = requests++;
    std::string flags;
    for (const std::string& flag : Flags(options)) flags += flag + "\n";
    Send(folder / ("start-" + std::to_string(request)), flags);
    const std::vector<std::string> lines =
        Await(folder / ("reply-" + std::to_string(request)), kStartTimeout);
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
    const std::filesystem::path folder = RequestFolder();
    Send(folder / ("stop-" + number), "");
    const std::vector<std::string> status = Await(folder / ("stopped-" + number), kStopTimeout);
    return status.empty() ? -1 : std::atoi(status.front().c_str());
}

}  // namespace lnldl::testing
