#include "localservice/testing/service_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace lnldl::testing {

namespace {
constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopTimeout = std::chrono::seconds(5);

std::filesystem::path MakeFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lnldl-service-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    return pattern;
}

// A descriptor that turns readable when the process ends. Through syscall: glibc 2.36 declares
// pidfd_open without C linkage for C++.
platform::UniqueFd OpenProcess(pid_t pid) {
    return platform::UniqueFd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// True when `fd` turns readable before the deadline.
bool ReadableBefore(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, MillisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0;
    }
}

// Reads lines from the child's standard output until the administrator line, which the service
// prints last, or the deadline.
std::vector<std::string> ReadStartLines(int fd) {
    std::vector<std::string> lines;
    std::string pending;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (ReadableBefore(fd, deadline)) {
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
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
    const std::vector<std::string> flags = Flags(options);
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    platform::UniqueFd readEnd(out[0]);
    platform::UniqueFd writeEnd(out[1]);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (pid_ == 0) {
        // Only async-signal-safe calls until exec. The service ends with the test process.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        dup2(writeEnd.get(), STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    process_ = OpenProcess(pid_);
    writeEnd.Close();  // the child's copy alone keeps the pipe open: its end reads as end of file
    try {
        TakeStartLines(ReadStartLines(readEnd.get()));
    } catch (...) {
        Stop();
        throw;
    }
    // The service writes nothing more to standard output; our end closes here.
}

ServiceProcess::~ServiceProcess() {
    Stop();
}

int ServiceProcess::Stop() {
    int result = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Without a process descriptor (a kernel before 5.3) the wait below blocks until the end.
        if (process_.valid() &&
            !ReadableBefore(process_.get(), std::chrono::steady_clock::now() + kStopTimeout)) {
            kill(pid_, SIGKILL);
        }
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
        process_.Close();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    return result;
}

}  // namespace lnldl::testing
