// The transport of the running program, over Qt's network stack.
#include "backend/http.h"

#include <QIODevice>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <algorithm>

namespace tempi {
namespace {

/// Lets sendHttp report the time-out before the connection is torn down.
constexpr Duration kAbortGrace = 1s;

/// When a connection closes without an answer, Qt rewinds the body and sends the request again, although the server may
/// have carried it out. This body cannot be rewound once it has been read.
class SingleUseBody final : public QIODevice {
public:
    explicit SingleUseBody(QByteArray bytes) : bytes_(std::move(bytes)) { open(ReadOnly | Unbuffered); }

    qint64 size() const override { return bytes_.size(); }
    bool reset() override { return pos() == 0; }

private:
    qint64 readData(char* target, qint64 wanted) override {
        const qint64 count = std::min(wanted, size() - pos());
        std::copy_n(bytes_.constData() + pos(), count, target);
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

    QByteArray bytes_;
};

/// Only a bare download is redirected, so no credential and no body ever reaches another address.
bool mayFollowRedirects(const HttpRequest& request) {
    return request.method == "GET" && !request.headers.contains("authorization") && !request.headers.contains("apikey");
}

QNetworkRequest toQt(const HttpRequest& request) {
    QNetworkRequest converted(QUrl::fromEncoded(request.url.withFragment({}).toString().toLatin1()));
    for (const auto& [name, value] : request.headers.asKeyValueRange()) converted.setRawHeader(name, value);
    converted.setAttribute(QNetworkRequest::RedirectPolicyAttribute, mayFollowRedirects(request)
                                                                         ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                                         : QNetworkRequest::ManualRedirectPolicy);
    converted.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    converted.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    return converted;
}

void followIfSafe(QNetworkReply& reply, const QUrl& target) {
    const auto url = Uri::tryParse(target.toString(QUrl::FullyEncoded));
    const bool keepsTls = target.scheme() == u"https" || reply.request().url().scheme() == u"http";
    if (url && isSafeToContact(*url) && keepsTls)
        reply.redirectAllowed();
    else
        reply.abort();
}

void finish(QNetworkReply& reply, const Completer<HttpResponse>& answer) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt also calls a 4xx or 5xx status an error; those have the higher codes, and are answers.
    const bool lost =
        reply.error() != QNetworkReply::NoError && (status < 400 || reply.error() < QNetworkReply::ContentAccessDenied);
    if (lost || status == 0) {
        // Qt's own text quotes the address, which may hold a signed token.
        const char* cause = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error());
        return answer.fail(NetworkError(u"%1 (%2)"_s.arg(QString::fromLatin1(cause), reply.url().host())));
    }
    HttpResponse response{.status = status, .body = reply.readAll()};
    for (const auto& [name, value] : reply.rawHeaderPairs()) response.headers.insert(name.toLower(), value);
    answer.complete(std::move(response));
}

class NetworkTransport : public HttpTransport {
    Future<HttpResponse> send(HttpRequest request) override {
        QNetworkReply* reply = start(request);
        const Completer<HttpResponse> answer;
        const auto watchdog = std::make_shared<Timer>();
        watchdog->start(request.limit + kAbortGrace, [reply] { reply->abort(); });
        QObject::connect(reply, &QNetworkReply::redirected, reply,
                         [reply](const QUrl& to) { followIfSafe(*reply, to); });
        // An oversized answer is given up as soon as it announces itself, before it fills the memory.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [reply, answer](qint64 received, qint64 total) {
                             if (std::max(received, total) <= kMostHttpAnswerBytes) return;
                             answer.fail(HttpAnswerTooLarge());
                             reply->abort();
                         });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, answer, watchdog] {
            watchdog->stop();
            finish(*reply, answer);
            reply->deleteLater();
        });
        return answer.future();
    }

    QNetworkReply* start(const HttpRequest& request) {
        if (request.method == "GET") return network_.get(toQt(request));
        auto* body = new SingleUseBody(request.body);
        QNetworkReply* reply = network_.sendCustomRequest(toQt(request), request.method, body);
        body->setParent(reply);
        return reply;
    }

    QNetworkAccessManager network_;
};

} // namespace

std::shared_ptr<HttpTransport> HttpTransport::createDefault() {
    return std::make_shared<NetworkTransport>();
}

} // namespace tempi
