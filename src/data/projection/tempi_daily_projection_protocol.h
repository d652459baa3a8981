// What the current way of loading the daily projection shares with the legacy one.
#pragma once

#include <functional>

#include "core/future.h"
#include "data/projection/tempi_daily_projection_scope.h"

namespace tempi {

/// The backend is still calculating the projection.
struct TempiDailyProjectionPending : Error {
    QString kind() const override { return u"TempiDailyProjectionPending"_s; }
};

/// Asking for the missing cells no longer makes them fewer.
struct TempiDailyProjectionNoProgress : TempiDailyProjectionPending {
    QString kind() const override { return u"TempiDailyProjectionNoProgress"_s; }
};

using TempiDailyProjectionCall = std::function<Future<Json>(QString procedure, TempiDailyProjectionScope scope)>;
using TempiDailyWindowTask = std::function<Future<>(TempiDailyProjectionScope window)>;

/// Two windows at a time, in order. After a failure none is started, and the first failure is the outcome.
Future<> tempiProcessDailyWindows(TempiDailyProjectionWindows windows, TempiDailyWindowTask process);

} // namespace tempi
