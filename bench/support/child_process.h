#pragma once
// Runs a program as a child process and reports what the benchmarks measure of it: its exit
// status, its CPU time (all threads, user + system), its wall time and what it wrote.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace bench_support {

struct ChildResult {
    bool started = false;
    int exitCode = -1;  // -1 when it did not end normally
    double cpuSeconds = 0;
    double wallSeconds = 0;
    std::string output;  // stdout and stderr together
};

// `environment`: "NAME=value" entries that replace or add to this process's environment.
inline ChildResult RunChild(const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment = {}) {
    ChildResult result;
    std::vector<std::string> entries = environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string& given : environment)
            replaced = replaced || given.starts_with(std::string(name) + "=");
        if (!replaced) entries.emplace_back(text);
    }
    std::vector<char*> envp, argv;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = arguments;
    for (std::string& argument : args) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return result;
    }
    result.started = true;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got > 0) {
            result.output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](timeval t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

// The number after `key` on the last line of `text` that starts with it; a negative number when none.
inline double NumberAfter(std::string_view text, std::string_view key) {
    double value = -1;
    for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
        if (at != 0 && text[at - 1] != '\n') continue;
        std::string digits;
        for (std::size_t i = at + key.size(); i < text.size() && text[i] != '\n'; ++i) {
            if ((text[i] >= '0' && text[i] <= '9') || text[i] == '.') digits += text[i];
        }
        if (!digits.empty()) value = std::stod(digits);
    }
    return value;
}

}  // namespace bench_support
