// Reading a 1 MiB GBK list reply into rows, beside decoding the same bytes alone. The reader
// should cost at most twice the decode: one decode pass, then splitting without copies.
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "core/gbk.h"
#include "core/protocol/replies.h"
#include "support/ratio_reporter.h"

namespace {

struct Sample {
    std::string reply;  // GBK
    std::size_t records = 0;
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
        }
        s.reply += "{1000}";
        return s;
    }();
    return sample;
}

const std::string& SampleReply() {
    return TheSample().reply;
}
std::size_t SampleRecordCount() {
    return TheSample().records;
}

// The peer: the same bytes through a bare iconv, into a buffer large enough for any reply.
void BM_IconvDecode(benchmark::State& state) {
    const std::string& reply = SampleReply();
    const std::unique_ptr<void, int (*)(iconv_t)> cd(iconv_open("UTF-8", "GBK"), iconv_close);
    for (auto _ : state) {
        std::string out(reply.size() * 2, '\0');
        char* src = const_cast<char*>(reply.data());
        std::size_t srcLeft = reply.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        iconv(cd.get(), &src, &srcLeft, &dst, &dstLeft);
        out.resize(out.size() - dstLeft);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_IconvDecode)->Unit(benchmark::kMillisecond);

void BM_GbkToUtf8(benchmark::State& state) {
    const std::string& reply = SampleReply();
    for (auto _ : state) benchmark::DoNotOptimize(core::GbkToUtf8(reply));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_GbkToUtf8)->Unit(benchmark::kMillisecond);

void BM_ReadList(benchmark::State& state) {
    const std::string& reply = SampleReply();
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto list = core::protocol::ReadList(reply, 9);
        rows = list.rows.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_ReadList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double iconvDecode = reporter.Time("BM_IconvDecode");
    const double decode = reporter.Time("BM_GbkToUtf8");
    const double read = reporter.Time("BM_ReadList");
    std::printf("reply: %zu bytes, %zu records\n", SampleReply().size(), SampleRecordCount());
    std::printf("ReadList %.3f ms / iconv decode alone %.3f ms = %.2fx (goal <= 2x)\n", read, iconvDecode,
                iconvDecode > 0 ? read / iconvDecode : 0.0);
    std::printf("GbkToUtf8 %.3f ms / iconv decode alone = %.2fx\n", decode,
                iconvDecode > 0 ? decode / iconvDecode : 0.0);
    return 0;
}
