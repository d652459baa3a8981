/*
 * Shows the month calendar inside the hosts that feed it and compares its cards with the sample
 * company's own plan, work and sanctions. Tests choose a scope, call show() or showCertified(),
 * and read the cards by part name and day. Figures come either from the certified read or from
 * `summaries`, which a test fills before it calls grid(). Other tests delay, fail or count the
 * backend reads to pin down when the calendar reloads, keeps its figures or withdraws them.
 */
#include <gmock/gmock.h>

#include "access/tempi_month_history_storage.h"
#include "core/numbers.h"
#include "data/api/tempi_sanctions_api.h"
#include "data/history/tempi_month_history_cache.h"
#include "data/history/tempi_month_history_documents.h"
#include "data/tempi_expected_work_cache.h"
#include "domain/activity/tempi_month_history_range.h"
#include "domain/format/tempi_formatters.h"
#include "features/compact_period/tempi_compact_period_host.h"
#include "features/fraud_summary/tempi_fraud_summary_builder.h"
#include "features/fraud_summary/tempi_fraud_summary_scope.h"
#include "features/history/tempi_history_card_painter.h"
#include "features/history/tempi_overview_history_sanctions.h"
#include "features/history/tempi_planned_history_grid.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "support/dashboard/test_dashboard.h"
#include "support/domain/activity_samples.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

constexpr auto kLedger = "rpc_attendance_sanctions_ledger_v1";
constexpr auto kExpectedWork = "rpc_expected_work_range_r32c";
constexpr auto kShifts = "rpc_shift_attendance_r33p";
// Six whole weeks, 42 cards from Monday 23 February to Sunday 5 April 2026. It must stay above
// kPast, which is initialised from it.
const DateRange kCalendar = tempiMonthHistoryDisplayRangeFor(kYesterday);
const DateRange kPast{kCalendar.start, kYesterday};

/// The calendar of March 2026 under the hosts that the overview gives it.
struct Calendar : DashboardTest {
    // Runs before the members are destroyed, so the controller is disposed while the window's
    // views still exist.
    ~Calendar() override { operations->dispose(); }

    // Waits for the filter and for the loads it starts, so that what is shown next begins in the
    // member's scope.
    void chooseMember(int index) {
        wait(vm->applyFilters({}, member(index).userUid));
        finishLoads();
    }

    // Takes `summaries` as they are at the call; a test that changes them has to call grid() again
    // and show the result.
    View grid() const {
        return TempiPlannedHistoryGrid{.viewModel = vm,
                                       .monthSummaries = summaries,
                                       .monthAnchor = kYesterday,
                                       .timezone = kCompanyZone,
                                       .selectedDay = kYesterday,
                                       .rangeComplete = true,
                                       .onSelectDay = [this](QDate day) { vm->selectHistoryDay(day); }};
    }

    // Replaces the whole window content. The operation scope is outermost so that everything below
    // it can follow a refresh, and the sanctions sit above the page so that several calendars
    // share one ledger. The key ends at yesterday although the calendar runs on into April.
    void show(const View& content) {
        const TempiScopedCacheKey cacheKey{.actorUid = *vm->actorUid(), .workspaceId = workspaceId(), .range = kPast};
        const View page = Page{.children = {Card{.child = content}}};
        window.show(TempiDashboardOperationScope{
            operations, TempiOverviewHistorySanctions{vm, cacheKey, TempiOverviewFraudSummary{vm, page}}});
        // Gives the first reads time to answer before a test looks at the cards.
        advance(1s);
    }

    /// With the days' figures certified by the backend.
    void showCertified() {
        // The grid is made once and captured, so a rebuild of the host hands back the same view
        // instead of a new one.
        show(TempiCompactPeriodHost{
            .viewModel = vm, .platform = u"all"_s, .range = kCalendar, .builder = [content = grid()](Context) {
                return content;
            }});
    }

    // The operation's own work is already finished, so the reads that follow come from the views
    // that react to a data refresh.
    void refresh() {
        wait(operations->run(TempiDashboardOperationKind::dataRefresh, [] { return Future<>::ready(); }));
        pump();
    }

