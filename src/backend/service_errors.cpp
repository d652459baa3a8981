/*
 * Builds typed errors from whatever body came with a refusal. A body that is not JSON counts as
 * null, so the lookups fall back to defaults, such as the message "HTTP 502".
 */
#include "backend/service_errors.h"

namespace tempi {
namespace {

QString messageOf(const Json& body, int status) {
    return body.firstOf({"message", "msg", "error_description", "error"}).text(u"HTTP %1"_s.arg(status));
}

} // namespace

QString ServiceError::text() const {
    // Without a code the status stands in, as in "AuthError(401): HTTP 401".
    return u"%1(%2): %3"_s.arg(kind(), code.isEmpty() ? QString::number(status) : code, message());
}

AuthError AuthError::from(const HttpResponse& response) {
    const Json body = response.jsonOrNull();
    // Older services put the status in "code".
    const QString code = body["code"].ifString().value_or(body.firstOf({"error_code", "error"}).text());
    // Only a string "code" is used; with a number there, "error_code" and then "error" are tried.
    return {response.status, code, messageOf(body, response.status)};
}

// A 400 whose body has the statusCode 404 becomes status 404, while a fallback message still says
// "HTTP 400".
StorageError StorageError::from(const HttpResponse& response) {
    const Json body = response.jsonOrNull();
    // The service answers nearly everything with 400, and gives the status that means something in the body.
    return {body["statusCode"].integer(response.status), body.firstOf({"code", "error"}).text(),
            messageOf(body, response.status)};
}

FunctionError FunctionError::from(const HttpResponse& response) {
    const Json body = response.jsonOrNull();
    return {response.status, body.firstOf({"code", "error"}).text(), messageOf(body, response.status)};
}

BackendError backendErrorFrom(const HttpResponse& response) {
    const Json body = response.jsonOrNull();
    return {body["code"].text(QString::number(response.status)), messageOf(body, response.status),
            body["details"].text(), body["hint"].text()};
}

} // namespace tempi
