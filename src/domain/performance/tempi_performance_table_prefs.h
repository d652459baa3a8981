// The choices made in a monthly performance table, as they would be kept for the signed-in user. This program keeps
// none of them: each table opens with the defaults.
#pragma once

#include "core/json.h"
#include "domain/performance/tempi_performance_columns.h"

namespace tempi {

enum class TempiPerformanceTableOrientation { agentsAsRows, agentsAsColumns };

struct TempiPerformanceTablePrefs {
    TempiPerformanceColumnKeys visibleKeys;
    QHash<TempiPerformanceColumnKey, double> widths;
    TempiPerformanceTableOrientation orientation = TempiPerformanceTableOrientation::agentsAsRows;
    QSet<QString> excludedAgentProfileIds;
};

Json tempiPerformanceTablePrefsJson(const TempiPerformanceTablePrefs& prefs);
/// The user's own, or the anonymous one when nobody is signed in.
QString tempiPerformanceTablePrefsKey(const OptionalText& userId);

/// Builds the record and its key, and stores nothing.
void tempiSavePerformanceTablePrefs(const TempiPerformanceTablePrefs& prefs, const OptionalText& userId);
/// Always none: nothing is stored.
std::optional<TempiPerformanceTablePrefs> tempiLoadPerformanceTablePrefs(const OptionalText& userId);

} // namespace tempi
