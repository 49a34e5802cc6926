// Reading a 1 MiB GBK list reply into rows, beside decoding the same bytes alone with a bare iconv.
// The reader should cost at most twice the decode: one decode pass, then splitting without copies.
// Also the first decode of a process: the GBK table must cost nothing at run time, so the first
// reply takes no more instructions than a later one (its time also pays for cold caches and the
// first touch of the table's pages).
//
// The repetitions are interleaved; each prints its median and range. Every result is checked
// against the one iconv gives. Instructions are counted by callgrind in child processes.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/gbk.h"
#include "core/protocol/replies.h"
#include "support/callgrind.h"
#include "support/child_process.h"
#include "support/ratio_reporter.h"

namespace {

constexpr double kReadGoal = 2.0;
constexpr double kFirstDecodeGoal = 1.5;

struct Sample {
    std::string reply;  // GBK
    std::size_t records = 0;
    std::string firstPage;  // the leading records, about the size of one page of a list
};

// 1 MiB of consumption records (about 10,000) with Chinese names and remarks, then the page count.
const Sample& TheSample() {
    static const Sample sample = [] {
        const char* const names[] = {"张三丰",   "李四", "王小明", "赵億倉",
                                     "欧阳娜娜", "陈亄", "刘德华", "孙悟空"};
        const char* const remarks[] = {"推荐代理", "子级代理", "首次购买自动交易系统", "续费模拟炒股系统"};
        Sample s;
        for (int i = 0; s.reply.size() < 1024 * 1024 - 8; ++i, ++s.records) {
            const std::string day = std::to_string(10 + i % 20);
            s.reply += core::Utf8ToGbk(std::to_string(100000 + i) + "," + names[i % 8] + ",138" +
                                       std::to_string(10000000 + i) + ",2024-05-" + day + " 12:34:56," +
                                       std::to_string(i % 500) + ".50,20," + std::to_string(i % 97) + ".10," +
                                       remarks[i % 4] + ",user" + std::to_string(i) + ",2025-05-" + day +
                                       " 23:59:59" + std::string(core::protocol::kRecordSeparator));
            if (i == 19) s.firstPage = s.reply + "{500}";
        }
        s.reply += "{1000}";
        return s;
    }();
    return sample;
}

// The decode of the peer: the bytes through a bare iconv, into a buffer large enough for any reply.
std::string IconvDecode(iconv_t cd, const std::string& reply) {
    std::string out(reply.size() * 2, '\0');
    char* src = const_cast<char*>(reply.data());
    std::size_t srcLeft = reply.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.resize(out.size() - dstLeft);
    return out;
}

struct IconvHandle {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    ~IconvHandle() { iconv_close(cd); }
};

// The UTF-8 every decode must give (every sample character is in GBK, so iconv decodes it all).
const std::string& ExpectedText() {
    static const std::string text = IconvDecode(IconvHandle().cd, TheSample().reply);
    return text;
}

// The three measured operations; each returns whether its result is the expected one.
bool RunIconvDecode(iconv_t cd) {
    const std::string out = IconvDecode(cd, TheSample().reply);
    benchmark::DoNotOptimize(out.data());
    return out == ExpectedText();
}
bool RunGbkToUtf8() {
    const std::string out = core::GbkToUtf8(TheSample().reply);
    benchmark::DoNotOptimize(out.data());
    return out == ExpectedText();
}
bool RunReadList() {
    // The exchange the reader is given, built once outside the timing.
    static const core::http::Response answered{TheSample().reply};
    const auto read = core::protocol::ReadList(answered, 9);
    const core::protocol::List& list = read.value;
    benchmark::DoNotOptimize(list.rows.data());
    return read.HasValue() && list.totalPages == 1000 && list.rows.size() == TheSample().records;
}

void Checked(benchmark::State& state, const auto& operation) {
    for (auto _ : state) {
        if (!operation()) {
            state.SkipWithError("the result differs from the expected one");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(TheSample().reply.size()));
}

void BM_IconvDecode(benchmark::State& state) {
    const IconvHandle handle;
    Checked(state, [&] { return RunIconvDecode(handle.cd); });
}
void BM_GbkToUtf8(benchmark::State& state) {
    Checked(state, RunGbkToUtf8);
}
void BM_ReadList(benchmark::State& state) {
    Checked(state, RunReadList);
}
BENCHMARK(BM_IconvDecode)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_GbkToUtf8)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_ReadList)->Unit(benchmark::kMillisecond)->Repetitions(9);

std::string selfPath;

