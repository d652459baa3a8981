/*
 * Shows one shared list of already filtered rows in three ways: a summary matrix with its figures,
 * cards by agent and a history by day. The rows are counted or grouped first, then turned into
 * text, with names, sites, rules and reasons masked when privacy is on. The two lists are lazy:
 * their builders run after `build` has returned, so they hold shared pointers to the grouped data.
 * Both kinds of line use `lineActions` and `shownAmount`, and so agree on the buttons and on what
 * a cancelled sanction is worth.
 */
#include "features/sanctions/tempi_sanctions_views.h"

#include "core/numbers.h"
#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "domain/sanctions/tempi_sanction_labels.h"
#include "domain/sanctions/tempi_sanction_ledger.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_inline_metric.h"
#include "ui/kit/tempi_sanction_icons.h"

namespace tempi {
namespace {

using performance::tempiFormatDate;

// From this width on, an agent's line has its amount and buttons at the right; at 639 they already
// wrap under the text.
constexpr int kWideLine = 640;

// Masks the label alone and leaves the code as it is. The two values go into a single `arg` call,
// so that a "%2" inside a name is not taken for a marker.
QString withCode(const QString& label, const QString& code, bool masked) {
    return u"%1 (%2)"_s.arg(tempiPrivatePerson(label, masked), code);
}

QString emptyCard() {
    return u"Aucune sanction sur cette période."_s;
}

View noSanction() {
    return Card{.name = u"tempi-sanctions-empty"_s, .child = EmptyState{.text = emptyCard(), .icon = Icons::gavel}};
}

/// The buttons that a line offers to a manager: authorize or restore, or cancel a team-inbox sanction.
Views lineActions(const TempiAttendanceSanction& row, bool canEdit, const TempiSanctionAction& onAction) {
    Views actions;
    // An empty list and not a null view, so that callers append the result without testing it.
    if (!canEdit) return actions;
    // Copies the action and the row into the callback, which is called long after this function
    // has returned. Both buttons send the same thing; the receiver finds out from the row which
    // action is meant.
    const auto tap = [&] { return Callback<>([onAction, row] { onAction(row); }); };
    if (canAuthorizeAttendance(row))
        actions.append(Button{.key = u"authorize"_s,
                              .label = authorizationAction(row),
                              .icon = row.isCancelled ? Icons::undo : Icons::event_available,
                              .kind = ButtonKind::text,
                              .onTap = tap()});
    if (canCancelCrewpodSanction(row))
        actions.append(Button{.key = u"cancel"_s,
                              .label = u"Annuler la sanction"_s,
                              .icon = Icons::cancel,
                              .kind = ButtonKind::text,
                              .onTap = tap()});
    return actions;
}

// A cancelled sanction is shown as 0 whatever amount it still carries: 2000 reads as 2000 while it
// stands and as 0 once cancelled.
double shownAmount(const TempiAttendanceSanction& row) {
    return row.isCancelled ? 0 : row.amountFcfa;
}

// ----- By agent -----

QString expectedAndActual(const TempiAttendanceSanction& row, bool masked) {
    // The last return serves lateness and also each type without a branch, "fraud" among them.
    // Crewpod rows do not get this far, since `agentLineDescription` answers for them first.
    if (row.type == u"website_usage")
        return u"%1 / %2 secondes"_s.arg(
            tempiPrivateIdentity(row.websiteDomain.value_or(u"Site"_s), {.enabled = masked}),
            QString::number(row.seconds));
    if (row.type == u"early_departure")
        return u"Fin prévue %1 / Départ réel %2"_s.arg(tempiSanctionClock(row.expectedEndTime),
                                                       tempiSanctionClock(row.departureTime));
    if (row.type == u"unauthorized_absence") return u"Jour planifié / Aucune activité détectée"_s;
    return u"Début prévu %1 / Arrivée réelle %2"_s.arg(tempiSanctionClock(row.expectedStartTime),
                                                       tempiSanctionClock(row.arrivalTime));
}

// A Crewpod row gives its reason and status, without times or rule. For other rows, 12 minutes and
// no rule label give "... | 12 min | Barème | ...", after the expected and actual times.
QString agentLineDescription(const TempiAttendanceSanction& row, bool masked) {
    if (isCrewpodSanction(row))
        return tempiPrivateIdentity(crewpodReason(row), {.enabled = masked}) + u" | "_s +
               tempiSanctionStatusLabel(row.status);
    const QString rule = row.ruleLabel ? tempiPrivateIdentity(*row.ruleLabel, {.enabled = masked}) : u"Barème"_s;
    // The French label that came with the row wins; the one derived from the status code is used
    // when there is none.
    const QString status = row.statusLabelFr.value_or(tempiSanctionStatusLabel(row.status));
    return u"%1 | %2 min | %3 | %4"_s.arg(expectedAndActual(row, masked), QString::number(row.minutes), rule, status);
}

struct AgentSanctionLine {
    TempiAttendanceSanction row;
    bool canEdit = false;
    TempiSanctionAction onAction;

