/*
 * Collects the details of a manual timeline interval in modal dialogs, or shows an interval
 * without letting it be changed. Adding and editing share one form: each entry point prepares an
 * initial draft and `show` opens the form on it. The form's state works on its own copy, keeps
 * times and description as raw text, and turns them into a draft only when the user submits. The
 * draft travels back through `close`; a refused submission leaves the form open with a message.
 */
#include "features/timeline/tempi_timeline_dialogs.h"

#include "domain/format/tempi_formatters.h"
#include "features/timeline/tempi_adjustment_date_selector.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_timeline_glass_dialog.h"

namespace tempi {
namespace {

using Action = TempiTimelineAdjustmentAction;
using Draft = TempiTimelineAdjustmentDraft;
using Platform = TempiAgentPlatformFilter;
using Range = TempiTimelineAdjustmentRange;

// In the order of the labels in `choiceFields`: the dropdown's index is looked up here in one
// direction and used as a subscript in the other, so both lists must change together.
const QStringList kClassifications{u"productive"_s, u"neutral"_s, u"unproductive"_s};

// Text that cannot be read as a clock time is left as typed, so the user can still correct it.
void tempiNormalizeTimelineClockController(const TextController& field, bool allowEndOfDay) {
    if (const auto text = tempiNormalizeTimelineClock(field->value(), allowEndOfDay)) field->set(*text);
}

struct TempiTimelineAdjustmentPlatformField {
    Platform value;
    Callback<Platform> onChanged;

    View build(Context) const {
        // A choice's position doubles as the integer value of the platform, both for `selected`
        // and in the cast back. The order must therefore follow the enum, and the historic entry,
        // present only when the draft already holds that value, must stay last.
        QList<Choice> choices{{u"Tous les appareils"_s}, {u"Windows"_s}, {u"Android"_s}};
        if (value == Platform::other) choices.append({u"Autre appareil (historique)"_s});
        return Dropdown{.name = u"tempi-adjustment-platform"_s,
                        .label = u"Appareil"_s,
                        .choices = choices,
                        .selected = int(value),
                        .onChanged = [change = onChanged](int index) { change(Platform(index)); }};
    }
};

struct TempiTimelineAdjustmentDialog {
    /// An addition or an edit, as it is first shown.
    Draft initial;
    // Set only when editing a row that `tempiIsManualRow` accepts.
    bool deletable = false;
    // What an addition is checked against for overlaps. The edit dialog leaves it empty.
    QList<TempiActivityRow> existingRows;
    // Saving and deleting call it with a draft. Cancelling calls it without one, which is why the
    // dialog's result is optional.
    Close<Draft> close;

    static std::shared_ptr<ViewState> createState();
};

class TimelineAdjustmentDialogState : public StateOf<TempiTimelineAdjustmentDialog> {
    void started() override {
        draft_ = inputs().initial;
        datePlan_ = TempiTimelineAdjustmentDatePlan::fromPreset({}, draft_.range.start.date());
        showRange(draft_.range);
    }

    bool adding() const { return draft_.action == Action::add; }

    // The fields carry clock times only. Their day comes from `datePlan_` when `typedRange` reads
    // them back.
    void showRange(const Range& range) {
        start_->set(tempiFormatTime(range.start));
        end_->set(tempiFormatTime(range.end));
    }

    // Only the end may be the end of the day, 24:00; a start is not allowed that value.
    void normalizeTimes() {
        tempiNormalizeTimelineClockController(start_, false);
        tempiNormalizeTimelineClockController(end_, true);
    }

    // Holds either the range or the text of a refusal. Both times are read against the plan's
    // first day; the plan's other days are added only in `submit`.
    TempiTimelineAdjustmentTimeParseResult typedRange() const {
        return tempiParseTimelineAdjustmentTimeRange(datePlan_.firstDay, start_->value(), end_->value());
    }

    /// Changes a field, which makes the last refusal out of date.
    template <class T>
    void change(T& field, T value) {
        field = std::move(value);
        set(error_, {});
    }

    Draft described(Draft draft) const {
        draft.description = description_->value();
        return draft;
    }

    // Checks the number of days, then the times, then overlaps. The first failure ends it with a
    // message and the dialog stays open, so `close` receives only a draft that passed all three.
    void submit() {
        if (datePlan_.exceedsSafeLimit()) return set(error_, u"Sélectionne au maximum 31 jours."_s);
        const auto typed = typedRange();
        if (const auto* refusal = std::get_if<QString>(&typed)) return set(error_, *refusal);
        // Done once the times are known to be readable, so refused text stays as the user typed
        // it. `typed` already holds the range, so rewriting the fields does not affect it.
        normalizeTimes();

        Draft draft = described(draft_);
        draft.range = std::get<Range>(typed);
        // An edit has no date selector, so its draft keeps the target days it came with.
        if (adding()) draft.targetDays = datePlan_.days();
        // Built from the draft rather than from what the dialog was opened with, so the device now
        // chosen in the form is the one used for the check. The range and target days must be in
        // the draft before its ranges are compared.
        const TempiTimelineRows existing{inputs().existingRows, draft.sourcePlatform, draft.timezone};
        if (tempiManualAdjustmentRangesOverlap(draft.ranges(), existing)) return refuseCollision(draft, existing);
        inputs().close(draft);
    }

