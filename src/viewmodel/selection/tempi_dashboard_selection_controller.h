// Puts a view model on what the address and the last visit selected, then keeps both up to date with it.
#pragma once

#include "access/tempi_access_scope.h"
#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/selection/tempi_dashboard_selection.h"
#include "viewmodel/selection/tempi_dashboard_workspace_usage.h"

namespace tempi {

class TempiDashboardSelectionController : public Shared {
public:
    struct Setup {
        QString userUid;
        std::function<OptionalText()> currentUserUid;
        TempiAccessScope accessScope;
        Uri initialUri;
        TempiUnifiedSection section = TempiUnifiedSection::overview;
        /// The dashboard may be shown, although its first load may still be running.
        Callback<> onAuthorized;
        Callback<const Uri&> publishLocation;
    };

    explicit TempiDashboardSelectionController(Setup setup)
        : setup_(std::move(setup)), workspaceUsage_(setup_.userUid) {}

    /// Not disposed, and still that of the signed-in user.
    bool current() const { return !isDisposed_ && setup_.currentUserUid() == setup_.userUid; }
    QString preferenceKey() const;
    TempiUnifiedSection section() const { return setup_.section; }

    /// Restores the selection and runs the first load. False when it ceased to be current; failures reach the caller.
    Future<bool> prepare(std::shared_ptr<AdminTempiroVm> viewModel);

    /// Stores the selection and reports its address, once it is known to be one that the user may see.
    void record();

    /// May be called while views are being built.
    void observeSection(TempiUnifiedSection section);

    void recordWorkspaceOpened(const QString& workspaceId);
    QList<TempiWorkspaceOption> rankWorkspaces(const QList<TempiWorkspaceOption>& options) const;
    void dispose();

private:
    Json storedSelection() const;
    TempiCurrentTest currentTest();
    bool isRecording() const { return isPrepared_ && current(); }
    bool viewsItsWorkspace() const;

    /// False when the requested workspace is not among the user's, and another was taken.
    bool chooseWorkspace(const OptionalText& requested);
    Future<bool> restoreMember(OptionalText memberId, bool workspaceMatches);
    Future<> restoreTeam(OptionalText groupId, bool workspaceMatches);
    Future<> loadAndAuthorize(OptionalText timezone);

    void tellSection(TempiCurrentTest resume);
    void selectionChanged();
    void publishOutgoingWorkspace() const;
    std::optional<TempiDashboardSelection> settledSelection() const;

    Setup setup_;
    TempiDashboardWorkspaceUsage workspaceUsage_;
    std::shared_ptr<AdminTempiroVm> vm_;
    bool isPrepared_ = false;
    bool isDisposed_ = false;
    OptionalText lastStoredJson_;
    Subscription changes_;
    Timer debounceTimer_;
};

/// Filters on the team if it is still one of the workspace's, and keeps the chosen member only if they are in it.
Future<> tempiRestoreTeamSelection(std::shared_ptr<AdminTempiroVm> viewModel, OptionalText groupId,
                                   TempiCurrentTest isCurrent, bool workspaceMatches);

} // namespace tempi
