// The client's start-up beside a bare Qt Widgets window with one Chinese label: from launch until
// one second after the first window was exposed (the login window, mapped and painted), the CPU
// time of all threads, the peak resident size and the instructions. The client is started with an
// address where nothing listens, so it does what it does before any request.
//
// Both programs end by the same probe (src/app/startup_probe.h). They run on a private Xvfb when
// there is one (otherwise offscreen, or with --offscreen), with a private home and runtime folder.
// Native runs of the two alternate in random order within each round (CPU time, peak resident
// size); callgrind counts the instructions in separate runs.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/callgrind.h"
#include "support/child_process.h"
#include "support/ratio_reporter.h"

namespace {

constexpr double kCpuGoal = 1.3;
constexpr double kMemoryGoal = 1.3;
constexpr int kAfterExposeMilliseconds = 1000;

// An Xvfb server on a display number it chose itself, ended with this object.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd",   fd,          "-screen",
                                         "0",    "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool started = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (started && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!started) pid_ = -1;
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& display() const { return display_; }  // "" when Xvfb did not start

  private:
    pid_t pid_ = -1;
    std::string display_;
};

enum class Program { BareWindow, Client };

std::vector<std::string> commonEnvironment;
std::string platformText;

std::vector<std::string> Command(Program program) {
    if (program == Program::BareWindow) return {LNLDL_BARE_WINDOW};
    return {LNLDL_CLIENT, "--base-url", "http://127.0.0.1:9/"};
}

void Measure(benchmark::State& state, Program program) {
    for (auto _ : state) {
        std::vector<std::string> environment = commonEnvironment;
        const auto launch = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
        environment.push_back("LNLDL_STARTUP_PROBE_T0=" + std::to_string(launch));
        const bench_support::ChildResult run = bench_support::RunChild(Command(program), environment);
        const double peakKb = bench_support::NumberAfter(run.output, "startup-probe-vmhwm-kb ");
        const double exposedMs = bench_support::NumberAfter(run.output, "startup-probe-exposed-ms ");
        if (run.exitCode != 0 || peakKb <= 0 || exposedMs <= 0) {
            state.SkipWithError(("the run did not end by the probe: " + run.output).c_str());
            break;
        }
        state.SetIterationTime(run.cpuSeconds);
        state.counters["rss_mb"] = peakKb / 1024;
        state.counters["exposed_ms"] = exposedMs;
        state.counters["wall_ms"] = run.wallSeconds * 1000;
    }
}

void Count(benchmark::State& state, Program program) {
    bench_support::CountInChild(state, Command(program), true, 0, 1, commonEnvironment);
}

void BM_BareWindow(benchmark::State& state) {
    Measure(state, Program::BareWindow);
}
void BM_Client(benchmark::State& state) {
    Measure(state, Program::Client);
}
void BM_BareWindowInstructions(benchmark::State& state) {
    Count(state, Program::BareWindow);
}
void BM_ClientInstructions(benchmark::State& state) {
    Count(state, Program::Client);
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(11);
BENCHMARK(BM_Client)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(11);
BENCHMARK(BM_BareWindowInstructions)->Apply(bench_support::CountedRuns);
BENCHMARK(BM_ClientInstructions)->Apply(bench_support::CountedRuns);

}  // namespace

int main(int argc, char** argv) {
    bool offscreen = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offscreen") == 0)
            offscreen = true;
        else
            args.push_back(argv[i]);
    }
    if (!bench_support::InitialiseInterleaved(static_cast<int>(args.size()), args.data())) return 1;

    // A private home and runtime folder: no settings, remembered account or running copy of the
    // client from outside, and the single-instance socket has a place of its own.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("lnldl-startup-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home / "run");
    chmod((home / "run").c_str(), 0700);
    commonEnvironment = {"HOME=" + home.string(),
                         "XDG_RUNTIME_DIR=" + (home / "run").string(),
                         "XDG_CONFIG_HOME=" + (home / "config").string(),
                         "XDG_DATA_HOME=" + (home / "data").string(),
                         "LANG=C.UTF-8",
                         "LC_ALL=",
                         "LNLDL_STARTUP_PROBE_MS=" + std::to_string(kAfterExposeMilliseconds)};
    std::unique_ptr<VirtualDisplay> display;
    if (!offscreen) display = std::make_unique<VirtualDisplay>();
    if (display && !display->display().empty()) {
        commonEnvironment.push_back("DISPLAY=" + display->display());
        commonEnvironment.push_back("QT_QPA_PLATFORM=xcb");
        platformText = "Xvfb " + display->display();
    } else {
        commonEnvironment.push_back("QT_QPA_PLATFORM=offscreen");
        platformText = "offscreen";
    }
    // One run of each first, so caches the first run of a new home writes (fonts) are written.
    for (Program program : {Program::BareWindow, Program::Client}) {
        const bench_support::ChildResult run = bench_support::RunChild(Command(program), commonEnvironment);
        if (run.exitCode != 0) {
            std::fprintf(stderr, "%s did not start:\n%s\n", Command(program)[0].c_str(), run.output.c_str());
            return 1;
        }
    }

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    display.reset();
    std::filesystem::remove_all(home);

    using bench_support::RatioReporter;
    std::printf("\nlaunch until %d ms after the first window was exposed, on %s\n", kAfterExposeMilliseconds,
                platformText.c_str());
    reporter.PrintRatio("Start-up instructions (all threads)", "BM_ClientInstructions",
                        "BM_BareWindowInstructions", "instructions", 1e-6, " M", kCpuGoal);
    reporter.PrintRatio("Start-up CPU time (all threads)", "BM_Client", "BM_BareWindow", RatioReporter::kTime,
                        1, " ms", kCpuGoal);
    reporter.PrintRatio("Start-up peak resident size", "BM_Client", "BM_BareWindow", "rss_mb", 1, " MB",
                        kMemoryGoal);
    reporter.PrintRatio("Time to the window exposed", "BM_Client", "BM_BareWindow", "exposed_ms", 1, " ms",
                        0);
    return 0;
}
