#include "features/history/tempi_planned_history_grid.h"

#include "access/tempi_access_caches.h"
#include "core/memo.h"
#include "core/process_wide.h"
#include "data/api/tempi_agent_profiles_api.h"
#include "data/api/tempi_expected_work_api.h"
#include "domain/activity/tempi_month_history_range.h"
#include "domain/history/tempi_history_grading.h"
#include "domain/zones/tempi_timezones.h"
#include "features/history/tempi_daily_history_grid.h"
#include "features/history/tempi_daily_pay_builders.h"
#include "features/history/tempi_expected_work_builder.h"
#include "features/history/tempi_overview_history_sanctions.h"
#include "features/history/tempi_shift_attendance_builder.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "ui/view/views.h"
#include "viewmodel/history/tempi_history_scope.h"
#include "viewmodel/tempi_member_rules.h"
#include "viewmodel/tempi_overview_demand.h"

namespace tempi {
namespace {

using Days = TempiExpectedWorkBuilder::Days;

/// The agents of the ledger whose sanctions a month shows.
struct SanctionedAgents {
    QSet<QString> agentProfileIds;
    bool everyone = false;

    std::optional<QSet<QString>> ids() const { return everyone ? std::nullopt : std::optional(agentProfileIds); }
};

/// A week at a time, so that the first ones are graded before the month is read.
constexpr int kExpectedWorkWindowDays = 7;

using PlanningByDay = QHash<QDate, std::optional<TempiHistoryDayPlanning>>;

/// What each day of the month is graded against. The month's planning is handed over again at each build and is the
/// same list until it is read again: each day's is derived only then, rather than by each card at each build, from
/// the rows of every member for the whole month. The month is read a week at a time and each answer holds the weeks
/// before it, so a day whose rows are those it had keeps what was derived from them.
class LastPlanningByDay {
public:
    std::shared_ptr<const PlanningByDay> of(const Days& days, const QStringList& targets) {
        return last_.get({days, targets}, [&] {
            // A day's rows are pointed at where the month holds them, and copied only for a day planned anew.
            RowsByDay rowsByDay;
            for (const TempiExpectedWorkDay& day : days) rowsByDay[day.localDay].append(&day);
            const bool sameTargets = targets == targets_;
            std::optional<QSet<QString>> targetSet;
            auto planning = std::make_shared<PlanningByDay>();
            for (const auto& [day, rows] : rowsByDay.asKeyValueRange()) {
                const auto kept = planning_->constFind(day);
                if (sameTargets && kept != planning_->cend() && sameRows(rowsByDay_.value(day), rows)) {
                    planning->insert(day, *kept);
                    continue;
                }
                if (!targetSet) targetSet = toSet(targets);
                Days copied;
                copied.reserve(rows.size());
                for (const TempiExpectedWorkDay* row : rows) copied.append(*row);
                planning->insert(day, tempiHistoryDayPlanning(day, *targetSet, copied));
            }
            rowsByDay_ = std::move(rowsByDay);
            days_ = days;
            targets_ = targets;
            planning_ = std::move(planning);
            return planning_;
        });
    }

private:
    using RowsByDay = QHash<QDate, QList<const TempiExpectedWorkDay*>>;

    static bool sameRows(const QList<const TempiExpectedWorkDay*>& held,
                         const QList<const TempiExpectedWorkDay*>& rows) {
        return std::ranges::equal(held, rows, [](const auto* a, const auto* b) { return a == b || *a == *b; });
    }

    Memo<std::tuple<Days, QStringList>, std::shared_ptr<const PlanningByDay>> last_;
    /// Into `days_`, which keeps them.
    RowsByDay rowsByDay_;
    Days days_;
    QStringList targets_;
    std::shared_ptr<const PlanningByDay> planning_ = std::make_shared<PlanningByDay>();
};

/// What is known so far. Each step below loads one thing, adds it to a copy and hands that to the next step.
struct Plan {
    TempiPlannedHistoryGrid grid;
    DateRange range;
    QStringList targets;
    int generation = 0;

    std::optional<TempiAgentProfile> profile;
    double overtimePercent = 0;
    QList<TempiAttendanceSanction> sanctions;
    Days expectedWork;
    std::shared_ptr<const PlanningByDay> planningByDay = std::make_shared<PlanningByDay>();

