/*
 * Shows the teams of the selected workspace as cards and runs their creation, edition, archiving
 * and reactivation. `load()` reads the teams and the catalogue of applications into fields that
 * `build()` turns into cards, and the writes lead back to `load()` instead of patching the list in
 * place. Since the selection can change during a wait, asynchronous work keeps the workspace id it
 * started with and compares it on return. `saving_` shuts the card buttons, the refresh and the
 * creation while a dialog or a write is under way.
 */
#include "features/teams/tempi_workspace_teams_panel.h"

#include <QScopeGuard>

#include "access/supabase_ready.h"
#include "core/generation.h"
#include "data/api/tempi_delivery_invite_api.h"
#include "data/api/tempi_scoped_access_api.h"
#include "domain/people/tempi_privacy.h"
#include "features/teams/tempi_display_preferences.h"
#include "features/teams/tempi_management_page.h"
#include "features/teams/tempi_team_views.h"
#include "features/teams/tempi_workspace_team_dialog.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_management_collection.h"
#include "ui/kit/tempi_team_visuals.h"

namespace tempi {

namespace {

namespace Scoped = TempiScopedAccessSupabaseService;

constexpr double kBorderAlpha = 0.35;
constexpr int kHeaderRadius = 24;

/// After a lost answer: a team of that name that was not there before.
Future<bool> teamCreated(std::shared_ptr<BackendClient> client, QString workspaceId, QString name,
                         QSet<QString> before) {
    // With `before` holding ids a and b, a fresh list of a, b and c confirms the creation when c
    // bears the name. An older team with the same name does not count, as its id is already in
    // `before`.
    co_return tempiNewTeamNamed(co_await Scoped::listWorkspaceTeams(client, workspaceId), name, before).has_value();
}

/// After a lost answer: every save raises the team's revision, which the write was based on.
Future<bool> teamSavedSince(std::shared_ptr<BackendClient> client, QString workspaceId, TempiWorkspaceTeam team) {
    // A write based on revision 4 counts as saved once the list shows 5 or more for that id, and
    // as not saved while it still shows 4.
    for (const auto& now : co_await Scoped::listWorkspaceTeams(client, workspaceId))
        if (now.id == team.id) co_return now.revision > team.revision;
    // A team that is no longer listed counts as not saved.
    co_return false;
}

// The teams, the catalogue and `loadedWorkspaceId_` describe one workspace and are dropped
// together when the selection moves to another, so that cards and rights are not mixed between two
// of them.
class TeamsPanelState : public StateOf<TempiWorkspaceTeamsPanel> {
    void started() override {
        restorePreferences();
        load();
    }

    // Inputs may be handed over again with the same workspace. Ids are compared in their trimmed
    // form, so a difference that trimming removes keeps the list and starts no new read.
    void inputsChanged(const TempiWorkspaceTeamsPanel& old) override {
        if (tempiTrimmedWorkspaceId(old.workspaceId) == workspaceId()) return;
        restorePreferences();
        // Cleared before the read, not after it: otherwise the former workspace's cards would stay
        // on screen, with their buttons, under the new selection until the answer came.
        teams_.clear();
        catalogue_.clear();
        loadedWorkspaceId_.reset();
        load();
    }

    QString workspaceId() const { return tempiTrimmedWorkspaceId(inputs().workspaceId); }

    // The scope and key here must stay equal to those `restorePreferences()` asks for, or a layout
    // would be saved and not found again. The workspace id is part of it, so each workspace keeps
    // its own layout.
    TempiDisplayPreference mosaicPreference() const { return {workspaceId(), u"teams"_s, u"mosaic"_s}; }

    void restorePreferences() {
        applyDisplayPreferences(tempiRestoreDisplayPreferences(workspaceId(), u"teams"_s, {{u"mosaic"_s, u"false"_s}}));
    }

    // Preferences are stored as text. Only the exact value "true" gives the mosaic; a missing or
    // different value falls back to the other layout. The field is assigned without a rebuild
    // because both callers go on to `load()`, which asks for one.
    void applyDisplayPreferences(const QHash<QString, QString>& values) {
        mosaic_ = values.value(u"mosaic"_s) == u"true";
    }

    void chooseLayout(bool mosaic) {
        set(mosaic_, mosaic);
        tempiSaveDisplayPreference(mosaicPreference(), mosaic ? u"true"_s : u"false"_s);
    }

