// HTTP as the program needs it: one request, one whole answer, through a transport that tests replace.
#pragma once

#include "core/clock.h"
#include "core/json.h"
#include "core/uri.h"

#include <QByteArray>
#include <QMap>

namespace tempi {

/// Ends a call that names no limit of its own.
inline constexpr Duration kDefaultHttpLimit = 60s;

/// About three times the largest answer of a real read, some 90 MB: a year of the daily summaries of 250 members, or a
/// year of one member's five-minute buckets.
inline constexpr qsizetype kMostHttpAnswerBytes = 256 * 1024 * 1024;

/// The answer's body would be larger than kMostHttpAnswerBytes; it is not read to its end.
struct HttpAnswerTooLarge : FormatError {
    HttpAnswerTooLarge() : FormatError(u"The answer is too large to be read."_s) {}
    QString kind() const override { return u"HttpAnswerTooLarge"_s; }
};

/// Names are in lower case.
using HttpHeaders = QMap<QByteArray, QByteArray>;

struct HttpRequest {
    QByteArray method = "GET";
    Uri url;
    HttpHeaders headers;
    QByteArray body;
    Duration limit = kDefaultHttpLimit;

    static HttpRequest postJson(Uri url, const Json& body, HttpHeaders headers = {});
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;

    bool ok() const { return status >= 200 && status < 300; }
    /// For a short body that may be anything, such as a refusal: null when it is not JSON.
    Json jsonOrNull() const;
};

/// Reached through processWide<HttpTransport>().
class HttpTransport : public Shared {
public:
    static std::shared_ptr<HttpTransport> createDefault();

    /// Any status is an answer; no answer is a NetworkError. Call sendHttp instead, which adds the common rules.
    virtual Future<HttpResponse> send(HttpRequest request) = 0;
};

/// True for https, and for plain http to this computer.
bool isSafeToContact(const Uri& url);

/// Fails with a NetworkError for an unsafe address or a lost connection, with a TimeoutError after the request's limit.
Future<HttpResponse> sendHttp(HttpRequest request);

/// Parses a body off the UI thread. An empty one is null; one that is not JSON fails with a FormatError.
Future<Json> decodeJson(QByteArray body);

} // namespace tempi
