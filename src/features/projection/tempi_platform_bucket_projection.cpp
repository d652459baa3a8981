#include "features/projection/tempi_platform_bucket_projection.h"

#include "data/history/tempi_history_day_availability.h"
#include "domain/zones/tempi_timezones.h"
#include "ui/view/scope.h"
#include "ui/view/state.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

TempiBucketProjectionSubject subjectOf(const TempiPlatformBucketProjection& projection) {
    const AdminTempiroVm& vm = *projection.vm;
    return {.api = vm.api(),
            .workspaceId = vm.effectiveWorkspaceId(),
            .platformFilter = projection.platformFilter,
            .scopeKey = projection.scopeKey,
            .warmScopeKey = projection.warmScopeKey,
            .userUids = tempiOverviewTargetUserUids(vm),
            .activeRange = vm.activeRange(),
            .timezone = tempiResolveTimezone(vm.timezonePreference()),
            .productivityCacheRevision = vm.productivityCacheRevision,
            .toleranceSeconds = vm.runtimePolicy ? vm.runtimePolicy->productivityToleranceSeconds : 0,
            .toleranceFingerprint = vm.toleranceFingerprint().value_or(QString())};
}

/// Only a day to come is known to be without figures; while what stands for the buckets is on its way, the others are
/// still loading rather than unavailable.
TempiHistoryDayAvailabilityScope noMembers(const AdminTempiroVm& vm, const TempiProjectedBuckets& awaiting) {
    return {.timezone = vm.effectiveTimezone(), .loading = awaiting.loading};
}

class ProjectionState : public StateOf<TempiPlatformBucketProjection> {
    void disposed() override { stopReading(); }

    View build(Context context) override {
        context.watch(*inputs().vm);
        // A hidden overview keeps what it showed and starts nothing, whatever is chosen elsewhere meanwhile.
        const bool shown = context.isActive();
        if (controller_) controller_->setShown(shown);
        if (!shown && shown_) return *shown_;
        if (inputs().awaiting) {
            stopReading();
            return *(shown_ = under(noMembers(*inputs().vm, *inputs().awaiting), *inputs().awaiting));
        }
        if (!controller_) startReading(shown);
        context.watch(*controller_);
        const TempiBucketProjectionSubject subject = subjectOf(inputs());
        const TempiProjectedBuckets projected = controller_->update(subject, inputs().operation);
        return *(shown_ = under({.userUids = subject.userUids,
                                 .timezone = subject.timezone,
                                 .cacheScopeKey = tempiPlatformBucketScope(subject.scopeKey),
                                 .loading = !projected.ready && !projected.error},
                                projected));
    }

    /// The same shape whether the buckets are read or awaited, so that the builder's views keep their places.
    View under(const TempiHistoryDayAvailabilityScope& availability, const TempiProjectedBuckets& projected) const {
        return Provide{availability, Builder{[builder = inputs().builder, projected](Context inner) {
                           return builder(inner, projected);
                       }}};
    }

    void startReading(bool shown) {
        controller_ = std::make_shared<TempiBucketProjectionController>(
            [context = context()](Callback<> callback) { context.afterFrame(std::move(callback)); });
        controller_->setShown(shown);
    }

    /// Nothing is read or kept fresh while the buckets are awaited, and the next read starts afresh.
    void stopReading() {
        if (const auto stopped = std::exchange(controller_, nullptr)) stopped->dispose();
    }

    /// Only while the buckets are read.
    std::shared_ptr<TempiBucketProjectionController> controller_;
    std::optional<View> shown_;
};

} // namespace

std::shared_ptr<ViewState> TempiPlatformBucketProjection::createState() {
    return std::make_shared<ProjectionState>();
}

} // namespace tempi
