// The single-instance channel of a process that has run out of descriptors: with no peer of its
// own to let go, it watches its socket again only after a pause (the socket stays readable, and
// waking at once would spin), and serves the waiting request once descriptors are free again.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <vector>

#include "mainwindow/instance_channel.h"
#include "platform/unique_fd.h"

class InstanceChannelTest : public QObject {
    Q_OBJECT
  private slots:
    void outOfDescriptorsPausesInsteadOfSpinning() {
#ifdef __SANITIZE_ADDRESS__
        // The undefined-behaviour sanitizer reads an object's type through a pipe it opens: in a
        // process without descriptors every such check fails. The release run covers this.
        QSKIP("a sanitized process needs descriptors of its own");
#endif
        QTemporaryDir dir;
        const QString name = dir.filePath("lnl_dzlx");
        mainwindow::InstanceChannel channel;
        QVERIFY(channel.Listen(name));
        QSignalSpy asked(&channel, &mainwindow::InstanceChannel::activationRequested);

        // The asking copy's socket, made while there are descriptors.
        platform::UniqueFd copy(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        QVERIFY(copy.valid());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(name);
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));

        // Every descriptor taken, under a low limit so that taking them is quick.
        rlimit limit{};
        QVERIFY(getrlimit(RLIMIT_NOFILE, &limit) == 0);
        const rlimit before = limit;
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 256);
        QVERIFY(setrlimit(RLIMIT_NOFILE, &limit) == 0);
        std::vector<platform::UniqueFd> hoard;
        while (true) {
            platform::UniqueFd fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
            if (!fd.valid()) break;
            hoard.push_back(std::move(fd));
        }
        QCOMPARE(errno, EMFILE);

        QVERIFY(::connect(copy.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        QCOMPARE(::send(copy.get(), "activate\n", 9, MSG_NOSIGNAL), ssize_t(9));
        const long wakeUps = mainwindow::InstanceChannel::ListenerWakeUps();
        QElapsedTimer starved;
        starved.start();
        QTRY_VERIFY_WITH_TIMEOUT(mainwindow::InstanceChannel::ListenerWakeUps() - wakeUps >= 3, 10000);
        // Two pauses at least between three wake-ups; a spin takes microseconds for them.
        QVERIFY2(starved.elapsed() >= 150, qPrintable(QString::number(starved.elapsed())));
        QCOMPARE(asked.count(), 0);

        hoard.clear();
        QVERIFY(setrlimit(RLIMIT_NOFILE, &before) == 0);
        QTRY_COMPARE(asked.count(), 1);
    }
};

QTEST_GUILESS_MAIN(InstanceChannelTest)
#include "instance_channel_test.moc"
