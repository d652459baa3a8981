// The sanctions ledger and the rules behind it. A failed read gives none and a failed write false.
#pragma once

#include "core/notifier.h"
#include "core/text.h"
#include "data/tempi_api.h"
#include "domain/pay/tempi_sanctions.h"

namespace tempi {

/// Tells the views that show sanctions when the ledger is being changed, so that they read it afterwards.
class TempiSanctionMutationState : public Notifier {
public:
    static TempiSanctionMutationState& forClient(const std::shared_ptr<BackendClient>& client);

    /// Rises at the start and at the end of every write.
    int version() const { return version_; }
    int running() const { return running_; }

    void begin() { step(+1); }
    void end() { step(-1); }

private:
    void step(int writes);

    int version_ = 0;
    int running_ = 0;
};

namespace TempiSanctionsApi {

/// Calls a procedure that changes sanctions, counted as running until it ends. A failure is logged as `operation`.
Future<bool> mutateSanctions(std::shared_ptr<TempiApi> api, QString operation, QString procedure,
                             JsonObject parameters);

/// As `mutateSanctions`, its failure passed on so that the caller can tell what became of the write.
Future<> applySanctionChange(std::shared_ptr<TempiApi> api, QString operation, QString procedure,
                             JsonObject parameters);

struct LedgerQuery {
    OptionalText workspaceId;
    /// "custom" for the days from `start` to `end`.
    QString filter = u"30d"_s;
    std::optional<QDate> start;
    std::optional<QDate> end;
    bool ledgerOnly = false;
};

/// None as well when the read is not for this user. Only a TempiLimitedReadScopeUnavailable reaches the caller.
Future<std::optional<TempiSanctionsResult>> fetchAttendanceSanctions(std::shared_ptr<TempiApi> api, LedgerQuery query);
/// As `fetchAttendanceSanctions`, any failure passed on, so that a refusal is told from a read that did not answer.
Future<std::optional<TempiSanctionsResult>> readAttendanceSanctions(std::shared_ptr<TempiApi> api, LedgerQuery query);

Future<std::optional<TempiWebsiteSanctionRulesResult>> fetchWebsiteSanctionRules(const std::shared_ptr<TempiApi>& api,
                                                                                 const QString& workspaceId);
/// As `fetchWebsiteSanctionRules`, any failure passed on, so that a save can tell what it left behind.
Future<TempiWebsiteSanctionRulesResult> readWebsiteSanctionRules(std::shared_ptr<TempiApi> api, QString workspaceId);

struct StatusChange {
    QString workspaceId;
    QString sanctionId;
    QString status;
    OptionalText reason;
};
Future<> setAttendanceSanctionStatus(const std::shared_ptr<TempiApi>& api, const StatusChange& change);

struct ManualSanction {
    QString workspaceId;
    QString agentProfileId;
    QDate sanctionDate;
    double amountFcfa = 0;
    OptionalText reason;
};
Future<> upsertManualSanction(const std::shared_ptr<TempiApi>& api, const ManualSanction& sanction);

struct LateRule {
    QString workspaceId;
    /// None for a new rule.
    OptionalText ruleId;
    QString sanctionType;
    int minMinutes = 0;
    std::optional<int> maxMinutes;
    std::optional<double> amountFcfa;
    std::optional<double> percentSalary;
    std::optional<double> amountPerHourFcfa;
    OptionalText label;
};
Future<bool> upsertLateSanctionRule(const std::shared_ptr<TempiApi>& api, const LateRule& rule);
/// As `upsertLateSanctionRule`, its failure passed on.
Future<> applyLateSanctionRule(const std::shared_ptr<TempiApi>& api, const LateRule& rule);

struct WebsiteRule {
    QString workspaceId;
    /// None for a new rule.
    OptionalText ruleId;
    QString domainPattern;
    TempiWebsiteMatchMode matchMode = TempiWebsiteMatchMode::exactRoot;
    int thresholdSeconds = 0;
    double amountFcfa = 0;
    OptionalText label;
    bool isActive = true;
};
Future<bool> upsertWebsiteSanctionRule(const std::shared_ptr<TempiApi>& api, const WebsiteRule& rule);
/// As `upsertWebsiteSanctionRule`, its failure passed on.
Future<> applyWebsiteSanctionRule(const std::shared_ptr<TempiApi>& api, const WebsiteRule& rule);

struct Recompute {
    OptionalText workspaceId;
    QString filter = u"current_month"_s;
    std::optional<QDate> start;
    std::optional<QDate> end;
};
Future<bool> recomputeWebsiteSanctions(const std::shared_ptr<TempiApi>& api, const Recompute& range);

/// And then, unless that failed, the website sanctions of the same days. The first failure is passed on.
Future<> recomputeAttendanceSanctions(std::shared_ptr<TempiApi> api, OptionalText workspaceId, DateRange days);

} // namespace TempiSanctionsApi

namespace TempiSanctionsRepository = TempiSanctionsApi;

} // namespace tempi
