#pragma once
// A console reporter that keeps every repetition of every benchmark (its real time and its user
// counters), so main() can print ratios against a peer as the median of interleaved rounds with
// their spread, and say whether the goal is met.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

// The median of some samples and their lowest and highest value.
struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
    std::size_t count = 0;
};

inline Spread SpreadOf(std::vector<double> samples) {
    Spread spread;
    spread.count = samples.size();
    if (samples.empty()) return spread;
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    spread.median = samples.size() % 2 != 0 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    spread.low = samples.front();
    spread.high = samples.back();
    return spread;
}

// benchmark::Initialize with the repetitions of all benchmarks interleaved in random order, so the
// runs of a round meet the same load of the machine. False when an argument was not understood.
inline bool InitialiseInterleaved(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // The metric names of the real time and of the benchmark thread's CPU time (in the benchmark's
    // unit); any other name is a user counter.
    static constexpr const char* kTime = "time";
    static constexpr const char* kCpu = "cpu";

    // The console shows the aggregates of repeated benchmarks (median, spread) and single runs.
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1 || run.error_occurred)
                shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            Samples& samples = samples_[run.run_name.function_name];
            if (run.error_occurred) {
                samples.errors.push_back(run.error_message);
                continue;
            }
            const auto round = run.repetition_index < 0 ? 0 : static_cast<std::size_t>(run.repetition_index);
            Put(samples.metrics[kTime], round, run.GetAdjustedRealTime());
            Put(samples.metrics[kCpu], round, run.GetAdjustedCPUTime());
            for (const auto& [name, counter] : run.counters) Put(samples.metrics[name], round, counter.value);
        }
    }

    // Best real time of a benchmark function in its reported unit; 0 when it did not run.
    double Time(const std::string& name) const {
        const std::vector<double> values = Values(name, kTime);
        return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
    }

    // Median and range of a metric over the repetitions of a benchmark function.
    Spread Summary(const std::string& name, const std::string& metric = kTime) const {
        return SpreadOf(Values(name, metric));
    }

    // The first error a benchmark function reported, or "".
    std::string Error(const std::string& name) const {
        const auto found = samples_.find(name);
        return found == samples_.end() || found->second.errors.empty() ? std::string()
                                                                       : found->second.errors.front();
    }

    // ours / peer: the ratio of the medians, and the range of the ratios of the rounds in which both
    // ran (the repetitions are interleaved, so a round's two runs met the same load of the machine).
    Spread Ratio(const std::string& ours, const std::string& peer, const std::string& metric = kTime) const {
        const std::vector<double>* a = Metric(ours, metric);
        const std::vector<double>* b = Metric(peer, metric);
        if (a == nullptr || b == nullptr) return {};
        std::vector<double> rounds;
        for (std::size_t i = 0; i < std::min(a->size(), b->size()); ++i) {
            if ((*a)[i] > 0 && (*b)[i] > 0) rounds.push_back((*a)[i] / (*b)[i]);
        }
        Spread ratio = SpreadOf(rounds);
        const Spread ourSpread = Summary(ours, metric), peerSpread = Summary(peer, metric);
        ratio.median = peerSpread.median > 0 ? ourSpread.median / peerSpread.median : 0;
        return ratio;
    }

    // One line: both medians with their ranges (scaled by `scale` and followed by `unit`), the ratio
    // with its range over the rounds, and the goal (none when `goal` is 0). Returns whether the goal
    // was met.
    bool PrintRatio(const std::string& label, const std::string& ours, const std::string& peer,
                    const std::string& metric, double scale, const char* unit, double goal) const {
        for (const std::string& name : {ours, peer}) {
            if (const std::string error = Error(name); !error.empty()) {
                std::printf("%s: not measured, %s failed: %s\n", label.c_str(), name.c_str(), error.c_str());
                return false;
            }
        }
        const Spread a = Summary(ours, metric), b = Summary(peer, metric);
        const Spread ratio = Ratio(ours, peer, metric);
        if (a.count == 0 || b.count == 0 || ratio.median <= 0) {
            std::printf("%s: not measured\n", label.c_str());
            return false;
        }
        const bool met = goal <= 0 || ratio.median <= goal;
        char verdict[64] = "no goal";
        if (goal > 0)
            std::snprintf(verdict, sizeof verdict, "goal <= %.2fx: %s", goal, met ? "met" : "NOT MET");
        std::printf(
            "%s: %s %.4g%s [%.4g-%.4g] / %s %.4g%s [%.4g-%.4g] = %.3fx (rounds %.3f-%.3fx, n=%zu); %s\n",
            label.c_str(), ours.c_str(), a.median * scale, unit, a.low * scale, a.high * scale, peer.c_str(),
            b.median * scale, unit, b.low * scale, b.high * scale, ratio.median, ratio.low, ratio.high,
            ratio.count, verdict);
        return met;
    }

  private:
    struct Samples {
        std::map<std::string, std::vector<double>> metrics;  // by repetition index
        std::vector<std::string> errors;
    };

    static void Put(std::vector<double>& values, std::size_t round, double value) {
        if (values.size() <= round) values.resize(round + 1, 0.0);
        values[round] = value;
    }

    const std::vector<double>* Metric(const std::string& name, const std::string& metric) const {
        const auto found = samples_.find(name);
        if (found == samples_.end()) return nullptr;
        const auto values = found->second.metrics.find(metric);
        return values == found->second.metrics.end() ? nullptr : &values->second;
    }

    // The recorded values; a round that did not run (0) is left out.
    std::vector<double> Values(const std::string& name, const std::string& metric) const {
        std::vector<double> values;
        if (const std::vector<double>* all = Metric(name, metric)) {
            for (double value : *all) {
                if (value > 0) values.push_back(value);
            }
        }
        return values;
    }

    std::map<std::string, Samples> samples_;
};

}  // namespace bench_support
