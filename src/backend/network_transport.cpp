// The transport of the running program, over Qt's network stack, whose replies it serves on a thread of its own: an
// answer of the buckets is several megabytes, and reading it whole out of the reply copies it, a long task for the UI
// thread with the new copy's pages faulted in; making each request was another. Only the request and the whole answer
// cross over.
#include "backend/http.h"

#include <QHash>
#include <QIODevice>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <unordered_map>
#include <variant>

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

/// What a reply came to: an answer, or the failure that sendHttp reports.
using Outcome = std::variant<HttpResponse, NetworkError, HttpAnswerTooLarge>;

Outcome outcomeOf(QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt also calls a 4xx or 5xx status an error; those have the higher codes, and are answers.
    const bool lost =
        reply.error() != QNetworkReply::NoError && (status < 400 || reply.error() < QNetworkReply::ContentAccessDenied);
    if (lost || status == 0) {
        // Qt's own text quotes the address, which may hold a signed token.
        const char* cause = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error());
        return NetworkError(u"%1 (%2)"_s.arg(QString::fromLatin1(cause), reply.url().host()));
    }
    HttpResponse response{.status = status, .body = reply.readAll()};
    for (const auto& [name, value] : reply.rawHeaderPairs()) response.headers.insert(name.toLower(), value);
    return response;
}

/// The network thread's side: the manager and the replies under way, which only that thread touches.
class Replies final : public QObject {
public:
    using Report = std::function<void(quint64 id, Outcome outcome)>;

    explicit Replies(Report report) : report_(std::move(report)) {}
    /// Before what the replies report to.
    ~Replies() override { delete network_; }

    void start(quint64 id, const HttpRequest& request) {
        if (!network_) network_ = new QNetworkAccessManager(this);
        QNetworkReply* reply = open(request);
        underWay_.insert(id, reply);
        QObject::connect(reply, &QNetworkReply::redirected, reply,
                         [reply](const QUrl& to) { followIfSafe(*reply, to); });
        // An oversized answer is given up as soon as it announces itself, before it fills the memory.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [this, id, reply](qint64 received, qint64 total) {
                             if (std::max(received, total) <= kMostHttpAnswerBytes) return;
                             report_(id, HttpAnswerTooLarge());
                             reply->abort();
                         });
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, id, reply] {
            underWay_.remove(id);
            report_(id, outcomeOf(*reply));
            reply->deleteLater();
        });
    }

    void abort(quint64 id) {
        if (const QPointer<QNetworkReply> reply = underWay_.value(id)) reply->abort();
    }

private:
    QNetworkReply* open(const HttpRequest& request) {
        if (request.method == "GET") return network_->get(toQt(request));
        auto* body = new SingleUseBody(request.body);
        QNetworkReply* reply = network_->sendCustomRequest(toQt(request), request.method, body);
        body->setParent(reply);
        return reply;
    }

    const Report report_;
    QNetworkAccessManager* network_ = nullptr;
    QHash<quint64, QPointer<QNetworkReply>> underWay_;
};

class NetworkTransport final : public HttpTransport {
public:
    NetworkTransport() {
        thread_.setObjectName(u"Network"_s);
        // Each outcome is handed to the UI thread, through an object of its own that drops what comes after its end.
        replies_ = new Replies([this](quint64 id, Outcome outcome) {
            QMetaObject::invokeMethod(
                &answers_, [this, id, outcome = std::move(outcome)]() mutable { settle(id, std::move(outcome)); },
                Qt::QueuedConnection);
        });
        replies_->moveToThread(&thread_);
        thread_.start();
    }

    ~NetworkTransport() override {
        // The replies and their manager end on their own thread, before it does.
        QMetaObject::invokeMethod(replies_, [replies = replies_] { delete replies; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    Future<HttpResponse> send(HttpRequest request) override {
        const quint64 id = ++lastId_;
        const Completer<HttpResponse> answer;
        Pending& pending = pending_[id];
        pending.answer = answer;
        pending.watchdog.start(request.limit + kAbortGrace, [this, id] {
            QMetaObject::invokeMethod(replies_, [replies = replies_, id] { replies->abort(id); });
        });
        QMetaObject::invokeMethod(
            replies_, [replies = replies_, id, request = std::move(request)] { replies->start(id, request); });
        return answer.future();
    }

private:
    struct Pending {
        Completer<HttpResponse> answer;
        Timer watchdog;
    };

    void settle(quint64 id, Outcome outcome) {
        const auto pending = pending_.find(id);
        if (pending == pending_.end()) return;
        const Completer<HttpResponse> answer = pending->second.answer;
        pending_.erase(pending);
        std::visit(
            [&]<class T>(T&& value) {
                if constexpr (std::is_same_v<std::decay_t<T>, HttpResponse>)
                    answer.complete(std::forward<T>(value));
                else
                    answer.fail(Failure(std::forward<T>(value)));
            },
            std::move(outcome));
    }

    QThread thread_;
    QObject answers_;
    Replies* replies_ = nullptr;
    std::unordered_map<quint64, Pending> pending_;
    quint64 lastId_ = 0;
};

} // namespace

std::shared_ptr<HttpTransport> HttpTransport::createDefault() {
    return std::make_shared<NetworkTransport>();
}

} // namespace tempi
