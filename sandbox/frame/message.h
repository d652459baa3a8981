// The requests that the sandbox receives and the replies that it gives, free of any transport.
#pragma once

#include "core/errors.h"
#include "core/json.h"
#include "core/uri.h"

#include <QMap>

namespace tempi::sandbox {

/// Names are in lower case.
using Headers = QMap<QByteArray, QByteArray>;

struct Request {
    QByteArray method;
    Uri url;
    Headers headers;
    QByteArray body;

    /// The decoded path below "/<service>/v1".
    QStringList route() const { return url.pathSegments().mid(2); }
    /// Null when the body is not JSON.
    Json json() const { return Json::tryParse(body).value_or(Json()); }
};

struct Reply {
    int status = 200;
    Headers headers;
    QByteArray body;
    Duration delay{};     // for the transport to let pass first
    bool dropped = false; // the transport breaks the connection instead
    /// A length announced other than that of the body: the transport sends the body and hangs up.
    std::optional<qint64> announcedLength;

    static Reply json(const Json& body, int status = 200) {
        return {.status = status, .headers = {{"content-type", "application/json"}}, .body = body.toUtf8()};
    }
};

/// Thrown to refuse a request; each service words it in its own way. Without a status, the code decides it.
struct Refusal : Error {
    Refusal(QString code, QString message, int status = 0)
        : Error(std::move(message)), code(std::move(code)), status(status) {}

    QString code;
    int status;
    std::optional<QString> details;
    std::optional<QString> hint;
};

/// `refuse("40001", "revision_conflict")`, as a procedure raises an exception.
[[noreturn]] inline void refuse(const char* code, const char* message, int status = 0) {
    throw Refusal(QString::fromUtf8(code), QString::fromUtf8(message), status);
}

[[noreturn]] inline void deny(const char* message = "permission denied") {
    refuse("42501", message);
}

} // namespace tempi::sandbox
