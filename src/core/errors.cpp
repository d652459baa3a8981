#include "core/errors.h"

namespace tempi {

QString BackendError::text() const {
    QString line = u"%1(%2): %3"_s.arg(kind(), code, message());
    for (const QString& more : {details, hint})
        if (!more.isEmpty()) line += u"; " + more;
    return line;
}

Failure::Failure(std::exception_ptr pointer) : pointer_(std::move(pointer)) {
    try {
        rethrow();
    } catch (const std::exception& error) {
        error_ = &error;
    } catch (...) {
    }
}

QString Failure::kind() const {
    return is<Error>() ? as<Error>()->kind() : u"Exception"_s;
}

QString Failure::message() const {
    return error_ ? QString::fromUtf8(error_->what()) : QString();
}

QString Failure::text() const {
    return is<Error>() ? as<Error>()->text() : kind() + u": " + message();
}

bool Failure::isSilent() const {
    return is<Error>() && as<Error>()->isSilent();
}

QString Failure::backendCode() const {
    return is<BackendError>() ? as<BackendError>()->code : QString();
}

} // namespace tempi
