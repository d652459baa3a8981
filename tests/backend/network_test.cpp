// The client over real sockets: against the sandbox's own program, and against a server that misbehaves.
#include "core/process_wide.h"
#include "platform/files.h"
#include "support/backend/memory_auth_store.h"
#include "support/backend/test_backend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace tempi {
namespace {

// This bounds a hang in real time. The loops below leave as soon as their condition holds, so a
// passing run does not sit it out.
constexpr auto kPatience = 60s;

/// Lets real time pass, while the virtual clock stands still.
template <class T>
Future<T> overTheWire(const Future<T>& future) {
    // WaitForMoreEvents sleeps until some event arrives, so this timer supplies one every 100 ms.
    // Without it, a connection gone quiet could keep the loop from ever looking at its deadline.
    QTimer wakeUp;
    wakeUp.start(100ms);
    const QDeadlineTimer deadline(kPatience);
    // Pumping comes before each check, so that whatever the last socket events set off can settle
    // the future before the loop sleeps again.
    for (pump(); !future.isDone() && !deadline.hasExpired(); pump())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Running out of time is not reported here: the future comes back as it is, done or not.
    return future;
}

/// Lets real time pass until `condition` holds, or for kPatience at most.
bool overTheWireUntil(const std::function<bool()>& condition) {
    QTimer wakeUp;
    wakeUp.start(100ms);
    const QDeadlineTimer deadline(kPatience);
    for (pump(); !condition() && !deadline.hasExpired(); pump())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Asking again tells the two ways out of the loop apart: the condition was met, or the time
    // ran out.
    return condition();
}

class SandboxProgram {
public:
    SandboxProgram() {
        // The test reads the address from the program's output, so no port has to be agreed
        // beforehand.
        process_.start(QCoreApplication::applicationDirPath() + u"/tempiro-sandbox"_s, {u"--port=0"_s});
    }

    ~SandboxProgram() {
        process_.kill();
        // kill() does not wait, so this lets the process end before its QProcess is destroyed.
        process_.waitForFinished();
    }

    /// The first group of the pattern, once the program has printed it.
    QString printed(const QString& pattern) {
        const QRegularExpression expression(pattern);
        // The buffer is read before any wait, since the text may be there already, and output_
        // keeps the earlier chunks, so a line split between two reads still matches. The wait
        // gives up when the process ends or stays silent for kPatience, a limit that starts anew
        // with each chunk.
        do output_ += QString::fromUtf8(process_.readAll());
        while (!output_.contains(expression) && process_.waitForReadyRead(int(inMilliseconds(kPatience))));
        // A pattern that never matched gives an empty string, and one that matches repeatedly
        // gives its earliest match in the whole output.
        return expression.match(output_).captured(1);
    }

private:
    QProcess process_;
    QString output_;
};

/// Answers every request with the same bytes, then hangs up.
struct CannedServer {
    explicit CannedServer(const QByteArray& answer) {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this, answer] {
            ++visits;
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, answer] {
                received += socket->readAll();
                // The request is not parsed: arriving bytes set off the answer.
                // disconnectFromHost() closes once the pending bytes are written, so an empty
                // answer shows the client a connection closed without a reply.
                socket->write(answer);
                socket->disconnectFromHost();
            });
        });
    }

    // The token in the query is there to be looked for: a failure's text must not contain it.
    Uri url() const { return Uri::parse(u"http://127.0.0.1:%1/?token=secret"_s.arg(server.serverPort())); }

    QTcpServer server;
    int visits = 0;
    QByteArray received;
};

/// Answers "ok" over TLS, under a certificate for 127.0.0.1 that it has just signed itself.
struct SelfSignedServer {
    SelfSignedServer() {
        const QTemporaryDir folder;
        const QString pem = folder.filePath(u"identity.pem"_s);
        QProcess openssl;
        // The key goes to standard output through "-keyout -", and so does the certificate by
        // default. One PEM file therefore holds both, and each is read from it below.
        openssl.setStandardOutputFile(pem);
        openssl.startCommand(u"openssl req -x509 -newkey rsa:2048 -nodes -days 1 -keyout - -subj /CN=throw-away "
                             "-addext subjectAltName=IP:127.0.0.1"_s);
        openssl.waitForFinished();
        certificate = QSslCertificate(readFile(pem));

        QSslConfiguration identity;
        identity.setLocalCertificate(certificate);
        identity.setPrivateKey(QSslKey(readFile(pem), QSsl::Rsa));
        server.setSslConfiguration(identity);
        server.listen(QHostAddress::LocalHost);
        // QSslServer queues a connection once its handshake is done, which this signal announces.
        // newConnection would come too early for nextPendingConnection() to have a socket.
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                received += socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok");
                socket->disconnectFromHost();
            });
        });
    }

    Future<HttpResponse> askAs(const QString& host) const {
        // The host is the caller's choice while the port stays this server's, so the same
        // certificate can be met under a name that it covers and under one that it does not.
        const Uri url = Uri::from({.scheme = u"https"_s, .host = host, .port = server.serverPort(), .path = u"/"_s});
        return overTheWire(sendHttp({.url = url, .headers = {{"apikey", "secret"}}}));
    }

    QSslCertificate certificate;
    QSslServer server;
    QByteArray received;
};

