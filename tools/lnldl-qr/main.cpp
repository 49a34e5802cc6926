// lnldl-qr [--level L|M|Q|H] [--size WxH] [--fg RRGGBB] [--bg RRGGBB] TEXT -o FILE.bmp
// TEXT is UTF-8 ("-" reads standard input) and is handed to the module as GBK. A report of the module
// is written to standard error and ends the command with exit code 1; usage errors give 2.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "qrcode/gbk.h"
#include "qrcode/qrcode.h"
#include "qrcode/report.h"

namespace {

constexpr std::string_view kUsage =
    "usage: lnldl-qr [--level L|M|Q|H] [--size WxH] [--fg RRGGBB] [--bg RRGGBB] TEXT -o FILE.bmp\n"
    "  TEXT is UTF-8; \"-\" reads it from standard input. Defaults: level L, 100x100, black on white.\n";

// Larger pictures are refused rather than allocated.
constexpr int kMaxSide = 20000;

// Never returns, so callers may use an optional right after checking it. The usage text goes to
// standard error here, while --help prints it to standard output and exits with 0.
[[noreturn]] void UsageError(std::string_view why) {
    std::cerr << "lnldl-qr: " << why << "\n" << kUsage;
    std::exit(2);
}

// Accepts a number only if it fills the whole string: "200" gives 200, while "", "200px" and a
// value too large for int give nothing. Limits are left to the caller.
std::optional<int> ParseInt(std::string_view s) {
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> ParseColour(std::string_view s) {
    if (s.size() == 7 && s[0] == '#') s.remove_prefix(1);
    std::uint32_t value = 0;
    // from_chars takes fewer or more digits too, so the length is checked as well: "FF8000" and
    // "#FF8000" give 0xFF8000, but "FFF" is refused.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if (s.size() != 6 || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// An empty optional means the argument was not given, which differs from an empty string. Without
// --size the width and height go to the module as 0.
struct Options {
    std::optional<std::string> level;
    int width = 0;
    int height = 0;
    std::uint32_t foreground = 0x000000;
    std::uint32_t background = 0xFFFFFF;
    std::optional<std::string> text;
    std::optional<std::string> output;
};

// Options and TEXT may come in any order. A repeated option replaces the earlier value, but a
// second TEXT is an error.
Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves i onto the value, so the loop does not read it again as an argument. The value is
        // taken as it is, even if it starts with a dash.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) UsageError(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            std::exit(0);
        } else if (arg == "--level") {
            o.level = std::string(value());
        } else if (arg == "--size") {
            const std::string_view v = value();
            // Splits at the first x: "200x100" gives 200 and 100. Without an x both halves stay
            // empty, and "1x2x3" fails because "2x3" is no number.
            const auto x = v.find_first_of("xX");
            const auto w = x == std::string_view::npos ? std::nullopt : ParseInt(v.substr(0, x));
            const auto h = x == std::string_view::npos ? std::nullopt : ParseInt(v.substr(x + 1));
            if (!w || !h) UsageError("--size takes WxH, e.g. 200x200");
            if (*w > kMaxSide || *h > kMaxSide) UsageError("--size: at most " + std::to_string(kMaxSide));
            o.width = *w;
            o.height = *h;
        } else if (arg == "--fg" || arg == "--bg") {
            const auto colour = ParseColour(value());
            if (!colour) UsageError(std::string(arg) + " takes RRGGBB");
            (arg == "--fg" ? o.foreground : o.background) = *colour;
        } else if (arg == "-o") {
            o.output = std::string(value());
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            UsageError("unknown option " + std::string(arg));
        } else if (o.text) {
            UsageError("more than one TEXT");
        } else {
            o.text = std::string(arg);
        }
    }
    if (!o.text) UsageError("TEXT is missing");
    if (!o.output) UsageError("-o FILE.bmp is missing");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    std::string text = *o.text;
    // Reads standard input to its end, byte for byte, so a final line break becomes part of the
    // encoded text.
    if (text == "-") text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    const std::optional<std::string> gbk = qrcode::Utf8ToGbk(text);
    if (!gbk) {
        std::cerr << "lnldl-qr: TEXT is not UTF-8 or holds a character that GBK cannot hold\n";
        return 2;
    }
    qrcode::Initialise();
    // The handler ends the process, so after a report the code below is not reached and the output
    // file is not opened.
    qrcode::SetReportHandler([](const qrcode::ErrorInfo& info) {
        std::cerr << "lnldl-qr: " << qrcode::kReportTitle << "\n异常来源：" << info.source << "\n方法名称："
                  << info.method << "\n异常信息：" << info.message << "\n";
        std::exit(1);
    });
    std::optional<std::string_view> level;
    // The view points into o.level, which has to stay alive until the picture is made.
    if (o.level) level = *o.level;
    // The background colour is passed before the foreground, the reverse of their order in
    // Options.
    const std::vector<std::uint8_t> bmp =
        qrcode::创建二维码(*gbk, level, o.width, o.height, o.background, o.foreground);
    // Binary mode keeps bytes of value 10 from being turned into line ends on Windows, which would
    // corrupt the picture.
    std::ofstream out(*o.output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    // Closing flushes the buffer, so a full disk may only show up here. The check after it covers
    // opening, writing and flushing together.
    out.close();
    if (!out) {
        std::cerr << "lnldl-qr: cannot write " << *o.output << "\n";
        return 1;
    }
    return 0;
}
