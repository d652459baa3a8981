// The family of errors that the program throws, and Failure, which holds a caught one as a value.
#pragma once

#include <exception>
#include <optional>

#include "core/literals.h"

namespace tempi {

class Error : public std::exception {
public:
    explicit Error(QString message = {}) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    // A copy or a move notes where it is made, which tells a Failure where its own copy lies without a throw.
    Error(const Error& other);
    Error(Error&& other) noexcept;
    Error& operator=(const Error&) = default;
    Error& operator=(Error&&) = default;
    ~Error() override = default;

    /// A stable name for logs that must not show the message.
    virtual QString kind() const { return u"Error"_s; }

    /// The kind and the message in one line.
    virtual QString text() const { return message_.isEmpty() ? kind() : kind() + u": " + message_; }

    /// True for a marker such as "overtaken", which is no fault even when nobody catches it.
    virtual bool isSilent() const { return false; }

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    friend class Failure;

    /// The error last made on this thread as a copy or a move of another.
    static const Error*& lastCopy();

    QString message_;
    QByteArray utf8_;
};

/// The operation cannot be done, or its answer cannot be used, as things stand.
struct StateError : Error {
    using Error::Error;
    QString kind() const override { return u"StateError"_s; }
};

/// A text or an answer does not have the expected shape.
struct FormatError : Error {
    using Error::Error;
    QString kind() const override { return u"FormatError"_s; }
};

struct ArgumentError : Error {
    using Error::Error;
    QString kind() const override { return u"ArgumentError"_s; }
};

struct TimeoutError : Error {
    using Error::Error;
    QString kind() const override { return u"TimeoutError"_s; }
};

/// No answer arrived.
struct NetworkError : Error {
    using Error::Error;
    QString kind() const override { return u"NetworkError"_s; }
};

/// The database refused a procedure call or a query.
struct BackendError : Error {
    BackendError(QString code, QString message, QString details = {}, QString hint = {})
        : Error(std::move(message)), code(std::move(code)), details(std::move(details)), hint(std::move(hint)) {}

    QString kind() const override { return u"BackendError"_s; }
    QString text() const override;

    QString code;
    QString details;
    QString hint;
};

/// A caught error, which can be kept, compared by identity, inspected and thrown again.
class Failure {
public:
    template <std::derived_from<std::exception> E>
    Failure(E error) {
        if constexpr (std::derived_from<E, Error>) {
            // Whatever the library's way, the thrown object is the last copy made: of the error given, into the
            // exception's own storage. So that one is known without being thrown to be found.
            Error::lastCopy() = nullptr;
            pointer_ = std::make_exception_ptr(std::move(error));
            error_ = Error::lastCopy();
            if (!error_) *this = Failure(pointer_);
        } else {
            *this = Failure(std::make_exception_ptr(std::move(error)));
        }
    }

    /// The error being handled; only inside a catch block.
    static Failure current() { return Failure(std::current_exception()); }

    /// The error when it is an `E`, else null. It lives as long as this failure.
    template <class E>
    const E* as() const {
        return dynamic_cast<const E*>(error_);
    }

    template <class E>
    bool is() const {
        return as<E>() != nullptr;
    }

    QString kind() const;
    QString message() const;
    QString text() const;
    bool isSilent() const;

    /// The code of a BackendError; empty for any other.
    QString backendCode() const;

    [[noreturn]] void rethrow() const;

    bool operator==(const Failure& other) const { return pointer_ == other.pointer_; }

private:
    explicit Failure(std::exception_ptr pointer);

    std::exception_ptr pointer_;
    const std::exception* error_ = nullptr;
};

} // namespace tempi
