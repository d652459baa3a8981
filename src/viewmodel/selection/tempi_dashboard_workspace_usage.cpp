#include "viewmodel/selection/tempi_dashboard_workspace_usage.h"

#include "core/literals.h"
#include "platform/preferences.h"

namespace tempi {
namespace {

constexpr qint64 kGreatestCount = 2147483647;

bool isHome(const TempiWorkspaceOption& option) {
    return option.isCurrent && !option.isSupportMode() && normalized(option.role) == u"owner";
}

} // namespace

TempiDashboardWorkspaceUsage::TempiDashboardWorkspaceUsage(const QString& userUid)
    : storageKey_(u"tempi.dashboard.workspace_usage.v1."_s + userUid) {}

void TempiDashboardWorkspaceUsage::seed(const QString& workspaceId) const {
    if (!processWide<Preferences>().getString(storageKey_)) store({{workspaceId, 1}});
}

void TempiDashboardWorkspaceUsage::opened(const QString& workspaceId) {
    if (std::exchange(countedLast_, workspaceId) == workspaceId) return;
    JsonObject known = counts();
    const qint64 count = known[workspaceId].integer64();
    if (count < kGreatestCount) store(known.set(workspaceId, count + 1));
}

QList<TempiWorkspaceOption> TempiDashboardWorkspaceUsage::rank(QList<TempiWorkspaceOption> options) const {
    options.removeIf([](const TempiWorkspaceOption& option) { return !option.canView; });
    return sorted(options, [known = counts()](const TempiWorkspaceOption& option) {
        return std::tuple(!isHome(option), -known[option.workspaceId].integer64(), option.displayName.toLower(),
                          option.workspaceId);
    });
}

JsonObject TempiDashboardWorkspaceUsage::counts() const {
    const QString text = processWide<Preferences>().getString(storageKey_).value_or(QString());
    JsonObject known;
    for (const auto& [workspaceId, count] : Json::tryParse(text.toUtf8()).value_or(Json()).members())
        if (count.ifInteger() >= 1) known.set(workspaceId, count);
    return known;
}

void TempiDashboardWorkspaceUsage::store(const JsonObject& counts) const {
    processWide<Preferences>().setString(storageKey_, Json(counts).dump()).ignoreFailure();
}

} // namespace tempi
