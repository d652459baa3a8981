/*
 * Holds the rules that sendHttp applies around whichever transport is installed: address and
 * headers are checked before anything is sent, time and size afterwards. Bodies are parsed
 * separately, by decodeJson.
 */
#include "backend/http.h"

#include "core/process_wide.h"
#include "core/text.h"
#include "core/workers.h"

#include <algorithm>

namespace tempi {
namespace {

// A line break inside a value would end the header and start another one.
bool breaksALine(const QByteArray& value) {
    return value.contains('\r') || value.contains('\n');
}

} // namespace

HttpRequest HttpRequest::postJson(Uri url, const Json& body, HttpHeaders headers) {
    // Replaces a content type that the caller passed.
    headers.insert("content-type", "application/json");
    return {.method = "POST", .url = std::move(url), .headers = std::move(headers), .body = body.toUtf8()};
}

Json HttpResponse::jsonOrNull() const {
    return Json::tryParse(body).value_or(Json());
}

bool isSafeToContact(const Uri& url) {
    if (url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    if (url.scheme() == u"https") return true;
    return url.scheme() == u"http" && isOneOf(url.host(), {u"127.0.0.1", u"::1", u"localhost"});
}

Future<HttpResponse> sendHttp(HttpRequest request) {
    if (!isSafeToContact(request.url)) throw NetworkError(u"Only https addresses are contacted."_s);
    if (std::any_of(request.headers.cbegin(), request.headers.cend(), breaksALine))
        throw ArgumentError(u"A header holds a line break."_s);
    // Read before the request is moved into the transport.
    const Duration limit = request.limit;
    HttpResponse response = co_await withTimeout(processWide<HttpTransport>().send(std::move(request)), limit);
    // Repeated here so that the bound holds for a transport that does not check sizes itself.
    if (response.body.size() > kMostHttpAnswerBytes) throw HttpAnswerTooLarge();
    co_return response;
}

Future<Json> decodeJson(QByteArray body) {
    if (body.isEmpty()) return Future<Json>::ready();
    return inBackground([body = std::move(body)] { return Json::parse(body); });
}

} // namespace tempi
