/*
 * Builds the dialog in which a member's teams are ticked, and hands the chosen ids back without
 * storing them anywhere. show opens it and waits; the state starts from
 * tempiMemberTeamInitialSelection, redraws after each change, and ends through onDone or onCancel.
 * Two lists carry the work: the teams known to the dialog, which grow when one is created here,
 * and the ids selected among them. What is offered is worked out anew from both at each build.
 */
#include "features/members/tempi_member_team_dialog.h"

#include "domain/people/tempi_privacy.h"
#include "features/teams/tempi_team_views.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {

namespace {

constexpr int kDialogWidth = 600;
constexpr int kContentWidth = 480;
// Share of the window height given to the scrolling list, with a floor of 160: a window 900 high
// gives 495, one 200 high gives 110 and so 160.
constexpr double kListShare = 0.55;

bool isOwners(const TempiWorkspaceTeam& team) {
    return team.systemKey == u"owners";
}

class MemberTeamsState : public StateOf<TempiWorkspaceMemberTeamDialog> {
    void started() override {
        working_ = inputs().teams;
        selected_ = tempiMemberTeamInitialSelection(working_, inputs().initialTeamIds, inputs().currentTeamId);
        // The initial ids come before the current one, so with initial a and current b a single
        // choice keeps a.
        if (inputs().singleChoice && selected_.size() > 1) selected_ = selected_.mid(0, 1);
    }

    QList<TempiWorkspaceTeam> listed() const { return tempiMemberTeamChoices(working_, selected_); }

    // The id is removed before it is added again, so it never appears twice: with a and b
    // selected, ticking a gives b, a. In single choice the list is emptied first, so ticking b
    // over a leaves b, and unticking b leaves nothing.
    void tick(const TempiWorkspaceTeam& team, bool on) {
        if (isOwners(team)) return;
        if (inputs().singleChoice) selected_.clear();
        selected_.removeAll(team.id);
        if (on) selected_.append(team.id);
        rebuild();
    }

    // Takes the choices, not the rows that the search lets through, so teams hidden by the query
    // are selected too. The owners' team is never added here: listed holds it only when it is
    // already selected.
    void selectAll() {
        for (const auto& team : listed())
            if (!selected_.contains(team.id)) selected_.append(team.id);
        rebuild();
    }

    // Drops every id except that of an owners' team found in working_, which is therefore still
    // ticked afterwards.
    void clearAll() {
        selected_.removeIf([this](const QString& id) {
            return !std::ranges::any_of(working_, [&](const auto& team) { return team.id == id && isOwners(team); });
        });
        rebuild();
    }

    // The button that calls this exists only when onCreate is set, and takes no tap while
    // creating_ is true, so two creations never overlap. Cancel and save are held back by the same
    // flag.
    Future<> create() {
        creating_ = true;
        error_.clear();
        rebuild();
        const auto created = co_await settle(inputs().onCreate());
        // The dialog may be gone by the time the team is made; its state is then left alone.
        if (!mounted()) co_return;
        if (!created.ok()) {
            error_ = u"Impossible de créer l'équipe. Réessayez."_s;
        } else if (const auto team = created.value()) {
            // Any entry with the same id goes first, so working_ holds the team once, in its
            // newest form. An empty result skips this branch and changes nothing in the lists.
            working_.removeIf([&](const auto& each) { return each.id == team->id; });
            working_.append(*team);
            if (inputs().singleChoice) selected_.clear();
            if (!selected_.contains(team->id)) selected_.append(team->id);
            // Without this, a query typed earlier could hide the row of the team just created and
            // selected.
            search_->set(QString());
        }
        creating_ = false;
        rebuild();
    }

    // Sorts a copy, so selected_ keeps the order of ticking; b, a is returned as a, b.
    void save() {
        QStringList ids = selected_;
        std::ranges::sort(ids);
        inputs().onDone(ids);
    }

    // The callback holds the team by value because the reference points into a list local to
    // build, gone by the time the box is ticked. The owners' team gets an empty callback, and tick
    // refuses it as well.
    View row(const TempiWorkspaceTeam& team, bool masked) {
        const bool owners = isOwners(team);
        const View check = Checkbox{.name = u"member-team-"_s + team.id,
                                    .label = masked ? u"Équipe"_s : team.name,
                                    .description = u"%1 membre(s)"_s.arg(team.memberCount),
                                    .value = selected_.contains(team.id),
                                    .onChanged = owners ? Callback<bool>()
                                                        : Callback<bool>([this, team](bool on) { tick(team, on); })};
        return Row{.key = team.id, .gap = 10, .children = {TempiTeamAvatar{team, 16}, Expanded{.child = check}}};
    }