    View build(Context context) const {
        const bool masked = tempiWatchPrivacy(context);
        const auto& colors = tempiColors(context);
        const QString title = tempiFormatDate(row.date) + u" - "_s + displayTypeLabel(row);
        const QString description = agentLineDescription(row, masked);
        // The amount comes first and is there for everyone, so the row of actions is not empty for
        // someone who cannot edit.
        Views actions{Text{.text = tempiSanctionDeduction(shownAmount(row)), .style = {13, 700}}};
        actions.append(lineActions(row, canEdit, onAction));
        // The width is known only inside this callback, which runs later. `[=]` copies the
        // prepared texts and actions, and the colours too, though `colors` is a reference outside.
        return ByWidth{[=](Context, int width) -> View {
            const View heading = Text{.text = title, .style = {13, 600}};
            const View subtitle = Text{.text = description, .style = {12, 400, colors.muted}};
            if (width >= kWideLine)
                return Row{.gap = 12,
                           .children = {Expanded{.child = Column{.gap = 2, .children = {heading, subtitle}}},
                                        Row{.gap = 8, .children = actions}}};
            return Column{.gap = 4, .children = {heading, subtitle, Wrap{.gap = 8, .children = actions}}};
        }};
    }
};

/// Its heading carries the agent's total; open, it lists the agent's lines.
struct AgentGroupCard {
    TempiAgentSanctionGroup group;
    bool open = false;
    bool canEdit = false;
    TempiSanctionAction onAction;
    Callback<> onToggle;

    View build(Context context) const {
        const bool masked = tempiWatchPrivacy(context);
        // Each `arg` fills the lowest marker still left, so the calls must follow the order of the
        // text, from %1 to %6.
        const QString subtitle =
            u"Retards %1 / Départs %2 / Absences %3 / Fraude %4 / Sites %5 / Crewpod %6"_s.arg(group.lateCount())
                .arg(group.earlyCount())
                .arg(group.absenceCount())
                .arg(group.fraudCount())
                .arg(group.websiteCount())
                .arg(group.crewpodCount());
        const View trailing =
            Row{.gap = 8,
                .children = {Text{.text = tempiSanctionDeduction(group.total()), .style = {14, 800}},
                             Icon{open ? Icons::expand_less : Icons::expand_more, 20, tempiColors(context).muted}}};
        Views lines;
        // The lines are built for an open card only; a closed one costs no more than its heading.
        if (open)
            for (const auto& row : group.rows)
                lines.append(Tagged{.key = row.id, .child = AgentSanctionLine{row, canEdit, onAction}});
        return Card{.name = u"tempi-sanction-agent"_s,
                    .padding = 4,
                    .child =
                        Column{.children = {ListRow{.title = withCode(group.agentLabel, group.agentCode, masked),
                                                    .subtitle = subtitle,
                                                    .onTap = onToggle,
                                                    .leading = Icon{Icons::person_search, 20},
                                                    .trailing = trailing},
                                            when(open, Pad{{12, 4, 12, 12}, Column{.gap = 12, .children = lines}})}}};
    }
};

/// A collapsed card: its row and the card's padding.
constexpr int kAgentCardHeight = 55;

/// Only the cards in sight exist, so the agents that are opened are kept here, where scrolling does not lose them.
class SanctionsByAgentState : public StateOf<TempiSanctionsByAgent> {
    View build(Context) override {
        const auto& in = inputs();
        if (!in.rows || in.rows->isEmpty()) return noSanction();
        // Shared with the builder below, which the list calls for the cards it needs after this
        // function has returned.
        const auto groups =
            std::make_shared<const QList<TempiAgentSanctionGroup>>(tempiGroupSanctionsByAgent(*in.rows));
        // Takes a copy of the opened ids as they are at this build. `toggle` changes the original
        // and rebuilds, which gives the list a builder with the new set.
        const auto card = [this, groups, opened = open_, edit = in.canEdit, action = in.onAction](int index) -> View {
            const auto& group = (*groups)[index];
            // Relies on each group having at least one row. The agent's id, and not the index,
            // identifies the card, so that an agent stays open when a filter moves it in the list.
            const QString id = group.rows.first().agentProfileId;
            return Tagged{.key = id,
                          .child = AgentGroupCard{.group = group,
                                                  .open = opened.contains(id),
                                                  .canEdit = edit,
                                                  .onAction = action,
                                                  .onToggle = [this, id] { toggle(id); }}};
        };
        return Column{.name = u"tempi-sanctions-by-agent"_s,
                      .gap = 10,
                      .children = {Text{.text = u"Vue par agent"_s, .style = {15, 700}},
                                   LazyList{.name = u"tempi-sanctions-agent-list"_s,
                                            .count = int(groups->size()),
                                            .rowHeight = kAgentCardHeight,
                                            .gap = 10,
                                            .builder = card}}};
    }

