#pragma once
// Instruction counts from valgrind's callgrind, for machines where perf counters are not
// available (virtual machines): a count does not move with the load of the machine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace bench_support {

inline bool CallgrindAvailable() {
    static const bool available = RunChild({"valgrind", "--version"}).exitCode == 0;
    return available;
}

struct InstructionCount {
    double instructions = -1;  // negative when the run failed
    ChildResult child;         // the run under valgrind
};

// Runs the program under callgrind and counts the instructions of one thread (1 = the main thread,
// 0 = all threads together). `fromStart`: count from the first instruction (the dynamic linker
// included); otherwise only between the program's CALLGRIND_START_INSTRUMENTATION and
// CALLGRIND_STOP_INSTRUMENTATION.
inline InstructionCount CountInstructions(const std::vector<std::string>& arguments,
                                          const std::vector<std::string>& environment, bool fromStart,
                                          int thread = 0) {
    InstructionCount count;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lnldl-callgrind-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string out = (folder / "callgrind.out").string();
    std::vector<std::string> command = {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                                        "--log-file=" + (folder / "valgrind.log").string()};
    if (!fromStart) command.push_back("--instr-atstart=no");
    if (thread != 0) command.push_back("--separate-threads=yes");
    command.insert(command.end(), arguments.begin(), arguments.end());
    count.child = RunChild(command, environment);
    if (count.child.exitCode == 0) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "-%02d", thread);
        std::ifstream file(thread != 0 ? out + suffix : out);
        std::string line;
        while (std::getline(file, line)) {
            if (line.starts_with("totals:")) count.instructions = std::stod(line.substr(7));
        }
    }
    std::filesystem::remove_all(folder);
    return count;
}

// The body of a benchmark whose every iteration counts one run of `arguments` under callgrind (see
// CountInstructions): the count divided by `per` goes to the counter "instructions", the wall time
// of the run is the iteration's manual time.
inline void CountInChild(benchmark::State& state, const std::vector<std::string>& arguments, bool fromStart,
                         int thread, double per = 1, const std::vector<std::string>& environment = {}) {
    if (!CallgrindAvailable()) {
        state.SkipWithError("valgrind is not installed");
        return;
    }
    for (auto _ : state) {
        const InstructionCount count = CountInstructions(arguments, environment, fromStart, thread);
        if (count.instructions < 0) {
            state.SkipWithError(("the counted run failed: " + count.child.output).c_str());
            break;
        }
        state.SetIterationTime(count.child.wallSeconds);
        state.counters["instructions"] = count.instructions / per;
    }
}

// The registration of a benchmark whose body is CountInChild: three repetitions of one counted
// run each, timed by the run's wall time. Use as BENCHMARK(...)->Apply(bench_support::CountedRuns).
inline void CountedRuns(benchmark::internal::Benchmark* registered) {
    registered->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
}

}  // namespace bench_support
