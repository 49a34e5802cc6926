// Four hostile messages from another agent, read in MessageViewWindow against the local service:
// 100 animated pictures of 300 frames of 2000 x 2000; three 1 x 1 pictures on another host that
// redirect to the service's message page; a picture on another host; picture addresses in the
// service's folder that climb out of it with backslashes. For each it prints what reached the
// service and the other host, the older messages that became read, and for the first the
// memory and processor time spent while the window is shown and after it was closed.
//
// Only what the reading window offered before the picture rules came is used, so the same
// source measures an older build too.
#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "messaging/messenger.h"
#include "support/gif_bytes.h"
#include "support/hostile_server.h"
#include "support/messaging_fixture.h"

namespace {

double ResidentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * sysconf(_SC_PAGESIZE) / (1 << 20) : 0;
}

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Lets the windows run for `milliseconds` (a measurement, not a test: the time is the point).
void Run(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Done>
bool RunUntil(Done done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) Run(20);
    return done();
}

std::string Img(const std::string& source) {
    return "<IMG src=\"" + source + "\">";
}

struct Bench {
    messaging_test::MessagingFixture fixture;
    messaging_test::HostileServer hostile;
    std::vector<std::string> older;  // content pages of the three older unread messages

    bool Prepare() {
        if (!fixture.Reset()) return false;
        fixture.Fresh();
        hostile.RedirectTo({});
        hostile.Forget();
        for (int i = 1; i <= 3; ++i)
            if (!fixture.SendFromOtherAgent("旧消息" + std::to_string(i))) return false;
        const auto reply = core::protocol::ReadMessageList(
            core::protocol::SendDetailed(core::protocol::MessageList(fixture.base(), 1)));
        older.clear();
        for (const auto& record : reply.value.rows)
            if (older.size() < 3)
                older.push_back(core::protocol::MessageContent(fixture.base(), record[2], record[3]).address);
        return older.size() == 3;
    }

    messaging::ChatView* Open(const std::string& html) {
        if (!fixture.SendFromOtherAgent(html) || !fixture.service().ClearRequestCounts()) return nullptr;
        fixture.badge->setText("1");
        fixture.messenger->OpenMessageCentre();
        messaging::ChatView* view = fixture.messenger->view()->view();
        RunUntil([view] { return view->PendingPictures() == 0; }, 60000);
        Run(1000);  // a redirect or a late fetch lands
        return view;
    }

    // The message itself is one request to a message page (dqxx.asp).
    void Report(const char* attack) {
        const long all = fixture.service().Requests("*");
        const long pages = fixture.service().Requests("soft/lnl/lnldl/dxxnr.asp") +
                           fixture.service().Requests("soft/lnl/lnldl/dqxx.asp");
        const long read = 3 - fixture.Unread();
        std::printf(
            "%-34s service requests %3ld (message pages %ld), other host %3lld (with cookie %lld), older "
            "read %ld\n",
            attack, all, pages, static_cast<long long>(hostile.requests().size()),
            static_cast<long long>(hostile.cookies().size()), read);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Bench bench;
    if (!bench.fixture.Start()) return 1;

    // 1. the memory bomb
    if (!bench.Prepare()) return 1;
    const std::string gif = messaging_test::AnimatedGif(2000, 2000, 300, false);
    std::string html = "动图";
    for (int i = 0; i < 100; ++i)
        html += Img(bench.fixture.Upload("bomb" + std::to_string(i) + ".GIF.jpg", gif));
    const double memoryBefore = ResidentMegabytes();
    messaging::ChatView* view = bench.Open(html);
    if (!view) return 1;
    double cpu = ProcessorSeconds();
    Run(3000);
    const double shownCpu = (ProcessorSeconds() - cpu) / 3;
    const double memoryShown = ResidentMegabytes();
    bench.fixture.messenger->view()->hide();
    Run(500);
    cpu = ProcessorSeconds();
    Run(3000);
    const double hiddenCpu = (ProcessorSeconds() - cpu) / 3;
    std::printf(
        "%-34s message %zu bytes, files %zu bytes each; memory %.0f MB -> %.0f MB (+%.0f MB); "
        "processor %.2f cores shown, %.2f cores after closing; animations playing %d\n",
        "100 animations of 2000x2000x300", html.size(), gif.size(), memoryBefore, memoryShown,
        memoryShown - memoryBefore, shownCpu, hiddenCpu, view->AnimationsPlaying());
    bench.Report("");
    bench.fixture.Finish();

    // 2. redirects from another host to the message page
    if (!bench.Prepare()) return 1;
    bench.hostile.RedirectTo(bench.older);
    html = "图";
    for (int i = 1; i <= 3; ++i) html += Img(bench.hostile.base() + "p" + std::to_string(i) + ".gif");
    if (!bench.Open(html)) return 1;
    bench.Report("3 pictures redirecting to dxxnr.asp");
    bench.fixture.Finish();

    // 3. a picture on another host
    if (!bench.Prepare()) return 1;
    if (!bench.Open("看" + Img(bench.hostile.base() + "receipt.gif?to=agent"))) return 1;
    bench.Report("1 picture on another host");
    bench.fixture.Finish();

    // 4. backslashes and %5C out of the picture folder
    if (!bench.Prepare()) return 1;
    const std::string folder = core::protocol::ChatPictureAddress(bench.fixture.base(), "");
    const std::string chat = folder.substr(0, folder.size() - 1);  // ".../lnlupload/chat"
    if (!bench.Open(Img(chat + "\\..\\..\\lnldl\\dqxx.asp?page=1&verson=1.1") +
                    Img(chat + "%5C..%5C..%5Clnldl%5Cdqxx.asp?page=1&verson=1.1&x=1") +
                    Img(chat + "%5c..%5c..%5clnldl%5cdqxx.asp?page=1&verson=1.1&x=2")))
        return 1;
    bench.Report("3 addresses with \\, %5C, %5c");
    bench.fixture.Finish();
    return 0;
}
