// Sequential GETs to a loopback server through Request, beside the same through one bare libcurl
// easy handle that is set up once and reused: the cost of the client's own work per request
// (option handling, header text, shared state). Both sides are checked to send the same request
// bytes and to receive the expected body every time.
//
// Time: the repetitions of the sides are interleaved (random order within each round), so a
// round's runs meet the same load of the machine; the median and range over the rounds are shown,
// for the client thread's CPU time (the server's threads are not counted) and for real time.
// Instructions: each side also runs in a child process under callgrind, counting only the client
// thread between the warm-up and the end of the measured requests.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/http/request.h"
#include "support/callgrind.h"
#include "support/http_server.h"
#include "support/ratio_reporter.h"

namespace {

constexpr int kRequests = 200;
constexpr int kWarmUpRequests = 20;
constexpr double kGoal = 1.05;
constexpr std::string_view kPath = "/soft/lnl/lnldl/xjdl.asp?page=1&paixu=DESC";

const std::string& ExpectedBody() {
    static const std::string body = [] {
        std::string text;
        for (int i = 0; text.size() < 2048; ++i) text += "record " + std::to_string(i) + ",";
        return text;
    }();
    return body;
}

// A reply of the size of a typical list page, with a session cookie as the service sets it.
test_support::ScriptedReply Reply(const test_support::RecordedRequest&) {
    return {.headerLines = {"Content-Type: text/html", "Set-Cookie: ASPSESSIONID=abcdef; path=/"},
            .body = ExpectedBody()};
}

// One side of the comparison: sends one GET and returns the body received ("" on failure).
class Side {
  public:
    virtual ~Side() = default;
    virtual const std::string& Get() = 0;
};

// `pages`: the address alternates between two pages, so the URL and the header lines (the Referer
// line holds the address) are made anew for every request.
class RequestSide : public Side {
  public:
    RequestSide(std::string url, bool pages) : urls_{url, pages ? url + "&p=2" : url} {}
    const std::string& Get() override {
        next_ = 1 - next_;
        body_ = core::http::Request(urls_[next_]);
        return body_;
    }

  private:
    std::string urls_[2];
    int next_ = 0;
    std::string body_;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// One easy handle set up once and reused, on libcurl alone. `sameRequest`: it sends the bytes
// Request sends (the default header lines and agent) and keeps cookies, so only the client's own
// work differs; otherwise it runs on libcurl's defaults.
class BareSide : public Side {
  public:
    BareSide(const std::string& url, bool sameRequest) : curl_(curl_easy_init()) {
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_PROXY, "");
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body_);
        if (sameRequest) {
            for (const std::string& line : {std::string("Accept: */*"), "Referer: " + url,
                                            std::string("Accept-Language: zh-cn"), std::string("Expect:")}) {
                headers_ = curl_slist_append(headers_, line.c_str());
            }
            curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
            curl_easy_setopt(curl_, CURLOPT_USERAGENT, "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
            curl_easy_setopt(curl_, CURLOPT_COOKIEFILE, "");
        }
    }
    ~BareSide() override {
        curl_easy_cleanup(curl_);
        curl_slist_free_all(headers_);
    }
    BareSide(const BareSide&) = delete;
    BareSide& operator=(const BareSide&) = delete;

    const std::string& Get() override {
        body_.clear();
        if (curl_easy_perform(curl_) != CURLE_OK) body_.clear();
        return body_;
    }

