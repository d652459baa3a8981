// Orders the overview's two reads of one period: the compact summary starts once the dashboard load knows its
// members, and the daily summaries wait until the compact read has an outcome.
#pragma once

#include "viewmodel/tempi_overview_request_lifetime.h"

namespace tempi {

enum class TempiOverviewCompactOutcome { certified, denied, fallback, cancelled };

/// One compact read's turn. Copies are the same lease.
class TempiOverviewCompactLease {
public:
    explicit TempiOverviewCompactLease(QString key) : key_(std::move(key)) {}

    const QString& key() const { return key_; }
    Future<TempiOverviewCompactOutcome> outcome() const { return outcome_.future(); }
    bool isFinished() const { return outcome_.isCompleted(); }
    /// Only the first outcome counts.
    void finish(TempiOverviewCompactOutcome outcome) const { outcome_.complete(outcome); }

    bool operator==(const TempiOverviewCompactLease&) const = default;

private:
    QString key_;
    Completer<TempiOverviewCompactOutcome> outcome_;
};

class TempiOverviewCompactPriority : public Shared {
public:
    /// True while the overview is shown.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    /// Taken by the compact card before its read. Already cancelled when the overview is not shown.
    TempiOverviewCompactLease begin(const QString& key);
    /// For a card that goes away before its read has ended.
    void cancel(TempiOverviewCompactLease lease);

    /// The outcome of the compact read of `key`, never `cancelled`; none once the overview is left. Fails with
    /// `TempiProductivityRequestSuperseded` when the caller, or the key, is no longer current.
    Future<std::optional<TempiOverviewCompactOutcome>> wait(QString key, TempiCurrentTest isCurrent);

private:
    TempiOverviewCompactLease replace(const QString& key);

    bool enabled_ = false;
    std::optional<TempiOverviewCompactLease> lease_;
};

/// A context is a dashboard cache key, and a request a dashboard generation.
class TempiOverviewCompactAdmission {
public:
    /// From here on, nothing is allowed until a load has resolved its members.
    void prepare();
    void begin(int request, const QString& context);
    /// True when that changed what is allowed.
    bool complete(int request, const QString& context, const QStringList& members);

    bool allows(const QString& context, const QStringList& members, std::optional<int> epoch = {}) const;
    bool hasStartedContext(const QString& context) const { return startedContext_ == context; }
    bool hasCompletedContext(const QString& context) const { return hasStartedContext(context) && completedMembers_; }
    bool active() const { return active_; }
    /// Rises whenever the context or its members change.
    int epoch() const { return epoch_; }

private:
    void restart(std::optional<QString> context);

    bool active_ = false;
    std::optional<QString> startedContext_;
    std::optional<QStringList> completedMembers_;
    int lastRequest_ = -1;
    int epoch_ = 0;
};

} // namespace tempi
