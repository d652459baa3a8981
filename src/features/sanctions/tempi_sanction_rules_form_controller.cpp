/*
 * Carries the attendance scale between its text fields and the stored rules, and saves it band by
 * band. A save reads the stored rules, matches each band to one of them, sends the writes, waits
 * for all of them and fills the shared report before it raises a failure. After a lost answer the
 * same bands are compared with a new read, which rewrites that report. Both paths find a band's
 * rule through tempiSanctionBandRule, so a band is checked against the kind of match by which it
 * was sent.
 */
#include "features/sanctions/tempi_sanction_rules_form_controller.h"

#include "backend/write_outcome.h"
#include "data/api/tempi_sanctions_api.h"

#include <cmath>

namespace tempi {
namespace {

using Bands = QList<TempiSanctionScaleBand>;

/// The band as it is sent: a figure of 0 is sent as none.
TempiSanctionsApi::LateRule lateRuleOf(const TempiSanctionScaleBand& band, const QString& workspaceId,
                                       const TempiSanctionRule* stored) {
    const auto figure = [](double value) { return value == 0 ? std::nullopt : std::optional(value); };
    // With a stored rule its id goes along and the write is an update; with a null pointer the id
    // stays empty and the band is added.
    return {.workspaceId = workspaceId,
            .ruleId = stored ? OptionalText(stored->id) : std::nullopt,
            .sanctionType = band.type,
            .minMinutes = band.minMinutes,
            .maxMinutes = band.maxMinutes,
            .amountFcfa = figure(band.amountFcfa),
            .percentSalary = figure(band.percentSalary),
            .amountPerHourFcfa = figure(band.amountPerHourFcfa),
            .label = band.label};
}

// A band without a stored rule does not hold, and the null test must come before the pointer is
// used.
bool bandHolds(const TempiSanctionRule* stored, const TempiSanctionScaleBand& band) {
    constexpr double kPrecision = 1e-6;
    const auto same = [](std::optional<double> kept, double sent) {
        // A missing figure counts as 0, the counterpart of lateRuleOf sending 0 as none. So none
        // against 0 holds, none against 500 does not, and 500.0000001 against 500 is within the
        // precision.
        return std::abs(kept.value_or(0) - sent) < kPrecision;
    };
    return stored && same(stored->amountFcfa, band.amountFcfa) && same(stored->percentSalary, band.percentSalary) &&
           same(stored->amountPerHourFcfa, band.amountPerHourFcfa);
}

// The failure is returned instead of thrown, so one refused band does not hide the outcome of the
// others.
Future<std::optional<Failure>> sendBand(std::shared_ptr<TempiApi> api, TempiSanctionsApi::LateRule rule) {
    const auto sent = co_await settle(TempiSanctionsApi::applyLateSanctionRule(api, rule));
    co_return sent.ok() ? std::nullopt : std::optional(sent.failure());
}

/// A lost answer is passed on first, so that the bands are read again rather than said refused.
std::optional<Failure> worstOf(const QList<std::optional<Failure>>& failures) {
    std::optional<Failure> worst;
    for (const auto& failure : failures) {
        if (!failure) continue;
        // For a refusal, a success and a lost answer, in that order, the lost answer is returned
        // although the refusal came first. With no lost answer, the first failure is kept.
        if (writeFailureOf(*failure) == WriteFailure::notConfirmed) return failure;
        if (!worst) worst = failure;
    }
    return worst;
}

Future<> writeScale(std::shared_ptr<TempiApi> api, QString workspaceId, Bands bands,
                    std::shared_ptr<TempiScaleSaveReport> report) {
    *report = {};
    // Read first, so that a band saved by an earlier try, or by another session, is updated rather than added again.
    const QList<TempiSanctionRule> stored = co_await tempiStoredSanctionRules(api, workspaceId);
    QList<Future<std::optional<Failure>>> writes;
    for (const auto& band : bands)
        writes.append(sendBand(api, lateRuleOf(band, workspaceId, tempiSanctionBandRule(stored, band))));
    const QList<std::optional<Failure>> failures = co_await all(writes);
    // Outcomes and bands are matched by index, so both lists must keep the same order. The report
    // is filled before the rethrow below, so that a partial save can still be described.
    for (qsizetype i = 0; i < bands.size(); ++i) (failures[i] ? report->unsaved : report->saved).append(bands[i].label);
    if (const auto failure = worstOf(failures)) failure->rethrow();
}

Future<bool> scaleLanded(std::shared_ptr<TempiApi> api, QString workspaceId, Bands bands,
                         std::shared_ptr<TempiScaleSaveReport> report) {
    // Read before the report is cleared: if this read throws, the report still says what the
    // writes answered.
    const QList<TempiSanctionRule> stored = co_await tempiStoredSanctionRules(api, workspaceId);
    *report = {};
    for (const auto& band : bands)
        (bandHolds(tempiSanctionBandRule(stored, band), band) ? report->saved : report->unsaved).append(band.label);
    // One band that does not hold is enough for false, even when the others were stored.
    co_return report->unsaved.isEmpty();
}

} // namespace

TempiSanctionScaleFields TempiSanctionScaleControllers::fields() const {
    // Filled by position, so the order must be that of the members of TempiSanctionScaleFields;
    // two texts swapped here would still compile.
    return {minutes20->value(), minutes30->value(), minutes40->value(),   minutes50->value(),
            minutes60->value(), perHour->value(),   extraMinute->value(), absencePercent->value()};
}

QList<TextController> TempiSanctionScaleControllers::amounts() const {
    // absencePercent is left out: it is a percentage, and the card uses this list to refresh its
    // amounts in euros.
    return {minutes20, minutes30, minutes40, minutes50, minutes60, perHour, extraMinute};
}

void tempiApplySanctionRulesToControllers(const TempiSanctionScaleControllers& controllers,
                                          const QList<TempiSanctionRule>& rules) {
    // The controllers are handles, so set() changes the text on screen although the struct is
    // const. Unsaved typing is replaced.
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

const TempiSanctionRule* tempiSanctionBandRule(const QList<TempiSanctionRule>& rules,
                                               const TempiSanctionScaleBand& band) {
    // Type and both limits must be equal; a rule with the same minimum but another maximum is no
    // match, and the band would then be added. Among duplicates the first in the list wins.
    const auto found = std::ranges::find_if(rules, [&](const TempiSanctionRule& rule) {
        return rule.isActive && rule.type == band.type && rule.minMinutes == band.minMinutes &&
               rule.maxMinutes == band.maxMinutes;
    });
    // Points into the caller's list, so it is valid as long as that list lives unchanged.
    return found == rules.end() ? nullptr : &*found;
}

Future<QList<TempiSanctionRule>> tempiStoredSanctionRules(std::shared_ptr<TempiApi> api, QString workspaceId) {
    const auto read = co_await TempiSanctionsApi::fetchAttendanceSanctions(api, {.workspaceId = workspaceId});
    // An empty list here would make a save take every band for a new one and add it again, so a
    // missing answer stops it instead.
    if (!read) throw BackendError(u"503"_s, u"sanction_rules_unreadable"_s);
    co_return read->rules;
}

QString tempiScaleSavePartText(const TempiScaleSaveReport& report) {
    // One empty side means that all or none were saved, which is not a partial result.
    if (report.saved.isEmpty() || report.unsaved.isEmpty()) return {};
    // Both texts go into one arg() call, which replaces the markers in a single pass, so a label
    // that contains "%2" is not filled in.
    return u"Enregistrement partiel. Enregistrés : %1. Non enregistrés : %2."_s.arg(report.saved.join(u", "_s),
                                                                                    report.unsaved.join(u", "_s));
}

TempiWriteAttempt tempiSaveSanctionRulesFromControllers(std::shared_ptr<TempiService> service, QString workspaceId,
                                                        TempiSanctionScaleFields fields,
                                                        std::shared_ptr<TempiScaleSaveReport> report) {
    // Built once and copied into both functions below, so the check looks at the very bands that
    // were sent.
    Bands bands;
    // An empty band is not sent, and the backend keeps the rule that it holds for it.
    for (const auto& band : tempiSanctionScaleBands(fields))
        if (band.isWritten()) bands.append(band);
    const std::shared_ptr<TempiApi> api = service->api();
    // The report is a shared pointer: the write and the check fill the object that the card reads
    // when they are done.
    return {.write = [=] { return writeScale(api, workspaceId, bands, report); },
            .landed = [=] { return scaleLanded(api, workspaceId, bands, report); },
            .words = {.subject = u"l’enregistrement des barèmes"_s, .feminine = false}};
}

} // namespace tempi