    // Relies on each card having the part once, in day order: 10 March is 15 days after 23
    // February and so has index 15. With two calendars on screen, these indexes fall in the first
    // one.
    Sight part(const QString& name, QDate day) const {
        return window.find(u"tempi-history-" + name, int(kCalendar.start.daysTo(day)));
    }
    std::string says(const QString& name, QDate day) const { return part(name, day).label.toStdString(); }

    /// Compares each past card, in words and in colour, with what the company did and planned.
    void expectGradesOf(const QStringList& members) {
        // One picture serves all days, so the cards must not change while the loop runs.
        const QImage picture = window.picture();
        for (const QDate day : kPast.days()) {
            SCOPED_TRACE(dateKey(day).toStdString());
            // The plan is added up over the members before dividing, so a team's percentage is
            // weighted by planned time and is not an average of the members' percentages.
            qint64 expected = 0;
            for (const QString& uid : members)
                expected += company().plannedSeconds(*company().findMember(uid), sandbox::spanOf(day, kCompanyZone));
            const qint64 productive = totalsOf(members, {day, day}).productive;
            // Without planned time there is nothing to divide by. Such a day shows worked rest if
            // anything productive was done, and otherwise a dash.
            if (expected == 0) {
                EXPECT_THAT(says(u"heading"_s, day), EndsWith(productive > 0 ? "Repos travaillé" : "Efficacité : —"));
                continue;
            }
            const double percent = 100.0 * double(productive) / double(expected);
            // The grade is out of 20, hence the division by 5: 75 % gives 15,00 / 20.
            EXPECT_THAT(says(u"heading"_s, day),
                        StartsWith("Note : " + frenchDecimal(percent / 5, 2).toStdString() + " / 20"));
            if (percent < 10) continue;
            // The workspace keeps its threshold as a grade out of 20, while the colour is chosen
            // from percentages, so a threshold of 18 becomes 90 %.
            const QColor band = tempiHistoryPerformanceColor({percent, company().workspaces.front().thresholdNote * 5},
                                                             TempiThemeColors::of(TempiThemeMode::dark));
            // A point just inside the heading's lower left corner. It is scaled because the
            // picture is in device pixels while the bounds are in logical ones.
            const QPoint onBar = part(u"heading"_s, day).bounds.bottomLeft() + QPoint(4, -1);
            EXPECT_EQ(picture.pixelColor(onBar * picture.devicePixelRatio()).name(), band.name());
        }
    }

    /// The first past day on which the member was sanctioned for their arrival, and by how much.
    std::pair<QDate, double> firstSanctionOf(int index) const {
        // Fetches the ledger itself instead of reading the cards, so the expected amount doesn't
        // depend on the calendar under test.
        const auto ledger = wait(tempiFetchCalendarSanctions(api, tempiCalendarSanctionRequest(*vm, kPast)));
        for (const QDate day : kPast.days()) {
            const auto totals = tempiHistorySanctionsForDay(ledger->items, day, QSet{member(index).agentProfileId});
            if (totals.attendanceFcfa > 0) return {day, totals.attendanceFcfa};
        }
        // An invalid date and zero, which sanctionedMember() takes as the sign to try the next
        // member.
        return {};
    }

    // Counts on the sample company having at least one member with an arrival sanction. The ledger
    // is fetched anew for each member tried.
    int sanctionedMember() const {
        int index = 0;
        while (!firstSanctionOf(index).first.isValid()) ++index;
        return index;
    }

    QList<TempiDailySummary> summaries;
    const std::shared_ptr<TempiDashboardOperationController> operations =
        std::make_shared<TempiDashboardOperationController>();
    // Declared last and therefore destroyed first, before the operations and summaries that its
    // views were given.
    ViewDriver window{View(), {1280, 1420}};
};

