// While the user list's reply is awaited (the service holds xjdl.asp back for 3 s), the window must
// stay alive: the loading picture keeps moving (frames it really paints, counted from its paint
// events) and the notice line keeps sliding. Prints the frames per second beside the goal and
// beside the picture's own frame rate.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMovie>
#include <QTimer>
#include <cstdio>

#include "mainwindow/main_window.h"
#include "support/ratio_reporter.h"
#include "testing/local_service.h"
#include "testing/logged_in_main_window.h"
#include "ui/loading_picture.h"
#include "ui/skin.h"

namespace {

constexpr double kGoalFps = 20;
constexpr int kDelayMs = 3000;

// Counts the events of one kind that reach a widget.
class EventCounter : public QObject {
  public:
    EventCounter(QObject* target, QEvent::Type type) : type_(type) { target->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count;
        return false;
    }

  private:
    QEvent::Type type_;
};

struct Measure {
    double fps = 0;
    double pictureFps = 0;  // the picture's own frame rate
    int noticeMoves = 0;
    int rows = 0;
    double seconds = 0;
};
Measure last;

void LoadingPictureDuringSlowReply(benchmark::State& state) {
    testing_support::LocalService service;
    testing_support::LoggedInMainWindow window;
    if (!service.Start({"--fault", "soft/lnl/lnldl/xjdl.asp=delay:" + std::to_string(kDelayMs)}) ||
        !window.Open(service, nullptr)) {
        state.SkipWithError("the service or the main window did not start");
        return;
    }
    QCoreApplication::processEvents();

    auto* picture = window->findChild<ui::LoadingPicture*>("图片框EX_代理加载");
    auto* notice = window->findChild<QWidget*>("标签_动态提示");
    auto* scroll = window->findChild<QTimer*>("时钟_滚动");
    const int frameDelay = std::max(1, picture->movie().nextFrameDelay());
    for (auto _ : state) {
        window->UserList().timer().Stop();
        scroll->start(1000);  // a notice every second, so slides fall inside the wait
        EventCounter paints(picture, QEvent::Paint);
        EventCounter moves(notice, QEvent::Move);
        QElapsedTimer clock;
        clock.start();
        window->UserList().Load();
        const double seconds = clock.elapsed() / 1000.0;
        state.SetIterationTime(seconds);
        last = {paints.count / seconds, 1000.0 / frameDelay, moves.count, window->UserGrid()->RowCount(),
                seconds};
        state.counters["fps"] = last.fps;
        state.counters["notice_moves"] = last.noticeMoves;
    }
}
BENCHMARK(LoadingPictureDuringSlowReply)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::ApplySkin(app);
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nloading picture while a %d ms list reply is awaited (%.2f s, %d rows after):\n", kDelayMs,
                last.seconds, last.rows);
    std::printf("  %.1f frames painted per second (goal >= %.0f): %s\n", last.fps, kGoalFps,
                last.fps >= kGoalFps ? "met" : "NOT MET");
    std::printf("  %.2fx the picture's own %.1f frames per second\n", last.fps / last.pictureFps,
                last.pictureFps);
    std::printf("  notice line moved %d times during the wait (it slides: %s)\n", last.noticeMoves,
                last.noticeMoves > 0 ? "yes" : "NO");
    return last.fps >= kGoalFps && last.noticeMoves > 0 ? 0 : 1;
}
