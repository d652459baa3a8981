// The load of what describes the workspace and the signed-in user rather than the period.
#include "core/literals.h"
#include "core/log.h"
#include "data/api/tempi_activity_api.h"
#include "data/api/tempi_control_center_api.h"
#include "data/api/tempi_fraud_api.h"
#include "data/api/tempi_settings_api.h"
#include "data/tempi_team_directory.h"
#include "viewmodel/admin_tempiro_vm.h"

namespace tempi {
namespace {

/// The read when it is wanted, else its empty result.
template <std::invocable Read>
auto readIf(bool wanted, Read read) {
    // An unwanted read is never called, so it sends no request; decltype only takes its type to
    // make the empty future.
    return wanted ? read() : decltype(read())::ready();
}

/// What a witness rests on. It holds for as long as taking these again gives the same.
struct WitnessFacts {
    QString cacheKey;
    QList<TempiMemberProfile> directory;
    std::optional<TempiWorkspaceTeamGroup> team;

    /// None when the members cannot be vouched for.
    static std::optional<WitnessFacts> of(const AdminTempiroVm& vm) {
        // A team filter counts only when its team is found among the loaded groups. A selected
        // member profile, a missing tolerance fingerprint or a directory that is not fresh also
        // gives none.
        const auto team = tempiSelectedWorkspaceTeam(vm.groups, vm.effectiveGroupFilter());
        if (!vm.hasCurrentOverviewTargets() || vm.selectedMemberProfile || !nonEmpty(vm.toleranceFingerprint()) ||
            !vm.memberDirectoryLoader->hasFreshDirectoryFor(vm.vmMemberDirectoryScope()) ||
            (vm.effectiveGroupFilter() && !team))
            return {};
        return WitnessFacts{vm.vmDashboardCacheKey(), vm.memberDirectory(), team};
    }

    // Covers the key, the whole directory and the team, so a difference in one of them ends the
    // witness.
    bool operator==(const WitnessFacts&) const = default;
};

} // namespace

/// Every wait is followed by `requireCurrent`, so a load that is no longer wanted ends there and writes nothing.
class AdminTempiroVm::ControlCenterLoad : public Shared {
public:
    ControlCenterLoad(std::shared_ptr<AdminTempiroVm> vm, std::shared_ptr<TempiOverviewMetadataPhase> phase)
        : vm_(std::move(vm)), phase_(std::move(phase)) {}

    Future<> run() {
        vm_->isLoadingControlCenter = true;
        vm_->notifyListeners();
        // A failure, the superseded one included, is held here instead of leaving the method, so
        // the steps below still run.
        const auto outcome = co_await settle(load());
        // A load that was superseded ends by an exception too, which is no failure worth logging.
        if (!outcome.ok() && isCurrent()) logFailure(u"[TEMPI][VM] refreshControlCenterData"_s, outcome.failure());
        // A newer load has taken over the loading flag, and lowering it here would hide that the
        // newer one is still running.
        if (request_.generation != vm_->controlCenterGeneration) co_return;
        if (isStranded()) co_return co_await vm_->refreshControlCenterData();
        vm_->isLoadingControlCenter = false;
        vm_->notifyListeners();
    }

private:
    using Teams = QList<TempiGroupProfile>;

    /// The reads that nothing else waits for.
    struct Details {
        Future<std::optional<TempiFraudSettings>> fraudSettings;
        Future<std::optional<TempiRuntimeStatus>> runtimeStatus;
        Future<std::optional<TempiProductivitySessionStatus>> sessionStatus;
        Future<std::optional<TempiMemberProfile>> memberProfile;
        Future<> reportFacts;
        Future<QList<TempiLowConfidenceBucket>> lowConfidenceBuckets;
        Future<QList<TempiLowConfidenceMinute>> lowConfidenceMinutes;
        Future<QList<TempiFraudOverviewRow>> fraudOverview;
        std::optional<Future<TempiAgentAppVersion>> agentVersion;
    };

    bool isCurrent() const { return vm_->vmIsCurrentControlCenterRequest(request_); }
    // Throwing leaves load() from whatever depth the check was made at, and run() takes it from
    // there.
    void requireCurrent() const {
        if (!isCurrent()) throw TempiProductivityRequestSuperseded();
    }

    /// A filter or a day was chosen before the workspace's policy and teams had come, and neither reads them.
    bool isStranded() const {
        // For example, a filter chosen while the policy is being read changes the key: the load
        // ends at its next check with no policy stored, and run() starts another. The identity
        // test limits this to a scope with the same member directory.
        return !vm_->isDisposed && !isCurrent() && directoryIdentity_ == vm_->vmMemberDirectoryScope().identity() &&
               (!vm_->runtimePolicy || vm_->groups.isEmpty());
    }

