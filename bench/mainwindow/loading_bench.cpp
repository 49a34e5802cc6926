// While the user list's reply is awaited (the service holds xjdl.asp back for 3 s), the window must
// stay alive: the loading picture keeps moving (frames it really paints, counted from its paint
// events) and the notice line keeps sliding. Prints the frames per second beside the goal and
// beside the picture's own frame rate.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMovie>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "core/protocol/endpoints.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "localservice/testing/service_process.h"
#include "mainwindow/main_window.h"
#include "support/ratio_reporter.h"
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
    lnldl::testing::ServiceProcess service(
        {true, {"--fault", "soft/lnl/lnldl/xjdl.asp=delay:" + std::to_string(kDelayMs)}});
    const auto& agent = service.agents().front();
    core::protocol::Send(core::protocol::Login(service.baseUrl(), agent.account, agent.password));

    QTemporaryDir data;
    ui::Settings settings;
    settings.baseAddress = service.baseUrl();
    settings.dataDirectory = data.path();
    settings.instanceName = data.path() + "/lnl_dzlx";
    core::Session session;
    auto window = mainwindow::MainWindow::Create(session, settings);
    window->SetSoundPlayer([](ui::Sound) {});
    window->show();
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
    window.reset();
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
