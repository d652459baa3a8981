/*
 * Shows the members of a workspace with a toolbar of search, status, team and layout, and lets a
 * manager change a member's teams or active state. DirectoryState owns the rows and filter values;
 * the toolbar keeps only its search field and reports changes through callbacks. load() reads
 * members and teams together, the filter functions at the end narrow them at each build, and cards
 * get callbacks only while writing is possible. Writes go through save(), which is handed load()
 * to read the list again. A second tab holds the limited members panel, created when first opened.
 */
#include "features/members/tempi_member_directory_panel.h"

#include "access/supabase_ready.h"
#include "backend/write_outcome.h"
#include "core/generation.h"
#include "data/api/tempi_scoped_access_api.h"
#include "domain/people/tempi_member_management_error.h"
#include "domain/people/tempi_privacy.h"
#include "features/members/tempi_limited_members_panel.h"
#include "features/members/tempi_member_team_dialog.h"
#include "features/selectors/tempi_team_filter_menu.h"
#include "features/teams/tempi_display_preferences.h"
#include "features/teams/tempi_management_page.h"
#include "features/teams/tempi_workspace_team_dialog.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/kit/tempi_management_collection.h"
#include "ui/kit/tempi_member_management.h"

namespace tempi {

namespace {

namespace Scoped = TempiScopedAccessSupabaseService;

// Widths for the toolbar. The search field gets what is left after kSearchSpare, kept between the
// narrowest and widest values: a width of 880 leaves 60 and gives 112, 950 gives 130, and from
// 1020 on it stays at 200.
constexpr int kOneLineFrom = 880;
constexpr int kWideTeamFilterFrom = 1150;
constexpr int kSearchSpare = 820;
constexpr int kNarrowestSearch = 112;
constexpr int kWidestSearch = 200;

/// The directory's own words for the refusals that it tells apart; any other failure is said as on every page, by what
/// became of the write, and a lost answer after the list has been read again.
QString memberWriteFailureText(const Failure& failure, const TempiWriteWords& words) {
    // The text given for an empty NetworkError serves as the mark of "nothing specific". A failure
    // that yields any other text has words of its own and is shown with them; comparing texts
    // keeps the list of known refusals in one place.
    static const QString kOwnFallback = tempiMemberManagementError(NetworkError(QString()));
    const QString own = tempiMemberManagementError(failure);
    if (own != kOwnFallback) return own;
    // A write that was not confirmed may still have taken effect, so it must not be reported as a
    // plain failure.
    if (writeFailureOf(failure) == WriteFailure::notConfirmed) return tempiPageWriteUnconfirmedText(words);
    return tempiWriteFailureText(failure, words);
}

// Keeps the rows that carry this workspace's id, in their order, so that a row of another
// workspace never reaches the page.
template <class T>
QList<T> ofWorkspace(const QList<T>& rows, const QString& workspaceId) {
    QList<T> kept;
    for (const T& row : rows)
        if (row.workspaceId == workspaceId) kept.append(row);
    return kept;
}

// The open or closed search field and its text live here; the filtering itself is done by the
// directory, which receives the text through onQueryChanged.
class ToolbarState : public StateOf<TempiMemberDirectoryToolbar> {
    void toggleSearch() {
        searching_ = !searching_;
        // Closing the search must empty both the field and the directory's query. Otherwise the
        // list would stay filtered by a text that is no longer visible.
        if (!searching_) {
            query_->set(QString());
            inputs().onQueryChanged(QString());
        }
        rebuild();
    }

