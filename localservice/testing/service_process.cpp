#include "localservice/testing/service_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "core/protocol/form.h"

namespace lnldl::testing {

namespace {
constexpr auto kStartTimeout = std::chrono::seconds(20);

std::filesystem::path MakeFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lnldl-service-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    return pattern;
}

// Reads lines from the child's standard output until the administrator line, which the service
// prints last, or the deadline.
std::vector<std::string> ReadStartLines(int fd) {
    std::vector<std::string> lines;
    std::string pending;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
            lines.push_back(pending.substr(0, nl));
            if (lines.back().rfind("administrator id: ", 0) == 0) return lines;
        }
    }
    throw std::runtime_error("lnldl-localservice did not start");
}
}  // namespace

ServiceProcess::ServiceProcess() : ServiceProcess(Options{}) {}

ServiceProcess::ServiceProcess(Options options) : folder_(MakeFolder()) {
    std::vector<std::string> args{
        LNLDL_LOCALSERVICE_EXE,        "--port", "0", "--db", (folder_ / "service.db").string(), "--uploads",
        (folder_ / "uploads").string()};
    if (options.seedDemo) args.insert(args.end(), {"--seed", "demo"});
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (pid_ == 0) {
        // Only async-signal-safe calls until exec. The service ends with the test process.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        dup2(out[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    try {
        for (const std::string& line : ReadStartLines(out[0])) {
            if (line.rfind("listening on ", 0) == 0) {
                baseUrl_ = line.substr(13);
                port_ = std::stoi(baseUrl_.substr(baseUrl_.rfind(':') + 1));
            } else if (line.rfind("demo agent: ", 0) == 0) {
                const std::string rest = line.substr(12);
                const std::size_t space = rest.find(' ');
                agents_.push_back({rest.substr(0, space), rest.substr(space + 1)});
            } else if (line.rfind("administrator id: ", 0) == 0) {
                adminId_ = line.substr(18);
            }
        }
    } catch (...) {
        close(out[0]);
        Stop();
        throw;
    }
    // The service writes nothing more to standard output; closing our end is harmless.
    close(out[0]);
}

ServiceProcess::~ServiceProcess() {
    Stop();
}

void ServiceProcess::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string ServiceProcess::FaultAddress(std::string_view path, std::string_view kind,
                                         std::string_view arg) const {
    std::string address = baseUrl_ + "__admin/fault?path=" + core::protocol::EncodeValue(path) +
                          "&kind=" + core::protocol::EncodeValue(kind);
    if (!arg.empty()) address += "&arg=" + core::protocol::EncodeValue(arg);
    return address;
}

std::string ServiceProcess::ClearFaultsAddress() const {
    return baseUrl_ + "__admin/fault?clear=1";
}

}  // namespace lnldl::testing
