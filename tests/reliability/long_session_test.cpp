// A long session: the main window runs a simulated day on core's clock (an online check every
// minute, a notice every five seconds, a list reload every ten minutes, a new message every hour
// and a half) against the local service, with its timers shortened so the day passes in seconds.
// From the end of the first hour the live heap and the count of QObjects are sampled every hour;
// the last sample must not have grown beyond a small tolerance over the first.
// Then the work an agent repeats all day: the same earnings chart read 20 times, every window of
// the toolbar opened and closed 20 times, the user list exported 20 times; after each round the
// heap in use and the anonymous memory in RAM (the allocator's arenas, the worker threads'
// included) stay within 2 MB of the first round.
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/wiring.h"
#include "core/clock.h"
#include "core/digest.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/replies.h"
#include "export/list_export.h"
#include "finance/earnings_chart.h"
#include "finance/overall_consumption_window.h"
#include "mainwindow/idle_time.h"
#include "mainwindow/main_window.h"
#include "platform/memory.h"
#include "suite/test_day.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "testing/logged_in_main_window.h"
#include "testing/program_window_list.h"
#include "ui/file_dialog.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"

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

// Rounds of repeated work, and how far a round may stand above the first.
constexpr int kRounds = 20;
constexpr long kRoundToleranceBytes = 2 * 1024 * 1024;

struct Held {
    long inUse;     // the allocator's live blocks
    long resident;  // the process's anonymous memory in RAM: the heap's pages, every arena's included
};

long ResidentAnonymousBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:")) return line.mid(8).trimmed().split(' ').front().toLong() * 1024;
    return 0;
}

Held HeldBytes() {
    return {static_cast<long>(mallinfo2().uordblks), ResidentAnonymousBytes()};
}

// The toolbar's windows, by item.
QList<int> ToolbarWindows() {
    QList<int> items;
    for (const testing_support::ProgramWindow& window : testing_support::EveryProgramWindow())
        if (window.opening == testing_support::Opening::Toolbar) items << window.item;
    return items;
}

// The visible windows besides the main window (menus and tips aside).
QList<QWidget*> OpenedWindows(const QWidget* main) {
    QList<QWidget*> opened;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != main && top->isVisible() && top->windowType() != Qt::ToolTip &&
            top->windowType() != Qt::Popup)
            opened << top;
    }
    return opened;
}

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

    void theSameChartReadAgainStaysFlat() {
        core::ScopedClock clock(testing_support::TodayAt(10));
        QVERIFY(main_.Open(service_, app::WireAll));
        QTest::mouseClick(ToolbarButton(testing_support::EntryItem("income")), Qt::LeftButton);
        finance::OverallConsumptionWindow* income = nullptr;
        QVERIFY(RunUntil([&] {
            return (income = main_->findChild<finance::OverallConsumptionWindow*>()) && income->isVisible();
        }));
        auto* chart = Control<finance::EarningsChart>(income, "图表_收益一览");
        // 收益一览 reads the chart; 查询 reads it again while it is shown.
        QTest::mouseClick(Control<QPushButton>(income, "按钮EX_收益一览"), Qt::LeftButton);
        QVERIFY(ExpectFlat("chart", [&] {
            if (!RunUntil([&] { return !chart->Reading(); })) return false;
            if (!chart->ChartShown()) return false;
            QTest::mouseClick(Control<QPushButton>(income, "按钮EX1"), Qt::LeftButton);
            return chart->Reading();
        }));
        QVERIFY(RunUntil([&] { return !chart->Reading(); }));
    }

    void everyWindowOpenedAndClosedAgainStaysFlat() {
        core::ScopedClock clock(testing_support::TodayAt(10));
        QVERIFY(main_.Open(service_, app::WireAll));
        QVERIFY(ExpectFlat("every window", [&] {
            for (int item : ToolbarWindows()) {
                QTest::mouseClick(ToolbarButton(item), Qt::LeftButton);
                if (!RunUntil([&] { return !OpenedWindows(main_.get()).isEmpty(); })) return false;
                // Its first query and pictures come in, as a person would wait for them.
                QTest::qWait(600);
                for (QWidget* opened : OpenedWindows(main_.get())) opened->close();
                if (!RunUntil([&] { return OpenedWindows(main_.get()).isEmpty(); })) return false;
            }
            return true;
        }));
    }

    void exportsAgainStayFlat() {
        core::ScopedClock clock(testing_support::TodayAt(10));
        QVERIFY(main_.Open(service_, app::WireAll));
        main_->UserList().timer().Stop();
        main_->UserList().Load();
        QVERIFY(main_->UserList().state().totalPages > 1);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        int round = 0;
        QVERIFY(ExpectFlat("export", [&] {
            ui::ScriptedSystemMessages boxes;
            boxes.Choose(1);  // every page
            ui::ScriptedFileDialogs dialogs;
            const QString path = folder.filePath(QString("代理%1.xlsx").arg(++round));
            dialogs.Answer(path);
            QTest::mouseClick(main_->ExportButton(), Qt::LeftButton);
            if (!RunUntil([] { return !exporting::ExportRunning() && ui::MessageBoxWindow::Instance(); }))
                return false;
            delete ui::MessageBoxWindow::Instance();
            return QFile::remove(path);
        }));
    }

    void cleanup() { main_.reset(); }

  private:
    QToolButton* ToolbarButton(int item) const {
        return Control<QToolButton>(main_.get(), QStringLiteral("按钮_工具条_%1").arg(item));
    }

    // Runs `round` kRounds times; after each, with the deferred deletes run and the freed memory
    // given back, what is held must stay within the tolerance of the first round. False on a
    // round that failed or a growth (both said).
    template <typename Round>
    bool ExpectFlat(const char* what, Round round) {
        std::vector<Held> rounds;
        QString figures;
        for (int i = 1; i <= kRounds; ++i) {
            if (!round()) {
                qWarning("%s: round %d did not complete", what, i);
                return false;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            rounds.push_back(HeldBytes());
            figures += QString("%1 round %2: heap in use %3, anonymous resident %4 bytes\n")
                           .arg(what)
                           .arg(i)
                           .arg(rounds.back().inUse)
                           .arg(rounds.back().resident);
        }
        qInfo("%s", qPrintable(figures));
        if (!kHeapMeasured) return true;
        for (const Held& held : rounds) {
            if (held.inUse - rounds.front().inUse > kRoundToleranceBytes ||
                held.resident - rounds.front().resident > kRoundToleranceBytes) {
                qWarning("%s: grew beyond %ld bytes over the first round\n%s", what, kRoundToleranceBytes,
                         qPrintable(figures));
                return false;
            }
        }
        return true;
    }

    testing_support::LocalService service_;
    std::string agentName_;
    testing_support::LoggedInMainWindow main_;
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
    platform::KeepAllocatorLean();  // as the program's main does
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    LongSessionTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "long_session_test.moc"
