/*
 * Draws the sanctions page from values it is given and hands each gesture back through callbacks;
 * nothing here reads or writes the ledger. The header reports a filter as a change holding just
 * the field that moved, and relies on its owner to build it again with the new values. The content
 * puts the header first, then the summary table, the state of the load and the list of the chosen
 * view, leaving out what a missing ledger or an error rules out. The agent search is the one part
 * here that keeps state between builds.
 */
#include "features/sanctions/tempi_sanctions_content.h"

#include "features/panels/tempi_cached_panel_status.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_toolbars.h"

namespace tempi {
namespace {

// Pairs of a code and its French label. The codes are data, not wording: "website_usage" or
// "crewpod_no_reply" are the same strings that the lines of the page compare with `row.type`.
const QList<std::pair<QString, QString>> kTypeOptions{
    {u"all"_s, u"Tous types"_s},
    {u"lateness"_s, u"Retards"_s},
    {u"early_departure"_s, u"Départs"_s},
    {u"fraud"_s, u"Fraude validée"_s},
    {u"unauthorized_absence"_s, u"Absences non autorisées"_s},
    {u"website_usage"_s, u"Sites sanctionnés"_s},
    {u"crewpod_no_reply"_s, u"Sanctions Crewpod"_s},
};

const QList<std::pair<QString, QString>> kStatusOptions{
    {u"all"_s, u"Tous statuts"_s},   {u"pending"_s, u"Calculées"_s},    {u"validated"_s, u"Validées"_s},
    {u"cancelled"_s, u"Annulées"_s}, {u"contested"_s, u"Contestées"_s},
};

/// The search button and, while open, its field. A stored query opens it, or its filter would be invisible.
struct AgentSearch {
    QString query;
    bool enabled = true;
    Callback<QString> onChanged;

    static std::shared_ptr<ViewState> createState();
};

class AgentSearchState : public StateOf<AgentSearch> {
    // Reads `query` once, when the state begins. A later change from outside does not reach the
    // field, which is why the header tags this view with `scopeKey`.
    void started() override {
        open_ = !inputs().query.isEmpty();
        field_->set(inputs().query);
    }

    void toggle() {
        open_ = !open_;
        if (!open_) {
            // Closing clears the field and also reports an empty query; without the second step
            // the rows would stay filtered by a text that is no longer on screen.
            field_->set(QString());
            inputs().onChanged(QString());
        }
        rebuild();
    }

    View build(Context context) override {
        const View button = IconButton{.name = u"tempi-sanctions-search-toggle"_s,
                                       .icon = open_ ? Icons::close : Icons::search,
                                       .tooltip = open_ ? u"Fermer la recherche"_s : u"Rechercher un agent"_s,
                                       .onTap = tapIf(inputs().enabled, [this] { toggle(); })};
        if (!open_) return button;
        const View field = Box{.width = 154,
                               .child = TextField{.name = u"tempi-sanctions-search"_s,
                                                  .controller = field_,
                                                  .label = u"Rechercher un agent"_s,
                                                  .masked = tempiWatchPrivacy(context),
                                                  .enabled = inputs().enabled,
                                                  .autofocus = true,
                                                  .onChanged = inputs().onChanged}};
        return Row{.gap = 8, .children = {button, field}};
    }

