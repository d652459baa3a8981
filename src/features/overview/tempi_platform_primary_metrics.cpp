#include "features/overview/tempi_platform_primary_metrics.h"

#include "data/api/tempi_activity_api.h"
#include "domain/zones/tempi_timezones.h"
#include "features/compact_period/tempi_compact_period_scope.h"
#include "features/overview/tempi_overview_shown_scope.h"
#include "features/overview/tempi_summary_cards_loader.h"
#include "features/timeline/tempi_productivity_timeline.h"
#include "ui/kit/kit.h"
#include "viewmodel/buckets/tempi_bucket_projection_controller.h"
#include "viewmodel/buckets/tempi_bucket_selection_status.h"
#include "viewmodel/overview/tempi_overview_figures.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

using Metrics = TempiPlatformPrimaryMetrics;
using Status = TempiBucketSelectionStatus;

/// How long a live device is given to send its first time before the day is shown empty.
constexpr Duration kSynchronizationGrace = 20s;
constexpr int kDayRowLimit = 25000;

bool awaitsFirstTime(const Metrics& metrics, bool graceExpired = false) {
    return tempiShouldShowPendingPlatformMetrics(*metrics.buckets, metrics.freshHeartbeat, metrics.includesToday,
                                                 graceExpired);
}

Future<QList<TempiActivityRow>> loadDayRows(const std::shared_ptr<AdminTempiroVm>& vm, const QString& userUid,
                                            WallClock start, WallClock end) {
    const QString zone = vm->effectiveTimezone();
    return TempiActivityRepository::fetchActivityRows(vm->api(), {.start = tempiTimelineUtcInstant(start, zone),
                                                                  .end = tempiTimelineUtcInstant(end, zone),
                                                                  .limit = kDayRowLimit,
                                                                  .userUid = userUid,
                                                                  .workspaceId = vm->selectedWorkspaceId});
}

View statusLine(Status status) {
    if (status == Status::emptyScope) return Notice{.text = u"Aucun membre dans cette sélection."_s};
    if (status == Status::future) return Notice{.text = u"Période à venir : statistiques non exigibles."_s};
    return {};
}

class MetricsState : public StateOf<Metrics> {
    void started() override { configureSynchronizationGrace(); }
    void disposed() override { grace_.stop(); }

    void inputsChanged(const Metrics& old) override {
        if (old.keys.scopeKey != inputs().keys.scopeKey || awaitsFirstTime(old) != awaitsFirstTime(inputs()))
            configureSynchronizationGrace();
    }

    void configureSynchronizationGrace() {
        grace_.stop();
        graceExpired_ = false;
        if (awaitsFirstTime(inputs())) grace_.start(kSynchronizationGrace, [this] { set(graceExpired_, true); });
    }

    /// Buckets found complete stay so: today's leave the cache's freshness a little before they are read again.
    bool rangeIsReady(const TempiBucketDays& days) {
        const Selection selection{inputs().buckets, days.scope, days.range};
        if (selection == readySelection_) return true;
        if (!tempiSelectedBucketRangeIsReady(days, inputs().viewModel->toleranceFingerprint(), *inputs().buckets))
            return false;
        readySelection_ = selection;
        return true;
    }

    View build(Context context) override {
        const Metrics& metrics = inputs();
        const AdminTempiroVm& vm = *metrics.viewModel;
        const TempiBucketDays days{vm.activeRange(), tempiPlatformBucketScope(metrics.keys.scopeKey),
                                   vm.effectiveTimezone(), tempiOverviewTargetUserUids(vm)};
        const bool rangeReady = rangeIsReady(days);
        if (const auto period = TempiCompactPeriodScope::maybeOf(context); rangeReady && period)
            (*period->onDetailReady)();

        const Status status = tempiBucketSelectionStatus({.hasMembers = !days.userUids.isEmpty(),
                                                          .failed = metrics.failed,
                                                          .rangeReady = rangeReady,
                                                          .activeStart = days.range.start,
                                                          .projectionReady = metrics.ready,
                                                          .timezone = days.timezone});
        const TempiSummaryCardsLoader cards{.key = u"tempi-summary|" + tempiOverviewShownScope(vm),
                                            .viewModel = metrics.viewModel,
                                            .keys = metrics.keys,
                                            .buckets = metrics.buckets,
                                            .bucketsPending =
                                                status == Status::loading || status == Status::unavailable,
                                            .bucketsUnavailable = status == Status::unavailable,
                                            .awaitingBuckets = metrics.buckets->isEmpty() && !rangeReady};
        return Column{.gap = kPageGap, .children = {statusLine(status), cards, timeline(status, barRows(days))}};
    }

    /// The rows that the bar draws with its buckets: those that came with them, until the cache vouches for the
    /// buckets again. A write changes the rows of its day at once and has the day's buckets read again; when that read
    /// fails the buckets from before stay on show, and with the new rows they would cut the day into pieces that
    /// neither tells. Another scope's rows are never kept, even while both have no buckets.
    const QList<TempiActivityRow>& barRows(const TempiBucketDays& days) {
        const Metrics& metrics = inputs();
        const AdminTempiroVm& vm = *metrics.viewModel;
        QList<TempiActivityRow> rows = platformActivityRows(vm.activityRows, vm.platformFilter);
        const bool otherBuckets = metrics.buckets != barRows_.buckets || days.scope != barRows_.scope;
        if (otherBuckets || (rows != barRows_.rows &&
                             tempiSelectedBucketRangeIsReady(days, vm.toleranceFingerprint(), *metrics.buckets)))
            barRows_ = {metrics.buckets, days.scope, std::move(rows)};
        return barRows_.rows;
    }

    View timeline(Status status, const QList<TempiActivityRow>& rows) const {
        const Metrics& metrics = inputs();
        const AdminTempiroVm& vm = *metrics.viewModel;
        const DateRange period = vm.activeRange();
        const bool waitingForMetrics = awaitsFirstTime(metrics, graceExpired_);
        // A period that has not arrived must not read as one without activity.
        const bool pending = status == Status::loading && metrics.buckets->isEmpty();
        // The page offers the one retry of a failed read, above everything it failed to fill, so the card offers none.
        const bool failed = status == Status::unavailable && metrics.failed && metrics.buckets->isEmpty();
        return TempiProductivityTimeline{.rows = rows,
                                         .buckets = metrics.buckets,
                                         .range = period,
                                         .timezone = vm.effectiveTimezone(),
                                         .platform = vm.platformFilter,
                                         .userFilter = vm.effectiveUserFilter(),
                                         .scopedUserUids = vm.scopedUserUids,
                                         .loading =
                                             waitingForMetrics || pending || (vm.isLoading && !vm.hasDashboardData),
                                         .failed = failed,
                                         .canAdjust = metrics.canAdjust,
                                         .onSaveAdjustment = metrics.onSaveAdjustment,
                                         .loadDayRows = std::bind_front(loadDayRows, metrics.viewModel)};
    }

    using Selection = std::tuple<TempiBucketList, QString, DateRange>;
    Selection readySelection_;
    struct BarRows {
        TempiBucketList buckets;
        QString scope;
        QList<TempiActivityRow> rows;
    };
    BarRows barRows_;
    Timer grace_;
    bool graceExpired_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiPlatformPrimaryMetrics::createState() {
    return std::make_shared<MetricsState>();
}

} // namespace tempi
