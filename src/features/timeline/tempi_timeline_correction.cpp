/*
 * Carries a pick on the timeline through to a stored adjustment. `tempiHandleTimelineSelection`
 * shows the details of a read-only day, or else finds the member, loads the day's rows, offers a
 * menu and opens the dialog that fits the choice. Its result is a draft, or nothing when a step is
 * cancelled or fails. The caller then passes a draft to `tempiSaveTimelineDraft`, which stores it
 * and tells the user how that went.
 */
#include "features/timeline/tempi_timeline_correction.h"

#include "core/log.h"
#include "domain/format/tempi_formatters.h"
#include "features/timeline/tempi_timeline_dialogs.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

using Action = TempiTimelineAdjustmentAction;
using Draft = TempiTimelineAdjustmentDraft;

// A choice without a row means adding time, which is also the default; `openIntervalMenu` tells
// the cases apart by the row.
struct TempiTimelineIntervalChoice {
    Action action = Action::add;
    std::optional<TempiActivityRow> row;
};

QList<TempiActivityRow> rowsOf(const QList<TempiSelectableTimelineInterval>& intervals) {
    QList<TempiActivityRow> rows;
    for (const auto& interval : intervals) rows += interval.rows;
    return rows;
}

// Gathers the users of the whole day's rows, not just those of the clicked interval, and leaves it
// to the resolver to settle on one. No result makes the caller ask for a member to be selected.
OptionalText singleUserUid(const TempiSelectableDay& day, const TempiSelectableTimelineInterval& interval) {
    QStringList userUids{trimmed(interval.userUid)};
    for (const TempiActivityRow& row : rowsOf(day.intervals)) userUids.append(row.userUid);
    return tempiResolveBucketUserUid({}, userUids, {});
}

QList<MenuEntry<TempiTimelineIntervalChoice>> menuAt(WallClock time, const TempiTimelineRows& known) {
    QList<MenuEntry<TempiTimelineIntervalChoice>> entries{
        {{}, {.label = u"Ajouter un intervalle"_s, .icon = Icons::add}}};
    const auto manualRows = tempiManualRowsAtTime(known, time);
    for (const TempiActivityRow& row : manualRows) {
        // Dereferenced without a test, so the rows found at this time must each have a range.
        const auto [start, end] = *tempiRowRange(row, known.timezone);
        const QString hours = tempiFormatTime(start) + u"–" + tempiFormatTime(end);
        entries.append({{Action::edit, row}, {.label = u"Modifier l’ajout " + hours, .icon = Icons::edit}});
        entries.append({{Action::delete_, row},
                        {.label = u"Supprimer l’ajout " + hours, .icon = Icons::delete_outline, .tone = Tone::danger}});
    }
    // The tracked segment is offered when no manual row lies at this time, and for editing alone.
    // One manual row thus makes three entries, a tracked segment by itself two, and nothing at all
    // just the first.
    if (const auto tracked = tempiPreferredEditableRow(known, time); tracked && manualRows.isEmpty())
        entries.append({{Action::edit, tracked}, {.label = u"Modifier le segment suivi"_s, .icon = Icons::edit}});
    return entries;
}

/// With nothing to edit there is nothing to ask.
Future<std::optional<TempiTimelineIntervalChoice>>
showTempiTimelineIntervalMenu(Context context, TempiTimelineRows known, TempiTimelinePick pick) {
    const auto entries = menuAt(pick.interval.timeAt(pick.selection.ratio), known);
    if (entries.size() == 1) co_return entries.first().value;
    // At the click itself, kept 12 inside the window and below the click rather than above it.
    const MenuLayout layout{.name = u"tempi-timeline-interval-menu-surface"_s,
                            .width = 320,
                            .margin = 12,
                            .gap = 0,
                            .flips = false,
                            .rowHeight = 48,
                            .rowGap = 0,
                            .padding = 4};
    co_return co_await tempiShowMenuOf(context, entries, QRect(pick.position, QSize(0, 0)), layout);
}

// Whatever is not an edit is treated as a deletion, so an addition must not come here. The
// parameters are values because the coroutine goes on using them after it has been suspended.
Future<std::optional<Draft>> changeRow(Context context, Action action, TempiActivityRow row, QString timezone) {
    if (action == Action::edit) co_return co_await showTempiTimelineEditDialog(context, row, timezone);
    if (!co_await showTempiTimelineDeleteConfirmation(context)) co_return {};
    co_return tempiDraftFromRow(action, row, timezone);
}

Future<std::optional<Draft>> openIntervalMenu(Context context, TempiSelectableDay day, TempiTimelinePick pick) {
    const auto userUid = singleUserUid(day, pick.interval);
    if (!userUid) {
        showMessage(context, u"Sélectionnez un membre avant de modifier le temps."_s);
        co_return {};
    }
    const auto fetched = co_await settle(day.loadDayRows(*userUid, day.day.range.start, day.day.range.end));
    // The view may have gone while the rows were loading, so this comes before any message or menu
    // is shown.
    if (!context.isActive()) co_return {};
    if (!fetched.ok()) {
        showMessage(context, u"Impossible de charger les intervalles de ce jour."_s, Tone::danger);
        co_return {};
    }

    TempiTimelineRows known{fetched.value() + pick.interval.rows, day.platform, day.day.timezone};
    const auto choice = co_await showTempiTimelineIntervalMenu(context, known, pick);
    if (!choice) co_return {};
    if (choice->row) co_return co_await changeRow(context, choice->action, *choice->row, known.timezone);

    // The rows of the day's other intervals join after the menu, so they add no entries to it; the
    // dialog for adding time gets them all.
    known.rows += rowsOf(day.intervals);
    const auto range = tempiTimelineSelectionRange(day.day.range, pick.interval, pick.selection);
    co_return co_await showTempiTimelineAddDialog(context, *userUid, range, known);
}

} // namespace

Future<std::optional<Draft>> tempiHandleTimelineSelection(Context context, TempiSelectableDay day,
                                                          TempiTimelinePick pick) {
    if (day.editable) co_return co_await openIntervalMenu(context, day, pick);
    co_await showTempiTimelineReadonlyDetailsDialog(context, pick.interval);
    co_return {};
}

Future<void> tempiSaveTimelineDraft(Context context, TempiSaveAdjustment save, Draft draft) {
    const auto outcome = co_await settle(save(draft));
    // Logged before the check on the view, so a failure leaves a trace even when nobody is there
    // to be told. A save that completes but answers no gets the same message to the user without a
    // log entry.
    if (!outcome.ok()) logFailure(u"[TEMPI][TIMELINE] save"_s, outcome.failure());
    if (!context.mounted()) co_return;
    if (outcome.ok() && outcome.value())
        showMessage(context, u"Ajustement enregistré."_s, Tone::success);
    else
        showMessage(context, u"Ajustement impossible."_s, Tone::danger);
}

} // namespace tempi