    // To be asked after a `co_await`, before the page's fields are touched: the page may have been
    // removed or moved to another workspace during the wait.
    bool stillFor(const QString& id) const { return mounted() && workspaceId() == id; }

    // Reads the teams, then the catalogue, and publishes both in one rebuild. It may be started
    // again while an earlier call is waiting; the earlier one then drops its result and leaves
    // `loading_` to the newer.
    Future<> load() {
        const QString id = workspaceId();
        // Taken before the empty check, so that losing the selection also outdates a read in
        // flight. With two refreshes running, the first one's answer is ignored even if it arrives
        // last.
        const auto turn = loads_.next();
        if (id.isEmpty()) {
            teams_.clear();
            co_return set(loading_, false);
        }
        loading_ = true;
        error_.clear();
        rebuild();
        const auto client = SupabaseReady::clientOrNull();
        if (!client) {
            error_ = u"Impossible de charger les équipes."_s;
            co_return set(loading_, false);
        }
        // `settle` keeps a failure as a value, so that a failed list does not end the coroutine
        // before `loading_` is lowered, and the two reads can fail independently.
        const auto teams = co_await settle(Scoped::listWorkspaceTeams(client, id));
        const auto catalogue = co_await settle(loadTempiTeamApplications(client));
        if (!stillFor(id) || !turn.isLatest()) co_return;
        // A catalogue that fails to load raises no error on the page: the cards still work and
        // show the application keys in place of names.
        catalogue_ = catalogue.ok() ? catalogue.value() : QList<TempiTeamApplication>();
        if (teams.ok()) {
            // Replaced on success alone. After a failed refresh the previous teams stay visible
            // under the error line, and `loadedWorkspaceId_` still tells which workspace they came
            // from.
            teams_ = teams.value();
            loadedWorkspaceId_ = id;
        } else {
            error_ = u"Impossible de charger les équipes."_s;
        }
        loading_ = false;
        rebuild();
    }

    // `loadedWorkspaceId_` stays empty from a change of workspace until its list has been read
    // once, so the check is given both the workspace whose teams are held and the one now
    // selected.
    bool mayManage() const { return tempiManagementPageMayWrite(context(), loadedWorkspaceId_, workspaceId()); }

    /// Runs the dialog, which saves through `save` and stays open until it is applied; the page is read again after it
    /// closes, also when it was dismissed after a write whose answer was lost.
    Future<> openDialog(std::optional<TempiWorkspaceTeam> team, TempiWorkspaceTeamSave save) {
        // Kept from before the dialog opens, to tell on return whether the page still shows the
        // workspace the dialog was opened for.
        const QString id = workspaceId();
        const bool creating = !team;
        set(saving_, true);
        error_.clear();
        // The result is empty on a dismissal, which gives no success message but does not prove
        // that nothing was written.
        const auto saved = co_await TempiWorkspaceTeamDialog::show(context(), SupabaseReady::clientOrNull(),
                                                                   std::move(team), std::move(save));
        if (!mounted()) co_return;
        // Said apart from the list, which may fail to be read again.
        if (saved) showMessage(context(), creating ? u"Équipe créée."_s : u"Équipe enregistrée."_s);
        saving_ = false;
        // If the workspace changed meanwhile, `inputsChanged()` has already started its own read
        // and this one is skipped. The rebuild that follows is then what shows the buttons enabled
        // again.
        if (stillFor(id)) co_await load();
        rebuild();
    }

    Future<> createTeam() {
        const QString id = workspaceId();
        const auto client = SupabaseReady::clientOrNull();
        // The ids must be noted before the dialog opens. Taken after the write, they could already
        // include the new team, and `teamCreated()` would not recognise it.
        QSet<QString> before;
        for (const auto& team : teams_) before.insert(team.id);
        co_await openDialog(
            std::nullopt,
            {.write = [client, id](TempiWorkspaceTeamDraft draft) -> Future<> {
                 return all(Scoped::createWorkspaceTeam(client, {.workspaceId = id,
                                                                 .name = draft.name,
                                                                 .description = draft.description,
                                                                 .applicationKeys = draft.applicationKeys,
                                                                 .iconKey = draft.iconKey,
                                                                 .colorHex = draft.colorHex}));
             },
             .landed = [client, id, before](
                           TempiWorkspaceTeamDraft draft) { return teamCreated(client, id, draft.name, before); }});
    }

