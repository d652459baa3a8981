#include "features/sanctions/tempi_sanction_rules_form_controller.h"

#include "data/api/tempi_sanctions_api.h"

namespace tempi {
namespace {

Future<bool> writeBand(std::shared_ptr<TempiService> service, QString workspaceId, TempiSanctionScaleBand band) {
    // An empty band leaves the rule that the backend holds for it.
    if (!band.isWritten()) co_return true;
    const auto figure = [](double value) { return value == 0 ? std::nullopt : std::optional(value); };
    const auto written = co_await settle(
        TempiSanctionsApi::upsertLateSanctionRule(service->api(), {.workspaceId = workspaceId,
                                                                   .sanctionType = band.type,
                                                                   .minMinutes = band.minMinutes,
                                                                   .maxMinutes = band.maxMinutes,
                                                                   .amountFcfa = figure(band.amountFcfa),
                                                                   .percentSalary = figure(band.percentSalary),
                                                                   .amountPerHourFcfa = figure(band.amountPerHourFcfa),
                                                                   .label = band.label}));
    co_return written.ok() && written.value();
}

} // namespace

TempiSanctionScaleFields TempiSanctionScaleControllers::fields() const {
    return {minutes20->value(), minutes30->value(), minutes40->value(),   minutes50->value(),
            minutes60->value(), perHour->value(),   extraMinute->value(), absencePercent->value()};
}

QList<TextController> TempiSanctionScaleControllers::amounts() const {
    return {minutes20, minutes30, minutes40, minutes50, minutes60, perHour, extraMinute};
}

void tempiApplySanctionRulesToControllers(const TempiSanctionScaleControllers& controllers,
                                          const QList<TempiSanctionRule>& rules) {
    const TempiSanctionScaleFields fields = tempiSanctionScaleFieldsOf(rules);
    controllers.absencePercent->set(fields.absencePercent);
    controllers.perHour->set(fields.perHour);
    controllers.extraMinute->set(fields.extraMinute);
    controllers.minutes20->set(fields.minutes20);
    controllers.minutes30->set(fields.minutes30);
    controllers.minutes40->set(fields.minutes40);
    controllers.minutes50->set(fields.minutes50);
    controllers.minutes60->set(fields.minutes60);
}

Future<bool> tempiSaveSanctionRulesFromControllers(std::shared_ptr<TempiService> service, QString workspaceId,
                                                   TempiSanctionScaleFields fields) {
    QList<Future<bool>> writes;
    for (const auto& band : tempiSanctionScaleBands(fields)) writes.append(writeBand(service, workspaceId, band));
    const QList<bool> results = co_await all(writes);
    co_return std::ranges::all_of(results, [](bool ok) { return ok; });
}

} // namespace tempi
