/*
 * Turns backend JSON into the sanctions and rules of the pay pages, for attendance and for
 * websites. The two result readers take the workspace id and the edit right from the answer, then
 * hand each row of its lists to the row type's own fromMap. Nothing here computes a deduction:
 * amounts, minutes and states are taken as the row gives them. The website match mode is the one
 * value translated both ways, between an enum and the backend's word, with a separate French label
 * for display.
 */
#include "domain/pay/tempi_sanctions.h"

#include "domain/people/tempi_person_name.h"

namespace tempi {
namespace {

/// Anything unknown is the exact root.
TempiWebsiteMatchMode tempiWebsiteMatchModeFromApi(const OptionalText& value) {
    using enum TempiWebsiteMatchMode;
    // The word is compared with the one that tempiWebsiteMatchModeToApi writes, so reading and
    // writing share one spelling. An empty or unknown word thus gives the narrower mode.
    return normalized(value) == tempiWebsiteMatchModeToApi(containsDomain) ? containsDomain : exactRoot;
}

} // namespace

// These words are what the backend exchanges, so they must stay as they are, while the French
// label below can be reworded freely.
QString tempiWebsiteMatchModeToApi(TempiWebsiteMatchMode mode) {
    return mode == TempiWebsiteMatchMode::exactRoot ? u"exact_root"_s : u"contains_domain"_s;
}

QString tempiWebsiteMatchModeLabel(TempiWebsiteMatchMode mode) {
    return mode == TempiWebsiteMatchMode::exactRoot ? u"Domaine absolu"_s : u"Contient ce domaine"_s;
}

// The initializers must follow the order in which the struct declares its fields, or C++ refuses
// them. Two fields are derived. A null website_match_mode stays none instead of becoming
// exactRoot, which keeps "no mode" apart from a mode. managedByFraudReview is true by its own flag
// or by the schedule source, so a row with the flag off and the source "fraud_human_review_v1"
// still counts.
TempiAttendanceSanction TempiAttendanceSanction::fromMap(const Json& row) {
    return {
        .id = row["id"].text(),
        .agentProfileId = row["agent_profile_id"].text(),
        .displayLabel = tempiPersonDisplayName(row["display_label"].optText()),
        .agentCode = row["agent_code"].optText(),
        .date = row["date"].optDate(),
        .type = row["type"].text(),
        .minutes = row["minutes"].integer(),
        .amountFcfa = row["amount_fcfa"].real(),
        .arrivalTime = row["arrival_time"].optInstant(),
        .expectedStartTime = row["expected_start_time"].optInstant(),
        .expectedEndTime = row["expected_end_time"].optInstant(),
        .departureTime = row["departure_time"].optInstant(),
        .earlyDepartureMinutes = row["early_departure_minutes"].optInteger(),
        .absent = row["absent"].optFlag(),
        .reason = row["reason"].optText(),
        .status = row["status"].text(),
        .typeLabelFr = row["type_label_fr"].optText(),
        .statusLabelFr = row["status_label_fr"].optText(),
        .ruleLabel = row["rule_label"].optText(),
        .scheduleSource = row["schedule_source"].optText(),
        .isPending = row["is_pending"].flag(),
        .isApplied = row["is_applied"].flag(),
        .isCancelled = row["is_cancelled"].flag(),
        .seconds = row["seconds"].integer(),
        .websiteDomain = row["website_domain"].optText(),
        .websiteMatchMode = row["website_match_mode"].isNull()
                                ? std::nullopt
                                : std::optional(tempiWebsiteMatchModeFromApi(row["website_match_mode"].text())),
        .managedByFraudReview =
            row["managed_by_fraud_review"].flag() || row["schedule_source"].text() == u"fraud_human_review_v1",
    };
}

// The kind of sanction may come under either of two keys. The maximum and the three prices stay
// optional, so that an absent one is not mistaken for 0.
TempiSanctionRule TempiSanctionRule::fromMap(const Json& row) {
    return {
        .id = row["id"].text(),
        .type = row.firstOf({"type", "sanction_type"}).text(),
        .minMinutes = row["min_minutes"].integer(),
        .maxMinutes = row["max_minutes"].optInteger(),
        .amountFcfa = row["amount_fcfa"].optReal(),
        .percentSalary = row["percent_salary"].optReal(),
        .amountPerHourFcfa = row["amount_per_hour_fcfa"].optReal(),
        .label = row["label"].optText(),
        .isActive = row["is_active"].flag(),
    };
}

TempiSanctionsResult TempiSanctionsResult::fromMap(const Json& answer) {
    return {
        .workspaceId = answer["workspace_id"].text(),
        .canEdit = answer["can_edit"].flag(),
        .items = answer["items"].rows(TempiAttendanceSanction::fromMap),
        .rules = answer["rules"].rows(TempiSanctionRule::fromMap),
    };
}

// Unlike a sanction's, a rule's match mode is not optional: whatever is not "contains_domain"
// gives exactRoot.
TempiWebsiteSanctionRule TempiWebsiteSanctionRule::fromMap(const Json& row) {
    return {
        .id = row["id"].text(),
        .domainPattern = row["domain_pattern"].text(),
        .matchMode = tempiWebsiteMatchModeFromApi(row["match_mode"].text()),
        .thresholdSeconds = row["threshold_seconds"].integer(),
        .amountFcfa = row["amount_fcfa"].real(),
        .isActive = row["is_active"].flag(),
        .label = row["label"].optText(),
    };
}

TempiWebsiteSanctionRulesResult TempiWebsiteSanctionRulesResult::fromMap(const Json& answer) {
    return {
        .workspaceId = answer["workspace_id"].text(),
        .canEdit = answer["can_edit"].flag(),
        .rules = answer["rules"].rows(TempiWebsiteSanctionRule::fromMap),
    };
}

} // namespace tempi
