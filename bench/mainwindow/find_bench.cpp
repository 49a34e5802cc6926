// The find box over a view of 100 pages (the demo data with 1,000 direct users), every page read
// and kept: one keystroke in the box to the grid repainted with the users found, beside the grid
// repainted with one page of rows (what showing a page costs the window). Prints the keystroke's
// time beside the goal of one frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdio>

#include "mainwindow/main_window.h"
#include "mainwindow/user_find.h"
#include "support/ratio_reporter.h"
#include "testing/local_service.h"
#include "testing/logged_in_main_window.h"
#include "ui/skin.h"

namespace {

constexpr double kGoalMs = 16;  // one frame at 60 Hz
// The demo agent's own 26 direct users and these make 1,000: 100 pages of 10.
constexpr int kMoreUsers = 974;
constexpr int kPages = 100;

struct Setup {
    mainwindow::MainWindow* window = nullptr;
    std::vector<ui::GridRow> page;  // page 1 as the list showed it
};
Setup g;

bool Wait(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void Key(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// One keystroke after another: "1" grows to "138" and shrinks back, each step a different set of
// users found (hundreds for "1", a few dozen for "138").
void KeystrokeToGridRepainted(benchmark::State& state) {
    QLineEdit* box = g.window->FindBox();
    ui::Grid* grid = g.window->UserGrid();
    static const struct {
        int key;
        const char* text;
    } kSteps[] = {{Qt::Key_3, "3"}, {Qt::Key_8, "8"}, {Qt::Key_Backspace, ""}, {Qt::Key_Backspace, ""}};
    std::size_t step = 0;
    std::int64_t found = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Key(box, kSteps[step].key, QString::fromLatin1(kSteps[step].text));
        grid->repaint();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        found += grid->RowCount();
        step = (step + 1) % std::size(kSteps);
    }
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

// The peer: the grid given one page of rows and repainted.
void OnePageToGridRepainted(benchmark::State& state) {
    ui::Grid* grid = g.window->UserGrid();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        grid->SetRows(g.page);
        grid->repaint();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}

BENCHMARK(KeystrokeToGridRepainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->Iterations(200);
BENCHMARK(OnePageToGridRepainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::ApplySkin(app);
    if (!bench_support::InitialiseInterleaved(argc, argv)) return 1;

    testing_support::LocalService service;
    testing_support::LoggedInMainWindow window;
    if (!service.Start({"--more-users", std::to_string(kMoreUsers)}) || !window.Open(service, nullptr)) {
        std::printf("the service or the main window did not start\n");
        return 1;
    }
    g.window = window.get();
    window->UserList().Reload(0);
    if (!Wait([&] { return !window->UserList().Loading() && window->UserGrid()->RowCount() > 0; }, 30000)) {
        std::printf("the user list did not load\n");
        return 1;
    }
    g.page = window->UserGrid()->Rows();
    // The first keystroke starts the reading of every page; the benchmark begins once all are kept.
    Key(window->FindBox(), Qt::Key_1, QStringLiteral("1"));
    if (!Wait([&] { return window->Find().ReadingEnded(); }, 120000) ||
        window->Find().PagesRead() != kPages) {
        std::printf("the find read %d of %d pages\n", window->Find().PagesRead(), window->Find().PageCount());
        return 1;
    }

    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const bench_support::Spread keystroke = reporter.Summary("KeystrokeToGridRepainted");
    const bench_support::Spread found = reporter.Summary("KeystrokeToGridRepainted", "found");
    std::printf("\nfind over %d kept pages of the demo data with 1,000 direct users:\n",
                window->Find().PagesRead());
    reporter.PrintRatio("keystroke vs one page shown", "KeystrokeToGridRepainted", "OnePageToGridRepainted",
                        bench_support::RatioReporter::kTime, 1, " ms", 0);
    const bool met = keystroke.count > 0 && keystroke.median <= kGoalMs;
    std::printf(
        "  keystroke to grid repainted: %.2f ms median [%.2f-%.2f], %.0f users found on average "
        "(goal <= %.0f ms): %s\n",
        keystroke.median, keystroke.low, keystroke.high, found.median, kGoalMs, met ? "met" : "NOT MET");
    return met ? 0 : 1;
}
