#pragma once
// A console reporter that also keeps each benchmark's best real time over its repetitions, so
// main() can print ratios that the noise of a busy machine moves little.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double time = run.GetAdjustedRealTime();
            auto [entry, added] = times_.try_emplace(run.run_name.function_name, time);
            if (!added && time < entry->second) entry->second = time;
        }
    }
    // Best real time of a benchmark function in its reported unit; 0 when it did not run.
    double Time(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? 0.0 : found->second;
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace bench_support