    View build(Context) override {
        // The capture below copies the inputs although `in` is a reference, so the width callback
        // does not depend on the object behind inputs().
        const auto& in = inputs();
        return ByWidth{[this, in](Context, int width) -> View {
            const View search = IconButton{.name = u"tempi-member-search-toggle"_s,
                                           .icon = searching_ ? Icons::search_off : Icons::search,
                                           .tooltip = searching_ ? u"Fermer la recherche"_s : u"Rechercher un membre"_s,
                                           .onTap = [this] { toggleSearch(); }};
            // Present only while searching. The width follows the window as worked out at the
            // constants, so that an open search leaves room for the other items.
            const View field =
                when(searching_, Box{.width = std::clamp(width - kSearchSpare, kNarrowestSearch, kWidestSearch),
                                     .child = TextField{.name = u"tempi-member-search"_s,
                                                        .controller = query_,
                                                        .label = u"Rechercher un membre"_s,
                                                        .masked = tempiPrivacyMaskingEnabled().value(),
                                                        .autofocus = true,
                                                        .onChanged = in.onQueryChanged}});
            // The filter takes 250 from a width of 1150 on and 190 below it. In the single line it
            // is also the one flexible item.
            const View teams = Box{.width = width >= kWideTeamFilterFrom ? 250 : 190,
                                   .child = TempiTeamFilterDropdown{.selectedTeamId = in.selectedTeamId,
                                                                    .options = tempiWorkspaceTeamFilters(in.teams),
                                                                    .onChanged = in.onTeamChanged}};
            const Views items{search,
                              field,
                              TempiMemberStatusSelector{.filter = in.status,
                                                        .activeCount = in.activeCount,
                                                        .inactiveCount = in.inactiveCount,
                                                        .onChanged = in.onStatusChanged},
                              TempiManagementLayoutSwitch{.mosaic = in.mosaic, .onChanged = in.onMosaicChanged},
                              Flexible{.child = teams},
                              IconButton{.name = u"tempi-members-refresh"_s,
                                         .icon = Icons::refresh,
                                         .tooltip = u"Actualiser"_s,
                                         .onTap = in.onRefresh}};
            // From a wide enough window on the items keep one line, the team filter narrowing first; below it they
            // wrap.
            if (width >= kOneLineFrom) return Row{.gap = 8, .children = items};
            return Wrap{.gap = 8, .lineGap = 8, .children = items};
        }};
    }

    bool searching_ = false;
    // The text as typed; the directory keeps its own copy in lower case.
    TextController query_ = makeTextController();
};

// Holds the loaded rows, the filters and the flags of the page. The rows shown are not stored but
// worked out from these at each build, so a changed filter needs no new read.
class DirectoryState : public StateOf<TempiWorkspaceMemberDirectoryPanel> {
    void started() override {
        // The saved layout and status are set before the read begins, so the rows appear with them
        // from the start.
        restorePreferences();
        load();
    }

    void inputsChanged(const TempiWorkspaceMemberDirectoryPanel& old) override {
        // The ids are compared as given; a rebuild for the same workspace keeps rows, filters and
        // search.
        if (old.workspaceId == inputs().workspaceId) return;
        restorePreferences();
        // Nothing of the former workspace may remain: its rows could be acted on under the new id,
        // and its team or search text could hide the new members.
        members_.clear();
        teams_.clear();
        selectedTeamId_.reset();
        query_.clear();
        // Writing is judged by this id against the current one, so it is emptied until the new
        // workspace has been read.
        loadedWorkspaceId_.reset();
        load();
    }

    QString workspaceId() const { return tempiTrimmedWorkspaceId(inputs().workspaceId); }

    // Preferences are kept by workspace, so each workspace can have its own layout and status.
    TempiDisplayPreference preference(const QString& name) const { return {workspaceId(), u"members"_s, name}; }

    // The values given for a workspace without saved choices are the same as the initial ones of
    // mosaic_ and status_.
    void restorePreferences() {
        applyDisplayPreferences(tempiRestoreDisplayPreferences(workspaceId(), u"members"_s,
                                                               {{u"mosaic"_s, u"false"_s}, {u"status"_s, u"all"_s}}));
    }

    void applyDisplayPreferences(const QHash<QString, QString>& values) {
        // Only the exact word "true" turns the mosaic on; a missing or different value gives the
        // list.
        mosaic_ = values.value(u"mosaic"_s) == u"true";
        status_ = tempiMemberStatusFilterNamed(values.value(u"status"_s));
    }

