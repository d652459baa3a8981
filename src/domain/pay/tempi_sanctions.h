// Deductions for lateness, absence, fraud and forbidden websites, and the rules that set them.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

// Travels as a word, never as a number, through tempiWebsiteMatchModeToApi.
enum class TempiWebsiteMatchMode { exactRoot, containsDomain };

QString tempiWebsiteMatchModeToApi(TempiWebsiteMatchMode mode);
QString tempiWebsiteMatchModeLabel(TempiWebsiteMatchMode mode);

// One deduction as the backend gives it. fromMap fills the fields by name in this order, so moving
// one here means moving it there too.
struct TempiAttendanceSanction {
    QString id;
    QString agentProfileId;
    QString displayLabel;
    OptionalText agentCode;
    std::optional<QDate> date;
    QString type;
    int minutes = 0;
    // A plain amount, 0 at first, whereas a rule's amounts may be none.
    double amountFcfa = 0;
    std::optional<Instant> arrivalTime;
    std::optional<Instant> expectedStartTime;
    std::optional<Instant> expectedEndTime;
    std::optional<Instant> departureTime;
    std::optional<int> earlyDepartureMinutes;
    // Three states: absent, not absent, and not told.
    std::optional<bool> absent;
    OptionalText reason;
    QString status;
    OptionalText typeLabelFr;
    OptionalText statusLabelFr;
    OptionalText ruleLabel;
    OptionalText scheduleSource;
    // Three separate flags, read one by one beside the status text; nothing here makes them
    // exclude one another.
    bool isPending = false;
    bool isApplied = false;
    bool isCancelled = false;
    int seconds = 0;
    OptionalText websiteDomain;
    // None when the row gives a null mode, which is not the same as exactRoot.
    std::optional<TempiWebsiteMatchMode> websiteMatchMode;
    // Set by the row's own flag or by its schedule source, so it can be true while the flag is
    // off.
    bool managedByFraudReview = false;

    static TempiAttendanceSanction fromMap(const Json& row);
    // Compares every field, amounts exactly, so a change in a label alone makes two sanctions
    // differ.
    bool operator==(const TempiAttendanceSanction&) const = default;
};

// The price of a band of minutes. A band without a maximum is open.
struct TempiSanctionRule {
    QString id;
    QString type;
    int minMinutes = 0;
    std::optional<int> maxMinutes;
    // A band can be priced as an amount, a share of the salary or an amount per hour. Each is
    // optional on its own, and none differs from 0.
    std::optional<double> amountFcfa;
    std::optional<double> percentSalary;
    std::optional<double> amountPerHourFcfa;
    OptionalText label;
    bool isActive = false;

    static TempiSanctionRule fromMap(const Json& row);
    bool operator==(const TempiSanctionRule&) const = default;
};

struct TempiSanctionsResult {
    QString workspaceId;
    bool canEdit = false;
    QList<TempiAttendanceSanction> items;
    QList<TempiSanctionRule> rules;

    static TempiSanctionsResult fromMap(const Json& answer);
    bool operator==(const TempiSanctionsResult&) const = default;
};

struct TempiWebsiteSanctionRule {
    QString id;
    QString domainPattern;
    // The same mode as the one an unknown word gives when read.
    TempiWebsiteMatchMode matchMode = TempiWebsiteMatchMode::exactRoot;
    int thresholdSeconds = 0;
    double amountFcfa = 0;
    bool isActive = false;
    OptionalText label;

    static TempiWebsiteSanctionRule fromMap(const Json& row);
    bool operator==(const TempiWebsiteSanctionRule&) const = default;
};

struct TempiWebsiteSanctionRulesResult {
    QString workspaceId;
    bool canEdit = false;
    QList<TempiWebsiteSanctionRule> rules;

    static TempiWebsiteSanctionRulesResult fromMap(const Json& answer);
    bool operator==(const TempiWebsiteSanctionRulesResult&) const = default;
};

} // namespace tempi