    View build(Context context) override {
        const bool masked = tempiWatchPrivacy(context);
        const QString query = search_->value().toLower();
        const QList<TempiWorkspaceTeam> choices = listed();
        Views rows;
        for (const auto& team : choices)
            if (team.name.toLower().contains(query)) rows.append(row(team, masked));
        // Tests the choices, not the rows: a search that finds nothing does not bring up this
        // message.
        if (choices.isEmpty()) rows.append(Muted{.text = u"Aucune équipe active disponible."_s});

        const bool single = inputs().singleChoice;
        const View counter =
            Row{.gap = 8,
                .children = {Expanded{.child = Text{.text = u"%1 sélectionnée(s)"_s.arg(selected_.size()),
                                                    .style = TempiTextStyles::strong()}},
                             when(!single, Button{.label = u"Tout sélectionner"_s,
                                                  .kind = ButtonKind::text,
                                                  .onTap = [this] { selectAll(); }}),
                             IconButton{.name = u"tempi-member-teams-clear"_s,
                                        .icon = Icons::remove_done,
                                        .tooltip = u"Tout décocher"_s,
                                        .onTap = [this] { clearAll(); }}}};
        const int listHeight = int(context.windowSize().height() * kListShare);
        const View content = Box{
            .width = kContentWidth,
            .child = Column{
                .gap = 10,
                .children = {
                    when(!inputs().memberName.isEmpty(),
                         Text{.text = tempiPrivatePerson(inputs().memberName), .style = TempiTextStyles::title()}),
                    when(bool(inputs().onCreate),
                         Row{.children = {Button{.label = creating_ ? u"Création en cours…"_s : u"Créer une équipe"_s,
                                                 .icon = Icons::group_add,
                                                 .kind = ButtonKind::text,
                                                 .onTap = tapIf(!creating_, [this] { create(); })}}}),
                    LiveNotice{.text = error_, .tone = Tone::danger},
                    Muted{.text = single ? u"Choisissez une équipe."_s
                                         : u"Choisissez une ou plusieurs équipes. Les applications autorisées se "
                                           "cumulent."_s},
                    SearchField{.name = u"tempi-member-teams-search"_s,
                                .controller = search_,
                                .hint = u"Rechercher une équipe"_s,
                                .masked = masked,
                                .onChanged = [this](const QString&) { rebuild(); }},
                    counter,
                    Box{.maxHeight = std::max(160, listHeight),
                        .child = Scroll{.child = Column{.gap = 6, .children = rows}}},
                    when(selected_.isEmpty(),
                         Muted{.text = u"Sans équipe : aucun accès aux applications de l’espace."_s})}}};
        return DialogBody{.name = u"tempi-member-teams-dialog"_s,
                          .title = u"Équipes du membre"_s,
                          .content = content,
                          .actions = {Button{.label = u"Annuler"_s,
                                             .kind = ButtonKind::text,
                                             .onTap = tapIf(!creating_, [cancel = inputs().onCancel] { cancel(); })},
                                      Button{.name = u"tempi-member-teams-save"_s,
                                             .label = u"Enregistrer"_s,
                                             .icon = Icons::check,
                                             .kind = ButtonKind::filled,
                                             .onTap = tapIf(!creating_, [this] { save(); })}}};
    }

    QList<TempiWorkspaceTeam> working_;
    // Ids without duplicates, in the order they were selected; a change shows only after rebuild.
    QStringList selected_;
    TextController search_ = makeTextController();
    bool creating_ = false;
    QString error_;
};

} // namespace

// Duplicates and ids of unknown or inactive teams drop out, and the first place of each is kept.
// With a and c active and b inactive, initial a, b, a and current c give a, c.
QStringList tempiMemberTeamInitialSelection(const QList<TempiWorkspaceTeam>& teams, const QStringList& initialIds,
                                            const OptionalText& currentId) {
    QStringList wanted = initialIds;
    if (currentId) wanted.append(*currentId);
    QStringList selection;
    for (const QString& id : wanted) {
        const bool active =
            std::ranges::any_of(teams, [&](const auto& team) { return team.id == id && team.isActive; });
        if (active && !selection.contains(id)) selection.append(id);
    }
    return selection;
}

QList<TempiWorkspaceTeam> tempiMemberTeamChoices(const QList<TempiWorkspaceTeam>& teams, const QStringList& selected) {
    QList<TempiWorkspaceTeam> choices;
    for (const auto& team : teams)
        if (team.isActive && (!isOwners(team) || selected.contains(team.id))) choices.append(team);
    return choices;
}

std::shared_ptr<ViewState> TempiWorkspaceMemberTeamDialog::createState() {
    return std::make_shared<MemberTeamsState>();
}

Future<std::optional<QStringList>> TempiWorkspaceMemberTeamDialog::show(Context opener) const {
    // The caller's onDone and onCancel are replaced on a copy, so that both buttons end the wait
    // of show. Closing with ids returns them; closing without a value returns an empty result. The
    // captured dialog is const inside the lambda, hence the second copy.
    return tempiShowDialog<QStringList>(opener, {.maxWidth = kDialogWidth},
                                        [given = *this](Context, Close<QStringList> close) {
                                            TempiWorkspaceMemberTeamDialog dialog = given;
                                            dialog.onDone = [close](QStringList ids) { close(ids); };
                                            dialog.onCancel = [close] { close(); };
                                            return dialog;
                                        });
}

} // namespace tempi
