/*
 * Turns the user's access into a list of destinations, draws a tab for each and shows the panel of
 * the selected one. Configuration fills the list and picks a tab from what this process remembers;
 * an asynchronous read of the store may then move the selection. Taps and restored choices both go
 * through select(), which rebuilds and writes the choice back. A generation counter drops a stored
 * answer that arrives after a tap or a new configuration. Opened panels keep their place behind
 * the shown one until the next configuration, though the fraud panel is emptied while hidden.
 */
#include "features/settings/tempi_settings_navigation.h"

#include "core/generation.h"
#include "data/api/tempi_fraud_review_api.h"
#include "features/fraud_review/tempi_fraud_review_panel.h"
#include "features/invitations/tempi_invitation_settings_section.h"
#include "features/invitations/tempi_scoped_invites_panel.h"
#include "features/members/tempi_member_directory_panel.h"
#include "features/office_access/tempi_office_access_panel.h"
#include "features/panels/tempi_owner_only_notice.h"
#include "features/settings/tempi_global_admin_settings_panel.h"
#include "features/settings/tempi_productivity_settings.h"
#include "features/settings/tempi_workspace_capture_policy_panel.h"
#include "features/teams/tempi_workspace_teams_panel.h"
#include "ui/kit/kit.h"
#include "viewmodel/tempi_settings_ui_preferences.h"

namespace tempi {

namespace TempiSettingsTabPersistence {
namespace {

const QString kName = u"destination"_s;

} // namespace

Future<OptionalText> readScoped(QString scope) {
    return TempiSettingsUiPreferences::read(TempiSettingsUiPreferences::key(scope, kName));
}

Future<void> writeScoped(QString scope, QString value) {
    return TempiSettingsUiPreferences::write(TempiSettingsUiPreferences::key(scope, kName), value);
}

OptionalText sessionValueFor(const QString& scope) {
    return TempiSettingsUiPreferences::cached(TempiSettingsUiPreferences::key(scope, kName));
}

} // namespace TempiSettingsTabPersistence

namespace {

using Kind = TempiSettingsDestinationKind;
namespace Persistence = TempiSettingsTabPersistence;

constexpr int kUnderline = 2;

/// Keeps the tab named in sight of a tab bar that scrolls: when it is chosen or restored, and when the window's width
/// changes under it.
struct RevealedTab {
    QString name;
    View child;

    static std::shared_ptr<ViewState> createState();
};

class RevealedTabState : public StateOf<RevealedTab> {
    View build(Context here) override {
        const int width = here.windowSize().width();
        // width_ starts at -1, so the first build counts as a move and brings the selected tab
        // into sight.
        const bool moved = std::exchange(width_, width) != width;
        // The name is exchanged on the left of the || so that it is updated even when the width
        // has moved too. The other way round, a width change would skip the exchange and the
        // callback would copy the old name.
        if (std::exchange(name_, inputs().name) != inputs().name || moved)
            here.afterFrame([this, name = name_] {
                if (mounted()) context().reveal(name);
            });
        return inputs().child;
    }

    int width_ = -1;
    QString name_;
};

std::shared_ptr<ViewState> RevealedTab::createState() {
    return std::make_shared<RevealedTabState>();
}

class NavigationState : public StateOf<TempiFlatSettingsNavigation> {
    // configure() comes first: it invalidates the generation and fills destinations_, while the
    // restore takes its turn from that generation and looks its answer up in that list. In the
    // other order the restore would be stale before its answer came.
    void started() override {
        configure();
        restorePersistedSelection();
    }

    // A new configuration throws away the opened bodies, so it is skipped when the workspace, the
    // access level and the anti-fraud right are unchanged. The workspace is compared with the one
    // last configured, not with the old inputs, because both inputs can share one view model that
    // already holds the new selection.
    void inputsChanged(const TempiFlatSettingsNavigation& old) override {
        const TempiAccessScope& now = inputs().accessScope;
        if (configuredWorkspace_ == workspaceId() &&
            tempiSettingsAccessLevel(old.accessScope) == tempiSettingsAccessLevel(now) &&
            old.accessScope.canViewWorkspaceAntiFraud() == now.canViewWorkspaceAntiFraud())
            return;
        reconfigure();
    }

    void reconfigure() {
        configure();
        restorePersistedSelection();
    }

    OptionalText workspaceId() const {
        const OptionalText selected = cleaned(inputs().viewModel->selectedWorkspaceId);
        return selected ? selected : cleaned(inputs().accessScope.workspaceId);
    }

    QString preferenceScope() const { return TempiSettingsUiPreferences::scope(workspaceId()); }

