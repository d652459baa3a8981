#include "core/errors.h"

#include <array>

namespace tempi {

Error::Error(const Error& other) : std::exception(other), message_(other.message_), utf8_(other.utf8_) {
    lastCopy() = this;
}

Error::Error(Error&& other) noexcept
    : std::exception(other), message_(std::move(other.message_)), utf8_(std::move(other.utf8_)) {
    lastCopy() = this;
}

const Error*& Error::lastCopy() {
    thread_local const Error* error = nullptr;
    return error;
}

QString BackendError::text() const {
    QString line = u"%1(%2): %3"_s.arg(kind(), code, message());
    for (const QString& more : {details, hint})
        if (!more.isEmpty()) line += u"; " + more;
    return line;
}

namespace {

/// The errors last told apart or thrown again on this thread. A failure travels up through every await as the same
/// thrown object, caught again at each step, and telling what it is means throwing it once more, which costs a walk of
/// the stack.
class KnownErrors {
public:
    std::optional<const std::exception*> find(const std::exception_ptr& pointer) const {
        for (const Known& known : known_)
            if (known.pointer == pointer) return known.error;
        return std::nullopt;
    }

    void keep(std::exception_ptr pointer, const std::exception* error) {
        known_[next_] = {std::move(pointer), error};
        next_ = (next_ + 1) % known_.size();
    }

private:
    struct Known {
        std::exception_ptr pointer;
        const std::exception* error = nullptr;
    };
    std::array<Known, 4> known_;
    std::size_t next_ = 0;
};

thread_local KnownErrors knownErrors;

} // namespace

Failure::Failure(std::exception_ptr pointer) : pointer_(std::move(pointer)) {
    if (!pointer_) return;
    if (const auto known = knownErrors.find(pointer_)) {
        error_ = *known;
        return;
    }
    try {
        std::rethrow_exception(pointer_);
    } catch (const std::exception& error) {
        error_ = &error;
    } catch (...) {
    }
    knownErrors.keep(pointer_, error_);
}

void Failure::rethrow() const {
    // Whoever catches it next, as each await does, tells it from the others without throwing it again.
    knownErrors.keep(pointer_, error_);
    std::rethrow_exception(pointer_);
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