    /// Where one free stretch is left, it is put in the fields for the user to confirm.
    void refuseCollision(const Draft& draft, const TempiTimelineRows& existing) {
        // The form has a single pair of times. Over several days the free stretch could differ
        // from one day to the next, and past midnight it would span two dates, so a suggestion is
        // made only for one day that ends on the same date.
        const bool oneDay = datePlan_.dayCount() == 1 && !draft.range.crossesMidnight();
        const auto free =
            oneDay ? tempiUncoveredManualAdjustmentRange(draft.classification, draft.range, existing) : std::nullopt;
        // Getting back the very range that was refused is no help either, so it is treated like
        // having no free stretch.
        if (!free || free == draft.range)
            return set(error_,
                       u"Un ajout manuel existe déjà sur cette plage. Modifie-le ou choisis une plage libre."_s);
        // Must come before the message, which quotes the fields. If the free stretch is
        // 09:00–12:00, the fields take those times first and the message then repeats them.
        // Nothing is submitted until the user saves again.
        showRange(*free);
        set(error_, u"Une partie est déjà couverte. Plage ajustée à %1–%2. Vérifie puis enregistre."_s.arg(
                        start_->value(), end_->value()));
    }

    Future<void> askToDelete() {
        // The form may have gone away while the confirmation was open, so `mounted` is tested
        // before its fields or `close` are touched. Declining leaves the form as it was.
        if (!co_await showTempiTimelineDeleteConfirmation(context()) || !mounted()) co_return;
        // `draft_.range` is never updated from the time fields, so the deletion carries the range
        // the dialog opened with, whatever has been typed since.
        Draft draft = described(draft_);
        draft.action = Action::delete_;
        inputs().close(draft);
    }

    // Typing only clears the last refusal. The text is tidied on submission or when focus leaves,
    // so it is not rewritten under the user's cursor.
    View timeField(const TextController& text, const QString& label, const QString& hint) {
        return Expanded{.child = TextField{.controller = text,
                                           .label = label,
                                           .hint = hint,
                                           .icon = Icons::schedule,
                                           .onChanged = [this](const QString&) { set(error_, {}); },
                                           .onSubmitted = [this] { normalizeTimes(); },
                                           .onFocusLost = [this] { normalizeTimes(); }}};
    }

    View timeFields() {
        // Parsed again at every build so the hint follows the typing. A pair such as 22:00 and
        // 06:00 that reads as crossing midnight shows it; half-typed text yields a refusal, which
        // is ignored here and reported only by `submit`.
        const auto typed = typedRange();
        const bool overnight = std::holds_alternative<Range>(typed) && std::get<Range>(typed).crossesMidnight();
        return Column{.gap = 6,
                      .children = {Row{.gap = 12,
                                       .children = {timeField(start_, u"Début"_s, u"8h ou 08:30"_s),
                                                    timeField(end_, u"Fin"_s, u"8h, 08:30 ou 24:00"_s)}},
                                   when(overnight, Muted{.name = u"tempi-adjustment-overnight-hint"_s,
                                                         .text = u"La fin se situe le lendemain du jour choisi."_s})}};
    }

    View choiceFields() {
        // `indexOf` gives -1 when the draft's classification is none of the three, so no listed
        // choice is then selected.
        const View classification =
            Dropdown{.name = u"tempi-adjustment-classification"_s,
                     .label = u"Classification"_s,
                     .choices = {{u"productif"_s}, {u"neutre"_s}, {u"improductif"_s}},
                     .selected = int(kClassifications.indexOf(draft_.classification)),
                     .onChanged = [this](int index) { change(draft_.classification, kClassifications[index]); }};
        const View platform = TempiTimelineAdjustmentPlatformField{
            draft_.sourcePlatform, [this](Platform chosen) { change(draft_.sourcePlatform, chosen); }};
        return Grid{.minItemWidth = 180, .maxColumns = 2, .gap = 12, .children = {classification, platform}};
    }