    Future<> load() {
        const QString id = workspaceId();
        // The turn is taken before the test for an empty id, so that leaving a workspace also
        // outdates a read still under way for it.
        const auto turn = loads_.next();
        if (id.isEmpty()) co_return set(loading_, false);
        // The rows are not cleared here: on a refresh they stay visible, and card() withholds
        // their actions while loading_ is set.
        loading_ = true;
        error_.clear();
        rebuild();
        const auto client = SupabaseReady::clientOrNull();
        // Without a client no request can be made, so the load ends with the same message as a
        // failed read.
        if (!client) {
            error_ = u"Impossible de charger les membres."_s;
            co_return set(loading_, false);
        }
        const auto members = settle(Scoped::listWorkspaceMembers(client, id));
        const auto teams = settle(Scoped::listWorkspaceTeams(client, id));
        const auto read = co_await members;
        const auto teamsRead = co_await teams;
        // Only the latest load may write to the page. If refresh is tapped twice, the first answer
        // is dropped even if it arrives last, and loading_ is left for the second to clear.
        if (!mounted() || !turn.isLatest()) co_return;
        if (read.ok() && teamsRead.ok()) {
            members_ = ofWorkspace(read.value(), id);
            teams_ = ofWorkspace(teamsRead.value(), id);
            // Set only after both reads have succeeded, so a failed first read leaves the page
            // without a loaded workspace.
            loadedWorkspaceId_ = id;
            // The chosen team may have been removed since the last read. The filter then returns
            // to all teams, as a stale id could leave the list empty. With no team chosen, the
            // reset changes nothing.
            const bool known =
                std::ranges::any_of(teams_, [&](const auto& team) { return team.id == selectedTeamId_; });
            if (!known) selectedTeamId_.reset();
        } else {
            // After a failed refresh the earlier rows stay under the error line.
            error_ = u"Impossible de charger les membres."_s;
        }
        loading_ = false;
        rebuild();
    }

    // Instead of fixed words it hands over a function that turns a failure into text, so that the
    // refusals known to the directory keep their own wording.
    Future<> save(Task<> action, TempiWriteWords words) {
        co_await tempiRunManagementWrite(
            {*this, saving_, error_}, std::move(action), [this] { return load(); },
            [words](const Failure& failure) { return memberWriteFailureText(failure, words); });
    }

    // Takes the id that was read as well as the one on screen, since the two differ between a
    // switch of workspace and the end of its load.
    bool mayManage() const { return tempiManagementPageMayWrite(context(), loadedWorkspaceId_, workspaceId()); }

    Future<> setActive(TempiWorkspaceMember member, bool value) {
        const auto client = SupabaseReady::clientOrNull();
        // Carries the wanted state together with the one the page was showing. The empty fallback
        // for the profile id is not reached from a card, which offers the switch only with a
        // non-blank id.
        const TempiMemberTeamsApi::ActiveChange change{workspaceId(), member.agentProfileId.value_or(QString()), value,
                                                       member.isActive};
        co_await save([client, change] { return TempiMemberTeamsApi::setMemberActive(client, change); },
                      {.subject = value ? u"l’activation du membre"_s : u"la désactivation du membre"_s});
    }

    /// The team made inside the choice of teams, once the list is read again; nothing when the page moved on. A
    /// creation left unconfirmed may have made one: the list is read again too.
    Future<std::optional<TempiWorkspaceTeam>> createTeam(QString workspaceId) {
        // Asked again after each wait, when the page may be closed or showing another workspace;
        // hence `self`, not `this`.
        const auto current = [self = self<DirectoryState>(), workspaceId] {
            return self->mounted() && self->workspaceId() == workspaceId;
        };
        const auto created =
            co_await tempiCreateMemberTeam(context(), current, SupabaseReady::clientOrNull(), workspaceId);
        if (!current()) co_return std::nullopt;
        // Awaited so that teams_ has been read again before the new team goes back to the dialog.
        if (created.team || created.unconfirmed) co_await load();
        co_return created.team;
    }

