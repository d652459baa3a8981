// Refusals of the backend's services other than the database, whose refusals are BackendErrors.
#pragma once

#include "backend/http.h"
#include "core/errors.h"

namespace tempi {

struct ServiceError : Error {
    ServiceError(int status, QString code, QString message)
        : Error(std::move(message)), status(status), code(std::move(code)) {}

    QString text() const override;

    int status;
    /// Such as "invalid_credentials" or "NoSuchKey"; empty when the service named none.
    QString code;
};

struct AuthError : ServiceError {
    using ServiceError::ServiceError;
    static AuthError from(const HttpResponse& response);
    QString kind() const override { return u"AuthError"_s; }
};

struct StorageError : ServiceError {
    using ServiceError::ServiceError;
    static StorageError from(const HttpResponse& response);
    QString kind() const override { return u"StorageError"_s; }
};

struct FunctionError : ServiceError {
    using ServiceError::ServiceError;
    static FunctionError from(const HttpResponse& response);
    QString kind() const override { return u"FunctionError"_s; }
};

/// The database's refusal. An answer that names no code, a gateway's for instance, has its status as the code.
BackendError backendErrorFrom(const HttpResponse& response);

} // namespace tempi
