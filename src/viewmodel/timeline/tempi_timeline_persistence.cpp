#include "viewmodel/timeline/tempi_timeline_persistence.h"

#include <QUuid>

#include "data/api/tempi_timeline_adjustment_api.h"

namespace tempi {
namespace {

using Draft = TempiTimelineAdjustmentDraft;
using Outcome = TempiTimelineAdjustmentSaveOutcome;

Future<std::optional<Outcome>> addIntervals(std::shared_ptr<TempiApi> api, Draft draft, QString workspaceId) {
    QList<TempiTimelineBatchInterval> intervals;
    for (const auto& [start, end] : draft.ranges()) intervals.append({start, end});

    const OptionalText author = api->client->userId();
    const auto result = co_await tempiSaveTimelineBatchIdempotently([=](const QString& operationId) {
        // The second attempt must not go out in the name of whoever has signed in since the first.
        if (api->client->userId() != author) return Future<std::optional<TempiTimelineBatchSaveResult>>::ready();
        return TempiTimelineAdjustmentBatchRepository::addTimelineAdjustmentBatch(
            api, {.workspaceId = workspaceId,
                  .userUid = draft.userUid,
                  .operationId = operationId,
                  .intervals = intervals,
                  .classification = draft.classification,
                  .sourcePlatform = tempiAgentPlatformName(draft.sourcePlatform),
                  .timezone = draft.timezone,
                  .description = draft.description});
    });
    if (!result || result->intervalCount != intervals.size()) co_return {};
    const QList<QDate> days = result->affectedLocalDays();
    co_return Outcome{days.isEmpty() ? draft.affectedCalendarDays() : days};
}

Future<std::optional<Outcome>> changeSegment(std::shared_ptr<TempiApi> api, Draft draft, QString workspaceId) {
    const auto result = co_await TempiPerformanceRepository::saveTimelineAdjustment(
        api, {.action = tempiTimelineActionName(draft.action),
              .workspaceId = workspaceId,
              .segmentId = draft.segmentId,
              .targetRef = draft.userUid,
              .start = draft.sentStart(),
              .end = draft.sentEnd(),
              .timezone = draft.timezone,
              .classification = draft.classification,
              .description = draft.description,
              .sourceType = draft.sourceType,
              .sourcePlatform = tempiAgentPlatformName(draft.sourcePlatform)});
    if (!result) co_return {};
    co_return Outcome{result->affectedLocalDays()};
}

} // namespace

OptionalText workspaceIdForDraft(const AdminTempiroVm& vm, const Draft& draft) {
    if (const OptionalText selected = vm.effectiveWorkspaceId()) return selected;
    QList<TempiMemberProfile> profiles = vm.memberDirectory();
    if (vm.selectedMemberProfile) profiles.prepend(*vm.selectedMemberProfile);
    for (const TempiMemberProfile& profile : profiles)
        if (profile.userUid == draft.userUid && !isBlank(profile.workspaceId)) return cleaned(profile.workspaceId);
    return std::nullopt;
}

Future<std::optional<Outcome>> persistTimelineAdjustment(std::shared_ptr<TempiApi> api, Draft draft,
                                                         QString workspaceId) {
    const auto write = draft.action == TempiTimelineAdjustmentAction::add ? addIntervals : changeSegment;
    return write(std::move(api), std::move(draft), std::move(workspaceId));
}

Future<std::optional<TempiTimelineBatchSaveResult>>
tempiSaveTimelineBatchIdempotently(TempiTimelineBatchAttempt attempt) {
    const QString operationId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (auto result = co_await attempt(operationId)) co_return result;
    co_return co_await attempt(operationId);
}

} // namespace tempi
