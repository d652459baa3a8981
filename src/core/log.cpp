/*
 * Passes each line to the process-wide `LogSink`; the default one prints it through `qInfo`
 * without quotes, and `logFailure` joins its text before taking the same path.
 */
#include "core/log.h"

#include <QDebug>

#include "core/process_wide.h"

namespace tempi {
namespace {

class DebugOutput : public LogSink {
    void write(const QString& line) override { qInfo().noquote() << line; }
};

} // namespace

std::shared_ptr<LogSink> LogSink::createDefault() {
    return std::make_shared<DebugOutput>();
}

void debugLog(const QString& line) {
    processWide<LogSink>().write(line);
}

void logFailure(const QString& what, const Failure& failure) {
    debugLog(what + u" error: " + failure.text());
}

} // namespace tempi