TEST_F(Calendar, GradesATeamAsTheCompanyWorkedWithPicture) {
    showCertified();
    expectGradesOf(activeMembers(workspaceId()));
    // A daily salary belongs to one person, so a team shows a dash in its place.
    EXPECT_THAT(says(u"heading"_s, kYesterday), HasSubstr("Salaire journalier : — FCFA"));
    EXPECT_EQ(says(u"summary-row"_s, kYesterday.addDays(2)), "Suivi —, Productif À venir");
    takePictures(window, u"history-team"_s);
}

TEST_F(Calendar, GradesPaysAndSanctionsAMemberWithPicture) {
    const int index = sanctionedMember();
    // Looked up before the member is chosen, while the request is still made from the unfiltered
    // view model.
    const auto [day, amount] = firstSanctionOf(index);
    chooseMember(index);
    showCertified();
    expectGradesOf({member(index).userUid});
    EXPECT_THAT(says(u"sanction-row"_s, day), StartsWith("SA " + tempiFormatDeduction(amount).toStdString()));

    const QList<QDate> days = kPast.days();
    const QDate rest = *std::ranges::find_if(days, [&](QDate each) { return !company().shiftOn(member(index), each); });
    // The monthly salary is spread over the calendar days of that day's own month, so a rest day
    // is paid too. A salary of 124 000 gives 4 000 in March, but is divided by 28 in February.
    const QString pay = tempiFormatInteger(std::round(double(member(index).salaryFcfa) / rest.daysInMonth()));
    EXPECT_THAT(says(u"heading"_s, rest), HasSubstr(": " + pay.toStdString() + " FCFA"));
    window.resize({1186, 1420});
    takePictures(window, u"history-member"_s);
}

TEST_F(Calendar, DoesNotChargeAMemberWithoutProfileWithTheWorkspacesSanctions) {
    // A day with a known sanction in the workspace: if the missing profile led to an unfiltered
    // total, an amount would appear here instead of dashes.
    const QDate day = firstSanctionOf(sanctionedMember()).first;
    chooseMember(0);
    // Without the profile, the member can't be matched to ledger entries, which are filtered by
    // profile id and not by user id.
    faults().fail("rpc_get_agent_profiles", "XX000").always();
    showCertified();
    EXPECT_EQ(says(u"sanction-row"_s, day), "SA —, SD —");
}

TEST_F(Calendar, ChargesATeamWithTheSanctionsOfItsOwnMembers) {
    const QString team = company().teams[0].id;
    wait(vm->applyFilters(team, {}));
    finishLoads();
    showCertified();
    QSet<QString> agents;
    // Takes only the team's members that the view model also has in scope, since the cards can
    // charge no one else.
    for (const sandbox::Member& each : company().members)
        if (each.teamId == team && vm->scopedUserUids.contains(each.userUid)) agents.insert(each.agentProfileId);
    const auto ledger = wait(tempiFetchCalendarSanctions(api, tempiCalendarSanctionRequest(*vm, kPast)));
    bool othersWereSanctioned = false;
    for (const QDate day : kPast.days()) {
        const auto own = tempiHistorySanctionsForDay(ledger->items, day, agents);
        // No set of agents means the total for everyone. At least one day must differ from the
        // team's own total, or the test would also pass with no filter at all.
        othersWereSanctioned |= own != tempiHistorySanctionsForDay(ledger->items, day, std::nullopt);
        EXPECT_EQ(says(u"sanction-row"_s, day), "SA " + tempiFormatDeduction(own.attendanceFcfa).toStdString() +
                                                    ", SD " +
                                                    tempiFormatDeduction(own.earlyDepartureFcfa).toStdString());
    }
    EXPECT_TRUE(othersWereSanctioned);
}

TEST_F(Calendar, ExplainsADayAfterASecondOfRestAndOpensItOnAClick) {
    showCertified();
    const QPoint point = part(u"summary-row"_s, kCalendar.start.addDays(1)).bounds.center();
    window.moveTo(point);
    advance(900ms);
    // Moving by two pixels restarts the wait. After 1.8 seconds in all, the pointer has rested for
    // only 0.9, and the last 100 ms complete the full second.
    window.moveTo(point + QPoint(2, 0));
    advance(900ms);
    EXPECT_FALSE(window.shows(u"tempi-stationary-tooltip-panel"));
    advance(100ms);
    EXPECT_THAT(window.texts(u"tempi-stationary-tooltip-panel").join(u' ').toStdString(),
                StartsWith("24/02/2026\nSuivi : "));

    window.tap(u"tempi-history-data-2026-3-10");
    // The click goes through onSelectDay, which narrows the active range to that single day.
    EXPECT_EQ(vm->activeRange(), (DateRange{{2026, 3, 10}, {2026, 3, 10}}));
}

