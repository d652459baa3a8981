/*
 * Narrows and reorders a planning by a filter of people, and runs the dialog in which that filter
 * is chosen. The scope's state holds the filter in force; its build hands the filtered schedule,
 * with the button that opens the dialog, to the builder it was given. The dialog edits a draft of
 * its own, and only "Appliquer" sends it back. The scope then takes the answer only if it is still
 * mounted and neither a newer choice nor another key or workspace came meanwhile. Photos load
 * apart, and the dialog works without them.
 */
#include "features/planning/tempi_schedule_people.h"

#include "core/generation.h"
#include "core/memo.h"
#include "domain/people/tempi_privacy.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_member_avatar.h"

namespace tempi {
namespace {

// Both width and height of the dialog's content; show() lets the whole dialog be 64 wider, 504 at
// most.
constexpr int kDialogSide = 440;

/// Everybody in the planning's own order, where every row's agent is in the planning: the filter would give the same
/// agents and rows, copied, in the frame that first shows the weeks and at every new answer.
bool keepsEverything(const TempiSchedulePeopleFilter& filter, const TempiTeamScheduleMatrix& matrix) {
    // A set of ids counts as a filter even if it names everybody, which is why chosen() gives none
    // in that case.
    if (filter.agentIds || filter.order != TempiSchedulePeopleOrder::schedule) return false;
    QSet<QString> agents;
    agents.reserve(matrix.agents.size());
    for (const TempiScheduleAgent& agent : matrix.agents) agents.insert(agent.agentProfileId);
    const auto known = [&](const TempiScheduleWeekRow& row) { return agents.contains(row.agentProfileId); };
    // One row of an unknown agent, in either week, is enough to send the planning through the
    // filter. An empty week passes.
    return std::ranges::all_of(matrix.week1, known) && std::ranges::all_of(matrix.week2, known);
}

class PeopleDialogState : public StateOf<TempiSchedulePeopleDialog> {
    void started() override {
        // A filter without ids ticks everybody. Ids of the filter that are no longer among the
        // agents are left out, so that chosen() can compare the two sizes.
        for (const TempiScheduleAgent& agent : inputs().agents)
            if (!inputs().filter.agentIds || inputs().filter.agentIds->contains(agent.agentProfileId))
                selected_.insert(agent.agentProfileId);
        order_ = inputs().filter.order;
        loadAvatars();
    }

    Future<> loadAvatars() {
        const auto urls = co_await tempiLoadPlanningAvatars(inputs().agents, inputs().loader, inputs().workspaceId);
        // The dialog may have been closed during the wait. An empty answer changes nothing, so it
        // causes no rebuild.
        if (mounted() && !urls.isEmpty()) set(avatars_, urls);
    }

    void toggle(const QString& id, bool on) {
        if (on)
            selected_.insert(id);
        else
            selected_.remove(id);
        // The set was changed in place, so the rebuild has to be asked for, here and in the two
        // buttons for the whole list.
        rebuild();
    }

    TempiSchedulePeopleFilter chosen() const {
        // With 12 agents, 12 ticked gives no ids, so agents who join later are shown too, while 11
        // ticked gives a set of 11. None ticked gives an empty set, which is not the same as no
        // set. The comparison relies on each agent having an id of its own.
        const bool everybody = selected_.size() == inputs().agents.size();
        return {.agentIds = everybody ? std::nullopt : std::optional(selected_), .order = order_};
    }

    /// The box leads, then the member's avatar and name, which toggle it too.
    View person(const TempiScheduleAgent& agent, bool masked) {
        const QString name = tempiPrivatePerson(agent.displayLabel, masked);
        const QString id = agent.agentProfileId;
        const bool chosen = selected_.contains(id);
        // Keeps its own copy of the id, as it is called long after this function has returned.
        const auto toggled = [this, id](bool on) { toggle(id, on); };
        const View avatar = TempiMemberAvatar{.displayName = name,
                                              .photoUrl = masked ? std::nullopt : std::optional(avatars_.value(id))};
        // A tap on the row asks for the opposite of what this build showed, while the box passes
        // its new value; both end in toggle().
        return Pressable{.key = u"planning-person-"_s + id,
                         .name = u"planning-person-"_s + id,
                         .label = name,
                         .role = QAccessible::CheckBox,
                         .checked = chosen,
                         .onTap = [toggled, chosen] { toggled(!chosen); },
                         .child = Row{.gap = 10,
                                      .children = {Checkbox{.value = chosen, .onChanged = toggled}, avatar,
                                                   Flexible{.child = Text{.text = name}}}}};
    }