    // Takes the team by value: a reload may replace `teams_` while the dialog is open, and the
    // write and its check both need the revision the user started from.
    Future<> editTeam(TempiWorkspaceTeam team) {
        const QString id = workspaceId();
        const auto client = SupabaseReady::clientOrNull();
        co_await openDialog(
            team, {.write = [client, id, team](TempiWorkspaceTeamDraft draft) -> Future<> {
                       return all(Scoped::updateWorkspaceTeam(client, {.workspaceId = id,
                                                                       .teamId = team.id,
                                                                       .name = draft.name,
                                                                       .description = draft.description,
                                                                       .isActive = team.isActive,
                                                                       .allowedProducts = draft.applicationKeys,
                                                                       .iconKey = draft.iconKey,
                                                                       .colorHex = draft.colorHex,
                                                                       .expectedRevision = team.revision}));
                   },
                   // Every save raises the team's revision, which the write was based on.
                   .landed = [client, id, team](TempiWorkspaceTeamDraft) { return teamSavedSince(client, id, team); }});
    }

    // Archives an active team or reactivates an archived one, sending its name and description
    // unchanged. The target comes from the copy taken at the tap, so a repeat sends the same
    // value. `feminine` follows the French subject: "l’archivage" is masculine, "la réactivation"
    // feminine.
    Future<> toggleTeam(TempiWorkspaceTeam team) {
        const QString id = workspaceId();
        const auto client = SupabaseReady::clientOrNull();
        // Sets the flag rather than flipping it: sent again, it applies nothing new.
        co_await tempiRunManagementWrite(
            {*this, saving_, error_},
            [client, id, team]() -> Future<> {
                return all(Scoped::updateWorkspaceTeam(client, {.workspaceId = id,
                                                                .teamId = team.id,
                                                                .name = team.name,
                                                                .description = team.description,
                                                                .isActive = !team.isActive}));
            },
            [this, id] { return stillFor(id) ? load() : Future<>::ready(); },
            TempiWriteWords{.subject = team.isActive ? u"l’archivage de l’équipe"_s : u"la réactivation de l’équipe"_s,
                            .feminine = !team.isActive});
        // A failure is not told of on another workspace's page.
        if (mounted() && !stillFor(id)) set(error_, QString());
    }

    View card(const TempiWorkspaceTeam& team) {
        const bool open = !saving_ && mayManage();
        // A team with a system key can be edited but not archived: its second button gets no
        // callback. The lambdas copy the team, since the reference received here points into a
        // list that a reload replaces.
        return TempiTeamManagementCard{.key = team.id,
                                       .team = team,
                                       .catalogue = catalogue_,
                                       .onEdit = tapIf(open, [this, team] { editTeam(team); }),
                                       .onToggleArchived =
                                           tapIf(open && isBlank(team.systemKey), [this, team] { toggleTeam(team); })};
    }

    // Refresh stays available during a load, because a newer read outdates the older one. Creation
    // also needs the right to manage, while the layout can be changed at any time.
    View toolbar() {
        return Wrap{.gap = 8,
                    .children = {TempiManagementLayoutSwitch{.mosaic = mosaic_,
                                                             .onChanged = [this](bool on) { chooseLayout(on); }},
                                 IconButton{.name = u"tempi-teams-refresh"_s,
                                            .icon = Icons::refresh,
                                            .tooltip = u"Actualiser"_s,
                                            .onTap = tapIf(!saving_, [this] { load(); })},
                                 Button{.label = u"Créer une équipe"_s,
                                        .icon = Icons::group_add,
                                        .kind = ButtonKind::filled,
                                        .onTap = tapIf(!saving_ && mayManage(), [this] { createTeam(); })}}};
    }

    View build(Context context) override {
        tempiWatchPrivacy(context);
        if (workspaceId().isEmpty())
            return StatusPanel{.icon = Icons::groups, .message = u"Sélectionnez un espace pour gérer ses équipes."_s};
        // Bar, error and cards are not exclusive: a refresh shows the bar above the teams already
        // held, and a failed write shows its error above them.
        Views rows{toolbar()};
        if (loading_) rows.append(ProgressBar{});
        if (!error_.isEmpty()) rows.append(ErrorLine{.text = error_});
        // A list that could not be read is not an empty one.
        if (!loading_ && error_.isEmpty() && teams_.isEmpty())
            rows.append(Card{.child = EmptyState{.text = u"Aucune équipe. Créez par exemple Montage vidéo."_s,
                                                 .icon = Icons::groups}});
        rows.append(TempiManagementCollection{
            .name = u"tempi-teams"_s,
            .cards = each(teams_, [this](const TempiWorkspaceTeam& team) { return card(team); }),
            .mosaic = mosaic_});
        return Scroll{
            .name = u"tempi-teams-page"_s, .padding = kPagePadding, .child = Column{.gap = kPageGap, .children = rows}};
    }