    // Runs without waiting and in a fixed order: the destinations first, then the index into them,
    // then the global tab of the destination at that index.
    void configure() {
        generation_.invalidate();
        opened_.clear();
        configuredWorkspace_ = workspaceId();
        const TempiAccessScope& scope = inputs().accessScope;
        const bool support = inputs().viewModel->isAppOwnerSupportWorkspaceSelected();
        // While an app owner supports a workspace, the level is fixed to the workspace's and
        // productivity is refused below, whatever the scope says of either.
        const auto level = support ? TempiSettingsAccessLevel::workspace : tempiSettingsAccessLevel(scope);
        const bool productivityAllowed =
            !support && scope.allowed &&
            (scope.actor == TempiAccessActor::internalOwner || scope.actor == TempiAccessActor::clientOwner);
        destinations_ = tempiSettingsDestinations(level, productivityAllowed, scope.canViewWorkspaceAntiFraud());
        // The session value is there at once, so the first build can open the remembered tab
        // before the store has been read.
        selected_ =
            tempiSettingsDestinationIndexForPreference(destinations_, Persistence::sessionValueFor(preferenceScope()));
        globalTab_ = selectedDestination() ? selectedDestination()->globalTab.value_or(0) : 0;
    }

    // Null when the list is empty. build() dereferences the result after checking no more than
    // that, so a change to destinations_ must also set selected_ within the new list.
    const TempiSettingsDestination* selectedDestination() const {
        return selected_ < destinations_.size() ? &destinations_[selected_] : nullptr;
    }

    /// A stored choice that comes after the user's own, after a reconfiguration or for another scope is dropped.
    Future<void> restorePersistedSelection() {
        // The turn is taken before the wait; a later invalidate() in select() or configure() makes
        // it stale.
        const auto turn = generation_.current();
        const QString scope = preferenceScope();
        const OptionalText stored = co_await Persistence::readScoped(scope);
        // mounted() is tested first, since the scope is computed from this state's inputs. The
        // scope is compared as well because the view model can change workspace before a build has
        // configured the new one.
        if (!mounted() || !stored || !turn.isLatest() || preferenceScope() != scope) co_return;
        select(tempiSettingsDestinationIndexForPreference(destinations_, stored));
    }

    void select(int index) {
        if (!mounted() || index == selected_ || index >= destinations_.size()) return;
        generation_.invalidate();
        selected_ = index;
        // A destination without a global tab keeps the last one: going from global tab 2 to the
        // teams leaves globalTab_ at 2, so the kept global panel does not switch while hidden.
        globalTab_ = destinations_[index].globalTab.value_or(globalTab_);
        rebuild();
        Persistence::writeScoped(preferenceScope(), tempiSettingsDestinationPreferenceValue(destinations_[index]))
            .ignoreFailure();
    }

    // Destinations of one kind share one body: two global tabs and the teams give two kinds, not
    // three.
    QList<Kind> bodyKinds() const {
        QList<Kind> kinds;
        for (const auto& destination : destinations_)
            if (!kinds.contains(destination.kind)) kinds.append(destination.kind);
        std::ranges::sort(kinds);
        return kinds;
    }

    /// Someone without a level has the links alone; the others have them inside the invitations page.
    View invitationsBody() {
        const auto& vm = inputs().viewModel;
        const View links = TempiInvitationSettingsSection{.api = vm->api(), .workspaceId = workspaceId()};
        if (tempiSettingsAccessLevel(inputs().accessScope) == TempiSettingsAccessLevel::none)
            return Page{.children = {links}};
        return TempiScopedInvitesPanel{.workspaceId = workspaceId(),
                                       .workspaceName = vm->selectedWorkspaceName().value_or(u"Workspace actuel"_s),
                                       .linksSection = links};
    }

    /// The office access loads only while its tab is shown.
    View bodyFor(Kind kind, Kind shown) {
        const auto& vm = inputs().viewModel;
        switch (kind) {
        case Kind::officeAccess:
            return tempiOfficeAccessBody(vm->service->client(), shown == Kind::officeAccess, workspaceId());
        case Kind::invitations: return invitationsBody();
        case Kind::memberDirectory: return TempiWorkspaceMemberDirectoryPanel{workspaceId()};
        case Kind::teams: return TempiWorkspaceTeamsPanel{workspaceId()};
        case Kind::workspace:
            return TempiWorkspaceCapturePolicyPanel{.service = vm->service, .workspaceId = workspaceId()};
        case Kind::productivity:
            return TempiProductivitySettingsTabs{
                .viewModel = vm, .workspaceId = workspaceId(), .onSettingsMutated = inputs().onSettingsMutated};
        case Kind::global:
            return TempiGlobalAdminSettingsPanel{.key = u"tempi-global-settings-panel"_s,
                                                 .viewModel = vm,
                                                 .tab = globalTab_,
                                                 .canViewAntiFraud = inputs().accessScope.canViewWorkspaceAntiFraud()};
        case Kind::fraud: return fraudBody(shown == Kind::fraud);
        }
        return {};
    }

