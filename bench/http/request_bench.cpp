// 200 sequential GETs to a loopback server through Request, beside the same through one bare
// libcurl easy handle that is reused: the cost of the client's own work per request (option
// handling, header text, shared state, handle reset).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/http/curl_handles.h"
#include "core/http/request.h"
#include "support/http_server.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kRequests = 200;

// A reply of the size of a typical list page.
test_support::ScriptedReply Reply(const test_support::RecordedRequest&) {
    return {.headerLines = {"Content-Type: text/html", "Set-Cookie: ASPSESSIONID=abcdef; path=/"},
            .body = std::string(2048, 'r')};
}

std::unique_ptr<test_support::HttpServer> server;

void BM_Request(benchmark::State& state) {
    const std::string url = server->Url("/soft/lnl/lnldl/xjdl.asp?page=1&paixu=DESC");
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) bytes += core::http::Request(url).size();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_Request)->Unit(benchmark::kMillisecond)->Repetitions(10)->MinTime(0.1);

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// One easy handle set up once and reused. `sameRequest`: it sends the bytes Request sends (the
// default header lines and agent) and keeps cookies, so only the client's own work differs;
// otherwise it runs on libcurl's defaults.
void BareCurl(benchmark::State& state, bool sameRequest) {
    const std::string url = server->Url("/soft/lnl/lnldl/xjdl.asp?page=1&paixu=DESC");
    const core::http::detail::EasyHandle curl(curl_easy_init());
    core::http::detail::HeaderList headers;
    std::string body;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    if (sameRequest) {
        for (const std::string& line : {std::string("Accept: */*"), "Referer: " + url,
                                        std::string("Accept-Language: zh-cn"), std::string("Expect:")}) {
            headers.Append(line);
        }
        curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
        curl_easy_setopt(curl.get(), CURLOPT_COOKIEFILE, "");
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            body.clear();
            if (curl_easy_perform(curl.get()) == CURLE_OK) bytes += body.size();
        }
    }
    benchmark::DoNotOptimize(bytes);
}

void BM_BareCurlSameRequest(benchmark::State& state) {
    BareCurl(state, true);
}
BENCHMARK(BM_BareCurlSameRequest)->Unit(benchmark::kMillisecond)->Repetitions(10)->MinTime(0.1);

void BM_BareCurlDefaults(benchmark::State& state) {
    BareCurl(state, false);
}
BENCHMARK(BM_BareCurlDefaults)->Unit(benchmark::kMillisecond)->Repetitions(10)->MinTime(0.1);

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the two alternate in random order, so both meet the same load of the machine.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    server = std::make_unique<test_support::HttpServer>(Reply);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    server.reset();
    const double ours = reporter.Time("BM_Request");
    const double same = reporter.Time("BM_BareCurlSameRequest");
    const double defaults = reporter.Time("BM_BareCurlDefaults");
    std::printf(
        "%d GETs, best of 10: Request %.3f ms; bare reused libcurl handle sending the same request %.3f ms, "
        "ratio %.2fx (goal <= 1.1x); bare handle on libcurl's defaults %.3f ms, ratio %.2fx\n",
        kRequests, ours, same, same > 0 ? ours / same : 0.0, defaults, defaults > 0 ? ours / defaults : 0.0);
    return 0;
}
