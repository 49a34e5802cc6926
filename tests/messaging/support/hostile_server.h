#pragma once
// A host of the sender's on this machine (loopback, a port of its own, so another host to the
// client): it counts every request that reaches it and answers each with a redirect, when given
// one, or with a small picture.
#include <QByteArray>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <string>
#include <vector>

namespace messaging_test {

class HostileServer : public QObject {
  public:
    HostileServer() {
        server_.listen(QHostAddress::Any, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listening() const { return server_.isListening(); }
    // "http://localhost:PORT/": another name than the service's 127.0.0.1.
    std::string base() const { return "http://localhost:" + std::to_string(server_.serverPort()) + "/"; }
    // "http://127.0.0.1:PORT/": the service's address with another port.
    std::string portBase() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/"; }
    // Where the answers point (302 Found), the first request to the first address and so on
    // round; none: a 1 x 1 GIF is served.
    void RedirectTo(std::vector<std::string> addresses) { redirects_ = std::move(addresses); }
    // Starts the counts again.
    void Forget() {
        requests_.clear();
        cookies_.clear();
    }
    // The request lines that reached this host ("GET /a.gif HTTP/1.1").
    const QStringList& requests() const { return requests_; }
    // The Cookie lines they carried.
    const QStringList& cookies() const { return cookies_; }

  private:
    void Answer(QTcpSocket* socket) {
        QByteArray& head = heads_[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n")) return;
        const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
        requests_ << QString::fromLatin1(lines.value(0).trimmed());
        for (const QByteArray& line : lines)
            if (line.toLower().startsWith("cookie:")) cookies_ << QString::fromLatin1(line.trimmed());
        heads_.remove(socket);
        static const QByteArray kGif(
            "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF!\xF9\x04\x01\x00\x00"
            "\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
            43);
        QByteArray reply;
        if (!redirects_.empty()) {
            const std::string& to = redirects_[(requests_.size() - 1) % redirects_.size()];
            reply = "HTTP/1.1 302 Found\r\nLocation: " + QByteArray::fromStdString(to) +
                    "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else {
            reply = "HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\nContent-Length: " +
                    QByteArray::number(kGif.size()) + "\r\nConnection: close\r\n\r\n" + kGif;
        }
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::vector<std::string> redirects_;
    QHash<QTcpSocket*, QByteArray> heads_;
    QStringList requests_;
    QStringList cookies_;
};

}  // namespace messaging_test
