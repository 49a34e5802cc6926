// The single-instance rule between whole clients (real processes that log in against the local
// service): a crashed first client never keeps the next one out, a second start beside a running
// one brings it forward and says why it ends, and connections another program of the user holds
// open to the channel cost bounded wake-ups and descriptors while the client goes on serving.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <sched.h>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/unique_fd.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"

namespace {

constexpr int kWaitMs = 60000;

QString ClientProbe() {
    return QStringLiteral(LNLDL_CLIENT_PROBE);
}

// One client: its own data folder, the runtime folder it shares with the others of the test.
class Client {
  public:
    struct Options {
        QString runtime;
        QString base;
        QString account;
        QString password;
        int spareDescriptors = -1;   // >= 0: the probe holds all descriptors but these, once listed
        rlim_t descriptorLimit = 0;  // > 0: its limit of open descriptors, as a desktop session sets
    };

    explicit Client(const Options& options) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LANG", "C.UTF-8");
        environment.insert("XDG_RUNTIME_DIR", options.runtime);
        environment.insert("LNLDL_PROBE_ACCOUNT", options.account);
        environment.insert("LNLDL_PROBE_PASSWORD", options.password);
        if (options.spareDescriptors >= 0)
            environment.insert("LNLDL_PROBE_SPARE_DESCRIPTORS", QString::number(options.spareDescriptors));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const rlim_t limit = options.descriptorLimit;
        if (limit > 0) {
            process_.setChildProcessModifier([limit] {
                rlimit descriptors{};
                getrlimit(RLIMIT_NOFILE, &descriptors);
                descriptors.rlim_cur = limit;
                setrlimit(RLIMIT_NOFILE, &descriptors);
            });
        }
        process_.start(ClientProbe(), {"--base-url", options.base, "--data-dir", data_.path()});
    }
    ~Client() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kWaitMs);
        }
    }

    // The rest of the first line that starts with `word`, read as lines come; nullopt when the
    // process ended or a minute passed without one. Lines before it are kept in `seen`.
    std::optional<QString> WaitFor(const QString& word) {
        QElapsedTimer waiting;
        waiting.start();
        while (true) {
            const bool over = process_.state() == QProcess::NotRunning || waiting.elapsed() > kWaitMs;
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                seen << line;
                if (line == word || line.startsWith(word + ' ')) return line.mid(word.size()).trimmed();
            }
            if (over) return std::nullopt;
            process_.waitForReadyRead(100);
        }
    }
    bool Ended() { return process_.state() == QProcess::NotRunning || process_.waitForFinished(kWaitMs); }
    bool Running() const { return process_.state() == QProcess::Running; }
    QProcess& process() { return process_; }

    QStringList seen;

  private:
    QTemporaryDir data_;
    QProcess process_;
};

// A connection to the socket of the channel, made without waiting: none while its backlog is
// full. Kept open by the holder of the returned descriptor.
platform::UniqueFd Connect(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    platform::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    return fd;
}

}  // namespace

class InstanceRuleTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(service_.Start());
        QVERIFY(service_.process().agents().size() >= 2);
    }
    void init() {
        runtime_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::setPermissions(
            runtime_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    // The lock is the system's: whatever a crashed client left behind, the next start logs in and
    // lists. A lock file naming a running process stands for a process id that the next process
    // got again (under wine at once, on Windows soon): it must not count.
    void crashedFirstClientDoesNotKeepTheNextOut_data() {
        QTest::addColumn<QString>("left");
        QTest::newRow("kill -9 after listing") << "kill";
        QTest::newRow("a crash (abort) after listing") << "abort";
        QTest::newRow("a lock file naming a running process") << "reused id";
    }
    void crashedFirstClientDoesNotKeepTheNextOut() {
        QFETCH(QString, left);
        if (left == "reused id") {
            QFile lock(runtime_->filePath("lnl_dzlx.lock"));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                       QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + "\n" +
                       QSysInfo::machineHostName().toUtf8() + "\n");
        } else {
            Client first(Options(0));
            QVERIFY2(first.WaitFor("listed"), qPrintable(first.seen.join('\n')));
            ::kill(static_cast<pid_t>(first.process().processId()), left == "kill" ? SIGKILL : SIGABRT);
            QVERIFY(first.Ended());
            QCOMPARE(first.process().exitStatus(), QProcess::CrashExit);
            QVERIFY(QFile::exists(runtime_->filePath("lnl_dzlx")));  // its socket file stays behind
        }

        Client next(Options(1));
        const auto listed = next.WaitFor("listed");
        QVERIFY2(listed, qPrintable(next.seen.join('\n')));
        QVERIFY(listed->toInt() > 0);
        QVERIFY(next.Running());
    }

    // The second copy brings the first forward and tells the agent why it ends, then ends when
    // he presses OK; the first goes on serving (its 消息中心 opens).
    void secondStartBringsTheFirstForwardAndSaysWhy_data() {
        QTest::addColumn<int>("secondAgent");
        QTest::newRow("the same account") << 0;
        QTest::newRow("another account of the same desktop user") << 1;
    }
    void secondStartBringsTheFirstForwardAndSaysWhy() {
        QFETCH(int, secondAgent);
        Client first(Options(0));
        QVERIFY2(first.WaitFor("listed"), qPrintable(first.seen.join('\n')));

        Client second(Options(secondAgent));
        const auto farewell = second.WaitFor("farewell");
        QVERIFY2(farewell, qPrintable(second.seen.join('\n')));
        QVERIFY2(farewell->startsWith("澜鹭代理系统已经在运行，已切换到它的主窗口。"), qPrintable(*farewell));
        QVERIFY2(farewell->contains("同一电脑用户同时只能打开一个主窗口"), qPrintable(*farewell));
        QVERIFY2(farewell->contains(QStringLiteral("本次登录的账号“%1”").arg(AgentName(secondAgent))),
                 qPrintable(*farewell));
        QVERIFY(second.Ended());
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        QVERIFY(!second.seen.join('\n').contains("listed"));

        QVERIFY2(first.WaitFor("activated"), qPrintable(first.seen.join('\n')));
        QVERIFY2(first.WaitFor("opened"), qPrintable(first.seen.join('\n')));
        QVERIFY(first.Running());
    }

    // The lock is held, but nobody answers on the channel: the copy says so instead of claiming
    // it brought anything forward.
    void holderThatDoesNotAnswerIsNamed() {
        platform::UniqueFd lock(::open(QFile::encodeName(runtime_->filePath("lnl_dzlx.lock")).constData(),
                                       O_RDWR | O_CREAT, 0600));
        QVERIFY(lock.valid());
        QVERIFY(::flock(lock.get(), LOCK_EX | LOCK_NB) == 0);
        Client client(Options(0));
        const auto farewell = client.WaitFor("farewell");
        QVERIFY2(farewell, qPrintable(client.seen.join('\n')));
        QVERIFY2(farewell->startsWith("澜鹭代理系统已经在运行，但它没有应答，未能切换到它的主窗口。"),
                 qPrintable(*farewell));
        QVERIFY(client.Ended());
        QCOMPARE(client.process().exitCode(), 0);
    }

    // Another program of the same user holds a thousand connections to the channel: the client
    // takes them at a bounded number of wake-ups and descriptors (the oldest go, idle ones time
    // out), still answers a real second start, and then opens 消息中心. Near its descriptor
    // limit (it holds all but one or three), it makes room instead of spinning on accept.
    void heldConnectionsCostBoundedWakeUps_data() {
        QTest::addColumn<int>("spare");
        QTest::newRow("a desktop's limit of 1024 descriptors") << -1;
        QTest::newRow("three descriptors to spare") << 3;
        QTest::newRow("one descriptor to spare") << 1;
    }
    void heldConnectionsCostBoundedWakeUps() {
        QFETCH(int, spare);
#ifdef __SANITIZE_ADDRESS__
        // The undefined-behaviour sanitizer reads an object's type through a pipe it opens: in a
        // client without descriptors to spare every such check fails. The release run covers these.
        if (spare >= 0) QSKIP("a sanitized client needs descriptors of its own");
#endif
        rlimit descriptors{};
        QVERIFY(getrlimit(RLIMIT_NOFILE, &descriptors) == 0);
        if (descriptors.rlim_max < 1200) QSKIP("this machine lets a process open fewer than 1200 files");
        descriptors.rlim_cur = descriptors.rlim_max;
        QVERIFY(setrlimit(RLIMIT_NOFILE, &descriptors) == 0);

        Client::Options options = Options(0);
        options.spareDescriptors = spare;
        options.descriptorLimit = 1024;
        Client first(options);
        QVERIFY2(first.WaitFor("listed"), qPrintable(first.seen.join('\n')));

        const QByteArray socket = QFile::encodeName(runtime_->filePath("lnl_dzlx"));
        std::vector<platform::UniqueFd> held;
        QElapsedTimer holding;
        holding.start();
        while (held.size() < 1000 && holding.elapsed() < kWaitMs) {
            platform::UniqueFd fd = Connect(socket);
            if (fd.valid())
                held.push_back(std::move(fd));
            else
                sched_yield();  // the backlog is full: the client takes them as it can
        }
        QCOMPARE(held.size(), 1000u);

        Client second(Options(1));
        QVERIFY2(second.WaitFor("farewell"), qPrintable(second.seen.join('\n')));
        QVERIFY(second.Ended());
        const auto activated = first.WaitFor("activated");
        QVERIFY2(activated, qPrintable(first.seen.join('\n')));
        const QStringList figures = activated->split(' ');
        QCOMPARE(figures.size(), 2);
        qInfo("%s wake-ups, %s descriptors open", qPrintable(figures[0]), qPrintable(figures[1]));
        // A thousand connections: at most one wake-up each, where a spin wakes without end.
        QVERIFY2(figures[0].toInt() <= 1100, qPrintable(*activated));
        // The channel's peers are few: the client's own descriptors, not a thousand.
        QVERIFY2(figures[1].toInt() < 200, qPrintable(*activated));
        QVERIFY2(first.WaitFor("opened"), qPrintable(first.seen.join('\n')));
        QVERIFY(first.Running());
    }

  private:
    Client::Options Options(int agent) {
        const auto& login = service_.process().agents().at(static_cast<std::size_t>(agent));
        return {runtime_->path(), QString::fromStdString(service_.base()),
                QString::fromStdString(login.account), QString::fromStdString(login.password)};
    }
    // The name the service gives the agent at his login.
    QString AgentName(int agent) {
        const auto& login = service_.process().agents().at(static_cast<std::size_t>(agent));
        const auto name = testing_support::LogIn(service_, {login.account.c_str(), login.password.c_str()});
        return name ? QString::fromStdString(*name) : QStringLiteral("(refused)");
    }

    testing_support::LocalService service_;
    std::unique_ptr<QTemporaryDir> runtime_;
};

QTEST_GUILESS_MAIN(InstanceRuleTest)
#include "instance_rule_test.moc"
