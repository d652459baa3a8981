// The client over real sockets: against the sandbox's own program, and against a server that misbehaves.
#include "support/backend/test_backend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tempi {
namespace {

constexpr auto kPatience = 60s;

/// Lets real time pass, while the virtual clock stands still.
template <class T>
Future<T> overTheWire(const Future<T>& future) {
    QTimer wakeUp;
    wakeUp.start(100ms);
    const QDeadlineTimer deadline(kPatience);
    for (pump(); !future.isDone() && !deadline.hasExpired(); pump())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return future;
}

class SandboxProgram {
public:
    SandboxProgram() {
        process_.start(QCoreApplication::applicationDirPath() + u"/tempiro-sandbox"_s, {u"--port=0"_s});
    }

    ~SandboxProgram() {
        process_.kill();
        process_.waitForFinished();
    }

    /// The first group of the pattern, once the program has printed it.
    QString printed(const QString& pattern) {
        const QRegularExpression expression(pattern);
        do output_ += QString::fromUtf8(process_.readAll());
        while (!output_.contains(expression) && process_.waitForReadyRead(int(inMilliseconds(kPatience))));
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
            QObject::connect(socket, &QTcpSocket::readyRead, [socket, answer] {
                socket->write(answer);
                socket->disconnectFromHost();
            });
        });
    }

    Uri url() const { return Uri::parse(u"http://127.0.0.1:%1/?token=secret"_s.arg(server.serverPort())); }

    QTcpServer server;
    int visits = 0;
};

QByteArray redirectTo(const QString& url) {
    return "HTTP/1.1 307 Moved\r\nConnection: close\r\nContent-Length: 0\r\nLocation: " + url.toUtf8() + "\r\n\r\n";
}

TEST(Network, TheClientWorksAgainstTheSandboxProgram) {
    SandboxProgram program;
    const auto client = std::make_shared<BackendClient>(
        BackendConfig{Uri::parse(program.printed(uR"(Sandbox at (\S+) )"_s)), sandbox::kPublicKey});
    AuthClient& auth = client->auth();
    const QString email = u"owner@demo.test"_s;
    const auto access = [&] { return overTheWire(client->schema(u"tempi_api"_s).rpc(u"rpc_product_access_v1"_s)); };

    EXPECT_TRUE(failureOf(overTheWire(auth.signInWithPassword(email, u"wrong"_s))).is<AuthError>());
    wait(overTheWire(auth.signInWithOtp({.email = email})));
    wait(overTheWire(auth.verifyOtp(email, program.printed(uR"(\(email\): (\d{6}))"_s), OtpType::email)));
    wait(overTheWire(auth.refreshSession()));
    EXPECT_EQ(wait(access())["role"], "client_owner");

    const StorageBucket avatars = client->storage(u"avatars"_s);
    const UploadRequest photo{*client->userId() + u"/é +%.png"_s, QByteArray(300'000, '\xff'), u"image/png"_s};
    wait(overTheWire(avatars.upload(photo)));
    const Uri address = Uri::parse(wait(overTheWire(avatars.createSignedUrl(photo.path, 1min))));
    EXPECT_TRUE(wait(overTheWire(sendHttp({.url = address}))).body == photo.bytes);

    wait(overTheWire(auth.signOut()));
    EXPECT_EQ(failureOf(access()).backendCode(), u"42501"_s);
}

TEST(Network, OnlyARequestWithoutCredentialsFollowsARedirect) {
    CannedServer target("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok");
    CannedServer origin(redirectTo(target.url().toString()));
    EXPECT_EQ(wait(overTheWire(sendHttp({.url = origin.url(), .headers = {{"apikey", "key"}}}))).status, 307);
    EXPECT_EQ(wait(overTheWire(sendHttp(HttpRequest::postJson(origin.url(), "password")))).status, 307);
    EXPECT_EQ(target.visits, 0);
    EXPECT_EQ(wait(overTheWire(sendHttp({.url = origin.url()}))).body, "ok"_ba);
}

TEST(Network, ABrokenAnswerIsANetworkErrorThatQuotesNoToken) {
    for (const QByteArray& answer :
         {"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n[1"_ba, QByteArray(), redirectTo(u"http://plain.test/"_s)}) {
        CannedServer server(answer);
        const Failure failure = failureOf(overTheWire(sendHttp({.url = server.url()})));
        EXPECT_TRUE(failure.is<NetworkError>()) << answer.toStdString();
        EXPECT_FALSE(failure.text().contains(u"secret"));
    }
}

} // namespace
} // namespace tempi