TEST_F(Calendar, KeepsTheMonthOnScreenWhileItReloads) {
    summaries = {{.userUid = member(0).userUid, .day = kYesterday, .trackedSeconds = 7200, .productiveSeconds = 3600}};
    show(grid());
    // Must be a real percentage; a dash would stay the same through the reload and prove nothing.
    const std::string graded = says(u"heading"_s, kYesterday);
    ASSERT_THAT(graded, EndsWith(" %"));

    const int reads = count(kExpectedWork);
    faults().delay(kExpectedWork, 1s).always();
    refresh();
    // Looks once a second, so that even a brief fall back to a dash is caught. Eight seconds leave
    // room for six delayed reads, even one after another.
    for (int second = 0; second < 8; ++second) {
        EXPECT_EQ(says(u"heading"_s, kYesterday), graded);
        advance(1s);
    }
    EXPECT_EQ(count(kExpectedWork), reads + 6);

    // Unlike a refresh, this drops the known plan, and without planned time the grade has to go
    // until the plan is read again.
    TempiExpectedWorkCache::invalidate();
    pump();
    EXPECT_THAT(says(u"heading"_s, kYesterday), EndsWith("Efficacité : —"));
    advance(8s);
    EXPECT_EQ(says(u"heading"_s, kYesterday), graded);
}

TEST_F(Calendar, OpensFromItsStoredMonthUnlessThatIsDamagedOrForeign) {
    const auto store = [](const QString& scope) {
        TempiMonthHistoryCache::replaceRange(scope, {sampleBucket("ada", kYesterday, 100, 300)}, kCalendar);
        pump(); // The document is encoded in the thread pool.
        return *tempiReadMonthHistoryStorage(TempiMonthHistoryDocuments::storageKey(scope));
    };
    const QString scope = u"own"_s;
    const auto reopenWith = [&](const QString& document) {
        // Empties the memory first, so that read() can only find what the storage holds.
        TempiMonthHistoryCache::clearMemory();
        tempiWriteMonthHistoryStorage(TempiMonthHistoryDocuments::storageKey(scope), document);
        summaries = TempiMonthHistoryCache::read(scope);
        show(grid());
        return says(u"summary-row"_s, kYesterday);
    };
    const QString own = store(scope);
    EXPECT_THAT(reopenWith(own), StartsWith("Suivi 5 min, Productif 5 min"));
    // Cutting off the last nine characters leaves an incomplete document, which is rejected and
    // not partly shown.
    EXPECT_EQ(reopenWith(own.chopped(9)), "Suivi —, Productif Indisponible");
    // Here a document written for another scope lies under this scope's key, so the key alone
    // can't decide whether it is accepted.
    EXPECT_EQ(reopenWith(store(u"foreign"_s)), "Suivi —, Productif Indisponible");
}

TEST_F(Calendar, SaysWhenTheShiftsAreUnavailableUntilARefreshReadsThem) {
    // The call succeeds but its array holds a number where a shift is expected, so this tests an
    // unreadable answer and not a failed request.
    faults().answer(kShifts, JsonArray{3});
    show(grid());
    EXPECT_TRUE(window.shows(u"Horaires du service indisponibles. Actualisez pour réessayer."));
    // The notice stands beside the calendar and doesn't replace it: all 42 cards remain.
    EXPECT_EQ(window.count(u"tempi-history-heading"), 42);
    refresh();
    advance(1s);
    EXPECT_FALSE(window.showsPart(u"Horaires du service"));
    // One unreadable answer and one good one; nothing was read in between without being asked.
    EXPECT_EQ(count(kShifts), 2);
}

