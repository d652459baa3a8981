#include "features/selectors/tempi_scope_selector.h"

#include "features/selectors/tempi_scope_dialog.h"
#include "features/selectors/tempi_team_filter_menu.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_member_avatar.h"
#include "ui/kit/tempi_toolbars.h"
#include "viewmodel/tempi_member_rules.h"

namespace tempi {
namespace {

constexpr int kDialogWidth = 560;

class TempiScopeSelectorState : public StateOf<TempiScopeSelector> {
    void started() override { dialogData_.set(inputs().data); }

    void inputsChanged(const TempiScopeSelector&) override {
        context().afterFrame([this] { dialogData_.set(inputs().data); });
    }

    OptionalText groupId() const { return cleaned(inputs().data.selection.teamId); }
    OptionalText memberUid() const { return cleaned(inputs().data.selection.memberUid); }

    std::optional<TempiMemberProfile> currentMember() const {
        if (!memberUid()) return {};
        if (const auto listed = tempiFindMember(inputs().data.members, *memberUid())) return listed;
        const auto& profile = inputs().selectedMemberProfile;
        return profile && profile->userUid == memberUid() ? profile : std::nullopt;
    }

    Future<void> openTeamMenu() {
        const auto option = co_await tempiShowTeamFilterMenu(context(), context().bounds(), groupId(),
                                                             tempiPlanningTeamFilters(inputs().data.groups));
        if (option && mounted()) inputs().onChanged({.teamId = option->teamId});
    }

    Future<void> openMemberDialog() {
        const auto chosen = co_await tempiShowDialog<TempiScopeSelection>(
            context(), {.maxWidth = kDialogWidth}, [this](Context dialog, Close<TempiScopeSelection> close) {
                dialog.watch(dialogData_);
                return TempiScopeDialog{dialogData_.value(), close};
            });
        if (chosen && mounted()) inputs().onChanged({chosen->memberUid, groupId()});
    }

    View teamTrigger() {
        const TempiScopeDialogData& data = inputs().data;
        const auto team = tempiSelectedWorkspaceTeam(data.groups, groupId());
        const QString unnamed = groupId() ? u"Équipe indisponible"_s : u"Toutes les équipes"_s;
        return TempiFilterTrigger{.name = u"tempi-global-team-filter"_s,
                                  .title = u"Filtrage par équipe"_s,
                                  .value = team ? tempiPrivateIdentity(team->team.name, {u"Équipe"_s}) : unnamed,
                                  .icon = Icons::groups,
                                  .active = groupId().has_value(),
                                  .onTap = tapIf(!data.loading || !data.groups.isEmpty(), [this] { openTeamMenu(); })};
    }

    View memberTrigger() {
        const auto member = currentMember();
        const QString unnamed = memberUid() ? u"Membre sélectionné"_s : u"Tous les employés"_s;
        const QString value = member ? tempiMemberName(*member) : unnamed;
        const OptionalText photo = member ? cleaned(member->avatarUrl) : std::nullopt;
        return TempiFilterTrigger{
            .name = u"tempi-global-member-filter"_s,
            .title = u"Filtrage par employé"_s,
            .value = value,
            .icon = Icons::person,
            .active = member.has_value(),
            .onTap = [this] { openMemberDialog(); },
            .leading =
                when(photo.has_value(), TempiMemberAvatar{.displayName = value, .photoUrl = photo, .radius = 11})};
    }

    View build(Context context) override {
        tempiWatchPrivacy(context);
        return Row{.children = {Expanded{.child = teamTrigger()}, Divider{Qt::Vertical, 24},
                                Expanded{.child = memberTrigger()}}};
    }

    /// An open dialog lies outside this view's subtree, and follows its inputs through this.
    ValueNotifier<TempiScopeDialogData> dialogData_;
};

} // namespace

std::shared_ptr<ViewState> TempiScopeSelector::createState() {
    return std::make_shared<TempiScopeSelectorState>();
}

View TempiCaptureScopeToggle::build(Context) const {
    enum Segment { neither = -1, wholeTeam, onlyMe };
    const OptionalText ownUid = cleaned(ownUserId);
    const bool offersOwn = ownUid && isOwnWorkspace;
    const bool showsOwn = offersOwn && cleaned(selection.memberUid) == ownUid;
    const bool showsAll = isBlank(selection.memberUid) && isBlank(selection.teamId);
    const Segment current = showsOwn ? onlyMe : (showsAll ? wholeTeam : neither);
    return Segmented{.name = u"tempi-capture-scope-toggle"_s,
                     .choices = {{.label = u"Toute l'équipe"_s,
                                  .icon = Icons::groups,
                                  .tooltip = u"Afficher les captures de toute l'équipe autorisée"_s},
                                 {.label = u"Moi seul"_s,
                                  .icon = Icons::person,
                                  .tooltip = offersOwn ? u"Afficher uniquement mes captures"_s
                                                       : u"Mes captures sont disponibles dans mon espace"_s,
                                  .enabled = offersOwn}},
                     .selected = current,
                     .onChanged = [current, ownUid, report = onChanged](int segment) {
                         if (segment != current) report({.memberUid = segment == onlyMe ? ownUid : std::nullopt});
                     }};
}

} // namespace tempi
