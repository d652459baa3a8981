/*
 * Passes each request through a real loopback connection to a server that hands it to the sandbox
 * and writes the reply back as HTTP bytes. The transport tags the request and points it at the
 * server; the server parses it, notes the requested delay under that tag and answers, drops or
 * cuts short. The transport then collects the delay and lets it pass on the virtual clock. The
 * server lives on the sender's thread, so sending turns the event loop while it waits.
 */
#include "support/backend/wire_transport.h"

#include "backend/http.h"
#include "core/process_wide.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

namespace tempi {
namespace {

/// Far longer than a request over the loopback takes, even under the sanitizers.
constexpr auto kMostRealWait = 30s;
/// Pairs each request with the delay that the sandbox asked for its answer.
constexpr const char* kRequestTag = "x-wire-request";

/// A request, once its head and its whole body have arrived.
std::optional<sandbox::Request> takeRequest(QByteArray& received) {
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0) return std::nullopt;
    const QList<QByteArray> lines = received.first(headEnd).split('\n');
    const QList<QByteArray> start = lines.first().trimmed().split(' ');
    if (start.size() < 2) throw StateError(u"A request line the server cannot read."_s);
    sandbox::Request request{.method = start[0]};
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        // Names are stored in lower case, which the lookups of content-length and kRequestTag rely
        // on.
        if (colon > 0) request.headers.insert(line.first(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // With the blank line at byte 100 and a Content-Length of 20, the request needs 124 bytes;
    // until then the buffer is left untouched for the next call.
    if (received.size() < headEnd + 4 + length) return std::nullopt;
    request.body = received.mid(headEnd + 4, length);
    request.url = Uri::tryParse(QString::fromUtf8(start[1])).value_or(Uri());
    received.remove(0, headEnd + 4 + length);
    return request;
}

QByteArray head(const sandbox::Reply& reply, const QByteArray& target) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Answer\r\nConnection: close\r\n";
    for (const auto& [name, value] : reply.headers.asKeyValueRange()) head += name + ": " + value + "\r\n";
    // A redirect without a target points back at the address just requested, so a client that
    // follows it asks again.
    if (reply.status / 100 == 3 && !reply.headers.contains("location")) head += "Location: " + target + "\r\n";
    // An announced length beyond the body makes the close arrive before the client has all it was
    // promised.
    head += "Content-Length: " + QByteArray::number(reply.announcedLength.value_or(reply.body.size())) + "\r\n\r\n";
    return head;
}

/// The sandbox, served over HTTP/1.1 on the loopback, one request a connection.
class WireServer {
public:
    explicit WireServer(std::shared_ptr<sandbox::Sandbox> sandbox) : sandbox_(std::move(sandbox)) {
        if (!server_.listen(QHostAddress::LocalHost)) throw StateError(u"The loopback cannot be listened on."_s);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { receive(*socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    /// The same address on the loopback.
    Uri reach(const Uri& url) const {
        return Uri::parse(u"http://127.0.0.1:%1%2"_s.arg(server_.serverPort()).arg(url.pathAndQuery()));
    }

    // Removes the entry; a tag that was not recorded gives a zero delay.
    Duration takeDelay(const QByteArray& tag) { return delays_.take(tag); }

private:
    void receive(QTcpSocket& socket) {
        QByteArray& received = received_[&socket];
        received += socket.readAll();
        auto request = takeRequest(received);
        if (!request) return;
        // This ends the life of the `received` reference, so nothing below may use it.
        received_.remove(&socket);
        const QByteArray target = request->url.pathAndQuery().toUtf8();
        request->url = Uri::parse(sandbox_->origin() + request->url.pathAndQuery());
        const sandbox::Reply reply = sandbox_->handle(*request);
        // Recorded before any byte goes out, so the delay is there once the sender sees the
        // answer.
        delays_.insert(request->headers.value(kRequestTag), reply.delay);
        if (reply.dropped) return socket.abort();
        socket.write(head(reply, target) + reply.body);
        // Closes only after the pending bytes are written, unlike abort, which discards them.
        socket.disconnectFromHost();
    }

    std::shared_ptr<sandbox::Sandbox> sandbox_;
    QTcpServer server_;
    QMap<QTcpSocket*, QByteArray> received_;
    QMap<QByteArray, Duration> delays_;
};

class WireTransport : public HttpTransport {
public:
    explicit WireTransport(std::shared_ptr<sandbox::Sandbox> sandbox)
        : server_(std::move(sandbox)), network_(HttpTransport::createDefault()) {}

    Future<HttpResponse> send(HttpRequest request) override {
        const QByteArray tag = QByteArray::number(++sent_);
        request.headers.insert(kRequestTag, tag);
        request.url = server_.reach(request.url);
        const Future<HttpResponse> answer = network_->send(std::move(request));
        const QDeadlineTimer deadline(kMostRealWait);
        // The server's sockets make progress only while this thread processes events, so blocking
        // on the answer would stall both ends.
        while (!answer.isDone() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents, 50);
        if (!answer.isDone()) throw NetworkError(u"The loopback did not answer in time."_s);
        if (const Duration late = server_.takeDelay(tag); late > 0s) co_await delay(late);
        co_return co_await answer;
    }

private:
    WireServer server_;
    std::shared_ptr<HttpTransport> network_;
    qint64 sent_ = 0;
};

} // namespace

void connectOverTheWire(std::shared_ptr<sandbox::Sandbox> sandbox) {
    installProcessWide<HttpTransport>(std::make_shared<WireTransport>(std::move(sandbox)));
}

} // namespace tempi