    /// Built only while its tab is open, and anew for another user or workspace; hidden, as in the sidebar, while
    /// identity masking is on.
    View fraudBody(bool shown) {
        const OptionalText workspace = workspaceId();
        // The kind stays in opened_ while hidden, so the stack keeps an entry for it that holds
        // this empty box.
        if (!workspace || !shown) return Box{};
        const auto& vm = inputs().viewModel;
        const auto api = std::make_shared<TempiFraudReviewApi>(vm->service->client(), *workspace);
        // The API object is new at each build, whereas the key changes only with the workspace or
        // the user. arg() with both values replaces them in one pass, so a percent sign in the
        // first is not taken for a place marker.
        return TempiPrivateContent{
            .placeholder = u"Configuration sensible masquée en mode tutoriel"_s,
            .child = TempiFraudReviewPanel{.key = u"fraud:%1:%2"_s.arg(*workspace, vm->actorUid().value_or(QString())),
                                           .api = api,
                                           .monthStart = vm->activeRange().start}};
    }

    View tabBar() {
        const auto divider = tempiSettingsScopeDividerAfterIndex(destinations_);
        Views tabs;
        for (int index = 0; index < destinations_.size(); ++index)
            tabs.append(TempiSettingsNavigationTab{.destination = destinations_[index],
                                                   .showDivider = divider == index,
                                                   .selected = index == selected_,
                                                   .onTap = [this, index] { select(index); }});
        // Tabs past the window's edge are reached by scrolling, and the bar that shows then says that they are there.
        return Column{
            .children = {
                Pad{{kPagePadding, 4, kPagePadding, 0},
                    Scroll{.name = u"tempi-settings-tabs"_s, .axis = Qt::Horizontal, .child = Row{.children = tabs}}},
                Divider{}}};
    }

    /// The shell builds it anew whenever the view model notifies, so a change of workspace is seen here too. A tab's
    /// body is built once it is first shown, then kept behind the others: the first frame builds the shown one alone.
    View build(Context) override {
        // Must come before anything reads destinations_ or selected_, which still belong to the
        // former workspace when the view model has just changed.
        if (configuredWorkspace_ != workspaceId()) reconfigure();
        if (destinations_.isEmpty()) return TempiOwnerOnlyNotice{};
        Views bodies;
        const Kind shown = selectedDestination()->kind;
        // Recorded before the loop, or the tab just chosen would have no body in this frame.
        opened_.insert(shown);
        for (Kind kind : bodyKinds())
            if (opened_.contains(kind))
                bodies.append(
                    Kept{.key = QString::number(int(kind)), .shown = kind == shown, .child = bodyFor(kind, shown)});
        // The workspace is part of the key, so the stack of one workspace is not matched with that
        // of another.
        const View content =
            Stack{.key = u"workspace-settings:"_s + configuredWorkspace_.value_or(QString()), .children = bodies};
        // A narrow window scrolls the tab chosen into sight.
        const View tabs =
            RevealedTab{.name = tempiSettingsDestinationPreferenceValue(*selectedDestination()), .child = tabBar()};
        return Column{.name = u"tempi-settings-navigation"_s, .children = {tabs, Expanded{.child = content}}};
    }

    QList<TempiSettingsDestination> destinations_;
    Generation generation_;
    int selected_ = 0;
    int globalTab_ = 0;
    // Compared with workspaceId() to notice a change of workspace that reached the view model
    // without new inputs.
    OptionalText configuredWorkspace_;
    // The tabs shown since the last configuration, whose bodies are kept.
    QSet<Kind> opened_;
};

} // namespace

View TempiSettingsNavigationTab::build(Context context) const {
    const auto& colors = tempiColors(context);
    const View face =
        Box{.height = kControlHeight,
            .padding = {12, 0},
            .align = Qt::AlignCenter,
            .child = Row{.gap = 6,
                         .children = {Icon{destination.icon, 16},
                                      Text{.text = destination.label, .style = {13, 500}, .maxLines = 1}}}};
    // The name is the destination's preference value, the same that the navigation's build() gives
    // to RevealedTab, so that reveal() can find this tab by it. The two must change together.
    const View tab = Pressable{.name = tempiSettingsDestinationPreferenceValue(destination),
                               .label = destination.accessibilityLabel(),
                               .role = QAccessible::PageTab,
                               .checked = selected,
                               .ink = selected ? colors.text : colors.muted,
                               .radius = kControlRadius - 2,
                               .onTap = onTap,
                               .child = face};
    // An unselected tab has a transparent line of the same height, so choosing a tab does not
    // shift the row.
    const QColor underline = selected ? colors.accent : QColor(Qt::transparent);
    const View marked =
        Column{.gap = 2, .children = {tab, Surface{.fill = underline, .child = Box{.height = kUnderline}}}};
    if (!showDivider) return marked;
    return Row{.gap = 6,
               .children = {marked, Box{.height = kControlHeight - 12, .child = Divider{.axis = Qt::Vertical}}}};
}

std::shared_ptr<ViewState> TempiFlatSettingsNavigation::createState() {
    return std::make_shared<NavigationState>();
}

} // namespace tempi