    View build(Context context) override {
        const bool masked = tempiWatchPrivacy(context);
        // Without this watch, typing would not narrow the rows. The search only hides rows: people
        // ticked before stay ticked while out of sight.
        context.watch(*search_);
        Views rows;
        for (const TempiScheduleAgent& agent : inputs().agents)
            if (tempiSchedulePersonMatches(agent, search_->value())) rows.append(person(agent, masked));
        QList<Choice> orders;
        // The dropdown speaks in positions, which are cast to and from the enum, so this list must
        // keep the enum's numeric order, starting at 0.
        for (const auto order : {TempiSchedulePeopleOrder::schedule, TempiSchedulePeopleOrder::nameAscending,
                                 TempiSchedulePeopleOrder::nameDescending})
            orders.append({.label = tempiSchedulePeopleOrderLabel(order)});
        // Counts the whole selection, not the rows found: 3 ticked of 12 reads "3/12" whatever the
        // search says.
        const QString count = u"%1/%2 sélectionnées"_s.arg(selected_.size()).arg(inputs().agents.size());
        const View counter =
            Row{.gap = 8,
                .children = {Expanded{.child = Text{.text = count}},
                             Button{.label = u"Tout sélectionner"_s,
                                    .kind = ButtonKind::text,
                                    .onTap =
                                        [this] {
                                            // Goes through all the agents, including those the
                                            // search hides.
                                            for (const TempiScheduleAgent& agent : inputs().agents)
                                                selected_.insert(agent.agentProfileId);
                                            rebuild();
                                        }},
                             Button{.label = u"Tout désélectionner"_s, .kind = ButtonKind::text, .onTap = [this] {
                                        selected_.clear();
                                        rebuild();
                                    }}}};
        const View list =
            Box{.width = kDialogSide,
                .height = kDialogSide,
                // The bar beside the fields rather than over them.
                .child = Scroll{
                    .padding = {0, 0, kScrollBarThickness + 4, 0},
                    .child = Column{
                        .gap = 10,
                        .children = {
                            Text{.text = u"Choisissez les personnes incluses dans l’affichage et les effectifs."_s},
                            SearchField{.name = u"planning-people-search"_s,
                                        .controller = search_,
                                        .hint = u"Rechercher une personne"_s},
                            Dropdown{.name = u"planning-people-order"_s,
                                     .label = u"Trier par"_s,
                                     .choices = orders,
                                     .selected = int(order_),
                                     .onChanged = [this](int index) { set(order_, TempiSchedulePeopleOrder(index)); }},
                            counter,
                            when(rows.isEmpty(), Text{.text = u"Aucune personne trouvée"_s}),
                            Column{.gap = 4, .children = rows},
                        }}}};
        // "Annuler" closes without a value, which choose() takes as no change.
        return DialogBody{.title = u"Personnes du planning"_s,
                          .icon = Icons::people_outline,
                          .content = list,
                          .actions = {Button{.label = u"Annuler"_s, .onTap = [close = inputs().close] { close(); }},
                                      Button{.label = u"Appliquer"_s, .kind = ButtonKind::filled, .onTap = [this] {
                                                 inputs().close(chosen());
                                             }}}};
    }

    QSet<QString> selected_;
    TempiSchedulePeopleOrder order_ = TempiSchedulePeopleOrder::schedule;
    TextController search_ = makeTextController();
    // Photo addresses by agent profile id, empty until the load answers and after a failed one.
    QHash<QString, QString> avatars_;
};

class PeopleScopeState : public StateOf<TempiSchedulePeopleScope> {
    void inputsChanged(const TempiSchedulePeopleScope& old) override {
        // Only two loaded schedules can differ in workspace. A null on either side counts as no
        // change, so under the same key the filter outlasts a reload that passes through null.
        const bool otherWorkspace =
            old.schedule && inputs().schedule && old.schedule->workspace.id != inputs().schedule->workspace.id;
        if (old.key == inputs().key && !otherWorkspace) return;
        // A dialog still open lists the former people; after this its answer fails isLatest() in
        // choose() and is dropped.
        choices_.invalidate();
        filter_ = {};
    }