    Future<> load() {
        co_await vm_->vmEnsureAccessibleWorkspacesLoaded(true);
        const auto directory = vm_->vmRefreshMemberDirectory();
        // Loading the workspaces can change the effective workspace, and with it the key taken at
        // construction. Without a fresh key the load would take itself for superseded.
        request_.key = vm_->vmControlCenterScopeKey();
        directoryIdentity_ = vm_->vmMemberDirectoryScope().identity();
        requireCurrent();

        // Policy, teams and details are all asked for before the first of them is awaited, then
        // stored in the order in which the page needs them.
        const auto policy = TempiSettingsRepository::fetchRuntimePolicy(
            vm_->api(), {.timezone = vm_->effectiveTimezone(), .workspaceId = vm_->effectiveWorkspaceId()});
        const auto teams = readTeams().ignoreFailure();
        const Details details = readDetails();

        co_await policy;
        requireCurrent();
        // A read that failed gives none, and without a policy no figure of the overview is trusted.
        if (policy.result()) vm_->runtimePolicy = policy.result();
        vm_->notifyListeners();
        if (vm_->isWorkspaceWide() && !vm_->selfOnly) co_await publishOverviewTargets(directory, teams);

        // With a team filter, publishOverviewTargets may have stored them already; awaiting the
        // finished future again stores the same list.
        co_await storeTeams(teams);
        vm_->notifyListeners();
        co_await storeDetails(details);
    }

    Future<Teams> readTeams() const {
        const Task<Teams> loadGroups = [this] {
            const auto workspaceId = vm_->effectiveWorkspaceId();
            return workspaceId ? tempiLoadWorkspaceTeamGroups(vm_->service->client(), *workspaceId)
                               : TempiControlCenterRepository::fetchGroupDirectory(vm_->api());
        };
        // For a self-only view the loader is handed over with the person's id instead of being
        // called here.
        if (!vm_->isSelfOnly()) return loadGroups();
        return vm_->vmMemberDirectoryScope().loadSelectableTeamsForPerson(loadGroups, vm_->selfScopeUserUid);
    }

    Details readDetails() const {
        using namespace TempiControlCenterRepository;
        using namespace TempiFraudRepository;
        using namespace TempiSettingsRepository;
        const auto& api = vm_->api();
        const OptionalText member = vm_->effectiveUserFilter();
        const bool several = !vm_->isSelfOnly();
        // The period's fraud lists are read only for a scope between one's own and the whole
        // workspace. Outside it they come back empty, and storeDetails writes them so, which
        // removes the rows of an earlier scope.
        const bool readsFraud = several && !vm_->isWorkspaceWide();
        const TempiFraudApi::Query period{
            .start = vm_->activeStart(), .end = vm_->activeEndExclusive(), .groupId = vm_->backendGroupFilter()};
        // The lambdas capture locals by reference, which holds because readIf calls them before it
        // returns, never later.
        return {.fraudSettings = readIf(several, [&] { return fetchFraudSettings(api); }),
                .runtimeStatus = fetchRuntimeStatus(api),
                .sessionStatus = fetchProductivitySessionStatus(api),
                .memberProfile = readIf(vm_->selfOnly || member, [&] { return fetchMemberProfile(api, member); }),
                .reportFacts = vm_->vmRefreshReportFacts(),
                .lowConfidenceBuckets = readIf(readsFraud, [&] { return fetchLowConfidenceOverview(api, period); }),
                .lowConfidenceMinutes = readIf(readsFraud, [&] { return fetchLowConfidenceMinutes(api, period); }),
                .fraudOverview = readIf(readsFraud, [&] { return fetchFraudOverview(api, period); }),
                .agentVersion = several ? std::optional(fetchWindowsAgentAppVersion(api)) : std::nullopt};
    }

    Future<> storeTeams(Future<Teams> teams) {
        co_await teams;
        requireCurrent();
        vm_->groups = teams.result();
    }

    /// Lets the overview start on its members before the figures have arrived.
    Future<> publishOverviewTargets(Future<> directory, Future<Teams> teams) {
        const OptionalText team = vm_->effectiveGroupFilter();
        // The groups must be in place before the team is looked up below. Without a team filter
        // there is nothing to look up, and the overview does not wait for them.
        if (team) co_await storeTeams(teams);
        co_await directory;
        requireCurrent();
        // A directory that is not fresh, or a team that is not found, ends only the publishing:
        // the load goes on to the teams and the details.
        if (!vm_->memberDirectoryLoader->hasFreshDirectoryFor(vm_->vmMemberDirectoryScope())) co_return;
        if (team && !tempiSelectedWorkspaceTeam(vm_->groups, team)) co_return;

        const TempiUserFilter targets = co_await vm_->vmResolveScopedUserUids();
        requireCurrent();
        // The member ids and the key are set before the metadata is published, because that step
        // reads the ids and asks, through WitnessFacts, whether the targets are current. No user
        // filter becomes an empty list, for which nothing is published.
        vm_->scopedUserUids = targets.value_or(QStringList());
        vm_->overviewTargetsScopeKey = request_.key;
        tempiPublishControlCenterOverviewMetadata();
        vm_->notifyListeners();
    }

