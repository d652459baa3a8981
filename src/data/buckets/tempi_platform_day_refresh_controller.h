// Runs a view's refreshes of single days one after another, and reports the end of those that an operation waits for.
#pragma once

#include "core/generation.h"
#include "data/tempi_productivity_request_scheduler.h"
#include "domain/activity/tempi_five_minute_bucket.h"

#include <QSet>

#include <map>

namespace tempi {

using TempiGenerationSettlement = Callback<int, std::optional<Failure>>;

struct TempiPlatformDayRefresh {
    QString cacheScope;
    QDate day;
    /// The primary-data generation that waits for it. Without one it is a live refresh, which a later one overtakes.
    std::optional<int> generation;
    /// Whether the view still shows what this refresh is about.
    std::function<bool()> isActive;
    std::function<Future<TempiBucketList>(TempiProductivityRequestScope)> load;
    Callback<TempiBucketList> apply;
    TempiGenerationSettlement settle;
};

class TempiPlatformDayRefreshController : public Shared {
public:
    /// Does nothing when the same refresh is already queued or running.
    void schedule(TempiPlatformDayRefresh refresh);
    /// Settles every waiting generation at once, without an error.
    void supersedePendingGenerations();
    void dispose();

private:
    Future<void> runAfter(Future<void> previous, QString key, Generation::Turn ticket, TempiPlatformDayRefresh refresh);
    void complete(std::optional<int> generation, std::optional<Failure> error);

    TempiProductivityRequestScopeController scopeController_;
    std::map<int, TempiGenerationSettlement> completions_;
    Future<void> tail_ = Future<void>::ready();
    Generation sequence_;
    QSet<QString> pending_;
};

} // namespace tempi
