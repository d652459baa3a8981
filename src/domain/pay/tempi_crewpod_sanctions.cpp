/*
 * Reads reply sanction settings, absence limits and daily absence counts from JSON, and checks an
 * edited draft of the settings. Most absent numbers take the defaults of their struct, but four
 * settings stay absent, so that callers can tell that the backend does not offer them. validate
 * looks at the draft alone and stops at the first message.
 */
#include "domain/pay/tempi_crewpod_sanctions.h"

#include <cmath>

namespace tempi {

namespace {

// These four cannot come from a default-built object as the other fallbacks do, because their
// fields are absent by default.
constexpr int kUsualDelayMaxMinutes = 50;
constexpr int kUsualCreditEveryMinutes = 120;
constexpr int kUsualCreditMaxPerShift = 5;
constexpr int kUsualCreditReplyMinutes = 5;

// Older backends lack some settings altogether.
std::optional<int> ifOffered(const Json& value, int usual) {
    // Null stays absent instead of becoming the usual value, which is only the fallback for a
    // value that is there.
    return value.isNull() ? std::nullopt : std::optional(value.integer(usual));
}

// An optional int converts to an optional double, so one check serves whole and decimal fields. An
// absent value is out of range.
bool within(std::optional<double> value, double low, double high) {
    return value && *value >= low && *value <= high;
}

bool hasAtMostThreeDecimals(double value) {
    // Scaling can leave a tiny binary remainder, hence the tolerance. 0.625 becomes 625 and
    // passes; 0.6255 becomes 625.5, half a unit off, and fails.
    return std::abs(value * 1000 - std::round(value * 1000)) <= 0.000001;
}

} // namespace

TempiCrewpodReplySanctionSettings TempiCrewpodReplySanctionSettings::fromMap(const Json& row) {
    const TempiCrewpodReplySanctionSettings usual;
    return {
        .workspaceId = row["workspace_id"].text(),
        .enabled = row["enabled"].flag(),
        .delayMinutes = row["delay_minutes"].integer(usual.delayMinutes),
        .amountPercent = row["amount_percent"].real(usual.amountPercent),
        .warningsBeforeSanction = row["warnings_before_sanction"].integer(usual.warningsBeforeSanction),
        .canEdit = row["can_edit"].flag(),
        .pauseDayMinutes = row["pause_day_minutes"].integer(usual.pauseDayMinutes),
        .pauseNightMinutes = row["pause_night_minutes"].integer(usual.pauseNightMinutes),
        .delayConversations = row["delay_conversations"].integer(usual.delayConversations),
        .delayMaxMinutes = ifOffered(row["delay_max_minutes"], kUsualDelayMaxMinutes),
        .unassignAfterMinutes = row["unassign_after_minutes"].integer(usual.unassignAfterMinutes),
        .creditEveryMinutes = ifOffered(row["credit_every_minutes"], kUsualCreditEveryMinutes),
        .creditMaxPerShift = ifOffered(row["credit_max_per_shift"], kUsualCreditMaxPerShift),
        .creditReplyMinutes = ifOffered(row["credit_reply_minutes"], kUsualCreditReplyMinutes),
    };
}

OptionalText TempiCrewpodReplySanctionSettings::validate(const TempiCrewpodReplySanctionDraft& draft) {
    // The order of the checks decides which message is shown when several values are wrong.
    if (!within(draft.delayMinutes, 1, 240)) return u"Le délai doit être compris entre 1 et 240 minutes."_s;
    // The range check must come first, since it proves that the percentage is present before it is
    // dereferenced.
    if (!within(draft.amountPercent, 0, 100) || !hasAtMostThreeDecimals(*draft.amountPercent))
        return u"Le pourcentage doit être compris entre 0 et 100, avec au plus trois décimales."_s;
    if (!within(draft.warningsBeforeSanction, 0, 10))
        return u"Le nombre d’avertissements doit être compris entre 0 et 10."_s;
    if (!within(draft.unassignAfterMinutes, 0, 1440))
        return u"Le retrait doit être compris entre 0 (jamais) et 1440 minutes."_s;
    // Two fields share this message. The interval starts at 15, while the number per shift may be
    // 0.
    if (!within(draft.creditEveryMinutes, 15, 1440) || !within(draft.creditMaxPerShift, 0, 20))
        return u"Crédits : un toutes les 15 à 1440 minutes, au plus 20 par poste."_s;
    return std::nullopt;
}

TempiCrewpodAbsenceLimits TempiCrewpodAbsenceLimits::fromMap(const Json& row) {
    const TempiCrewpodAbsenceLimits usual;
    return {
        .absenceAfterMinutes = row["absence_after_minutes"].integer(usual.absenceAfterMinutes),
        .pauseMaxPerShift = row["pause_max_per_shift"].integer(usual.pauseMaxPerShift),
        .toiletMaxPerShift = row["toilet_max_per_shift"].integer(usual.toiletMaxPerShift),
        .clientMaxPerShift = row["client_max_per_shift"].integer(usual.clientMaxPerShift),
    };
}

TempiCrewpodAbsenceDay TempiCrewpodAbsenceDay::fromMap(const Json& row) {
    // A row without a name is labelled "Agent", and one without a date keeps an absent day.
    return {
        .agentName = row["agent_name"].text(u"Agent"_s),
        .day = row["day"].optDate(),
        .pause = row["pause"].integer(),
        .toilet = row["toilet"].integer(),
        .client = row["client"].integer(),
        .unjustified = row["unjustified"].integer(),
        .minutes = row["minutes"].integer(),
    };
}

} // namespace tempi
