#include "backend/write_outcome.h"

#include "backend/service_errors.h"
#include "core/text.h"

namespace tempi {
namespace {

/// An answer that names no code of the database, a gateway's for instance, has its status as its code.
std::optional<int> statusCode(const QString& code) {
    bool number = false;
    const int status = code.toInt(&number);
    return number && code.size() == 3 ? std::optional(status) : std::nullopt;
}

WriteFailure ofStatus(int status) {
    if (status == 408 || status == 429 || status == 503) return WriteFailure::unavailable;
    if (status == 400 || status == 422) return WriteFailure::invalid;
    if (status >= 400 && status < 500) return WriteFailure::refused;
    // A gateway's 502 or 504, or a server's 500 that names no cause, may follow a write that went through.
    return WriteFailure::notConfirmed;
}

WriteFailure ofDatabaseCode(const QString& code) {
    if (const auto status = statusCode(code)) return ofStatus(*status);
    // The connection to the database, its resources, a cancelled statement, the schema cache: the transaction was
    // rolled back or never began.
    if (isOneOf(code, {u"PGRST000", u"PGRST001", u"PGRST002", u"PGRST003", u"PGRST202", u"57014", u"XX000"}) ||
        code.startsWith(u"08") || code.startsWith(u"53") || code.startsWith(u"57P"))
        return WriteFailure::unavailable;
    // Data exceptions, missing or checked values, a request that the backend could not read.
    if (code.startsWith(u"22") || isOneOf(code, {u"23502", u"23514", u"PGRST100", u"PGRST102"}))
        return WriteFailure::invalid;
    return WriteFailure::refused;
}

} // namespace

WriteFailure writeFailureOf(const Failure& failure) {
    if (const auto* backend = failure.as<BackendError>()) return ofDatabaseCode(backend->code);
    if (const auto* service = failure.as<ServiceError>()) return ofStatus(service->status);
    if (failure.is<ArgumentError>()) return WriteFailure::invalid;
    return WriteFailure::notConfirmed;
}

bool isSessionRefusal(const Failure& failure) {
    if (const auto* service = failure.as<ServiceError>()) return service->status == 401;
    return isOneOf(failure.backendCode(), {u"401", u"PGRST301", u"PGRST302", u"PGRST303"});
}

bool isAccessRefusal(const Failure& failure) {
    if (const auto* service = failure.as<ServiceError>()) return service->status == 401 || service->status == 403;
    return isSessionRefusal(failure) || isOneOf(failure.backendCode(), {u"42501", u"403", u"28000"});
}

bool isConflictRefusal(const Failure& failure) {
    const auto* backend = failure.as<BackendError>();
    return backend && isOneOf(backend->code, {u"40001", u"409"});
}

bool isRefusal(const Failure& failure) {
    const WriteFailure kind = writeFailureOf(failure);
    return kind == WriteFailure::refused || kind == WriteFailure::invalid;
}

} // namespace tempi