    Generation loads_;
    QList<TempiWorkspaceTeam> teams_;
    QList<TempiTeamApplication> catalogue_;
    OptionalText loadedWorkspaceId_;
    bool loading_ = true;
    bool saving_ = false;
    bool mosaic_ = false;
    QString error_;
};

} // namespace

View TempiTeamManagementCard::build(Context context) const {
    const auto& colors = tempiColors(context);
    const QColor hue = tempiTeamColor(team.colorHex);
    const QString facts = u"%1 membre(s) • %2"_s.arg(team.memberCount).arg(team.isActive ? u"Active"_s : u"Archivée"_s);
    const View emblem = TempiTeamAvatar{team, kHeaderRadius};
    // The description's text is built even when `when` leaves it out, as arguments are evaluated
    // before the call, hence `value_or` on a description that may be absent.
    const View identity = Column{
        .gap = 2,
        .children = {Text{.text = tempiPrivateIdentity(team.name, {.placeholder = u"Équipe"_s}),
                          .style = TempiTextStyles::title(),
                          .maxLines = 2},
                     Muted{.text = facts},
                     when(!isBlank(team.description),
                          Muted{.text = tempiPrivateIdentity(team.description.value_or(QString())), .maxLines = 3})}};
    const View actions = Row{.gap = 2,
                             .children = {IconButton{.name = u"tempi-team-edit"_s,
                                                     .icon = Icons::edit,
                                                     .tooltip = u"Modifier l'équipe"_s,
                                                     .onTap = onEdit},
                                          IconButton{.name = u"tempi-team-archive"_s,
                                                     .icon = team.isActive ? Icons::archive : Icons::unarchive,
                                                     .tooltip = team.isActive ? u"Archiver"_s : u"Réactiver"_s,
                                                     .onTap = onToggleArchived}}};
    // An absent list is treated like an empty one: the heading counts 0 and the placeholder text
    // replaces the chips.
    const QStringList keys = team.allowedProducts.value_or(QStringList());
    Views chips;
    for (const QString& product : keys) {
        const auto entry = std::ranges::find(catalogue, product, &TempiTeamApplication::key);
        // Guards each use of `entry`, which must not be read at `end()`. For keys a and b with a
        // catalogue knowing just a, b still gets a chip, labelled with its key and without a logo,
        // so the chips agree with the heading's count of 2.
        const bool known = entry != catalogue.end();
        const QString label = known ? entry->name : product;
        chips.append(Tooltip{
            .text = known ? entry->description : product,
            .child = Surface{
                .border = colors.border,
                .radius = 14,
                .padding = {6, 4, 10, 4},
                .child = Row{.gap = 6,
                             .children = {TempiTeamApplicationLogo{known ? entry->logo : QString(), 24},
                                          Text{.text = label, .style = TempiTextStyles::label(), .maxLines = 1}}}}});
    }
    // Both branches are wrapped in `View` because a conditional expression needs a common type.
    const View applications = keys.isEmpty() ? View(Muted{.text = u"Aucune application sélectionnée."_s})
                                             : View(Wrap{.gap = 6, .lineGap = 6, .children = chips});
    return Surface{
        .key = key,
        .name = u"tempi-team-card"_s,
        .fill = colors.surface,
        .border = withAlpha(hue, kBorderAlpha),
        .radius = kCardRadius,
        .padding = kCardPadding,
        .child = Column{
            .gap = 10,
            .children = {
                Row{.gap = 12, .align = Cross::start, .children = {emblem, Expanded{.child = identity}, actions}},
                Text{.text = u"Applications autorisées (%1)"_s.arg(keys.size()), .style = TempiTextStyles::strong()},
                applications}}};
}

std::shared_ptr<ViewState> TempiWorkspaceTeamsPanel::createState() {
    return std::make_shared<TeamsPanelState>();
}

} // namespace tempi