    void toggle(const QString& agentProfileId) {
        // `remove` answers whether the id was there: if so the card is now closed, if not it is
        // opened. One call thus does both the test and the change.
        if (!open_.remove(agentProfileId)) open_.insert(agentProfileId);
        rebuild();
    }

    // Ids are not dropped when a filter hides their agent, so the card is open again when the
    // agent comes back.
    QSet<QString> open_;
};

// ----- By day -----

QColor statusColor(const Context& context, const QString& status) {
    const auto& colors = tempiColors(context);
    // Compared in lower case, and both the English and the unaccented French codes are accepted.
    // Any other status, such as "draft" or "pending", gets the accent colour.
    const QString s = status.toLower();
    if (s == u"validated" || s == u"applied" || s == u"appliquee") return colors.tone(Tone::success);
    if (s == u"cancelled" || s == u"annulee") return colors.muted;
    if (s == u"contested" || s == u"contestee") return colors.tone(Tone::warning);
    return colors.accent;
}

// The actual time comes before the expected one here, the reverse of `expectedAndActual`. As
// there, the last return serves lateness and each type without a branch.
QStringList timePills(const TempiAttendanceSanction& row, bool masked) {
    if (row.type == u"website_usage")
        return {tempiPrivateIdentity(row.websiteDomain.value_or(u"Site sanctionné"_s), {.enabled = masked}),
                u"%1 secondes"_s.arg(row.seconds),
                row.websiteMatchMode ? tempiWebsiteMatchModeLabel(*row.websiteMatchMode)
                                     : u"Correspondance configurée"_s};
    if (row.type == u"crewpod_no_reply") return {u"Délai dépassé : %1 min sans réponse"_s.arg(row.minutes)};
    if (row.type == u"early_departure")
        return {u"Départ réel "_s + tempiSanctionClock(row.departureTime),
                u"Fin prévue "_s + tempiSanctionClock(row.expectedEndTime)};
    if (row.type == u"unauthorized_absence") return {u"Jour planifié"_s, u"Aucune activité détectée"_s};
    return {u"Arrivée réelle "_s + tempiSanctionClock(row.arrivalTime),
            u"Début prévu "_s + tempiSanctionClock(row.expectedStartTime)};
}

QStringList historyPills(const TempiAttendanceSanction& row, bool masked) {
    // The pills are shown in the order in which they are added. An agent without a code gets "-"
    // in the brackets.
    QStringList pills{withCode(row.displayLabel, row.agentCode.value_or(u"-"_s), masked), displayTypeLabel(row)};
    pills.append(timePills(row, masked));
    // Left out for the two types whose seconds or minutes `timePills` has already given.
    if (row.type != u"website_usage" && row.type != u"crewpod_no_reply")
        pills.append({u"Arrivée "_s + tempiSanctionClock(row.arrivalTime),
                      u"Prévu "_s + tempiSanctionClock(row.expectedStartTime), u"%1 min"_s.arg(row.minutes)});
    // A missing value and 0 both mean no pill; the dereference is reached only when there is a
    // positive number.
    if (row.earlyDepartureMinutes.value_or(0) > 0)
        pills.append(u"Départ anticipé %1 min"_s.arg(*row.earlyDepartureMinutes));
    if (row.absent.value_or(false)) pills.append(u"Absence"_s);
    // Uses the label derived from the status code, even if the row brings a French one, which the
    // agent's line would prefer.
    pills.append(tempiSanctionStatusLabel(row.status));
    pills.append(tempiSanctionDeduction(shownAmount(row)));
    pills.append(tempiSanctionEuroDeduction(shownAmount(row)));
    // Trimmed before the test, so a reason made of spaces adds no empty pill.
    if (const QString reason = row.reason.value_or(QString()).trimmed(); !reason.isEmpty())
        pills.append(tempiPrivateIdentity(reason, {.enabled = masked}));
    return pills;
}

struct SanctionHistoryLine {
    TempiAttendanceSanction row;
    bool canEdit = false;
    TempiSanctionAction onAction;