/// Takes each request and never answers it, noting when the client closes the connection.
struct SilentServer {
    SilentServer() {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { received += socket->readAll(); });
            // Only the client ends these connections, so the count shows when it let go.
            QObject::connect(socket, &QTcpSocket::disconnected, [this] { ++closed; });
        });
    }

    Uri url() const { return Uri::parse(u"http://127.0.0.1:%1/"_s.arg(server.serverPort())); }

    QTcpServer server;
    QByteArray received;
    int closed = 0;
};

// Status 307 keeps the method and the body, so a client that followed it after a POST would hand
// the body to the new address.
QByteArray redirectTo(const QString& url) {
    return "HTTP/1.1 307 Moved\r\nConnection: close\r\nContent-Length: 0\r\nLocation: " + url.toUtf8() + "\r\n\r\n";
}

TEST(Network, TheClientWorksAgainstTheSandboxProgram) {
    SandboxProgram program;
    const auto client = std::make_shared<BackendClient>(
        BackendConfig{Uri::parse(program.printed(uR"(Sandbox at (\S+) )"_s)), sandbox::kPublicKey}, memoryAuthStores());
    AuthClient& auth = client->auth();
    const QString email = u"owner@demo.test"_s;
    // Each call sends a new request under the session of that moment, which lets the same question
    // be asked before and after signing out.
    const auto access = [&] { return overTheWire(client->schema(u"tempi_api"_s).rpc(u"rpc_product_access_v1"_s)); };

    EXPECT_TRUE(failureOf(overTheWire(auth.signInWithPassword(email, u"wrong"_s))).is<AuthError>());
    wait(overTheWire(auth.signInWithOtp({.email = email})));
    // The one-time code is taken from the program's output, where the sandbox prints it in place
    // of a mail.
    wait(overTheWire(auth.verifyOtp(email, program.printed(uR"(\(email\): (\d{6}))"_s), OtpType::email)));
    wait(overTheWire(auth.refreshSession()));
    EXPECT_EQ(wait(access())["role"], "client_owner");

    const StorageBucket avatars = client->storage(u"avatars"_s);
    // The path holds a slash, a space, a percent sign, a plus and a non-ASCII letter, which URL
    // escaping can easily spoil. The byte 0xff never occurs in UTF-8, so a detour through text
    // would change the content.
    const UploadRequest photo{*client->userId() + u"/é +%.png"_s, QByteArray(300'000, '\xff'), u"image/png"_s};
    wait(overTheWire(avatars.upload(photo)));
    const Uri address = Uri::parse(wait(overTheWire(avatars.createSignedUrl(photo.path, 1min))));
    // No header goes along, so the signed address alone must open the file.
    EXPECT_TRUE(wait(overTheWire(sendHttp({.url = address}))).body == photo.bytes);

    wait(overTheWire(auth.signOut()));
    EXPECT_EQ(failureOf(access()).backendCode(), u"42501"_s);
}

TEST(Network, OnlyARequestWithoutCredentialsFollowsARedirect) {
    CannedServer target("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok");
    CannedServer origin(redirectTo(target.url().toString()));
    EXPECT_EQ(wait(overTheWire(sendHttp({.url = origin.url(), .headers = {{"apikey", "key"}}}))).status, 307);
    EXPECT_TRUE(failureOf(overTheWire(sendHttp(HttpRequest::postJson(origin.url(), "password")))).is<NetworkError>());
    // This has to stand before the last request, which does follow the redirect and so visits the
    // target.
    EXPECT_EQ(target.visits, 0);
    EXPECT_EQ(wait(overTheWire(sendHttp({.url = origin.url()}))).body, "ok"_ba);
}

TEST(Network, HttpsNeedsATrustedCertificateForThatVeryHost) {
    SelfSignedServer server;
    ASSERT_FALSE(server.certificate.isNull());
    const auto isRefused = [&](const QString& host) {
        return failureOf(server.askAs(host)).text().startsWith(u"NetworkError: SslHandshakeFailedError");
    };
    // The name fits the certificate here, so the refusal can only come from its unknown signer.
    EXPECT_TRUE(isRefused(u"127.0.0.1"_s));

    const auto usual = QSslConfiguration::defaultConfiguration();
    // The default configuration belongs to the whole process, so it is put back even when an
    // assertion leaves the test early.
    const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(usual); });
    auto trusting = usual;
    trusting.addCaCertificate(server.certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    // The transport is created anew after the default has changed, so that it starts out with the
    // added certificate.
    installProcessWide(HttpTransport::createDefault());

    EXPECT_TRUE(isRefused(u"localhost"_s));
    // Two refused attempts carried an apikey header, and not a byte of either request reached the
    // server.
    EXPECT_EQ(server.received, QByteArray());
    EXPECT_EQ(wait(server.askAs(u"127.0.0.1"_s)).body, "ok"_ba);
}

TEST(Network, AWriteWhoseAnswerIsLostIsNotSentAgain) {
    CannedServer server({});
    EXPECT_TRUE(failureOf(overTheWire(sendHttp(HttpRequest::postJson(server.url(), "write")))).is<NetworkError>());
    // The server collects the bytes of every connection, so a silent second attempt would raise
    // the count to 2.
    EXPECT_EQ(server.received.count("POST /"), 1);
}

TEST(Network, ARejectedTokenIsAnAnswer) {
    // A 401 with this header normally makes an HTTP library look for credentials. The client must
    // pass on the status and the body instead.
    CannedServer server("HTTP/1.1 401 No\r\nWWW-Authenticate: Bearer\r\nContent-Length: 2\r\n\r\n{}");
    const HttpResponse response = wait(overTheWire(sendHttp(HttpRequest::postJson(server.url(), "call"))));
    EXPECT_EQ(response.status, 401);
    EXPECT_EQ(response.body, "{}"_ba);
}

TEST(Network, AnAnswerThatAnnouncesAnOversizedBodyIsNotDownloaded) {
    // Three bytes follow an announced 400 GB, so the failure must come from the header and not
    // from counting what arrived.
    CannedServer server("HTTP/1.1 200 OK\r\nContent-Length: 400000000000\r\n\r\n[1,");
    EXPECT_TRUE(failureOf(overTheWire(sendHttp({.url = server.url()}))).is<HttpAnswerTooLarge>());
}

TEST(Network, ABrokenAnswerIsANetworkErrorThatQuotesNoToken) {
    // In turn: 2 bytes of an announced 99, a connection closed without a reply, and a redirect to
    // a plain http address.
    for (const QByteArray& answer :
         {"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n[1"_ba, QByteArray(), redirectTo(u"http://plain.test/"_s)}) {
        CannedServer server(answer);
        const Failure failure = failureOf(overTheWire(sendHttp({.url = server.url()})));
        EXPECT_TRUE(failure.is<NetworkError>()) << answer.toStdString();
        EXPECT_FALSE(failure.text().contains(u"secret"));
    }
}

TEST(Network, ARequestPastItsLimitIsATimeOutAndItsConnectionIsThenClosed) {
    SilentServer server;
    const auto answer = sendHttp({.url = server.url(), .limit = 5s});
    // The limit runs on the virtual clock, which stands still here. The blank line that ends the
    // headers proves that the request is under way before failureOf() lets the 5 s pass.
    ASSERT_TRUE(overTheWireUntil([&] { return server.received.contains("\r\n\r\n"); }));
    EXPECT_TRUE(failureOf(answer).is<TimeoutError>());
    EXPECT_EQ(server.closed, 0);
    // A grace later the connection is torn down, which settles nothing a second time.
    advance(1s);
    EXPECT_TRUE(overTheWireUntil([&] { return server.closed == 1; }));
}

TEST(Network, ARequestUnderWayWhenItsTransportEndsIsDroppedWithItsConnection) {
    SilentServer server;
    const auto answer = processWide<HttpTransport>().send({.url = server.url()});
    ASSERT_TRUE(overTheWireUntil([&] { return server.received.contains("\r\n\r\n"); }));
    installProcessWide(HttpTransport::createDefault());
    EXPECT_TRUE(overTheWireUntil([&] { return server.closed == 1; }));
    // The future stays unsettled for good, which is why the test waits for the server's count and
    // not for the answer.
    EXPECT_FALSE(answer.isDone());
}

} // namespace
} // namespace tempi