    // Kept in the state, so that the text outlives the `TextField`, which each build makes anew.
    TextController field_ = makeTextController();
    bool open_ = false;
};

std::shared_ptr<ViewState> AgentSearch::createState() {
    return std::make_shared<AgentSearchState>();
}

// While busy it gives an empty callback, so the control has nothing to call. `type_identity_t`
// keeps the argument out of template deduction: a lambda can then convert to the callback, and the
// caller names the types, as in `unlessBusy<QString>(...)`.
template <class... T>
Callback<T...> unlessBusy(bool busy, std::type_identity_t<Callback<T...>> callback) {
    return busy ? Callback<T...>() : callback;
}

} // namespace

View TempiSanctionsSectionSelector::build(Context) const {
    const bool lateness = section == TempiSanctionsSection::lateness;
    return Segmented{
        .name = u"tempi-sanctions-section"_s,
        .choices = {{.label = tempiSanctionsSectionLabel(TempiSanctionsSection::lateness), .icon = Icons::schedule},
                    {.label = tempiSanctionsSectionLabel(TempiSanctionsSection::sanctions), .icon = Icons::gavel}},
        .selected = lateness ? 0 : 1,
        .onChanged = [onChanged = onChanged](int index) {
            // Index 0 is lateness and the rest is sanctions, after the order of `.choices`.
            // Reordering the choices means changing `.selected` and this test with them.
            onChanged(index == 0 ? TempiSanctionsSection::lateness : TempiSanctionsSection::sanctions);
        }};
}

View TempiSanctionsHeader::build(Context context) const {
    tempiWatchPrivacy(context);
    // A copy, because the callbacks may be called after this header value is gone; capturing
    // `this` would leave them a dangling pointer.
    const auto change = onChanged;
    Views controls;
    // Unlike the controls after it, the section choice takes no account of `busy`, so the section
    // can be changed during a load.
    controls.append(TempiSanctionsSectionSelector{
        section, [change](TempiSanctionsSection chosen) { change({.section = chosen}); }});
    controls.append(TempiChoiceDropdown{
        .name = u"tempi-sanctions-type"_s,
        .label = u"Type"_s,
        .value = type,
        .options = kTypeOptions,
        .icon = Icons::filter_alt,
        .width = 170,
        .onChanged = unlessBusy<QString>(busy, [change](QString chosen) { change({.type = chosen}); })});
    // Wider than its options need at 140, so that "Tous statuts" is not cut.
    controls.append(TempiChoiceDropdown{
        .name = u"tempi-sanctions-status"_s,
        .label = u"Statut"_s,
        .value = status,
        .options = kStatusOptions,
        .icon = Icons::checklist,
        .width = 160,
        .onChanged = unlessBusy<QString>(busy, [change](QString chosen) { change({.status = chosen}); })});
    // A new `scopeKey` starts a new search state, which opens or stays closed after the query
    // stored for that key. Here `busy` passes through `enabled`, which covers both the button and
    // the field.
    controls.append(Tagged{.key = scopeKey,
                           .child = AgentSearch{query, !busy, [change](QString typed) { change({.query = typed}); }}});
    controls.append(
        Segmented{.name = u"tempi-sanctions-mode"_s,
                  .choices = {{.icon = Icons::person, .name = u"Vue par agent"_s, .tooltip = u"Vue par agent"_s},
                              {.icon = Icons::calendar_today,
                               .name = u"Historique journalier"_s,
                               .tooltip = u"Historique journalier"_s}},
                  .selected = mode == TempiSanctionsView::daily ? 1 : 0,
                  .onChanged = unlessBusy<int>(busy, [change](int index) {
                      change({.mode = index == 1 ? TempiSanctionsView::daily : TempiSanctionsView::byAgent});
                  })});
    controls.append(IconButton{.name = u"tempi-sanctions-refresh"_s,
                               .icon = Icons::refresh,
                               .tooltip = u"Actualiser"_s,
                               .onTap = unlessBusy<>(busy, onRefresh)});
    // Without the right to edit, the two writes are absent; with it they stay in place while busy,
    // but without an action.
    if (canEdit) {
        controls.append(TempiToolbarAction{.name = u"tempi-sanctions-recompute"_s,
                                           .label = u"Recalculer"_s,
                                           .icon = Icons::calculate,
                                           .minWidth = 1600,
                                           .primary = true,
                                           .onPressed = unlessBusy<>(busy, onRecompute)});
        controls.append(TempiToolbarAction{.name = u"tempi-sanctions-add"_s,
                                           .label = u"Ajouter une sanction"_s,
                                           .icon = Icons::add_card,
                                           .minWidth = 1800,
                                           .onPressed = unlessBusy<>(busy, onAdd)});
    }
    return Wrap{.name = u"tempi-sanctions-header"_s, .gap = 8, .lineGap = 8, .children = controls};
}

View TempiSanctionsContent::build(Context) const {
    // After an error the ledger still counts as data if some rows are left to show. With 3 rows a
    // failed refresh keeps the table and the list; with 0 rows the error box takes their place.
    // `rows` is read without a null test once there is an error, so the caller must pass a list,
    // even an empty one.
    const bool hasData = ledger && (!error || !rows->isEmpty());
    const auto retry = header.onRefresh;
    Views children{header};
    // The agents, the members and the query go along with the rows, because the table works out
    // its entries from all four.
    if (hasData)
        children.append(TempiSanctionsSummaryTable{.rows = rows,
                                                   .agents = agents,
                                                   .memberIds = memberIds,
                                                   .query = header.query,
                                                   .kpis = TempiSanctionKpis{rows},
                                                   .place = place});
    // One of the two is shown, not both: the error box when there is nothing to show beside it,
    // the status in the other cases. Both retry through the header's refresh.
    if (!error || hasData)
        children.append(TempiCachedPanelStatus{
            .isRefreshing = refreshing, .hasData = ledger.has_value(), .error = error, .onRetry = retry});
    else
        children.append(ErrorBox{.name = u"tempi-sanctions-unavailable"_s,
                                 .text = u"Sanctions indisponibles pour cette période."_s,
                                 .onRetry = retry});
    // The first load comes before the lists. With an error and no data neither branch below
    // applies, and the error box stands alone. A ledger without rows and without error does reach
    // a list, which then shows its own empty card.
    if (initialLoading)
        children.append(Box{.height = 120,
                            .child = Align{.child = Interactive{.label = u"Chargement des sanctions"_s,
                                                                .role = QAccessible::ProgressBar,
                                                                .child = Spinner{}}}});
    else if (hasData && header.mode == TempiSanctionsView::byAgent)
        children.append(TempiSanctionsByAgent{rows, header.canEdit, onAction});
    else if (hasData)
        children.append(TempiSanctionsDailyHistory{rows, header.canEdit, onAction});
    return Column{.name = u"tempi-sanctions-content"_s, .gap = 12, .children = children};
}

} // namespace tempi