// A child that decodes the first page of a list twice in a fresh process and prints how long each
// decode took; under callgrind only the chosen decode is counted.
int DecodeChild(std::string_view which) {
    const std::string page = TheSample().firstPage;
    const std::string expected = IconvDecode(IconvHandle().cd, page);
    double seconds[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const bool counted = (which == "first") == (i == 0);
        if (counted) CALLGRIND_START_INSTRUMENTATION;
        const auto start = std::chrono::steady_clock::now();
        const std::string text = core::GbkToUtf8(page);
        seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (counted) CALLGRIND_STOP_INSTRUMENTATION;
        if (text != expected) return 1;
    }
    std::printf("first %.9f\nsecond %.9f\n", seconds[0], seconds[1]);
    return 0;
}

// Time of the first and of the second decode of a page, each in a fresh process.
void BM_FirstPageDecodeTime(benchmark::State& state, bool first) {
    for (auto _ : state) {
        const bench_support::ChildResult child = bench_support::RunChild({selfPath, "--decode=first"});
        const double seconds = bench_support::NumberAfter(child.output, first ? "first " : "second ");
        if (child.exitCode != 0 || seconds < 0) {
            state.SkipWithError(("the decoding child failed: " + child.output).c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK_CAPTURE(BM_FirstPageDecodeTime, First, true)
    ->Name("BM_FirstDecodeTime")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9);
BENCHMARK_CAPTURE(BM_FirstPageDecodeTime, Second, false)
    ->Name("BM_LaterDecodeTime")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9);

void CountDecode(benchmark::State& state, const char* which) {
    bench_support::CountInChild(state, {selfPath, std::string("--decode=") + which}, false, 1);
}
BENCHMARK_CAPTURE(CountDecode, First, "first")
    ->Name("BM_FirstDecodeInstructions")
    ->Apply(bench_support::CountedRuns);
BENCHMARK_CAPTURE(CountDecode, Second, "second")
    ->Name("BM_LaterDecodeInstructions")
    ->Apply(bench_support::CountedRuns);

// Instructions of one whole-reply operation, after one warm-up call, in a child under callgrind.
int OperationChild(std::string_view which) {
    const IconvHandle handle;
    const auto run = [&] {
        return which == "iconv"    ? RunIconvDecode(handle.cd)
               : which == "decode" ? RunGbkToUtf8()
                                   : RunReadList();
    };
    if (!run()) return 1;
    CALLGRIND_START_INSTRUMENTATION;
    const bool ok = run();
    CALLGRIND_STOP_INSTRUMENTATION;
    return ok ? 0 : 1;
}

void CountOperation(benchmark::State& state, const char* which) {
    bench_support::CountInChild(state, {selfPath, std::string("--operation=") + which}, false, 1);
}
BENCHMARK_CAPTURE(CountOperation, Iconv, "iconv")
    ->Name("BM_IconvDecodeInstructions")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(CountOperation, Decode, "decode")
    ->Name("BM_GbkToUtf8Instructions")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(CountOperation, Read, "read")
    ->Name("BM_ReadListInstructions")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    selfPath = argv[0];
    if (argc == 2 && std::string_view(argv[1]).starts_with("--decode="))
        return DecodeChild(std::string_view(argv[1]).substr(9));
    if (argc == 2 && std::string_view(argv[1]).starts_with("--operation="))
        return OperationChild(std::string_view(argv[1]).substr(12));

    if (!bench_support::InitialiseInterleaved(argc, argv)) return 1;
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    using bench_support::RatioReporter;
    std::printf("\nreply: %zu bytes, %zu records; first page: %zu bytes\n", TheSample().reply.size(),
                TheSample().records, TheSample().firstPage.size());
    reporter.PrintRatio("ReadList instructions / iconv decode alone", "BM_ReadListInstructions",
                        "BM_IconvDecodeInstructions", "instructions", 1e-6, " M", kReadGoal);
    reporter.PrintRatio("ReadList time / iconv decode alone", "BM_ReadList", "BM_IconvDecode",
                        RatioReporter::kTime, 1, " ms", kReadGoal);
    reporter.PrintRatio("GbkToUtf8 instructions / iconv decode alone", "BM_GbkToUtf8Instructions",
                        "BM_IconvDecodeInstructions", "instructions", 1e-6, " M", 0);
    reporter.PrintRatio("GbkToUtf8 time / iconv decode alone", "BM_GbkToUtf8", "BM_IconvDecode",
                        RatioReporter::kTime, 1, " ms", 0);
    reporter.PrintRatio("First decode of a process / a later one, instructions", "BM_FirstDecodeInstructions",
                        "BM_LaterDecodeInstructions", "instructions", 1e-3, " k", kFirstDecodeGoal);
    reporter.PrintRatio("First decode of a process / a later one, time", "BM_FirstDecodeTime",
                        "BM_LaterDecodeTime", RatioReporter::kTime, 1, " us", 0);
    return 0;
}