    Views actions() {
        return {Button{.label = u"Annuler"_s, .onTap = inputs().close},
                when(inputs().deletable, Button{.label = u"Supprimer l'ajout manuel"_s,
                                                .icon = Icons::delete_outline,
                                                .tone = Tone::danger,
                                                .onTap = [this] { askToDelete(); }}),
                Button{.label = u"Enregistrer"_s, .icon = Icons::save, .kind = ButtonKind::filled, .onTap = [this] {
                           submit();
                       }}};
    }

    View build(Context) override {
        const View dates = TempiTimelineAdjustmentDateSelector{
            datePlan_, [this](const TempiTimelineAdjustmentDatePlan& plan) { change(datePlan_, plan); }};
        const View description =
            TextField{.controller = description_, .label = u"Projet, tâche ou description"_s, .lines = 2};
        // Only an addition offers the dates, since an edit stays on the day of its row.
        return TempiTimelineGlassDialog{
            .title = adding() ? u"Ajouter un intervalle"_s : u"Modifier l'intervalle"_s,
            .content = Column{.gap = 14,
                              .children = {when(adding(), dates), timeFields(), choiceFields(), description,
                                           when(!error_.isEmpty(), ErrorBox{.text = error_})}},
            .actions = actions()};
    }

    // Classification and platform change here as they are chosen. The range stays as it was
    // opened, because `submit` puts the typed one into a copy.
    Draft draft_;
    // For an edit it serves only to give the typed times their day.
    TempiTimelineAdjustmentDatePlan datePlan_;
    TextController start_ = makeTextController();
    TextController end_ = makeTextController();
    TextController description_ = makeTextController();
    // Empty when there is nothing to report, which also hides the error box.
    QString error_;
};

std::shared_ptr<ViewState> TempiTimelineAdjustmentDialog::createState() {
    return std::make_shared<TimelineAdjustmentDialogState>();
}

// The builder captures the dialog by value because callers pass a temporary that is gone once they
// return. Each build makes a fresh one with the `close` of the dialog actually opened.
Future<std::optional<Draft>> show(const Context& context, const TempiTimelineAdjustmentDialog& dialog) {
    return tempiShowDialog<Draft>(
        context, {.maxWidth = TempiTimelineGlassDialog::kWidth, .barrierColor = withAlpha(Qt::black, 0.2)},
        [dialog](Context, const Close<Draft>& close) {
            return TempiTimelineAdjustmentDialog{dialog.initial, dialog.deletable, dialog.existingRows, close};
        });
}

} // namespace

// The draft's action is left at its default, and the form's title, date selector and target days
// depend on it being an addition.
Future<std::optional<Draft>> showTempiTimelineAddDialog(const Context& context, const QString& userUid, Range range,
                                                        const TempiTimelineRows& existing) {
    return show(context, {.initial = {.userUid = userUid,
                                      .range = range,
                                      .classification = tempiTimelineInitialClassification({}),
                                      .sourcePlatform = tempiNormalizeNewManualPlatform(existing.platform),
                                      .timezone = existing.timezone},
                          .existingRows = existing.rows});
}

// Any row given here can be edited, but deletion is offered for manual ones alone.
Future<std::optional<Draft>> showTempiTimelineEditDialog(const Context& context, const TempiActivityRow& row,
                                                         const QString& timezone) {
    return show(context,
                {.initial = tempiDraftFromRow(Action::edit, row, timezone), .deletable = tempiIsManualRow(row)});
}

Future<bool> showTempiTimelineDeleteConfirmation(const Context& context) {
    return confirm(
        context,
        {.title = u"Supprimer l'ajout manuel ?"_s,
         .message =
             u"Les données suivies sous-jacentes réapparaîtront. La suppression restera conservée dans l'historique d’audit."_s,
         .confirmLabel = u"Supprimer"_s,
         .tone = Tone::danger});
}

// Takes its parameters by value, unlike the functions above, because it is a coroutine: references
// could dangle once it suspends.
Future<void> showTempiTimelineReadonlyDetailsDialog(Context context, TempiSelectableTimelineInterval interval) {
    const QString title = tempiIntervalKindLabel(interval.kind);
    // The interval's extent and the time counted in it are separate figures, so both are listed,
    // the counted one in the more precise format.
    const QStringList lines{tempiFormatTime(interval.start) + u" - " + tempiFormatTime(interval.end),
                            u"Plage : " + tempiFormatDuration(interval.durationSeconds()),
                            title + u" compté : " + tempiFormatDurationPrecise(interval.countedSeconds),
                            u"Mode : consultation seule."_s};
    co_await tempiShowDialog(context, {.maxWidth = 400}, [title, lines](Context, const Close<>& close) {
        return DialogBody{
            .title = title,
            .content =
                Column{.gap = 4, .children = each(lines, [](const QString& line) { return Text{.text = line}; })},
            .actions = {Button{.label = u"Fermer"_s, .autofocus = true, .onTap = close}}};
    });
}

} // namespace tempi
