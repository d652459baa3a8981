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

class ProjectionState : public StateOf<TempiPlatformBucketProjection> {
    void started() override {
        controller_ = std::make_shared<TempiBucketProjectionController>(
            [context = context()](Callback<> callback) { context.afterFrame(std::move(callback)); });
    }

    void disposed() override { controller_->dispose(); }

    View build(Context context) override {
        context.watch(*inputs().vm);
        context.watch(*controller_);
        // A hidden overview keeps what it showed and starts nothing, whatever is chosen elsewhere meanwhile.
        const bool shown = context.isActive();
        controller_->setShown(shown);
        if (!shown && shown_) return *shown_;
        const TempiBucketProjectionSubject subject = subjectOf(inputs());
        const TempiProjectedBuckets projected = controller_->update(subject, inputs().operation);
        const TempiHistoryDayAvailabilityScope availability{.userUids = subject.userUids,
                                                            .timezone = subject.timezone,
                                                            .cacheScopeKey = tempiPlatformBucketScope(subject.scopeKey),
                                                            .loading = !projected.ready && !projected.error};
        return *(shown_ = Provide{availability, Builder{[builder = inputs().builder, projected](Context inner) {
                                      return builder(inner, projected);
                                  }}});
    }

    std::shared_ptr<TempiBucketProjectionController> controller_;
    std::optional<View> shown_;
};

} // namespace

std::shared_ptr<ViewState> TempiPlatformBucketProjection::createState() {
    return std::make_shared<ProjectionState>();
}

} // namespace tempi
