/*
 * Builds dashboard panels from the view model's present state: each function hands over the fields
 * a panel shows and binds the callbacks it may call later. Functions that bind methods of the view
 * model take its shared pointer, so that such a callback keeps it alive; the others take a
 * reference and pass on only what they read from it. Nothing is stored here, so the functions are
 * to be called again when the view model changes.
 */
#include "app/dashboard/tempi_activity_sections.h"

#include "data/api/tempi_settings_api.h"
#include "features/activity/tempi_attendance_list.h"
#include "features/activity/tempi_input_analytics_panel.h"
#include "features/activity/tempi_productivity_panel.h"
#include "features/activity/tempi_workspace_fraud_panel.h"
#include "features/downloads/tempi_downloads_panel.h"
#include "features/fraud_review/tempi_fraud_review_panel.h"
#include "ui/kit/tempi_privacy_views.h"

namespace tempi {

View tempiPresenceSection(const std::shared_ptr<AdminTempiroVm>& vm) {
    // Loading is reported only while there are no records, so a refresh with records at hand does
    // not count as loading.
    return TempiAttendanceList{.records = vm->attendanceRecords,
                               .timezone = vm->effectiveTimezone(),
                               .loading = vm->isLoading && vm->attendanceRecords.isEmpty(),
                               .errorText = vm->errorMessage,
                               .signedUrl = std::bind_front(&AdminTempiroVm::getAttendanceSignedUrl, vm),
                               .memberLabel = std::bind_front(&AdminTempiroVm::displayNameForUser, vm)};
}

View tempiProductivitySection(const std::shared_ptr<AdminTempiroVm>& vm) {
    // Loading hangs on the daily summaries, not on the rows passed: summaries at hand end it even
    // if the rows are empty.
    return TempiProductivityPanel{.overview = vm->overview,
                                  .rows = vm->memberPerformanceRows(),
                                  .loading = vm->isLoading && vm->dailySummaries.isEmpty(),
                                  .calculationPending = tempiAnyCalculationPending(vm->dailySummaries),
                                  .displayName = std::bind_front(&AdminTempiroVm::displayNameForUser, vm)};
}

View tempiInputSection(const std::shared_ptr<AdminTempiroVm>& vm) {
    return TempiInputAnalyticsPanel{.series = vm->inputSeries,
                                    .grain = vm->inputGrain,
                                    .timezone = vm->effectiveTimezone(),
                                    .loading = vm->isLoading && vm->inputSeries.isEmpty(),
                                    .needsMember = vm->isWorkspaceWide(),
                                    .onGrainChanged = std::bind_front(&AdminTempiroVm::setInputGrain, vm)};
}

View tempiWorkspaceFraudSection(const AdminTempiroVm& vm) {
    return TempiWorkspaceFraudPanel{.repository = vm.service->repository,
                                    .workspaceId = trimmed(vm.selectedWorkspaceId),
                                    .range = vm.activeRange(),
                                    .zone = vm.effectiveTimezone()};
}

View tempiBuildUnifiedFraud(const AdminTempiroVm& vm) {
    // Made anew at each call and bound to the workspace selected at that moment; the panel shares
    // its ownership.
    const auto api = std::make_shared<TempiFraudReviewApi>(vm.service->client(), trimmed(vm.selectedWorkspaceId));
    return TempiPrivateContent{.placeholder = u"Configuration sensible masquée en mode tutoriel"_s,
                               .child = TempiFraudReviewPanel{.api = api, .monthStart = vm.activeRange().start}};
}

View tempiDownloadsSection(const AdminTempiroVm& vm) {
    // The loaders are bound to the API object alone, so the panel can call them without `vm`,
    // which is only a reference here.
    return TempiDownloadsPanel{
        .windowsVersion = vm.agentAppVersion,
        .loadWindowsVersion = std::bind_front(TempiSettingsRepository::fetchWindowsAgentAppVersion, vm.api()),
        .loadAndroidVersion = std::bind_front(TempiSettingsRepository::fetchAndroidAgentAppVersion, vm.api())};
}

} // namespace tempi
