#include "domain/performance/tempi_performance_table_prefs.h"

namespace tempi {

Json tempiPerformanceTablePrefsJson(const TempiPerformanceTablePrefs& prefs) {
    JsonArray visible;
    for (const auto key : prefs.visibleKeys) visible.append(tempiPerformanceColumnName(key));
    JsonObject widths;
    for (auto width = prefs.widths.cbegin(); width != prefs.widths.cend(); ++width)
        widths.set(tempiPerformanceColumnName(width.key()), width.value());
    QStringList excluded(prefs.excludedAgentProfileIds.cbegin(), prefs.excludedAgentProfileIds.cend());
    excluded.sort();
    JsonArray excludedIds;
    for (const QString& id : excluded) excludedIds.append(id);
    const bool rows = prefs.orientation == TempiPerformanceTableOrientation::agentsAsRows;
    return JsonObject{{"visibleKeys", visible},
                      {"widths", widths},
                      {"orientation", rows ? "agentsAsRows" : "agentsAsColumns"},
                      {"excludedAgentProfileIds", excludedIds}};
}

QString tempiPerformanceTablePrefsKey(const OptionalText& userId) {
    const QString id = userId.value_or(QString()).trimmed();
    if (id.isEmpty()) return u"tempi.performance.table.preferences.monthly.r32e.anonymous"_s;
    return u"tempi.performance.table.preferences.monthly.r32e.user." + id;
}

void tempiSavePerformanceTablePrefs(const TempiPerformanceTablePrefs& prefs, const OptionalText& userId) {
    // What would be written; this program keeps table choices for the length of the view only.
    [[maybe_unused]] const auto record =
        std::pair(tempiPerformanceTablePrefsKey(userId), tempiPerformanceTablePrefsJson(prefs));
}

std::optional<TempiPerformanceTablePrefs> tempiLoadPerformanceTablePrefs(const OptionalText& userId) {
    [[maybe_unused]] const QString key = tempiPerformanceTablePrefsKey(userId);
    return std::nullopt;
}

} // namespace tempi