    const AdminTempiroVm& vm() const { return *grid.viewModel; }
    QString workspaceId() const { return vm().effectiveWorkspaceId().value_or(QString()); }
    /// Whose pay the cards tell: one member of a workspace.
    bool isAboutOneMember() const { return vm().effectiveWorkspaceId() && targets.size() == 1; }
    QString member() const { return isAboutOneMember() ? targets.first() : QString(); }
    bool isAboutNobody() const { return targets.isEmpty() && (vm().selfOnly || vm().effectiveGroupFilter()); }

    /// Whose sanctions the cards add up, or none when the ledger, which names agent profiles, cannot tell them from
    /// the others': a member is known by their salary profile, the members of a team by the directory.
    std::optional<SanctionedAgents> sanctionedAgents() const {
        if (profile) return SanctionedAgents{.agentProfileIds = {profile->agentProfileId}};
        if (isAboutNobody() || targets.size() == 1) return std::nullopt;
        if (!vm().effectiveGroupFilter()) return SanctionedAgents{.everyone = true};
        SanctionedAgents team;
        for (const QString& uid : targets) {
            const auto member = tempiFindMember(vm().memberDirectory(), uid);
            if (!member || !member->agentProfileId) return std::nullopt;
            team.agentProfileIds.insert(*member->agentProfileId);
        }
        return team;
    }

    template <class T>
    Plan with(T Plan::* field, std::type_identity_t<T> value) const {
        Plan next = *this;
        next.*field = std::move(value);
        return next;
    }

    QString scopeKey(const QString& context) const {
        return tempiExpectedWorkScopeKey({.actor = tempiExpectedWorkActor(vm()),
                                          .workspaceId = vm().effectiveWorkspaceId(),
                                          .userUids = targets,
                                          .range = range,
                                          .timezone = grid.timezone,
                                          .context = context});
    }

    Plan withExpectedWork(const Days& days) const {
        Plan next = with(&Plan::expectedWork, days);
        next.planningByDay = processWide<LastPlanningByDay>().of(days, targets);
        return next;
    }

    /// A day that may simply not have been loaded yet must not pass for an absence.
    bool isGraded(const TempiDailyHistoryBucket& bucket) const {
        return grid.rangeComplete || bucket.certified() || bucket.effectiveTrackedSeconds() > 0;
    }

    Days expectedWorkFor(const TempiDailyHistoryBucket& bucket) const {
        return isGraded(bucket) ? expectedWork : Days();
    }

    TempiHistoryPerformance performanceOf(const TempiDailyHistoryBucket& bucket) const {
        const auto planning = isGraded(bucket) ? planningByDay->value(bucket.day()) : std::nullopt;
        return tempiHistoryDayPerformance(bucket, planning, tempiNowForTimezone(grid.timezone));
    }