    Future<> choose() {
        // A reference of its own, as the inputs may be replaced while the dialog is open.
        const TempiSchedule schedule = inputs().schedule;
        if (!schedule) co_return;
        // Taken before the wait, so that whatever happens during it can outdate this turn.
        const auto turn = choices_.next();
        const auto chosen = co_await TempiSchedulePeopleDialog{.agents = schedule->agents,
                                                               .filter = filter_,
                                                               .workspaceId = schedule->workspace.id,
                                                               .loader = inputs().loader}
                                .show(context());
        if (!chosen || !mounted() || !turn.isLatest()) co_return;
        // Called while the former filter is still in place, and also when the chosen one is equal
        // to it.
        if (inputs().onChosen) inputs().onChosen();
        set(filter_, *chosen);
    }

    View build(Context) override {
        const TempiSchedule& schedule = inputs().schedule;
        // Rebuilds with the same schedule and filter hand the builder the same object instead of
        // filtering again.
        const TempiSchedule filtered = filtered_.get(std::tuple(schedule, filter_), [&] {
            // Null stays null, and a filter that would change nothing passes the original on
            // uncopied.
            if (!schedule || keepsEverything(filter_, *schedule)) return schedule;
            return std::make_shared<const TempiTeamScheduleMatrix>(filter_.apply(*schedule));
        });
        const int total = schedule ? int(schedule->agents.size()) : 0;
        const int shown = filtered ? int(filtered->agents.size()) : 0;
        // The icon tells only of chosen people; another order alone leaves it as it was. With 5 of
        // 12 agents left the label reads "Personnes · 5/12", and without a schedule "0/0".
        const View button = Button{.name = u"planning-people-filter"_s,
                                   .label = u"Personnes · %1/%2"_s.arg(shown).arg(total),
                                   .icon = filter_.agentIds ? Icons::filter_alt : Icons::people_outline,
                                   .onTap = tapIf(!inputs().busy && schedule, [this] { choose(); })};
        return inputs().builder(filtered, button);
    }

    TempiSchedulePeopleFilter filter_;
    Generation choices_;
    Memo<std::tuple<TempiSchedule, TempiSchedulePeopleFilter>, TempiSchedule> filtered_;
};

} // namespace

// The parameters are taken by value because the coroutine still reads them after its wait, when a
// caller's own objects may be gone.
Future<QHash<QString, QString>> tempiLoadPlanningAvatars(QList<TempiScheduleAgent> agents,
                                                         TempiAgentProfilesLoader loader, QString workspaceId) {
    const auto answer = co_await settle(loader());
    // A failed load, a missing answer and the profiles of another workspace all end as an empty
    // table, so the caller has no error to handle.
    if (!answer.ok() || !answer.value() || answer.value()->workspaceId != workspaceId) co_return {};
    co_return tempiPlanningAvatarUrls(agents, *answer.value());
}

Future<std::optional<TempiSchedulePeopleFilter>> TempiSchedulePeopleDialog::show(const Context& opener) const {
    // The closure holds a copy of the dialog, so it does not depend on this object when it is
    // called later.
    return tempiShowDialog<TempiSchedulePeopleFilter>(opener, {.maxWidth = kDialogSide + 64},
                                                      [given = *this](Context, Close<TempiSchedulePeopleFilter> close) {
                                                          // The held copy is const inside the closure, so each
                                                          // call makes another to receive its close.
                                                          TempiSchedulePeopleDialog dialog = given;
                                                          dialog.close = close;
                                                          return dialog;
                                                      });
}

std::shared_ptr<ViewState> TempiSchedulePeopleDialog::createState() {
    return std::make_shared<PeopleDialogState>();
}

std::shared_ptr<ViewState> TempiSchedulePeopleScope::createState() {
    return std::make_shared<PeopleScopeState>();
}

} // namespace tempi