    Future<> changeTeams(TempiWorkspaceMember member) {
        // Fixed for the whole choice: teams created inside the dialog and the final write both
        // belong to the workspace in which it was opened.
        const QString id = workspaceId();
        const TempiWorkspaceMemberTeamDialog dialog{
            .initialTeamIds = member.assignedTeamIds(),
            .memberName = member.displayName,
            .teams = teams_,
            .onCreate = [self = self<DirectoryState>(), id] { return self->createTeam(id); }};
        const auto chosen = co_await dialog.show(context());
        // The member and user ids are dereferenced below without a test of their own, so
        // canChangeTeam() must be false whenever either is missing. Unlike the limited panel, this
        // page accepts several teams.
        if (!chosen || !mounted() || workspaceId() != id || !member.canChangeTeam()) co_return;
        const auto client = SupabaseReady::clientOrNull();
        // The previous teams go along with the chosen ones, as they stood when the card was built.
        const TempiMemberTeamsApi::TeamsChange change{id, *member.memberId, *member.userUid, *chosen,
                                                      member.assignedTeamIds()};
        co_await save([client, change] { return TempiMemberTeamsApi::setMemberTeams(client, change); },
                      {.subject = u"le changement d’équipes du membre"_s, .feminine = false});
    }

    View card(const TempiWorkspaceMember& member) {
        // While a read or write runs, or without the right to manage, cards receive empty
        // callbacks. The two actions have conditions of their own too: teams need canChangeTeam(),
        // the active switch needs a profile id.
        const bool open = !loading_ && !saving_ && mayManage();
        return TempiMemberManagementCard{
            .key = member.memberId.value_or(member.email),
            .member = member,
            .mosaic = mosaic_,
            .teams = teams_,
            .onChangeTeams = tapIf(open && member.canChangeTeam(), [this, member] { changeTeams(member); }),
            .onActiveChanged = open && !isBlank(member.agentProfileId)
                                   ? Callback<bool>([this, member](bool value) { setActive(member, value); })
                                   : Callback<bool>()};
    }

    // The workspace is the key, in step with inputsChanged(), which clears the query for a new
    // one. Text is lowered before it is stored because tempiShownMembers() lowers only the
    // member's side of the comparison.
    View toolbar(int activeCount, int inactiveCount) {
        return TempiMemberDirectoryToolbar{
            .key = workspaceId(),
            .status = status_,
            .mosaic = mosaic_,
            .activeCount = activeCount,
            .inactiveCount = inactiveCount,
            .teams = teams_,
            .selectedTeamId = selectedTeamId_,
            .onQueryChanged = [this](const QString& text) { set(query_, text.toLower()); },
            .onStatusChanged =
                [this](TempiMemberStatusFilter filter) {
                    set(status_, filter);
                    // Stored under the name and page that restorePreferences() reads; the same
                    // holds for the layout below.
                    tempiSaveDisplayPreference(preference(u"status"_s), tempiMemberStatusFilterName(filter));
                },
            .onMosaicChanged =
                [this](bool mosaic) {
                    set(mosaic_, mosaic);
                    tempiSaveDisplayPreference(preference(u"mosaic"_s), mosaic ? u"true"_s : u"false"_s);
                },
            .onTeamChanged = [this](const OptionalText& teamId) { set(selectedTeamId_, teamId); },
            .onRefresh = tapIf(!saving_, [this] { load(); })};
    }

    /// The limited collaborators have no place of their own in the settings: they are reached from here.
    View build(Context context) override {
        tempiWatchPrivacy(context);
        if (workspaceId().isEmpty())
            return StatusPanel{.icon = Icons::groups, .message = u"Sélectionnez un espace pour ses membres."_s};
        const View choice = Segmented{.name = u"tempi-members-view"_s,
                                      .choices = {{.label = u"Annuaire des membres"_s, .icon = Icons::groups},
                                                  {.label = u"Membres limités"_s, .icon = Icons::lock_outline}},
                                      .selected = limited_ ? 1 : 0,
                                      .onChanged = [this](int index) {
                                          // Never goes back to false, so the limited panel is not
                                          // created before its first visit and stays in the tree,
                                          // with its loaded list, after a return to the directory.
                                          seenLimited_ = seenLimited_ || index == 1;
                                          set(limited_, index == 1);
                                      }};
        return Column{
            .children = {
                Pad{{kPagePadding, kPagePadding, kPagePadding, 0}, Row{.children = {choice}}},
                Expanded{.child = Stack{.children = {
                                            Kept{.shown = !limited_, .child = directory()},
                                            Kept{.shown = limited_,
                                                 .child = when(limited_ || seenLimited_,
                                                               TempiWorkspaceMembersPanel{inputs().workspaceId})},
                                        }}}}};
    }

