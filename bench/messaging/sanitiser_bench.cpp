// The sanitiser's cost on the message page before it reaches rich text, beside what showing the
// page costs (QTextDocument::setHtml and its layout at the message view's width): demo messages,
// messages of everything the composer writes (one short, one of 64 KiB) and 64 KiB hostile
// messages. Prints the ratio sanitiser / showing for each, and for normal messages what the view
// now spends (sanitiser and showing) beside showing the page as it came, before the sanitiser.
// For tables nested 16 deep, it shows that page as it came too: what the sanitiser spares the view.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#include <cstdio>

#include "core/html/sanitise.h"
#include "messaging/chat_page.h"
#include "support/ratio_reporter.h"

namespace {

// The sanitiser costs a normal message less than rich text does to show it. (The parser reads
// about 25 MB/s: a page of the view takes it some 25 us, a 64 KiB message 3 ms.)
constexpr double kGoal = 1.0;
// The message view's text width: 424 pixels less its border and the document's margin.
constexpr int kViewWidth = 424 - 2;
constexpr std::size_t kHostileBytes = 64 * 1024;

std::string Repeated(std::string_view piece, std::size_t bytes) {
    std::string out;
    while (out.size() + piece.size() <= bytes) out += piece;
    return out;
}

// A page as the message window builds it: the header line and the message.
std::string PageOf(const std::string& sender, const std::string& message) {
    const auto shown =
        messaging::ReadShownMessage({sender, "3cd24fb0d6963f7d", "2027-01-04 10:00:00", message});
    return messaging::ChatPageWith(shown->markup);
}

struct Message {
    const char* name;
    std::string page;
};

const std::vector<Message>& Messages() {
    static const std::vector<Message> messages = {
        {"DemoNotice", PageOf("系统消息", "您上月的佣金已结算，请在<b>收支明细</b>中查看。")},
        {"DemoLink",
         PageOf(
             "系统消息",
             "澜鹭自动交易系统价格调整，详情请见 <a href=\"https://www.example.com/price\">价格公告</a>。")},
        {"DemoChat", PageOf("user0001", "我的账号到期了，麻烦帮我开通一下")},
        {"Composed",
         PageOf("daili002",
                "<FONT face=\"宋体\" size=\"4\" color=\"#ff0000\"><STRONG><EM><U>你好&nbsp; "
                "请问</U></EM></STRONG>"
                "</FONT><BR><IMG src=\"http://127.0.0.1:9/soft/lnl/lnl/lnlupload/a.jpg\"><IMG "
                "src=\"file:///C:/lnldl/liaotian/face/12.GIF\"><BR><FONT size=\"7\">大字</FONT>&#128512;")},
        {"Composed64K",
         PageOf("daili002", Repeated("<FONT face=\"宋体\" size=\"4\" color=\"#ff0000\"><STRONG>你好&nbsp; "
                                     "请问续费有优惠吗？</STRONG></FONT><BR>",
                                     kHostileBytes))},
        {"HostileFlood",
         PageOf("daili002",
                Repeated("<font size=7 color=red><b><img src=\"http://127.0.0.1:9/a.jpg\"><table><td>大字",
                         kHostileBytes))},
        {"HostileTables", PageOf("daili002", "表格" + Repeated("<table><tr><td>", kHostileBytes))},
    };
    return messages;
}

void Sanitise(benchmark::State& state, const Message* message) {
    for (auto _ : state) benchmark::DoNotOptimize(core::html::Sanitise(message->page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message->page.size()));
}

// The page given to rich text and laid out at the view's width, as the view shows it.
QSizeF Shown(const QString& page) {
    QTextDocument document;
    document.setDocumentMargin(3);
    document.setHtml(page);
    document.setTextWidth(kViewWidth);
    return document.documentLayout()->documentSize();
}

void Show(benchmark::State& state, const QString& page) {
    for (auto _ : state) benchmark::DoNotOptimize(Shown(page));
}

void ShowSanitised(benchmark::State& state, const Message* message) {
    Show(state, QString::fromStdString(core::html::Sanitise(message->page)));
}

// What the message view does now: the sanitiser, then rich text.
void SanitiseAndShow(benchmark::State& state, const Message* message) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Shown(QString::fromStdString(core::html::Sanitise(message->page))));
}

// The page as the view was given it before the sanitiser; hostile pages are left out (the tables
// take rich text longer than a benchmark can wait, the flood nearly as long).
void ShowAsItCame(benchmark::State& state, const Message* message) {
    Show(state, QString::fromStdString(message->page));
}

bool IsHostile(const Message& message) {
    return std::string_view(message.name).starts_with("Hostile");
}

// Grows twice as slow with each level of tables: 16 takes about a second.
void ShowTablesAsTheyCame(benchmark::State& state) {
    Show(state,
         QString::fromStdString(PageOf("daili002", "表格" + Repeated("<table><tr><td>", 16 * 15) + "格")));
}

void ShowTablesSanitised(benchmark::State& state) {
    Show(state, QString::fromStdString(core::html::Sanitise(
                    PageOf("daili002", "表格" + Repeated("<table><tr><td>", 16 * 15) + "格"))));
}

void Register() {
    for (const Message& message : Messages()) {
        benchmark::RegisterBenchmark((std::string("BM_Sanitise") + message.name).c_str(), Sanitise, &message)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5);
        benchmark::RegisterBenchmark((std::string("BM_Show") + message.name).c_str(), ShowSanitised, &message)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5);
        if (!IsHostile(message)) {
            benchmark::RegisterBenchmark((std::string("BM_ShowAsItCame") + message.name).c_str(),
                                         ShowAsItCame, &message)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5);
            benchmark::RegisterBenchmark((std::string("BM_SanitiseAndShow") + message.name).c_str(),
                                         SanitiseAndShow, &message)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5);
        }
    }
    benchmark::RegisterBenchmark("BM_ShowTables16AsTheyCame", ShowTablesAsTheyCame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
    benchmark::RegisterBenchmark("BM_ShowTables16Sanitised", ShowTablesSanitised)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Register();
    if (!bench_support::InitialiseInterleaved(argc, argv)) return 1;
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    using bench_support::RatioReporter;
    std::printf("\n");
    bool met = true;
    for (const Message& message : Messages()) {
        const std::string name = message.name;
        const std::string size = " (" + std::to_string(message.page.size()) + " bytes)";
        if (IsHostile(message)) {
            reporter.PrintRatio("sanitising / showing what it leaves, " + name + size, "BM_Sanitise" + name,
                                "BM_Show" + name, RatioReporter::kTime, 1, " us", 0);
            reporter.PrintRatio("sanitising " + name + " / showing a composed message of the same size",
                                "BM_Sanitise" + name, "BM_ShowComposed64K", RatioReporter::kTime, 1, " us",
                                0);
        } else {
            met &= reporter.PrintRatio("sanitising / showing, " + name + size, "BM_Sanitise" + name,
                                       "BM_Show" + name, RatioReporter::kTime, 1, " us", kGoal);
            reporter.PrintRatio("sanitising and showing / showing as it came, " + name,
                                "BM_SanitiseAndShow" + name, "BM_ShowAsItCame" + name, RatioReporter::kTime,
                                1, " us", 0);
        }
    }
    reporter.PrintRatio("tables nested 16 deep, shown as they came / sanitised", "BM_ShowTables16AsTheyCame",
                        "BM_ShowTables16Sanitised", RatioReporter::kTime, 1, " ms", 0);
    return met ? 0 : 1;
}
