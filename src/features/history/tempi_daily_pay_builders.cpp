/*
 * Two view states load what daily pay needs, a salary profile and an overtime percentage, and hand
 * the value they hold to the caller's builder. Each load takes a turn from a Generation, and an
 * answer whose turn is no longer the latest is dropped, so a slow read cannot overwrite a newer
 * one. A load that fails leaves no profile, or 0 percent.
 */
#include "features/history/tempi_daily_pay_builders.h"

#include "core/generation.h"
#include "data/api/tempi_monthly_performance_api.h"
#include "data/api/tempi_team_schedule_api.h"
#include "data/tempi_expected_work_cache.h"
#include "domain/history/tempi_history_grading.h"
#include "ui/view/state.h"

namespace tempi {
namespace {

class SalaryProfileState : public StateOf<TempiDailySalaryProfileBuilder> {
    void started() override {
        planning_ = TempiExpectedWorkCache::revision().listen([this] {
            set(profile_, std::nullopt);
            request();
        });
        request();
    }

    void inputsChanged(const TempiDailySalaryProfileBuilder& old) override {
        const bool moved = old.scopeKey != inputs().scopeKey || old.enabled != inputs().enabled;
        if (moved) profile_.reset();
        if (moved || old.refreshToken != inputs().refreshToken) request();
    }

    void disposed() override { planning_.cancel(); }

    Future<> request() {
        // The turn is taken before the `enabled` test, so that disabling the builder also outdates
        // a read still on its way.
        const auto turn = requests_.next();
        if (!inputs().enabled) co_return;
        const auto loaded = co_await settle(inputs().loader());
        if (!mounted() || !turn.isLatest()) co_return;
        set(profile_, tempiDailySalaryProfileForUser(loaded.ok() ? loaded.value() : std::nullopt, inputs().userUid,
                                                     inputs().workspaceId));
    }

    View build(Context context) override { return inputs().builder(context, profile_); }

    std::optional<TempiAgentProfile> profile_;
    Generation requests_;
    Subscription planning_;
};

Future<double> fetchOvertimePercent(std::shared_ptr<TempiApi> api, QString workspaceId, QString userUid, QDate date) {
    const auto policy = co_await TempiMonthlyPerformanceRepository::fetchMonthlyPerformancePolicy(api, workspaceId);
    const auto matrix =
        co_await TempiTeamScheduleApi::fetchTeamScheduleMatrix(api, {.workspaceId = workspaceId, .date = date});
    // Without a schedule nobody can be shown to have overtime, so the percentage is 0.
    co_return matrix ? tempiDailyOvertimePercent(policy, *matrix, userUid, workspaceId) : 0;
}

class OvertimePolicyState : public StateOf<TempiDailyOvertimePolicyBuilder> {
    void started() override { load(); }

    void inputsChanged(const TempiDailyOvertimePolicyBuilder& old) override {
        // Only these two are compared: a new date, member or workspace is read again only if
        // `identityKey` changes with it.
        if (old.identityKey != inputs().identityKey || old.enabled != inputs().enabled) load();
    }

    Future<> load() {
        const auto turn = loads_.next();
        // Cleared before the read, so that the former member's percentage does not last through
        // it, nor after a failure, which sets nothing.
        percent_ = 0;
        if (!inputs().enabled) co_return;
        const auto loaded = co_await settle(
            fetchOvertimePercent(inputs().repository->api, inputs().workspaceId, inputs().userUid, inputs().date));
        if (turn.isLatest() && loaded.ok()) set(percent_, loaded.value());
    }

    View build(Context context) override { return inputs().builder(context, percent_); }

    double percent_ = 0;
    Generation loads_;
};

} // namespace

std::shared_ptr<ViewState> TempiDailySalaryProfileBuilder::createState() {
    return std::make_shared<SalaryProfileState>();
}

std::shared_ptr<ViewState> TempiDailyOvertimePolicyBuilder::createState() {
    return std::make_shared<OvertimePolicyState>();
}

} // namespace tempi
