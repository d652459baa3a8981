// A workspace's productivity tolerance as its settings card shows it: the policy, and for an owner who may change
// it, the recorded adjustments and a month's comparison. It runs the three changes and then lets the dashboard know.
#pragma once

#include "core/generation.h"
#include "core/notifier.h"
#include "core/shared.h"
#include "data/api/tempi_productivity_tolerance_timeline_api.h"
#include "data/tempi_api.h"
#include "domain/policy/tempi_tolerance.h"

namespace tempi {

/// The first day of the month that the zone's clocks are in now.
QDate tempiCurrentToleranceMonth(const QString& timezone);

class TempiProductivityToleranceController : public Shared, public Notifier {
public:
    struct Inputs {
        /// Run after every change that the backend has accepted.
        Task<> onChanged;
        std::shared_ptr<TempiService> service;
        QString timezone;
        QString workspaceId;
    };

    explicit TempiProductivityToleranceController(Inputs inputs);

    Future<void> load();
    /// Marks the details as wanted: from then on they follow every load and change.
    Future<void> loadFutureDetails();
    Future<void> saveBaseline(int seconds);
    /// 0 stops the adjustment in force from the next bucket.
    Future<void> appendFuture(int additionalSeconds);
    Future<void> setFutureIncluded(bool included);

    using Change = TempiProductivityToleranceTimelineApi::ToleranceChange;
    /// One of the three changes, its failure passed on for the card to say; the error stays the policy's own.
    Future<void> applyChange(Change change);
    /// After a lost answer: reads the policy again and, when it holds the change, takes it as the change's answer.
    Future<bool> changeLanded(Change change);
    Future<void> previousMonth();
    Future<void> nextMonth();
    /// Every answer still on its way is dropped, and nothing is told any more.
    void dispose();

    const std::optional<TempiProductivityTolerancePolicy>& policy() const { return policy_; }
    const QList<TempiProductivityToleranceEvent>& history() const { return history_; }
    const std::optional<TempiProductivityToleranceComparison>& comparison() const { return comparison_; }
    QDate selectedMonth() const { return selectedMonth_; }
    const QString& timezone() const { return inputs_.timezone; }
    bool loading() const { return loading_; }
    bool saving() const { return saving_; }
    bool detailsLoading() const { return detailsLoading_; }
    bool comparisonLoading() const { return comparisonLoading_; }
    const OptionalText& error() const { return error_; }
    bool isDisposed() const { return disposed_; }

private:
    bool mayEdit() const { return policy_ && policy_->canEdit; }
    Future<void> loadOwnerDetails(Generation::Turn turn);
    Future<void> mutate(Change change);
    /// A changed policy, and what follows it: the details read again, then the dashboard told.
    Future<void> adopt(TempiProductivityTolerancePolicy changed);
    Future<void> selectMonth(QDate month);
    Future<void> reloadComparison();
    void notify();

    Inputs inputs_;
    std::optional<TempiProductivityTolerancePolicy> policy_;
    QList<TempiProductivityToleranceEvent> history_;
    std::optional<TempiProductivityToleranceComparison> comparison_;
    QDate selectedMonth_;
    bool loading_ = true;
    bool saving_ = false;
    bool detailsLoading_ = false;
    bool comparisonLoading_ = false;
    OptionalText error_;
    Generation generation_;
    bool disposed_ = false;
    bool detailsWanted_ = false;
};

} // namespace tempi
