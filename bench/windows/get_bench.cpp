// One GET under wine: through the client's request layer (core::http::Request, libcurl opened at
// run time with the client's options, cookies and checks) beside a bare libcurl handle kept for
// the run, against the same page of a local service. Blocks of each alternate; the medians of the
// blocks' CPU time (the whole process, GetProcessTimes) and wall time per GET are compared.
//   get_bench URL [ROUNDS]
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/http/request.h"
#include "platform/process_time.h"

namespace {

// Enough GETs that the system's CPU clock, which steps by 10 to 16 ms on Windows, counts a block
// to within about 1 %: a block is about a second of CPU.
constexpr int kGetsPerBlock = 4000;
constexpr double kGoal = 1.05;

size_t Append(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

struct Block {
    double cpu = 0;
    double wall = 0;
};

template <typename Get>
Block Measure(Get get) {
    const double cpu = platform::ProcessCpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    for (int i = 0; i < kGetsPerBlock; ++i) {
        if (get().empty()) {
            std::fprintf(stderr, "get_bench: a GET brought nothing\n");
            std::exit(1);
        }
    }
    return {(platform::ProcessCpuSeconds() - cpu) / kGetsPerBlock,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count() / kGetsPerBlock};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: get_bench URL [ROUNDS]\n");
        return 2;
    }
    const std::string url = argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 11;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* bare = curl_easy_init();
    std::string body;
    curl_easy_setopt(bare, CURLOPT_URL, url.c_str());
    curl_easy_setopt(bare, CURLOPT_PROXY, "");
    curl_easy_setopt(bare, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(bare, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(bare, CURLOPT_WRITEDATA, &body);
    const auto bareGet = [&] {
        body.clear();
        return curl_easy_perform(bare) == CURLE_OK ? body : std::string();
    };
    const auto layerGet = [&] { return core::http::Request(url); };
    // Warm both: the layer opens libcurl and makes its handles with the first request.
    Measure(layerGet);
    Measure(bareGet);
    std::vector<double> layerCpu, layerWall, bareCpu, bareWall;
    for (int round = 0; round < rounds; ++round) {
        const bool layerFirst = round % 2 == 0;
        for (int side = 0; side < 2; ++side) {
            const bool layer = (side == 0) == layerFirst;
            const Block block = layer ? Measure(layerGet) : Measure(bareGet);
            (layer ? layerCpu : bareCpu).push_back(block.cpu);
            (layer ? layerWall : bareWall).push_back(block.wall);
        }
    }
    curl_easy_cleanup(bare);
    const double cpuRatio = Median(layerCpu) / Median(bareCpu);
    const double wallRatio = Median(layerWall) / Median(bareWall);
    std::printf("One GET under wine (median of %d blocks of %d)\n", rounds, kGetsPerBlock);
    std::printf("  CPU time:  request layer %.3f ms, bare libcurl %.3f ms, ratio %.3f (goal <= %.2f) %s\n",
                Median(layerCpu) * 1e3, Median(bareCpu) * 1e3, cpuRatio, kGoal,
                cpuRatio <= kGoal ? "met" : "NOT met");
    std::printf("  wall time: request layer %.3f ms, bare libcurl %.3f ms, ratio %.3f\n",
                Median(layerWall) * 1e3, Median(bareWall) * 1e3, wallRatio);
    return 0;
}