    View build(Context context) const {
        const bool masked = tempiWatchPrivacy(context);
        Views items = each(historyPills(row, masked), [](const QString& text) { return Pill{.label = text}; });
        // The buttons join the pills in the same wrap, so they move to the next line with them
        // when the width runs out.
        items.append(lineActions(row, canEdit, onAction));
        return Row{
            .name = u"tempi-sanction-history-line"_s,
            .gap = 10,
            .align = Cross::start,
            .children = {Pad{{0, 4, 0, 0}, Icon{tempiSanctionTypeIcon(row.type), 20, statusColor(context, row.status)}},
                         Expanded{.child = Wrap{.gap = 6, .lineGap = 6, .children = items}}}};
    }
};

/// One item of the lazy list: a day's heading, or one of its lines.
struct DailyItem {
    // Position in the list of buckets; `line` is a position within that bucket's rows.
    int bucket = 0;
    /// -1 for the heading.
    int line = -1;
};

} // namespace

// A missing instant gives "--", so callers pass their optional times without a test. The others
// are converted to local time first.
QString tempiSanctionClock(const std::optional<Instant>& instant) {
    if (!instant) return u"--"_s;
    const WallClock local = toLocal(*instant);
    return u"%1:%2"_s.arg(padded(local.hour()), padded(local.minute()));
}

View TempiSanctionKpis::build(Context) const {
    // Counted from the filtered rows, so the figures follow the filters. Null rows are counted as
    // an empty list.
    const auto metrics = TempiSanctionMetrics::of(rows ? *rows : QList<TempiAttendanceSanction>{});
    return Wrap{
        .name = u"tempi-sanction-kpis"_s,
        .gap = 16,
        .lineGap = 6,
        .children = {
            TempiInlineMetric{Icons::schedule, u"Retards"_s, QString::number(metrics.lateness)},
            TempiInlineMetric{Icons::logout, u"Départs anticipés"_s, QString::number(metrics.earlyDeparture)},
            TempiInlineMetric{Icons::event_busy, u"Absences non autorisées"_s,
                              QString::number(metrics.unauthorizedAbsence)},
            TempiInlineMetric{Icons::chat, u"Non-réponses Crewpod"_s, QString::number(metrics.crewpod)},
            TempiInlineMetric{Icons::payments, u"Sanctions totales"_s, tempiSanctionDeduction(metrics.totalAmount)},
        }};
}

View TempiSanctionsSummaryTable::build(Context context) const {
    const bool masked = tempiWatchPrivacy(context);
    // A lasting empty list lets both branches below give a reference; with a temporary in its
    // place the list would be copied.
    static const QList<TempiAttendanceSanction> none;
    const QList<TempiAttendanceSanction>& all = rows ? *rows : none;
    const auto entries = tempiSanctionSummaryEntries(all, agents, memberIds, query);
    QHash<QString, TempiSanctionTotals> byAgent;
    TempiSanctionTotals overall;
    // One pass fills the totals of each agent and the overall ones. The latter come straight from
    // the rows and not from the lines of the table.
    for (const auto& row : all) {
        byAgent[row.agentProfileId].add(row);
        overall.add(row);
    }

    // Gives ten cells, which must keep the order of `.titles`: the name, four pairs of count and
    // amount, and the total. The total is `totals.total()` and not the sum of the four amounts
    // shown.
    const auto rowOf = [&](const QString& label, const TempiSanctionTotals& totals) {
        const auto count = [&](const QString& type) {
            const int n = totals.count(type);
            return TempiMatrixCell{.text = QString::number(n), .value = double(n)};
        };
        // The value is negative whatever the sign of the amount: 5000 and -5000 both give -5000.
        // Zero is set apart because negating it would give -0.0.
        const auto money = [](double amount) {
            return TempiMatrixCell{.text = tempiSanctionDeduction(amount),
                                   .value = amount == 0 ? 0 : -std::abs(amount)};
        };
        return TempiMatrixRow{{.text = tempiPrivatePerson(label, masked)},
                              count(u"lateness"_s),
                              money(totals.amount(u"lateness"_s)),
                              count(u"early_departure"_s),
                              money(totals.amount(u"early_departure"_s)),
                              count(u"unauthorized_absence"_s),
                              money(totals.amount(u"unauthorized_absence"_s)),
                              count(u"crewpod_no_reply"_s),
                              money(totals.amount(u"crewpod_no_reply"_s)),
                              money(totals.total())};
    };
    auto table = std::make_shared<QList<TempiMatrixRow>>();
    // The entries decide which agents are listed and in what order. For an agent without rows
    // `value` returns empty totals, without adding anything to the hash.
    for (const auto& entry : entries) table->append(rowOf(entry.label, byAgent.value(entry.agentProfileId)));
    // Added only below at least one agent, so that without entries the table has no rows at all
    // and `.emptyText` has its use.
    if (!entries.isEmpty()) table->append(rowOf(u"Ensemble · %1 agents"_s.arg(entries.size()), overall));

    return TempiMatrixTable{.name = u"tempi-sanctions-summary"_s,
                            .titles = {u"Agent"_s, u"Retards"_s, u"Sanctions retards"_s, u"Départs anticipés"_s,
                                       u"Sanctions départs"_s, u"Absences non autorisées"_s, u"Sanctions absences"_s,
                                       u"Non-réponses Crewpod"_s, u"Sanctions Crewpod"_s, u"Total sanctions"_s},
                            .rows = table,
                            .emptyText = u"Aucune donnée."_s,
                            .place = place,
                            .leading = kpis};
}

std::shared_ptr<ViewState> TempiSanctionsByAgent::createState() {
    return std::make_shared<SanctionsByAgentState>();
}

View TempiSanctionsDailyHistory::build(Context context) const {
    if (!rows || rows->isEmpty()) return noSanction();
    // A bucket holds positions in `*rows`, not the rows themselves, so it has meaning only
    // together with this same list.
    const auto buckets = std::make_shared<const QList<TempiDailySanctionBucket>>(tempiGroupSanctionsByDay(*rows));
    auto items = std::make_shared<QList<DailyItem>>();
    // The list asks for items by a single index, so headings and lines are laid out in one
    // sequence. Two days with 2 and 1 rows give {0,-1}, {0,0}, {0,1}, {1,-1}, {1,0}: five items.
    for (int b = 0; b < buckets->size(); ++b) {
        items->append({b, -1});
        for (int l = 0; l < int((*buckets)[b].rows.size()); ++l) items->append({b, l});
    }
    const auto& colors = tempiColors(context);
    const QColor ground = colors.surface;
    const bool edit = canEdit;
    const auto action = onAction;
    // Another owner of the same list, captured by the builder, so that the positions in the
    // buckets stay valid for as long as it is called.
    const TempiSanctionRows shown = rows;
    const auto itemView = [shown, buckets, items, ground, edit, action](int index) -> View {
        const DailyItem item = (*items)[index];
        const auto& bucket = (*buckets)[item.bucket];
        if (item.line < 0) {
            // Sanctions without a day share one bucket under a marker value, shown as "-" instead
            // of being formatted as a date.
            const QString day = bucket.day == kTempiUndatedSanctionDay ? u"-"_s : tempiFormatDate(bucket.day);
            const QString total =
                tempiSanctionDeduction(bucket.total) + u" / "_s + tempiSanctionEuroDeduction(bucket.total);
            // The prefix keeps a heading's key apart from the row ids that are the keys of the
            // lines in the same list.
            return Tagged{.key = u"day-"_s + day,
                          .child = TintedBox{.name = u"tempi-sanction-day"_s,
                                             .tone = Tone::accent,
                                             .padding = {12, 8},
                                             .child = Row{.justify = Justify::spaceBetween,
                                                          .children = {Text{.text = day, .style = {14, 800}},
                                                                       Text{.text = total, .style = {13, 700}}}}}};
        }
        const auto& row = (*shown)[bucket.rows[item.line]];
        return Tagged{
            .key = row.id,
            .child = TintedBox{.color = ground, .padding = {12, 8}, .child = SanctionHistoryLine{row, edit, action}}};
    };
    return Column{.name = u"tempi-sanctions-daily"_s,
                  .gap = 10,
                  .children = {Text{.text = u"Historique journalier"_s, .style = {15, 700}},
                               LazyList{.name = u"tempi-sanctions-daily-list"_s,
                                        .count = int(items->size()),
                                        .rowHeight = 56,
                                        .gap = 4,
                                        .builder = itemView}}};
}

} // namespace tempi
