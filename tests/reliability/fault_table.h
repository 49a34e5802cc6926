#pragma once
// The window x fault table of the reliability tests: the faults of the local service (and a
// service that is not there at all), what each leaves the window with, a probe that tells a busy
// window from a frozen one, and the one road every row takes:
//
//   the window opens and shows its data -> the fault goes on -> the action runs (the window keeps
//   serving events meanwhile) -> the window shows what the fault leaves -> the fault goes away ->
//   the same action succeeds.
//
// Each test binary lists its windows as scenarios; the table is every scenario with every fault.
#include <QString>
#include <QTest>
#include <QThreadPool>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/ui_probe.h"

namespace reliability {

// What a fault leaves the window with.
enum class Outcome {
    Answered,   // the whole reply arrives, only late: the action succeeds
    NoReply,    // the request fails before the page ran: the reply is empty (a failed request)
    ReplyLost,  // the page ran, its reply was lost on the way: the reply is empty just the same
    ErrorPage,  // the service's "500" error page is the reply
    Garbled,    // bytes that are no GBK come before the real reply
};

struct Fault {
    const char* name;
    std::string kind;  // the service's fault switch; empty: no service at that address at all
    std::string arg;
    Outcome outcome;
};

// Short delays keep the table quick; the delay is long enough that a window that blocked its
// thread for it could not pass the probe below.
inline constexpr int kDelayMs = 400;
using testing_support::kFrozenMs;

inline const std::vector<Fault>& Faults() {
    static const std::vector<Fault> faults = {
        {"delay", "delay", std::to_string(kDelayMs), Outcome::Answered},
        {"trickle", "trickle", "2", Outcome::Answered},  // one byte every 2 ms
        {"drop", "drop", "", Outcome::NoReply},
        {"truncate", "truncate", "", Outcome::ReplyLost},  // half the reply, then the end
        {"oversize", "oversize", "", Outcome::ReplyLost},  // a reply over the client's limit
        {"http500", "http500", "", Outcome::ErrorPage},
        {"badgbk", "badgbk", "", Outcome::Garbled},
        {"service down", "", "", Outcome::NoReply},
    };
    return faults;
}

// Both end in an empty reply: the window cannot tell them apart, only whether the service answered.
inline bool EmptyReply(Outcome outcome) {
    return outcome == Outcome::NoReply || outcome == Outcome::ReplyLost;
}

// The text of the service's error page as a window shows a reply.
inline bool IsErrorPageText(const QString& text) {
    return text.contains(QStringLiteral("500 - 内部服务器错误"));
}
// A garbled reply shows its first bytes as odd characters ("€" and replacement characters) and
// then the real reply.
inline bool IsGarbledText(const QString& text) {
    return text.left(4).contains(QChar(0xFFFD));
}

// Work handed to worker threads (SendAsync, RunAsync) has come back to the user-interface thread.
inline void WaitForWorkers(int timeoutMs = 20000) {
    QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() == 0, timeoutMs);
    QCoreApplication::processEvents();
}

using testing_support::UiProbe;

// One window in the table. Each step may fail the test (QVERIFY); the runner stops then.
class Scenario {
  public:
    virtual ~Scenario() = default;
    // The pages the action reads: the fault goes on each ("*": on every page).
    virtual std::vector<std::string> Pages() const = 0;
    // False for a window that needs no service for its action: it must not ask any.
    virtual bool TalksToService() const { return true; }
    // Opens the window as the agent does; where it has data to show, it shows it (so that stale
    // rows after a fault can be told from fresh ones).
    virtual void Open() = 0;
    // The action that talks to the service, run until it has ended.
    virtual void Act() = 0;
    // What the window shows after the action under a fault that failed it.
    virtual void CheckFailed(Outcome outcome) = 0;
    // What it shows after the action succeeded.
    virtual void CheckAnswered() = 0;
    // Where the window sends its requests (the service, or an address where nothing listens).
    virtual void PointAt(const std::string& base) = 0;
};

using ScenarioFactory = std::function<std::unique_ptr<Scenario>()>;

// The table: one row per window and fault, named "window / fault".
inline void AddRows(const std::vector<QString>& windows) {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("fault");
    for (const QString& window : windows)
        for (std::size_t f = 0; f < Faults().size(); ++f)
            QTest::newRow(qPrintable(window + " / " + Faults()[f].name)) << window << int(f);
}

// One row of the table (see the top of this file).
inline void RunRow(testing_support::LocalService& service, Scenario& scenario, const Fault& fault) {
    scenario.Open();
    if (QTest::currentTestFailed()) return;

    const bool down = fault.kind.empty();
    QVERIFY(service.ClearRequestCounts());
    if (down) {
        scenario.PointAt(testing_support::UnreachableBase());
    } else {
        for (const std::string& page : scenario.Pages())
            QVERIFY(service.SetFault(page, fault.kind, fault.arg));
    }

    UiProbe probe;
    scenario.Act();
    probe.Stop();
    if (QTest::currentTestFailed()) return;
    QVERIFY2(probe.longestGapMs() < kFrozenMs,
             qPrintable(QStringLiteral("the window took no event for %1 ms").arg(probe.longestGapMs())));
    if (!down && scenario.TalksToService()) {
        long reached = 0;
        for (const std::string& page : scenario.Pages()) reached += std::max(0L, service.Requests(page));
        QVERIFY2(reached > 0, "the action reached none of its pages");
    }
    if (fault.kind == "delay" && scenario.TalksToService()) QVERIFY(probe.elapsedMs() >= kDelayMs);

    if (fault.outcome == Outcome::Answered) {
        scenario.CheckAnswered();
        return;
    }
    scenario.CheckFailed(fault.outcome);
    if (QTest::currentTestFailed()) return;

    // The fault goes: the same action succeeds.
    if (down)
        scenario.PointAt(service.base());
    else
        QVERIFY(service.ClearFaults());
    scenario.Act();
    if (QTest::currentTestFailed()) return;
    scenario.CheckAnswered();
}

// The test function of a table built by AddRows: the row's scenario made by `make` from the
// window's name and kept in `scenario` (the fixture ends it in cleanup, before the windows it
// drives), then run.
template <typename Make>
void RunFetchedRow(testing_support::LocalService& service, std::unique_ptr<Scenario>& scenario, Make make) {
    QFETCH(QString, window);
    QFETCH(int, fault);
    scenario = make(window);
    QVERIFY2(scenario, qPrintable(window));
    RunRow(service, *scenario, Faults()[std::size_t(fault)]);
}

}  // namespace reliability
