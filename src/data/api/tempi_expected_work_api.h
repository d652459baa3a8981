// What the planning and the policies expect of each member on each day.
#pragma once

#include "core/text.h"
#include "data/tempi_api.h"
#include "domain/activity/tempi_expected_work.h"

namespace tempi {

inline constexpr int kTempiLongestExpectedWorkWindow = 62;

/// An ArgumentError for a range that runs backwards, or a window that the backend would refuse.
QList<DateRange> tempiExpectedWorkWindows(QDate start, QDate end, int maximumDays);

namespace TempiExpectedWorkApi {

struct Query {
    QDate start;
    QDate end;
    QString timezone;
    /// Empty leaves the choice of members to the backend.
    QStringList userUids;
    OptionalText workspaceId;
    int maximumWindowDays = kTempiLongestExpectedWorkWindow;
    /// After each window, with every day read so far.
    Callback<QList<TempiExpectedWorkDay>> onProgress;
};

/// A FormatError unless the answers cover exactly what was asked. An answer that comes back once another user has
/// signed in fails too.
Future<QList<TempiExpectedWorkDay>> fetchExpectedWorkRange(std::shared_ptr<TempiApi> api, Query query);

} // namespace TempiExpectedWorkApi
} // namespace tempi