TEST_F(Calendar, ReadsTheLedgerOnceForAllCalendarsAndNeverDuringAWrite) {
    show({});
    EXPECT_EQ(count(kLedger), 0);
    show(Column{.children = {grid(), grid()}});
    EXPECT_EQ(count(kLedger), 1);
    const std::string known = says(u"sanction-row"_s, kYesterday);
    EXPECT_THAT(known, EndsWith("FCFA"));

    auto& writes = TempiSanctionMutationState::forClient(client());
    writes.begin();
    // Long enough for a periodic reload, which must not happen while a write is open. The known
    // amounts are withdrawn as well, since the write may change them.
    advance(3min);
    EXPECT_EQ(count(kLedger), 1);
    EXPECT_EQ(says(u"sanction-row"_s, kYesterday), "SA —, SD —");
    faults().fail(kLedger, "XX000");
    // Ending the write starts the second read, which fails, so the dashes stay until a later read
    // succeeds.
    writes.end();
    advance(1s);
    EXPECT_EQ(says(u"sanction-row"_s, kYesterday), "SA —, SD —");
    advance(2min);
    EXPECT_EQ(says(u"sanction-row"_s, kYesterday), known);

    show({});
    advance(5min);
    // The first read, the failed one and the one that recovered; with no calendar on screen, five
    // more minutes add none.
    EXPECT_EQ(count(kLedger), 3);
}

TEST_F(Calendar, HiddenItBuildsAndReadsNothingAndFollowsTheScopeOnceShown) {
    const auto shown = std::make_shared<bool>(true);
    show(Builder{[this, shown](Context context) {
        // `shown` is a plain flag that nothing observes, so a change to it takes effect only when
        // the view model next notifies.
        context.watch(*vm);
        return Kept{.shown = *shown, .child = grid()};
    }});
    ASSERT_EQ(window.count(u"tempi-history-heading"), 42);
    const int sanctioned = sanctionedMember();
    const auto [day, amount] = firstSanctionOf(sanctioned);
    // The ledger is read above the calendar, for every calendar of the overview.
    const auto reads = [this] { return count(kShifts) + count(kExpectedWork) + count("rpc_get_agent_profiles"); };

    const auto* calendar = window.find(u"tempi-history-calendar").element;
    // Tells whether the element still exists without keeping it alive. It has to be checked before
    // views() uses the raw pointer again.
    const std::weak_ptr<const Shared> kept = calendar->weak_from_this();
    // From the month's days up to its loaders, as the calendar built them.
    const auto views = [calendar] {
        QList<View> built;
        // Climbs from the calendar's element to the grid that made it; equal lists before and
        // after mean that no view on that path was replaced.
        for (const Element* element = calendar; !element->view().as<TempiPlannedHistoryGrid>();
             element = element->parent())
            built.append(element->view());
        return built;
    };
    const QList<View> built = views();
    // Counted after the lookups above, so that only what happens while the calendar is hidden can
    // add to it.
    const int before = reads();

    // Hidden as another member is chosen, as when the owner opens a member's productivity.
    *shown = false;
    chooseMember(sanctioned);
    advance(5min);
    EXPECT_EQ(reads(), before) << "a hidden calendar reads nothing for the member chosen meanwhile";
    ASSERT_FALSE(kept.expired());
    EXPECT_TRUE(views() == built) << "nor builds anything";

    *shown = true;
    vm->notifyListeners();
    advance(2s);
    EXPECT_GT(reads(), before) << "the member's pay and planning are read once the calendar is shown";
    EXPECT_THAT(says(u"sanction-row"_s, day), StartsWith("SA " + tempiFormatDeduction(amount).toStdString()));
}

TEST_F(Calendar, ShowsNothingWhenTheCertifiedReadIsRefused) {
    faults().fail("rpc_bucket_summary_range_v1", "42501").always();
    showCertified();
    // Not even the weekday names may remain when the read is refused.
    EXPECT_FALSE(window.shows(u"Lundi"));
}

} // namespace
} // namespace tempi
