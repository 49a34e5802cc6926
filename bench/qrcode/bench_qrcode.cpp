// Time per symbol of this module, libqrencode and nayuki qrcodegen, each encoding the same content at
// level L with its own automatic mask choice, and a closing table of the ratios.
#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <qrcodegen/qrcodegen.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qrcode/encoder.h"
#include "qrcode/qrcode.h"
#include "support/ratio_reporter.h"

namespace {

// Times three QR encoders on a fixed set of contents and prints how ours compares with the other
// two. main registers four benchmarks per case, named case/encoder; the reporter collects their
// times during the run, and PrintRatios then looks them up by the same names, so both places must
// change together. Ours first checks that the symbol has the version given in the case, because a
// symbol of another size would mean a different amount of work.
struct Case {
    const char* name;
    std::string content;
    int version;  // of our symbol at level L, checked before timing
};

// Repeats the phrase and cuts it to exactly n bytes. Its lower-case letters are outside the QR
// alphanumeric set, so the text needs byte mode.
std::string Text(std::size_t n) {
    static const std::string words = "the quick brown fox jumps over the lazy dog, agent link ";
    std::string s;
    while (s.size() < n) s += words;
    return s.substr(0, n);
}

const std::vector<Case>& Cases() {
    // The replace swaps the first ten sevens for ten other digits, so the length stays 7087.
    static const std::vector<Case> cases = {
        {"url44_v3", "https://www.example.com/lnldl/agent?id=8812a", 3},
        {"text2953_v40", Text(2953), 40},
        {"digits7087_v40", std::string(7087, '7').replace(0, 10, "0123456789"), 40},
    };
    return cases;
}

void Ours(benchmark::State& state, const Case& c) {
    // Done before the loop so that its cost stays out of the time per symbol.
    qrcode::Initialise();
    // The level must match QR_ECLEVEL_L and Ecc::LOW in the two peers, or the symbols would carry
    // different amounts of error correction.
    const qrcode::容错级别类 level = qrcode::二维码类::取容错级别_按索引(1);
    {
        qrcode::二维码类 qr;
        qrcode::编码类().编码(c.content, level, qr);
        if (qr.version() != c.version) {
            state.SkipWithError(("version " + std::to_string(qr.version())).c_str());
            return;
        }
    }
    for (auto _ : state) {
        // A new symbol object per iteration puts its construction in the time, as the peers also
        // create their result anew.
        qrcode::二维码类 qr;
        qrcode::编码类().编码(c.content, level, qr);
        benchmark::DoNotOptimize(qr.matrix().cells().data());
    }
}

void Qrencode(benchmark::State& state, const Case& c) {
    for (auto _ : state) {
        // Version 0 lets the library choose the smallest that fits. The final 1 keeps letter case;
        // without it lower-case letters would become capitals and could be packed more tightly.
        QRcode* qr = QRcode_encodeString(c.content.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
        if (qr == nullptr) {
            state.SkipWithError("libqrencode failed");
            return;
        }
        benchmark::DoNotOptimize(qr->data);
        // The library allocates each symbol, so it is freed here, inside the timed work.
        QRcode_free(qr);
    }
}

void Nayuki(benchmark::State& state, const Case& c) {
    using qrcodegen::QrCode;
    for (auto _ : state) {
        const auto segments = qrcodegen::QrSegment::makeSegments(c.content.c_str());
        // Versions 1 to 40 are allowed and -1 asks for the automatic mask. The false stops the
        // library from raising the level when a higher one would fit the same version.
        const QrCode qr = QrCode::encodeSegments(segments, QrCode::Ecc::LOW, 1, 40, -1, false);
        benchmark::DoNotOptimize(qr.getModule(0, 0));
    }
}

// The whole entry, with the 200 x 200 picture, for reference.
void OursWithPicture(benchmark::State& state, const Case& c) {
    qrcode::Initialise();
    for (auto _ : state) benchmark::DoNotOptimize(qrcode::创建二维码(c.content, "L", 200, 200));
}

// The ratios of every case, after the usual console output.
void PrintRatios(const bench_support::RatioReporter& reporter) {
    // The last two columns are our time divided by the peer's, so 50 us against 100 us prints
    // 0.500 and a value below 1 means ours is faster.
    std::printf("\n%-16s %12s %12s %12s %10s %10s\n", "case (us/symbol)", "lnldl", "libqrencode", "qrcodegen",
                "/qrencode", "/qrcodegen");
    for (const Case& c : Cases()) {
        const std::string n = c.name;
        const double ours = reporter.Time(n + "/lnldl");
        const double qrencode = reporter.Time(n + "/libqrencode");
        const double nayuki = reporter.Time(n + "/qrcodegen");
        std::printf("%-16s %12.1f %12.1f %12.1f %10.3f %10.3f\n", c.name, ours, qrencode, nayuki,
                    qrencode > 0 ? ours / qrencode : 0.0, nayuki > 0 ? ours / nayuki : 0.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const Case& c : Cases()) {
        const std::string n = c.name;
        benchmark::RegisterBenchmark((n + "/lnldl").c_str(), Ours, c)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((n + "/libqrencode").c_str(), Qrencode, c)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((n + "/qrcodegen").c_str(), Nayuki, c)->Unit(benchmark::kMicrosecond);
        // This one has no peer and no column in the closing table; it shows only in the usual
        // output.
        benchmark::RegisterBenchmark((n + "/lnldl_with_picture").c_str(), OursWithPicture, c)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter);
}
