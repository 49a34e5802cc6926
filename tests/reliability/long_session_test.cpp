// A long session: the main window runs a simulated day on core's clock (an online check every
// minute, a notice every five seconds, a list reload every ten minutes, a new message every hour
// and a half) against the local service, with its timers shortened so the day passes in seconds.
// From the end of the first hour the live heap and the count of QObjects are sampled every hour;
// the last sample must not have grown beyond a small tolerance over the first.
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/clock.h"
#include "core/digest.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/replies.h"
#include "mainwindow/idle_time.h"
#include "mainwindow/main_window.h"
#include "suite/test_day.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"

using namespace std::chrono_literals;
using testing_support::Control;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the allocator is its own and malloc's counters stay still; its leak
// checker watches the heap instead.
constexpr bool kHeapMeasured = false;
#else
constexpr bool kHeapMeasured = true;
#endif

// Growth allowed from the first sample to the last.
constexpr long kHeapToleranceBytes = 512 * 1024;
constexpr long kObjectTolerance = 8;

// The agent at his desk all day: the night-time idle logout never comes.
class AlwaysActive : public mainwindow::IdleTimeSource {
  public:
    std::chrono::milliseconds IdleTime() const override { return 0ms; }
    QString Description() const override { return QStringLiteral("always active"); }
};

// Runs the events until `done` holds (deferred deletes included, as the program's own loop runs
// them); false after `timeoutMs`.
template <typename Done>
bool RunUntil(Done done, int timeoutMs = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

long LiveHeapBytes() {
    return static_cast<long>(mallinfo2().uordblks);
}

// Every QObject of the application: the application's own children and every top-level widget
// with all it holds.
long QObjectCount() {
    long count = qApp->findChildren<QObject*>().size();
    for (QWidget* window : QApplication::topLevelWidgets())
        count += 1 + window->findChildren<QObject*>().size();
    return count;
}

struct Sample {
    int hour;
    long heap;
    long objects;
};

}  // namespace

class LongSessionTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(service_.Start());
        const auto agent = testing_support::LogIn(service_);
        QVERIFY(agent);
        agentName_ = *agent;
    }

    void aDayOfChecksNoticesAndReloadsKeepsHeapAndObjectsFlat() {
        core::ScopedClock clock(testing_support::TodayAt(0));
        testing_support::TestSettings test(service_.base());
        core::Session session;
        session.agentName = agentName_;
        auto window = mainwindow::MainWindow::Create(session, test.settings);
        QVERIFY(window);
        window->SetSoundPlayer([](ui::Sound) {});
        window->SetIdleTimeSource(std::make_unique<AlwaysActive>());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* online = Control<ui::OneShotTimer>(window.get(), "时钟_在线");
        int notices = 0;
        connect(Control<QTimer>(window.get(), "时钟_滚动"), &QTimer::timeout, this,
                [&notices] { ++notices; });
        // The notice line's five seconds and its slide steps, as fast as the events run.
        window->SetNoticeTimingForTesting(0, 0);
        // A minute between two checks outlasts the idle worker threads, so each check of a real day
        // runs on a new thread: so here.
        QThreadPool* pool = QThreadPool::globalInstance();
        const int expiry = pool->expiryTimeout();
        pool->setExpiryTimeout(1);
        const std::string self = core::ShortMd5(agentName_);  // the agent's own chat id

        std::vector<Sample> samples;
        int checks = 0, reloads = 0, messages = 0;
        for (int minute = 1; minute <= 24 * 60; ++minute) {
            clock.Advance(1min);
            if (minute % 90 == 0) {
                // A message comes in: this minute's check shows the new count.
                QCOMPARE(QString::fromStdString(core::protocol::ReadText(core::protocol::Send(
                             core::protocol::SendChatMessage(service_.base(), self, "一天里的消息")))),
                         QString("OK"));
                ++messages;
            }
            // The online check's minute, now; the timer is armed again when the check is back.
            online->Arm(1);
            QVERIFY2(RunUntil([&] { return online->period() > 1; }),
                     qPrintable(QString("minute %1").arg(minute)));
            QCOMPARE(online->period(), 60000);
            ++checks;
            // The notices of that minute, one every five seconds.
            QVERIFY(RunUntil([&] { return notices >= minute * 12; }));
            if (minute % 10 == 0) {
                window->UserList().Reload(0);
                QVERIFY(RunUntil([&] { return !window->UserList().Loading(); }));
                QVERIFY(window->UserGrid()->RowCount() > 0);
                ++reloads;
            }
            if (minute % 60 == 0) samples.push_back({minute / 60, LiveHeapBytes(), QObjectCount()});
        }
        pool->setExpiryTimeout(expiry);
        QVERIFY(window->isVisible());
        QCOMPARE(
            window->Badge()->text().toLong(),
            core::protocol::ReadInteger(core::protocol::Send(core::protocol::UnreadCount(service_.base()))));

        // The first sample follows an hour of warming up (caches, the region items, the first rows).
        const Sample& first = samples.front();
        const Sample& last = samples.back();
        QString figures = QString("%1 checks, %2 notices, %3 reloads, %4 messages\n")
                              .arg(checks)
                              .arg(notices)
                              .arg(reloads)
                              .arg(messages);
        for (const Sample& s : samples)
            figures += QString("hour %1: heap %2 bytes, %3 objects\n").arg(s.hour).arg(s.heap).arg(s.objects);
        qInfo("%s", qPrintable(figures));
        QVERIFY2(last.objects - first.objects <= kObjectTolerance, qPrintable(figures));
        if (kHeapMeasured) QVERIFY2(last.heap - first.heap <= kHeapToleranceBytes, qPrintable(figures));
    }

  private:
    testing_support::LocalService service_;
    std::string agentName_;
};

// glibc keeps freed blocks in a cache per thread (its tcache), and mallinfo2 counts them as live:
// the worker threads' caches filling up over the first hours would read as growth. The test runs
// itself again without those caches, so that the heap it samples is what the program holds.
int main(int argc, char** argv) {
    constexpr const char* kNoThreadCache = "glibc.malloc.tcache_count=0";
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (kHeapMeasured && (!tunables || !std::strstr(tunables, kNoThreadCache))) {
        const std::string all = tunables ? std::string(tunables) + ":" + kNoThreadCache : kNoThreadCache;
        setenv("GLIBC_TUNABLES", all.c_str(), 1);
        execv("/proc/self/exe", argv);
        std::perror("execv");  // measured with the caches, then
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    LongSessionTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "long_session_test.moc"
