// The QR entry with any text, level letters good and bad, any sizes and colours. Reports are the
// module's way of refusing: the handler throws, the report is caught, the next input runs.
#include <limits>
#include <stdexcept>

#include "fuzz_input.h"
#include "qrcode/qrcode.h"
#include "qrcode/report.h"

namespace {

struct Reported : std::runtime_error {
    Reported() : std::runtime_error("report") {}
};

int Clamp(long long value) {
    return static_cast<int>(std::max<long long>(std::numeric_limits<int>::min(),
                                                std::min<long long>(std::numeric_limits<int>::max(), value)));
}

std::uint32_t Le(const std::vector<std::uint8_t>& f, std::size_t at) {
    return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | static_cast<std::uint32_t>(f[at + 3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qrcode::Initialise();
    qrcode::SetReportHandler([](const qrcode::ErrorInfo& info) {
        fuzz::Check(!info.source.empty() && !info.method.empty(), "a report names its source and method");
        throw Reported();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Fields fields(data, size);
    const unsigned char choice = fields.NextByte();
    const std::string_view letter = fields.Next();
    // Most pictures are small, so the fuzzer spends its time in the encoder; some sizes are wild.
    const long long width = fields.NextNumber(), height = fields.NextNumber();
    const std::uint32_t background = static_cast<std::uint32_t>(fields.NextNumber());
    const std::string_view text = fields.Rest();
    std::optional<std::string_view> level;
    if (choice % 3 != 0) level = letter;
    const int w = choice & 4 ? Clamp(width) : static_cast<int>(width % 300);
    const int h = choice & 8 ? Clamp(height) : static_cast<int>(height % 300);
    try {
        const std::vector<std::uint8_t> bmp = qrcode::创建二维码(text, level, w, h, background, ~background);
        fuzz::Check(bmp.size() >= 54 && bmp[0] == 'B' && bmp[1] == 'M' && Le(bmp, 2) == bmp.size(),
                    "a BMP file");
        const auto pictureWidth = static_cast<int>(Le(bmp, 18)),
                   pictureHeight = static_cast<int>(Le(bmp, 22));
        fuzz::Check(pictureWidth >= (w <= 0 ? 100 : w) && pictureHeight >= (h <= 0 ? 100 : h),
                    "as large as asked");
        fuzz::Check(pictureWidth <= 4096 && pictureHeight <= 4096, "within the limit");
    } catch (const Reported&) {
    }
    return 0;
}
