/*
 * Takes a URL the way a browser or the operating system would deliver it and marks the matching
 * ticket in the sandbox as acknowledged. The receiver puts a loopback address through a real HTTP
 * exchange and gives a custom-scheme one straight to the recording step, where both end. All of it
 * runs synchronously, so the effects are visible when the receiver returns.
 */
#include "support/backend/stand_in_agent.h"

#include <QCryptographicHash>
#include <QTcpSocket>

#include "sandbox/procedures/agent_runtime.h"

namespace tempi {
namespace {

constexpr int kFirstPort = 43821;
constexpr int kLastPort = 43828;
/// Each step of a fetch on the loopback address is bounded, so that a test never hangs on it.
constexpr int kStepMilliseconds = 2000;

} // namespace

StandInAgent::StandInAgent(sandbox::Sandbox& sandbox, Options options) : options(options), sandbox_(sandbox) {
    // Stops at the first port that binds; if all eight are taken, the server stays closed and
    // fetch does nothing.
    for (int port = kFirstPort; port <= kLastPort && !server_.isListening(); ++port)
        server_.listen(QHostAddress::LocalHost, port);
}

QString StandInAgent::callbackUrl() const {
    return u"http://127.0.0.1:%1/callback"_s.arg(server_.serverPort());
}

std::function<void(const Uri&)> StandInAgent::receiver() {
    // The lambda keeps a bare pointer, so the agent must outlive whoever holds it.
    return [this](const Uri& address) {
        if (address.scheme() == u"http" && address.host() == u"127.0.0.1")
            fetch(address);
        else if (options.ownsScheme && address.scheme() == u"tempiro-agent")
            take(address);
    };
}

/// Both ends of a browser's request, one after the other, on the real loopback interface.
void StandInAgent::fetch(const Uri& address) {
    if (!server_.isListening() || address.port() != server_.serverPort()) return;
    QTcpSocket browser;
    browser.connectToHost(QHostAddress::LocalHost, server_.serverPort());
    if (!browser.waitForConnected(kStepMilliseconds)) return;
    browser.write(
        u"GET %1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"_s.arg(address.pathAndQuery()).toUtf8());
    browser.waitForBytesWritten(kStepMilliseconds);
    // The connection above already succeeded from the listen backlog; only here does the agent's
    // end get its socket.
    if (!server_.waitForNewConnection(kStepMilliseconds)) return;
    std::unique_ptr<QTcpSocket> agent(server_.nextPendingConnection());
    QByteArray request;
    while (!request.contains("\r\n\r\n") && agent->waitForReadyRead(kStepMilliseconds)) request += agent->readAll();
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    agent->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    agent->waitForBytesWritten(kStepMilliseconds);
    // For example, "GET /callback?ticket=abc HTTP/1.1" splits into three parts, and the middle one
    // becomes the address.
    if (line.size() == 3 && line[0] == "GET")
        take(Uri::parse(u"http://127.0.0.1:%1"_s.arg(server_.serverPort()) + QString::fromUtf8(line[1])));
}

void StandInAgent::take(const Uri& address) {
    received.append(address.toString());
    const auto ticket = address.queryValue(u"ticket"_s);
    if (!options.confirms || !ticket) return;
    // Issued tickets are matched by the lowercase hex SHA-256 of their text.
    const QString fingerprint =
        QString::fromLatin1(QCryptographicHash::hash(ticket->toUtf8(), QCryptographicHash::Sha256).toHex());
    for (sandbox::AgentTicket& issued : sandbox_.state<sandbox::AgentTickets>().issued)
        if (issued.fingerprint == fingerprint) issued.acknowledged = true;
}

} // namespace tempi