    /// Only a period that is over can be answered by its snapshot, so only that needs a witness.
    void tempiPublishControlCenterOverviewMetadata() const {
        // If today is 12 May, a range whose end is 11 May goes on, and one whose end is 12 May or
        // later stops here.
        if (!phase_ || vm_->scopedUserUids.isEmpty() || vm_->activeRange().end >= vm_->today()) return;
        const auto facts = WitnessFacts::of(*vm_);
        if (!facts) return;
        // The test takes the facts again at each call and compares them with the ones copied now,
        // so the witness lapses as soon as the request or a fact has changed.
        phase_->publish({facts->cacheKey, vm_->scopedUserUids}, [vm = vm_.get(), request = request_, facts] {
            return vm->vmIsCurrentControlCenterRequest(request) && WitnessFacts::of(*vm) == facts;
        });
    }

    Future<> storeDetails(Details read) {
        // Nothing is written until the reads have ended. One check then covers all the fields
        // stored below, since there is no wait between them.
        co_await all(read.fraudSettings, read.runtimeStatus, read.sessionStatus, read.memberProfile, read.reportFacts,
                     read.lowConfidenceBuckets, read.lowConfidenceMinutes, read.fraudOverview);
        std::optional<TempiAgentAppVersion> agentVersion;
        if (read.agentVersion) agentVersion = co_await *read.agentVersion;
        requireCurrent();

        const auto fraud = read.fraudSettings.result();
        // No answer gives a null pointer, even over settings that were held before.
        // adoptFraudSettings relies on comparing afterwards, and puts the saved ones back.
        vm_->fraudSettings = fraud ? std::make_shared<const TempiFraudSettings>(*fraud) : nullptr;
        vm_->runtimeStatus = read.runtimeStatus.result();
        vm_->productivitySessionStatus = read.sessionStatus.result();
        // Tells a status that could not be read from one that has not been asked for yet.
        vm_->productivitySessionStatusUnreadable = !vm_->productivitySessionStatus;
        vm_->selectedMemberProfile = read.memberProfile.result();
        vm_->lowConfidenceBuckets = read.lowConfidenceBuckets.result();
        vm_->lowConfidenceMinutes = read.lowConfidenceMinutes.result();
        vm_->fraudOverviewRows = read.fraudOverview.result();
        vm_->agentAppVersion = agentVersion;
        // The filter's member comes first, then the one already held, then that of the first fraud
        // row. On an empty list value(0) gives a default row instead of failing.
        vm_->fraudMemberUid =
            firstCleaned({vm_->effectiveUserFilter(), vm_->fraudMemberUid, vm_->fraudOverviewRows.value(0).userUid});
        // Comes after the session status is stored, because it decides from that status whether a
        // session may be opened.
        co_await vm_->vmAutoActivateProductiveSessionIfAllowed();
    }

    const std::shared_ptr<AdminTempiroVm> vm_;
    const std::shared_ptr<TempiOverviewMetadataPhase> phase_;
    // Creating the object raises the generation, which makes an earlier load stale before this one
    // has started. It reads vm_, so it must stay declared after it.
    TempiVmRequest request_{++vm_->controlCenterGeneration, vm_->vmControlCenterScopeKey()};
    OptionalText directoryIdentity_;
};

Future<> AdminTempiroVm::refreshControlCenterData(std::shared_ptr<TempiOverviewMetadataPhase> overviewMetadata) {
    if (isDisposed) return Future<>::ready();
    return std::make_shared<ControlCenterLoad>(self<AdminTempiroVm>(), std::move(overviewMetadata))->run();
}

void AdminTempiroVm::setVmNeedsReportFacts(bool needed) {
    if (needed == needsReportFacts_) return;
    needsReportFacts_ = needed;
    // Raised on both changes, so a report read still running drops its answer. Turning the need on
    // starts no read by itself.
    ++reportFactsGeneration;
    if (!needed) clearReportFacts();
}

Future<> AdminTempiroVm::vmRefreshReportFacts() {
    // The generation is raised before the early return, so that an older read cannot fill the rows
    // again once they are cleared.
    const TempiVmRequest request{++reportFactsGeneration, vmControlCenterScopeKey()};
    if (isWorkspaceWide() || !needsReportFacts_) {
        clearReportFacts();
        co_return;
    }
    // Taken once, so that both reads cover the same period even if the selection moves.
    const DateTime start = activeStart();
    const DateTime end = activeEndExclusive();
    const auto counted = TempiFraudRepository::fetchCountedProductivityRange(
        api(), {.start = start, .end = end, .userUid = effectiveUserFilter(), .groupId = backendGroupFilter()});
    const auto rows = TempiActivityRepository::fetchDeskTimeCompatibleExport(
        api(), {.start = start, .end = end, .groupId = backendGroupFilter(), .userUid = effectiveUserFilter()});
    co_await all(counted, rows);
    if (isDisposed || request.generation != reportFactsGeneration || request.key != vmControlCenterScopeKey())
        co_return;
    // No result means that the read failed: the flag goes up and the rows are emptied. A read that
    // succeeds with no rows leaves the flag down.
    deskTimeExportFailed = !rows.result();
    deskTimeExportRows = rows.result().value_or(QList<TempiDeskTimeExportRow>{});
    notifyListeners();
}

void AdminTempiroVm::clearReportFacts() {
    deskTimeExportRows = {};
    // Rows that were dropped or never asked for are not a failed export.
    deskTimeExportFailed = false;
}

} // namespace tempi
