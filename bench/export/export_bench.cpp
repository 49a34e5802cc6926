// 10,000 and 100,000 rows x 10 text cells written as a workbook: the project's writer (temporary
// name, rename, progress and cancel checks, UTF-8 check of every cell) beside raw libxlsxwriter
// writing the same cells with the same "@" text format, in constant-memory mode as ours and in its
// default mode. After the timings: the ratios, and the peak memory of each writer at each size
// measured in a fresh process.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "export/workbook.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kSizes[] = {10000, 100000};
constexpr int kColumns = 10;

// Cells like those of the consumption list: numbers, accounts, Chinese names, amounts, dates.
const exporting::Table& Cells(int rows) {
    static std::map<int, exporting::Table> tables;
    auto [at, added] = tables.try_emplace(rows);
    if (added) {
        exporting::Table& t = at->second;
        for (int c = 0; c < kColumns; ++c) t.titles.push_back("标题" + std::to_string(c + 1));
        for (int r = 0; r < rows; ++r) {
            std::vector<std::string> row;
            row.push_back(std::to_string(r + 1));
            row.push_back("daili" + std::to_string(100000 + r));
            row.push_back(r % 2 ? "澜鹭自动交易系统" : "澜鹭模拟炒股系统");
            row.push_back(std::to_string(1 + r % 12) + "个月");
            row.push_back(std::to_string(100 + r % 900) + ".00元");
            row.push_back("0." + std::to_string(10 + r % 30));
            row.push_back(std::to_string(r % 300) + ".5");
            row.push_back("2015-" + std::to_string(10 + r % 3) + "-1" + std::to_string(r % 10) + " 08:00:00");
            row.push_back(r % 3 ? "余额开通" : "在线支付");
            row.push_back("0" + std::to_string(13800000000LL + r));
            t.rows.push_back(std::move(row));
        }
    }
    return at->second;
}

// The process id keeps the files of a parent and its measuring children, or of two runs at once,
// apart.
std::string Target(const char* name) {
    return (std::filesystem::temp_directory_path() / ("lnldl-bench-" + std::to_string(::getpid()) + name))
        .string();
}

bool Ours(const std::string& path, int rows) {
    std::atomic<bool> cancelled{false};  // as the export window's worker checks it
    const exporting::Outcome outcome = exporting::WriteWorkbook(
        path, Cells(rows), [&](std::size_t, std::size_t) { return !cancelled.load(); });
    return outcome.written();
}

bool Raw(const std::string& path, int rows, bool constantMemory) {
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    if (workbook == nullptr) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* text = workbook_add_format(workbook);
    format_set_num_format(text, "@");
    const exporting::Table& t = Cells(rows);
    for (int c = 0; c < kColumns; ++c) worksheet_write_string(sheet, 0, c, t.titles[c].c_str(), text);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kColumns; ++c)
            worksheet_write_string(sheet, r + 1, c, t.rows[r][c].c_str(), text);
    return workbook_close(workbook) == LXW_NO_ERROR;
}

bool Write(const std::string& mode, const std::string& path, int rows) {
    if (mode == "ours") return Ours(path, rows);
    if (mode == "raw_constant_memory") return Raw(path, rows, true);
    if (mode == "raw_default") return Raw(path, rows, false);
    return true;  // "none": the baseline
}

void Run(benchmark::State& state, std::string mode, int rows) {
    const std::string path = Target(("-" + mode + ".xlsx").c_str());
    Cells(rows);
    for (auto _ : state) {
        if (!Write(mode, path, rows)) {
            state.SkipWithError("writing failed");
            break;
        }
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * rows * kColumns);
}

long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// Child mode: the table is built first, then the peak resident size is reset and one workbook
// written; prints the growth of the peak in KiB.
int MeasurePeak(const std::string& mode, int rows) {
    Cells(rows);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS:");
    const std::string path = Target(("-peak-" + mode + ".xlsx").c_str());
    const bool ok = Write(mode, path, rows);
    const long peak = StatusKiB("VmHWM:");
    std::filesystem::remove(path);
    std::printf("%ld\n", ok ? peak - before : -1L);
    return ok ? 0 : 1;
}

long PeakOf(const std::string& mode, int rows) {
    const std::string command = "/proc/" + std::to_string(::getpid()) + "/exe --peak-memory=" + mode +
                                " --rows=" + std::to_string(rows);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    long kib = -1;
    if (std::fscanf(pipe, "%ld", &kib) != 1) kib = -1;
    ::pclose(pipe);
    return kib;
}

std::string Name(int rows, const char* mode) {
    return "export_" + std::to_string(rows) + "x10/" + mode;
}

}  // namespace

int main(int argc, char** argv) {
    std::string peakMode;
    int peakRows = kSizes[0];
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--peak-memory=", 0) == 0) peakMode = arg.substr(14);
        if (arg.rfind("--rows=", 0) == 0) peakRows = std::atoi(arg.c_str() + 7);
    }
    if (!peakMode.empty()) return MeasurePeak(peakMode, peakRows);
    const char* modes[] = {"ours", "raw_constant_memory", "raw_default"};
    for (const int rows : kSizes)
        for (const char* mode : modes)
            benchmark::RegisterBenchmark(Name(rows, mode).c_str(), Run, std::string(mode), rows)
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const int rows : kSizes) {
        const double ours = reporter.Time(Name(rows, "ours"));
        const double rawConstant = reporter.Time(Name(rows, "raw_constant_memory"));
        const double rawDefault = reporter.Time(Name(rows, "raw_default"));
        std::printf("\n%d rows x 10 text cells (ms; ours writes in libxlsxwriter's constant-memory mode)\n",
                    rows);
        std::printf("%-34s %10.1f\n", "ours", ours);
        std::printf("%-34s %10.1f   ours / this = %.3f (goal <= 1.05)\n",
                    "raw libxlsxwriter, constant memory", rawConstant,
                    rawConstant > 0 ? ours / rawConstant : 0.0);
        std::printf("%-34s %10.1f   ours / this = %.3f\n", "raw libxlsxwriter, default mode", rawDefault,
                    rawDefault > 0 ? ours / rawDefault : 0.0);
    }
    std::printf("\npeak memory growth while writing (KiB, fresh process, table already built)\n");
    std::printf("%-34s %10d %10d\n", "rows", kSizes[0], kSizes[1]);
    long oursPeak[2] = {};
    for (const char* mode : modes) {
        long peaks[2];
        for (int i = 0; i < 2; ++i) peaks[i] = PeakOf(mode, kSizes[i]);
        if (std::string(mode) == "ours") std::copy(peaks, peaks + 2, oursPeak);
        std::printf("%-34s %10ld %10ld\n", mode, peaks[0], peaks[1]);
    }
    std::printf("ours at %d rows: %.1f MB (goal <= 5 MB)\n", kSizes[1], oursPeak[1] / 1024.0);
}
