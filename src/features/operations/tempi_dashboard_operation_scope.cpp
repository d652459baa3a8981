/*
 * Hands the controller and the dashboard's timezone down the view tree as two provided values,
 * which the banner looks up again to word its line. Every controller lookup goes through maybeOf,
 * so it also subscribes the calling view to that controller.
 */
#include "features/operations/tempi_dashboard_operation_scope.h"

#include "ui/kit/theme.h"
#include "ui/view/scope.h"
#include "ui/view/text.h"

namespace tempi {

TempiDashboardOperationScope::Controller TempiDashboardOperationScope::maybeOf(Context context) {
    const auto provided = context.find<Controller>();
    if (!provided) return nullptr;
    context.watch(**provided);
    return *provided;
}

TempiDashboardOperationScope::Controller TempiDashboardOperationScope::of(Context context) {
    Controller found = maybeOf(std::move(context));
    if (!found) throw StateError(u"No dashboard operation scope above this view."_s);
    return found;
}

// Without a scope the key stays 0, so a view can be used outside one.
int TempiDashboardOperationScope::primaryDataGenerationOf(Context context) {
    const Controller found = maybeOf(std::move(context));
    return found ? found->primaryDataGeneration() : 0;
}

namespace {

/// The zone that the scope above was given.
struct OperationZone {
    // Wrapped in a type of its own because values are looked up by type.
    OptionalText timezone;
};

} // namespace

View TempiDashboardOperationScope::build(Context) const {
    return Provide{controller, Provide{OperationZone{timezone}, child}};
}

View TempiDashboardOperationBanner::build(Context context) const {
    const auto controller = TempiDashboardOperationScope::maybeOf(context);
    const auto zone = context.find<OperationZone>();
    // The fallback serves both when no controller is found and when it has no message; an empty
    // message is kept and shows nothing.
    const QString message =
        controller ? controller->bannerMessage(zone ? zone->timezone : std::nullopt).value_or(fallback) : fallback;
    if (message.isEmpty()) return {};
    return Text{.name = u"tempi-dashboard-operation-message"_s,
                .text = message,
                .style = TempiTextStyles::body(tempiColors(context).muted)};
}

} // namespace tempi
