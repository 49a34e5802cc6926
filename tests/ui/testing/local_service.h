#pragma once
// The local stand-in service for window tests: started as its own process on a free port with a
// fresh demo database, stopped with the test. Reads the address and the demo agent from the
// lines the service prints.
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <string>

#include "core/http/request.h"

namespace testing_support {

class LocalService {
  public:
    LocalService() = default;
    ~LocalService() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) process_.kill();
            process_.waitForFinished(5000);
        }
    }
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    bool Start() {
        const quint16 port = FreePort();
        process_.setProgram(QStringLiteral(LNLDL_LOCALSERVICE));
        process_.setArguments(
            {"--port", QString::number(port), "--db", dir_.filePath("service.db"), "--seed", "demo"});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(10000)) return false;
        const QRegularExpression listening(R"(^listening on (\S+))");
        const QRegularExpression demo(R"(^demo agent: (\S+) (\S+))");
        while (base_.empty() || account_.isEmpty()) {
            if (!process_.canReadLine() && !process_.waitForReadyRead(10000)) return false;
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                if (auto m = listening.match(line); m.hasMatch()) base_ = m.captured(1).toStdString();
                if (auto m = demo.match(line); m.hasMatch() && account_.isEmpty()) {
                    account_ = m.captured(1);
                    password_ = m.captured(2);
                }
            }
        }
        return true;
    }

    // A fault switch of the service for one page ("soft/lnl/lnldl/login.asp") or "*": kind "delay"
    // with arg in milliseconds, "drop", "none", ... True when the service took it.
    bool SetFault(const std::string& path, const std::string& kind, const std::string& arg = {}) const {
        std::string address = base_ + "__admin/fault?path=" + path + "&kind=" + kind;
        if (!arg.empty()) address += "&arg=" + arg;
        return core::http::Request(address) == "OK";
    }
    bool ClearFaults() const { return core::http::Request(base_ + "__admin/fault?clear=1") == "OK"; }

    const std::string& base() const { return base_; }
    const QString& account() const { return account_; }
    const QString& password() const { return password_; }

  private:
    static quint16 FreePort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    QTemporaryDir dir_;
    QProcess process_;
    std::string base_;
    QString account_;
    QString password_;
};

}  // namespace testing_support
