// How the monthly performance page keys, loads and narrows its month: the key changes with the calendar day while the
// month runs, a load publishes what it has as it goes, and an answer that a newer load overtook is dropped.
#pragma once

#include "data/api/tempi_monthly_performance_loader.h"
#include "viewmodel/page_cache/tempi_panel_cache_controller.h"

namespace tempi {

/// "future" before the month, "closed" after it, else today's date: a past month keeps one key for ever.
QString tempiPerformanceCalendarRevision(Instant instant, QDate month, const QString& timezone);

struct TempiMonthlyPanelScope {
    TempiScopedCacheKey baseKey;
    /// Any of its days.
    QDate month;
    QString timezone;
    OptionalText userFilter;
    OptionalText resultWorkspaceId;
    /// The members of the team filter; none for the whole workspace.
    std::optional<QSet<QString>> teamUserUids;
    /// Else the month holds the viewer's own row alone.
    bool seesEveryonesPay = false;

    bool operator==(const TempiMonthlyPanelScope&) const = default;
};

/// What names the month's data, whatever the day.
TempiScopedCacheKey tempiMonthlyPanelScopeKey(const TempiMonthlyPanelScope& scope);
/// The same, for the calculation of `instant`'s day.
TempiScopedCacheKey tempiMonthlyPanelCacheKey(const TempiMonthlyPanelScope& scope, Instant instant);

using TempiMonthlyPanelController = TempiPanelCacheController<TempiMonthlyPerformanceBundle>;

struct TempiMonthlyPanelLoad {
    std::shared_ptr<TempiApi> api;
    std::shared_ptr<TempiPageDataCache> cache;
    std::shared_ptr<TempiMonthlyPanelController> controller;
    TempiMonthlyPanelScope scope;
    TempiScopedCacheKey key;
    bool force = false;
    /// Whether the load is still the page's.
    std::function<bool()> isCurrent;
    std::function<void(std::optional<TempiMonthlyPerformanceBundle>)> setBundle;
    std::function<void()> onChanged;
};

/// Codes after which the rows must not stay on show.
bool tempiIsPerformanceAccessFailure(const Failure& failure);

/// Loads the month through the controller. A month that ends with members still uncalculated keeps its last rows on
/// show but is not kept in the cache; a refusal of access clears them.
Future<> tempiLoadMonthlyPanel(TempiMonthlyPanelLoad load);

struct TempiPerformanceMemberData {
    std::optional<TempiDateRangeResult<TempiPerformanceRow>> rows;

    bool operator==(const TempiPerformanceMemberData&) const = default;
};

/// The rows of one member, when a member is chosen; a user without an agent profile has none.
TempiPerformanceMemberData
tempiFilterPerformanceForSelectedUser(const std::optional<TempiDateRangeResult<TempiPerformanceRow>>& rows,
                                      const OptionalText& userFilter, const QHash<QString, QString>& uidByAgentId);

} // namespace tempi