  private:
    CURL* curl_;
    curl_slist* headers_ = nullptr;
    std::string body_;
};

enum class SideKind { Request, RequestPages, BareSame, BareDefaults };
constexpr const char* kSideNames[] = {"request", "request-pages", "bare-same", "bare-defaults"};

std::unique_ptr<Side> MakeSide(SideKind kind, const test_support::HttpServer& server) {
    const std::string url = server.Url(kPath);
    if (kind == SideKind::Request || kind == SideKind::RequestPages)
        return std::make_unique<RequestSide>(url, kind == SideKind::RequestPages);
    return std::make_unique<BareSide>(url, kind == SideKind::BareSame);
}

// Sends `count` GETs; false at the first body that is not the expected one.
bool SendChecked(Side& side, int count) {
    for (int i = 0; i < count; ++i) {
        if (side.Get() != ExpectedBody()) return false;
    }
    return true;
}

std::unique_ptr<test_support::HttpServer> server;
std::string selfPath;

void TimeSide(benchmark::State& state, SideKind kind) {
    const std::unique_ptr<Side> side = MakeSide(kind, *server);
    if (!SendChecked(*side, kWarmUpRequests)) state.SkipWithError("wrong body during the warm-up");
    for (auto _ : state) {
        if (!SendChecked(*side, kRequests)) {
            state.SkipWithError("a reply body was not the expected one");
            break;
        }
    }
}

void BM_Request(benchmark::State& state) {
    TimeSide(state, SideKind::Request);
}
void BM_BareCurlSameRequest(benchmark::State& state) {
    TimeSide(state, SideKind::BareSame);
}
void BM_BareCurlDefaults(benchmark::State& state) {
    TimeSide(state, SideKind::BareDefaults);
}
BENCHMARK(BM_Request)->Unit(benchmark::kMillisecond)->Repetitions(15)->MinTime(0.05);
BENCHMARK(BM_BareCurlSameRequest)->Unit(benchmark::kMillisecond)->Repetitions(15)->MinTime(0.05);
BENCHMARK(BM_BareCurlDefaults)->Unit(benchmark::kMillisecond)->Repetitions(15)->MinTime(0.05);

// Counts the client thread's instructions of `kRequests` GETs of one side in a child under callgrind.
void CountSide(benchmark::State& state, SideKind kind) {
    bench_support::CountInChild(state,
                                {selfPath, std::string("--count-side=") + kSideNames[static_cast<int>(kind)]},
                                false, 1, kRequests);
}

void BM_RequestInstructions(benchmark::State& state) {
    CountSide(state, SideKind::Request);
}
void BM_RequestPagesInstructions(benchmark::State& state) {
    CountSide(state, SideKind::RequestPages);
}
void BM_BareCurlSameRequestInstructions(benchmark::State& state) {
    CountSide(state, SideKind::BareSame);
}
BENCHMARK(BM_RequestInstructions)->Apply(bench_support::CountedRuns);
BENCHMARK(BM_RequestPagesInstructions)->Apply(bench_support::CountedRuns);
BENCHMARK(BM_BareCurlSameRequestInstructions)->Apply(bench_support::CountedRuns);

// Both sides must put the same bytes on the wire, or the comparison measures different work.
bool SameRequestOnTheWire() {
    std::vector<test_support::RecordedRequest> sent;
    for (SideKind kind : {SideKind::Request, SideKind::BareSame}) {
        test_support::HttpServer own(Reply);
        const std::unique_ptr<Side> side = MakeSide(kind, own);
        if (!SendChecked(*side, 2)) return false;
        test_support::RecordedRequest second = own.LastRequest();  // the cookie is set by then
        for (std::string& line : second.headerLines) {
            if (line.starts_with("Host:") || line.starts_with("Referer:"))
                line = line.substr(0, line.find(':'));
        }
        sent.push_back(second);
    }
    if (sent[0].requestLine == sent[1].requestLine && sent[0].headerLines == sent[1].headerLines) return true;
    for (const test_support::RecordedRequest& request : sent) {
        std::fprintf(stderr, "%s\n", request.requestLine.c_str());
        for (const std::string& line : request.headerLines) std::fprintf(stderr, "  %s\n", line.c_str());
    }
    return false;
}

// The child of CountSide: warm-up, then only the measured requests are instrumented.
int CountedChild(std::string_view sideName) {
    test_support::HttpServer own(Reply);
    for (int kind = 0; kind < 4; ++kind) {
        if (sideName != kSideNames[kind]) continue;
        const std::unique_ptr<Side> side = MakeSide(static_cast<SideKind>(kind), own);
        if (!SendChecked(*side, kWarmUpRequests)) return 1;
        CALLGRIND_START_INSTRUMENTATION;
        const bool ok = SendChecked(*side, kRequests);
        CALLGRIND_STOP_INSTRUMENTATION;
        return ok ? 0 : 1;
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    selfPath = argv[0];
    if (argc == 2 && std::string_view(argv[1]).starts_with("--count-side="))
        return CountedChild(std::string_view(argv[1]).substr(std::strlen("--count-side=")));

    if (!bench_support::InitialiseInterleaved(argc, argv)) return 1;
    if (!SameRequestOnTheWire()) {
        std::fprintf(stderr, "Request and the bare handle send different requests; no comparison made\n");
        return 1;
    }
    server = std::make_unique<test_support::HttpServer>(Reply);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    server.reset();

    std::printf("\n%d GETs of a %zu-byte page per run, every body checked\n", kRequests,
                ExpectedBody().size());
    reporter.PrintRatio("Request instructions per GET (client thread)", "BM_RequestInstructions",
                        "BM_BareCurlSameRequestInstructions", "instructions", 1e-3, " k", kGoal);
    reporter.PrintRatio(
        "Request instructions per GET, every request to another page (no goal: the bare handle "
        "sends one page)",
        "BM_RequestPagesInstructions", "BM_BareCurlSameRequestInstructions", "instructions", 1e-3, " k", 0);
    reporter.PrintRatio("Request CPU time of the client thread", "BM_Request", "BM_BareCurlSameRequest",
                        bench_support::RatioReporter::kCpu, 1, " ms", kGoal);
    reporter.PrintRatio("Request real time", "BM_Request", "BM_BareCurlSameRequest",
                        bench_support::RatioReporter::kTime, 1, " ms", kGoal);
    reporter.PrintRatio("Request CPU time against a bare handle on libcurl's defaults (fewer header lines)",
                        "BM_Request", "BM_BareCurlDefaults", bench_support::RatioReporter::kCpu, 1, " ms", 0);
    return 0;
}
