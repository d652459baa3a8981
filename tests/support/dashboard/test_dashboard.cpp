/*
 * Builds an admin view model over a sandbox-backed API and works out, from the sandbox's own
 * records, the members and totals to compare it with. The base is built first because the view
 * model's setup reads its company and API. The constructor selects the workspace and saves the
 * company's time zone before the initial load.
 */
#include "support/dashboard/test_dashboard.h"

#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

TempiVmSetup setupFor(const TestApi& backend, Account account) {
    const sandbox::User& user = backend.company().user(account);
    const bool selfOnly = user.visibility == sandbox::Visibility::self;
    return {.service = std::make_shared<TempiService>(std::make_shared<TempiRepository>(backend.api)),
            .selfScopeUserUid = selfOnly ? OptionalText(user.uid) : std::nullopt,
            .selfOnly = selfOnly};
}

sandbox::Epoch midnightOf(QDate day) {
    return inSeconds(tempiWallClockToUtc(WallClock(day), kCompanyZone).time_since_epoch());
}

} // namespace

TestDashboard::TestDashboard(TestDashboardOptions options)
    : TestApi(options.account, {.company = {.members = options.members}}),
      vm(std::make_shared<AdminTempiroVm>(setupFor(*this, options.account))) {
    vm->selectedWorkspaceId = workspaceId();
    wait(vm->vmSaveLocalTimezonePreference(kCompanyZone));
    if (options.load) wait(vm->loadInitial());
}

TestDashboard::~TestDashboard() {
    // Pumping after disposal lets queued work finish while the view model and backend still exist.
    vm->dispose();
    pump();
}

bool TestDashboard::isBusy() const {
    return vm->isLoading || vm->isLoadingActivity || vm->isLoadingOnlineUsers || vm->isLoadingScreenshots ||
           vm->isLoadingControlCenter || vm->isLoadingMemberDirectory();
}

void TestDashboard::finishLoads() const {
    if (!advanceUntil([this] { return !isBusy(); })) throw std::logic_error("The dashboard never finished loading.");
}

QStringList TestDashboard::activeMembers(const QString& workspace, const OptionalText& teamId) const {
    QStringList uids;
    for (const auto& member : company().members) {
        const bool inScope = member.workspaceId == workspace && (!teamId || member.belongsTo(*teamId));
        if (inScope && member.active && !member.archived) uids.append(member.userUid);
    }
    return sorted(uids);
}

sandbox::Totals TestDashboard::totalsOf(const QStringList& members, DateRange days) const {
    // The span ends at the midnight after the last day: a range of 18 to 18 March runs from
    // midnight on the 18th to midnight on the 19th.
    const sandbox::Span span{midnightOf(days.start), midnightOf(days.end.addDays(1))};
    sandbox::Totals totals;
    // Each uid must name a member of the company, because the lookup's result is dereferenced
    // directly.
    for (const QString& uid : members)
        totals += sandbox::totalsOf(company().activity(*company().findMember(uid), span));
    return totals;
}

} // namespace tempi
