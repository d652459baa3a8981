// The writes: the signed-in user's productive session, the agent's ticket, and the saves of settings and profiles.
#include "data/api/tempi_control_center_api.h"
#include "data/api/tempi_settings_api.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/tempi_member_rules.h"

#include <algorithm>

namespace tempi {
namespace {

namespace ControlCenter = TempiControlCenterRepository;

/// The list with `record` in place of the first one of the same identity, or at its end.
template <class Record>
QList<Record> withRecord(QList<Record> records, const Record& record, QString Record::* identity) {
    const auto found = std::ranges::find(records, record.*identity, identity);
    if (found == records.end())
        records.append(record);
    else
        *found = record;
    return records;
}

} // namespace

Future<> AdminTempiroVm::refreshRuntimeStatus() {
    runtimeStatus = co_await ControlCenter::fetchRuntimeStatus(api());
    notifyListeners();
}

Future<> AdminTempiroVm::vmAutoActivateProductiveSessionIfAllowed() {
    const auto status = productivitySessionStatus;
    if (isDisposed || autoActivationAttempted) co_return;
    if (!status || status->activeSession || !status->canActivate || status->blocked) co_return;
    autoActivationAttempted = true;
    const auto opened = co_await ControlCenter::activateProductivitySession(api(), {.automatic = true});
    if (!opened) co_return;
    productivitySessionStatus = opened;
    co_await refreshRuntimeStatus();
}

Future<> AdminTempiroVm::refreshSessionStatus() {
    productivitySessionStatus = co_await ControlCenter::fetchProductivitySessionStatus(api());
    productivitySessionStatusUnreadable = !productivitySessionStatus;
    co_await vmAutoActivateProductiveSessionIfAllowed();
    co_await refreshRuntimeStatus();
}

// A failed opening or closing changed nothing on the backend, so the status it held before is still the true one;
// forgetting it would show "--" and offer the wrong button until the next read.
Future<> AdminTempiroVm::activateProductiveSession() {
    if (const auto opened = co_await ControlCenter::activateProductivitySession(api())) {
        productivitySessionStatus = opened;
        productivitySessionStatusUnreadable = false;
    }
    co_await refreshRuntimeStatus();
}

Future<> AdminTempiroVm::deactivateProductiveSession() {
    autoActivationAttempted = true;
    if (const auto closed = co_await ControlCenter::deactivateProductivitySession(api())) {
        productivitySessionStatus = closed;
        productivitySessionStatusUnreadable = false;
    }
    co_await refreshRuntimeStatus();
}

Future<std::optional<TempiAgentAuthTicket>> AdminTempiroVm::issueAgentAuthTicket() {
    if (!effectiveWorkspaceId()) co_return std::nullopt;
    const auto ticket = co_await ControlCenter::issueAgentAuthTicket(api(), {.workspaceId = effectiveWorkspaceId()});
    agentAuthTicket = ticket;
    notifyListeners();
    co_return ticket;
}

Future<> AdminTempiroVm::saveFraudSettings(TempiFraudSettings changed) {
    const TempiFraudSettings saved = co_await TempiSettingsRepository::applyFraudSettings(api(), changed);
    // An answer that does not hold what was sent tells nothing of what the backend kept: it is checked by reading
    // the settings again.
    if (saved.toPayload() != changed.toPayload())
        throw StateError(u"The answer to the fraud settings' save does not hold what was sent."_s);
    co_await adoptFraudSettings(saved);
}

Future<bool> AdminTempiroVm::fraudSettingsLanded(TempiFraudSettings sent) {
    const auto read = co_await TempiSettingsRepository::fetchFraudSettings(api());
    if (!read) throw StateError(u"The fraud settings could not be read again."_s);
    if (read->toPayload() != sent.toPayload()) co_return false;
    co_await adoptFraudSettings(*read);
    co_return true;
}

Future<> AdminTempiroVm::adoptFraudSettings(TempiFraudSettings saved) {
    const auto kept = std::make_shared<const TempiFraudSettings>(saved);
    fraudSettings = kept;
    co_await refreshControlCenterData();
    // The control center's read that follows brings the rest of its data; the settings are those just stored, which
    // a read that fails or comes back spoilt does not take away.
    if (fraudSettings && *fraudSettings == saved) co_return;
    fraudSettings = kept;
    notifyListeners();
}

Future<bool> AdminTempiroVm::saveGroupProfile(TempiGroupProfile profile) {
    const OptionalText workspaceId = effectiveWorkspaceId();
    const auto saved = co_await ControlCenter::upsertGroupProfile(api(), profile);
    if (!saved) co_return false;
    if (workspaceId != effectiveWorkspaceId()) co_return true;
    groups = sorted(withRecord(groups, *saved, &TempiGroupProfile::id),
                    [](const TempiGroupProfile& group) { return group.name.toLower(); });
    co_await refreshControlCenterData();
    co_return true;
}

Future<bool> AdminTempiroVm::saveMemberProfile(TempiMemberProfile profile) {
    const OptionalText workspaceId = effectiveWorkspaceId();
    const bool isSelected = selectedMemberProfile && selectedMemberProfile->userUid == profile.userUid;
    const TempiMemberProfile previous =
        tempiFindMember(memberDirectory(), profile.userUid).value_or(isSelected ? *selectedMemberProfile : profile);
    const auto saved = co_await ControlCenter::upsertMemberProfile(api(), profile);
    if (!saved) co_return false;
    if (workspaceId != effectiveWorkspaceId()) co_return true;

    const TempiMemberProfile merged = tempiPreserveMemberProfileScope(previous, *saved);
    selectedMemberProfile = merged;
    memberDirectoryLoader->storeFor(
        vmMemberDirectoryScope(),
        tempiSortedMembers(withRecord(memberDirectory(), merged, &TempiMemberProfile::userUid)));
    co_await refreshAll();
    co_return true;
}

} // namespace tempi
