/*
 * Checks that a projection of member buckets follows its view model, completes dashboard
 * refreshes, and reads nothing while awaited or after its window closes. The fixture puts a view
 * model and an operation controller over the test API, and its overview method turns their state
 * into the projection. The builder reduces each state to one text. Tests change the state, notify,
 * and then look at that text and at the number of requests.
 */
#include "data/history/tempi_history_day_availability.h"
#include "features/projection/tempi_platform_bucket_projection.h"
#include "support/data/test_api.h"
#include "support/ui/window_driver.h"
#include "ui/view/text.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/tempi_dashboard_operation_controller.h"

namespace tempi {
namespace {

constexpr auto kSnapshot = "rpc_member_5min_range_snapshot_v1";

// Gives each state a text to search for: loading or partial until the buckets are ready, then the
// user id of the first bucket, which tells whose data is shown. Ready buckets must not be empty
// here, as the first one is read unchecked.
View summary(Context context, const TempiProjectedBuckets& shown) {
    if (!shown.ready) return Text{.text = shown.loading ? u"loading"_s : u"partial"_s};
    // The availability scope must lie above this builder, since the result is dereferenced at
    // once. The check on Sunday 15 March runs again on every ready build.
    const auto sunday = TempiHistoryDayAvailabilityScope::maybeOf(context)->forEmptyDay({2026, 3, 15});
    EXPECT_EQ(sunday, TempiHistoryDayAvailability::completeEmpty);
    return Text{.text = shown.buckets->first().userUid()};
}

struct ProjectionView : ApiTest {
    ProjectionView() {
        // No notification is needed at this point because no window is watching yet, unlike in
        // chooseMember.
        vm->selectedWorkspaceId = workspaceId();
        vm->localTimezonePreference = kCompanyZone;
        vm->memberFilter = member(0).userUid;
    }
    ~ProjectionView() override { vm->dispose(); }

    /// Stands for the overview, which names the scope and passes the operation on.
    View overview(Context context) const {
        // Both objects are watched because either can change what is passed down. Without the
        // first watch, a newly chosen member would not reach the projection.
        context.watch(*vm);
        context.watch(*operations);
        return TempiPlatformBucketProjection{
            .vm = vm,
            .scopeKey = vm->memberFilter,
            .warmScopeKey = vm->memberFilter,
            .operation = {operations->primaryDataGeneration(), operations->refreshLocalDay(),
                          std::bind_front(&TempiDashboardOperationController::settlePrimaryDataGeneration, operations)},
            .awaiting = awaiting,
            .builder = summary};
    }

    void chooseMember(int index) const {
        vm->memberFilter = member(index).userUid;
        vm->notifyListeners();
    }

    // The returned future ends when the projection settles the current generation through the
    // operation it was given. The generation is read inside the callback, so it is the one in
    // force when the work starts, not when refresh was called.
    Future<bool> refresh() const {
        return operations->run(
            TempiDashboardOperationKind::dataRefresh,
            [this] { return operations->waitForPrimaryDataGeneration(operations->primaryDataGeneration()); },
            vm->today());
    }

    // While this holds a value the projection shows it and reads nothing. It is a plain field, so
    // a change takes effect on the next rebuild and must be followed by a notification.
    std::optional<TempiProjectedBuckets> awaiting;
    const std::shared_ptr<AdminTempiroVm> vm = std::make_shared<AdminTempiroVm>(
        TempiVmSetup{.service = std::make_shared<TempiService>(std::make_shared<TempiRepository>(api))});
    const std::shared_ptr<TempiDashboardOperationController> operations =
        std::make_shared<TempiDashboardOperationController>();
};

TEST_F(ProjectionView, FollowsTheViewModelEndsRefreshesAndStopsWithItsWindow) {
    // The delay on every snapshot keeps the intermediate texts on screen long enough to be seen in
    // order: loading, partial, then the member.
    faults().delay(kSnapshot, 1s).always();
    WindowDriver window(Builder{[this](Context context) { return overview(context); }});
    EXPECT_TRUE(window.shows(u"loading"));
    EXPECT_TRUE(window.waitFor(u"partial"));
    EXPECT_TRUE(window.waitFor(member(0).userUid));

    EXPECT_TRUE(wait(refresh()));
    EXPECT_EQ(lastParameters(kSnapshot)["p_range_start"], "2026-03-18");

    chooseMember(1);
    EXPECT_TRUE(wait(refresh()));
    EXPECT_TRUE(window.shows(member(1).userUid));

    window.close();
    // Earlier requests are dropped after closing, so the count covers just the five minutes in
    // which a leftover timer would show itself.
    sandbox().forgetRequests();
    advance(5min);
    EXPECT_EQ(count(kSnapshot), 0);
}

TEST_F(ProjectionView, AwaitedReadsNothingAndItsContentStaysInPlaceWhenTheReadBegins) {
    awaiting = TempiProjectedBuckets{.buckets = tempiShareBuckets(), .loading = true};
    WindowDriver window(Builder{[this](Context context) { return overview(context); }});
    advance(5min);
    EXPECT_TRUE(window.shows(u"loading"));
    EXPECT_EQ(count(kSnapshot), 0);
    // A weak pointer watches the element without keeping it alive. Had the element been replaced
    // instead of updated, the lock further down would give null and the comparison would fail.
    const std::weak_ptr<Shared> shown = window.find(u"loading").element->weak_from_this();

    awaiting.reset();
    vm->notifyListeners();
    ASSERT_TRUE(window.waitFor(member(0).userUid));
    EXPECT_EQ(window.find(member(0).userUid).element->weak_from_this().lock(), shown.lock());

    // Awaited again, it stops reading: its live refresh of today ends with it.
    awaiting = TempiProjectedBuckets{.buckets = tempiShareBuckets(), .loading = true};
    vm->notifyListeners();
    pump();
    EXPECT_TRUE(window.shows(u"loading"));
    sandbox().forgetRequests();
    advance(5min);
    // Both procedures are counted, so a read through either of them would be noticed.
    EXPECT_EQ(count(kSnapshot) + count("rpc_member_5min_buckets_r17p"), 0);
}

} // namespace
} // namespace tempi
