#pragma once
// What the window tests share: a record of program ends, a recorder in place of the browser,
// a temporary data folder, and finding a window's controls by name.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <string>
#include <vector>

#include "ui/links.h"
#include "ui/program_end.h"
#include "ui/settings.h"

namespace testing_support {

// Counts exit routine runs and event loop ends instead of ending the test binary.
struct ProgramEndProbe {
    int exitRoutineRuns = 0;
    int loopEnds = 0;
    ProgramEndProbe() {
        ui::ResetProgramEndForTesting();
        ui::SetExitRoutine([this] { ++exitRoutineRuns; });
        ui::SetEventLoopEndForTesting([this] { ++loopEnds; });
    }
    ~ProgramEndProbe() {
        ui::SetExitRoutine({});
        ui::SetEventLoopEndForTesting({});
        ui::ResetProgramEndForTesting();
    }
    ProgramEndProbe(const ProgramEndProbe&) = delete;
    ProgramEndProbe& operator=(const ProgramEndProbe&) = delete;
};

// Records the addresses that would have reached the browser; `answer` is what the browser's start
// reports (false: no browser started).
struct LinkRecorder {
    std::vector<QUrl> opened;
    bool answer = true;
    LinkRecorder() {
        ui::SetLinkOpenerForTesting([this](const QUrl& url) {
            opened.push_back(url);
            return answer;
        });
    }
    ~LinkRecorder() { ui::SetLinkOpenerForTesting({}); }
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;
};

// Records the folders that would have opened in the file manager; `answer` is what the file
// manager's start reports.
struct FolderRecorder {
    std::vector<QUrl> opened;
    bool answer = true;
    FolderRecorder() {
        ui::SetFolderOpenerForTesting([this](const QUrl& url) {
            opened.push_back(url);
            return answer;
        });
    }
    ~FolderRecorder() { ui::SetFolderOpenerForTesting({}); }
    FolderRecorder(const FolderRecorder&) = delete;
    FolderRecorder& operator=(const FolderRecorder&) = delete;
};

// The desktop's opener replaced for real: an xdg-open first on PATH that records its arguments and
// then runs `script` (e.g. "exit 3": no handler; "exit 0": taken). An empty script leaves no opener
// on PATH at all. PATH is restored when it goes.
class FakeOpener {
  public:
    explicit FakeOpener(const QString& script) : oldPath_(qgetenv("PATH")) {
        QDir(dir_.path()).mkdir("folder");
        if (!script.isEmpty()) {
            QFile file(dir_.filePath("xdg-open"));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(QStringLiteral("#!/bin/sh\nPATH=/usr/bin:/bin\n"
                                          "printf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n%2\n")
                               .arg(ArgumentsFile(), script)
                               .toUtf8());
                file.close();
                file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        }
        // Without a script nothing else is on PATH either: no opener of this machine stands in.
        qputenv("PATH", script.isEmpty() ? dir_.path().toUtf8() : dir_.path().toUtf8() + ":" + oldPath_);
    }
    ~FakeOpener() { qputenv("PATH", oldPath_); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // An existing folder to open.
    QString folder() const { return dir_.filePath("folder"); }
    // Whether it ran, and the arguments it was given, one a line.
    bool Ran() const { return QFile::exists(ArgumentsFile()); }
    QStringList Arguments() const {
        QFile file(ArgumentsFile());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

  private:
    QString ArgumentsFile() const { return dir_.filePath("arguments"); }
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

// Why a FakeOpener cannot stand in here, or null where it can. Its script runs only where
// xdg-open is the desktop's opener; on Windows the system's own call answers at once: the offscreen
// platform has no opener there, so the system's call fails as with no opener at all, and that row
// runs; with Windows' own platform the call could open the page for real.
inline const char* FakeOpenerMissing([[maybe_unused]] const QString& script) {
#ifdef Q_OS_WIN
    if (!script.isEmpty())
        return "an xdg-open on PATH stands in for Linux's opener only; on Windows the system's call "
               "answers (its failure is tested with no opener at all under the offscreen platform)";
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return "with Windows' own platform the system's call could open the page for real";
#endif
    return nullptr;
}
#define SKIP_WITHOUT_FAKE_OPENER(script)                                              \
    do {                                                                              \
        if (const char* why = testing_support::FakeOpenerMissing(script)) QSKIP(why); \
    } while (false)

// An address where nothing listens: requests to it fail at once.
inline std::string UnreachableBase() {
    return "http://127.0.0.1:9/";
}

// Settings for one test: a fresh data folder, its own single-instance name, the given service
// (by default none: a request that was not meant to reach a service fails at once).
struct TestSettings {
    QTemporaryDir dataDir;
    ui::Settings settings;
    explicit TestSettings(const std::string& baseAddress = UnreachableBase()) {
        settings.baseAddress = ui::WithTrailingSlash(baseAddress);
        settings.dataDirectory = dataDir.path();
        settings.instanceName = dataDir.path() + "/lnl_dzlx";
    }
};

// A control of a window by its name; fails the test when it is missing.
template <typename T>
T* Control(const QObject* window, const QString& name) {
    T* control = window->findChild<T*>(name);
    if (!control) qWarning("control %s not found", qPrintable(name));
    return control;
}

// The two ways a window is closed, as a bool column "bySystem" of a data function: its own close
// button, or the system (Alt+F4, the task bar).
inline void AddCloseWays() {
    QTest::addColumn<bool>("bySystem");
    QTest::newRow("close button") << false;
    QTest::newRow("closed by the system") << true;
}

// Types text into a box as an input method commits it: QTest::keyClicks aborts on Chinese text.
inline void TypeText(QWidget* box, const QString& text) {
    box->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

}  // namespace testing_support