    std::optional<TempiDailySalary> salaryOf(const TempiDailyHistoryBucket& bucket,
                                             const TempiHistoryPerformance& performance) const {
        if (!profile) return std::nullopt;
        return tempiDailySalaryForHistoryDay({.day = bucket.day(),
                                              .userUid = profile->userUid.value_or(QString()),
                                              .expectedWorkDays = expectedWorkFor(bucket),
                                              .performance = performance,
                                              .monthlySalaryFcfa = profile->salaryFcfa,
                                              .salaryThresholdNote = profile->salaryThresholdNote,
                                              .overtimePercent = overtimePercent});
    }
};

View calendar(const Plan& plan, const Context& context, const QList<TempiDailySummary>& shifts) {
    const TempiPlannedHistoryGrid& grid = plan.grid;
    const auto charged = plan.sanctionedAgents();
    const TempiHistoryMonth month{.monthAnchor = grid.monthAnchor,
                                  .timezone = grid.timezone,
                                  .selectedDay = grid.selectedDay,
                                  .sanctions = plan.sanctions,
                                  .agentProfileIds = charged ? charged->ids() : std::nullopt,
                                  .performanceOf = std::bind_front(&Plan::performanceOf, plan),
                                  .salaryOf = std::bind_front(&Plan::salaryOf, plan),
                                  .onSelectDay = grid.onSelectDay};
    return Provide{TempiHistorySanctionsReadiness{charged && TempiHistorySanctionsReadiness::of(context)},
                   TempiDailyHistoryGrid{.monthSummaries = grid.monthSummaries,
                                         .shiftObservations = shifts,
                                         .fiveMinuteBuckets = grid.fiveMinuteBuckets,
                                         .month = month,
                                         .scope = plan.scopeKey(u"days"_s)}};
}

View withShifts(const Plan& plan) {
    return TempiShiftAttendanceBuilder{plan.grid.viewModel, plan.range, std::bind_front(calendar, plan)};
}

View withExpectedWork(const Plan& plan) {
    const AdminTempiroVm& vm = plan.vm();
    const auto load = [plan, nobody = plan.isAboutNobody(),
                       workspaceId = vm.effectiveWorkspaceId()](Callback<Days> onPartial) {
        if (nobody) return Future<Days>::ready();
        return TempiExpectedWorkApi::fetchExpectedWorkRange(plan.vm().api(),
                                                            {.start = plan.range.start,
                                                             .end = plan.range.end,
                                                             .timezone = plan.grid.timezone,
                                                             .userUids = plan.targets,
                                                             .workspaceId = workspaceId,
                                                             .maximumWindowDays = kExpectedWorkWindowDays,
                                                             .onProgress = std::move(onPartial)});
    };
    return TempiExpectedWorkBuilder{.scopeKey = plan.scopeKey(tempiOverviewExpectedWorkContext(vm)),
                                    .refreshToken = plan.generation,
                                    .enabled = vm.actorUid() && tempiOverviewExpectedWorkReady(vm),
                                    .progressiveLoader = load,
                                    .daysBuilder = [plan](Context, const std::optional<Days>& days) {
                                        return withShifts(plan.withExpectedWork(days.value_or(Days())));
                                    }};
}

View withOvertime(const Plan& plan) {
    return TempiDailyOvertimePolicyBuilder{.repository = plan.vm().service->repository,
                                           .workspaceId = plan.workspaceId(),
                                           .userUid = plan.member(),
                                           .identityKey = plan.scopeKey(QString::number(plan.generation)),
                                           .date = plan.range.start,
                                           .enabled = plan.isAboutOneMember(),
                                           .builder = [plan](Context, double percent) {
                                               return withExpectedWork(plan.with(&Plan::overtimePercent, percent));
                                           }};
}

/// A member's pay and overtime; for a team these steps read nothing and the chain keeps its shape, so that a change
/// between the two keeps the calendar's views and starts only their state again.
View withProfile(const Plan& plan) {
    return TempiDailySalaryProfileBuilder{
        .scopeKey = plan.scopeKey(u"daily-salary-profile|" + tempiOverviewExpectedWorkContext(plan.vm())),
        .workspaceId = plan.workspaceId(),
        .userUid = plan.member(),
        .refreshToken = plan.generation,
        .enabled = plan.isAboutOneMember(),
        .loader = std::bind_front(TempiAgentProfilesApi::fetchAgentProfiles, plan.vm().api(),
                                  TempiAgentProfilesApi::Query{plan.workspaceId()}),
        .builder = [plan](Context, const auto& profile) { return withOvertime(plan.with(&Plan::profile, profile)); }};
}

View withSanctions(const Plan& plan, const Context& context) {
    const TempiCalendarSanctionRequest request = tempiCalendarSanctionRequest(plan.vm(), plan.range);
    return TempiCalendarSanctionsView::inOverview(
        {.request = {.calendar = request,
                     .generation = plan.generation,
                     .accessRevision = TempiScopedAccessCacheRevision::currentFor(request.workspaceId)},
         .enabled = request.workspaceId && request.actorUid,
         .loader = std::bind_front(tempiFetchCalendarSanctions, plan.vm().api(), request),
         .builder = [plan](Context, const auto& ledger) { return withProfile(plan.with(&Plan::sanctions, ledger)); }},
        context);
}

class GridState : public StateOf<TempiPlannedHistoryGrid> {
    /// A hidden calendar keeps what it showed: building it would build its loaders and every day's card, for nobody to
    /// see, at each change of the view model. It is built again once shown.
    View build(Context context) override {
        context.watch(*inputs().viewModel);
        if (!context.isActive() && built_) return *built_;
        return *(built_ = grid(context));
    }

    View grid(const Context& context) const {
        const TempiPlannedHistoryGrid& grid = inputs();
        TempiTimelineFilters filters = tempiOverviewFilters(*grid.viewModel);
        if (!filters.selfOnly) filters.signedInUserUid.reset();
        const Plan plan{.grid = grid,
                        .range = tempiMonthHistoryDisplayRangeFor(grid.monthAnchor),
                        .targets = tempiPlatformTimelineTargetUserUids(filters),
                        .generation = TempiDashboardOperationScope::primaryDataGenerationOf(context)};
        return withSanctions(plan, context);
    }

    std::optional<View> built_;
};

} // namespace

std::shared_ptr<ViewState> TempiPlannedHistoryGrid::createState() {
    return std::make_shared<GridState>();
}

} // namespace tempi
