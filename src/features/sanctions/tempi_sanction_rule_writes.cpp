/*
 * Builds the write attempts for the reply rule and for the absence limits. Each attempt pairs a
 * write, which compares the backend's answer with what was sent, with a read that makes the
 * comparison again after a lost answer. Both put matching settings in the shared stored holder,
 * where the card finds them; without a match the holder keeps its former content. A mismatch is
 * thrown by the write but returned as false by the read.
 */
#include "features/sanctions/tempi_sanction_rule_writes.h"

#include <cmath>

namespace tempi {
namespace {

/// Read apart from the figures of the page, which the card does not own.
[[noreturn]] void unreadable() {
    // Thrown rather than returned as false, since a read without an answer does not show that the
    // write failed to land.
    throw BackendError(u"503"_s, u"crewpod_settings_unreadable"_s);
}

/// An answer that does not hold what was sent tells nothing of what the backend kept: the write is not confirmed,
/// and is checked by reading the setting again.
[[noreturn]] void notTheSetting() {
    throw StateError(u"crewpod_settings_answer_mismatch"_s);
}

Future<> storeReplyRule(std::shared_ptr<TempiApi> api, TempiCrewpodReplySanctionApi::ReplyRule rule,
                        TempiStoredSetting<TempiCrewpodReplySanctionSettings> stored) {
    const auto answer = co_await TempiCrewpodReplySanctionApi::applyCrewpodReplySanctionSettings(api, rule);
    // tempiReplyRuleHolds compares values and not the workspace, so that is tested here. Both
    // tests come before the holder is changed.
    if (!tempiReplyRuleHolds(answer, rule) || answer.workspaceId != rule.workspaceId) notTheSetting();
    *stored = answer;
}

Future<bool> replyRuleLanded(std::shared_ptr<TempiApi> api, TempiCrewpodReplySanctionApi::ReplyRule rule,
                             TempiStoredSetting<TempiCrewpodReplySanctionSettings> stored) {
    const auto read = co_await TempiCrewpodReplySanctionApi::fetchCrewpodReplySanctionSettings(api, rule.workspaceId);
    if (!read) unreadable();
    // Here a difference is a plain answer: the setting was read, and it is not the one sent.
    if (!tempiReplyRuleHolds(*read, rule)) co_return false;
    *stored = read;
    co_return true;
}

Future<> storeAbsenceLimits(std::shared_ptr<TempiApi> api, QString workspaceId, TempiCrewpodAbsenceLimits limits,
                            TempiStoredSetting<TempiCrewpodAbsenceLimits> stored) {
    const auto answer = co_await TempiCrewpodAbsenceApi::applyCrewpodAbsenceLimits(api, workspaceId, limits);
    // Compared whole, by the type's own equality, where the reply rule goes value by value to pass
    // over those left out.
    if (!(answer == limits)) notTheSetting();
    *stored = answer;
}

Future<bool> absenceLimitsLanded(std::shared_ptr<TempiApi> api, QString workspaceId, TempiCrewpodAbsenceLimits limits,
                                 TempiStoredSetting<TempiCrewpodAbsenceLimits> stored) {
    const auto read = co_await TempiCrewpodAbsenceApi::fetchCrewpodAbsenceLimits(api, workspaceId);
    if (!read) unreadable();
    if (!(*read == limits)) co_return false;
    *stored = read;
    co_return true;
}

} // namespace

bool tempiReplyRuleHolds(const TempiCrewpodReplySanctionSettings& stored,
                         const TempiCrewpodReplySanctionApi::ReplyRule& sent) {
    const TempiCrewpodReplySanctionDraft& values = sent.values;
    // A value left out is not sent, and the backend keeps its own.
    const auto same = [](const auto& kept, const auto& typed) { return !typed || kept == typed; };
    // The percentage is a double and may come back with a tiny rounding difference: 0.1 + 0.2
    // against 0.3 differs by less than 1e-16 and holds, while 2.5 against 2.6 does not.
    constexpr double kPercentPrecision = 1e-9;
    // enabled is part of every comparison, the other values just where they were sent. With a
    // delay of 15 as the sole value sent, a stored delay of 15 and the same enabled flag are
    // enough, whatever the rest holds.
    return stored.enabled == sent.enabled && same(stored.delayMinutes, values.delayMinutes) &&
           (!values.amountPercent || std::abs(stored.amountPercent - *values.amountPercent) < kPercentPrecision) &&
           same(stored.warningsBeforeSanction, values.warningsBeforeSanction) &&
           same(stored.unassignAfterMinutes, values.unassignAfterMinutes) &&
           same(stored.creditEveryMinutes, values.creditEveryMinutes) &&
           same(stored.creditMaxPerShift, values.creditMaxPerShift);
}

TempiWriteAttempt tempiReplyRuleWrite(std::shared_ptr<TempiApi> api, TempiCrewpodReplySanctionApi::ReplyRule rule,
                                      TempiStoredSetting<TempiCrewpodReplySanctionSettings> stored) {
    // Both functions keep copies of the rule, so a later check compares with what was sent even if
    // the form has changed since. The holder is shared between them.
    return {.write = [=] { return storeReplyRule(api, rule, stored); },
            .landed = [=] { return replyRuleLanded(api, rule, stored); },
            .words = {.subject = u"l’enregistrement du réglage Crewpod"_s, .feminine = false}};
}

TempiWriteAttempt tempiAbsenceLimitsWrite(std::shared_ptr<TempiApi> api, QString workspaceId,
                                          TempiCrewpodAbsenceLimits limits,
                                          TempiStoredSetting<TempiCrewpodAbsenceLimits> stored) {
    // As for the reply rule, the limits are copied at the time of the save, and the write and its
    // check fill the same holder.
    return {.write = [=] { return storeAbsenceLimits(api, workspaceId, limits, stored); },
            .landed = [=] { return absenceLimitsLanded(api, workspaceId, limits, stored); },
            .words = {.subject = u"l’enregistrement des limites d’absence"_s, .feminine = false}};
}

} // namespace tempi
