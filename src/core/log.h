// The debug log. Lines begin with a bracketed tag and never hold a token or a password.
#pragma once

#include "core/errors.h"

namespace tempi {

class LogSink {
public:
    static std::shared_ptr<LogSink> createDefault();
    virtual ~LogSink() = default;
    virtual void write(const QString& line) = 0;
};

void debugLog(const QString& line);

/// Logs "<what> error: <the error's text>".
void logFailure(const QString& what, const Failure& failure);

} // namespace tempi