    View directory() {
        // The counts follow the team filter but not the status or the search. A team of 5 with 3
        // active members shows 3 and 2, even when the search leaves a single card.
        const auto inTeam = tempiMembersInTeam(members_, selectedTeamId_);
        const int active = int(std::ranges::count_if(inTeam, &TempiWorkspaceMember::isActive));
        Views rows{toolbar(active, int(inTeam.size()) - active)};
        if (loading_) rows.append(ProgressBar{});
        if (!error_.isEmpty()) rows.append(ErrorLine{.name = u"tempi-members-error"_s, .text = error_});
        // A directory that could not be read is not an empty one.
        if (!loading_ && error_.isEmpty() && members_.isEmpty())
            rows.append(Card{
                .child = EmptyState{.text = u"Aucun membre existant pour cet espace."_s, .icon = Icons::group_off}});
        // The empty message above depends on members_, not on this list: filters that match nobody
        // show no cards and no message.
        const auto shown = tempiShownMembers(members_, {selectedTeamId_, status_, query_});
        rows.append(TempiManagementCollection{
            .name = u"tempi-members"_s,
            .cards = each(shown, [this](const TempiWorkspaceMember& member) { return card(member); }),
            .mosaic = mosaic_});
        return Scroll{.name = u"tempi-members-page"_s,
                      .padding = kPagePadding,
                      .child = Column{.gap = kPageGap, .children = rows}};
    }

    bool limited_ = false;
    bool seenLimited_ = false;
    // Numbers the loads, so that each one can tell whether a later one has begun.
    Generation loads_;
    QList<TempiWorkspaceMember> members_;
    QList<TempiWorkspaceTeam> teams_;
    OptionalText loadedWorkspaceId_;
    // True from the start, so that an unread directory is not shown as empty.
    bool loading_ = true;
    bool saving_ = false;
    bool mosaic_ = false;
    TempiMemberStatusFilter status_ = TempiMemberStatusFilter::all;
    OptionalText selectedTeamId_;
    // In lower case, as tempiShownMembers() expects it.
    QString query_;
    QString error_;
};

} // namespace

// No team means no filter. A member of several teams is found under each of them, and one without
// a team only when no filter is set.
QList<TempiWorkspaceMember> tempiMembersInTeam(const QList<TempiWorkspaceMember>& members, const OptionalText& teamId) {
    if (!teamId) return members;
    QList<TempiWorkspaceMember> kept;
    for (const auto& member : members)
        if (member.assignedTeamIds().contains(*teamId)) kept.append(member);
    return kept;
}

// A member has to pass the team, the status and the search together; the order of the list is
// kept.
QList<TempiWorkspaceMember> tempiShownMembers(const QList<TempiWorkspaceMember>& members,
                                              const TempiMemberDirectoryFilter& filter) {
    QList<TempiWorkspaceMember> kept;
    for (const auto& member : tempiMembersInTeam(members, filter.teamId)) {
        // With the status `all` neither of these two tests applies.
        if (filter.status == TempiMemberStatusFilter::active && !member.isActive) continue;
        if (filter.status == TempiMemberStatusFilter::inactive && member.isActive) continue;
        // Name, address and team names form one text, so a search for "nord" finds a member
        // through the team "Nord" too. The spaces keep the end of one part from joining the start
        // of the next.
        const QString haystack =
            (member.displayName + u' ' + member.email + u' ' + member.assignedTeamNames().join(u' ')).toLower();
        // An empty query is contained in every text and lets everyone through. One with capitals
        // would match nothing, so callers must lower it first.
        if (haystack.contains(filter.query)) kept.append(member);
    }
    return kept;
}

std::shared_ptr<ViewState> TempiWorkspaceMemberDirectoryPanel::createState() {
    return std::make_shared<DirectoryState>();
}

std::shared_ptr<ViewState> TempiMemberDirectoryToolbar::createState() {
    return std::make_shared<ToolbarState>();
}

} // namespace tempi
