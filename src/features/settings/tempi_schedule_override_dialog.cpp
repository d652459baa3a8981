/*
 * Edits one employee's schedule exception in a dialog and yields the edited copy. The fields are
 * filled from the given exception on opening and read back into a new one on saving. Without a
 * save function that result closes the dialog at once; with one, it is sent first and the dialog
 * closes when the write, or a later check of it, succeeds. show() supplies the close function that
 * each of these exits relies on.
 */
#include "features/settings/tempi_schedule_override_dialog.h"

#include "core/date_time.h"
#include "core/numbers.h"
#include "domain/policy/tempi_work_schedule_rules.h"
#include "domain/zones/tempi_timezones.h"
#include "features/selectors/tempi_timezone_dropdown.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kDialogWidth = 620;
constexpr int kFieldWidth = 200;
// Shown when the exception names no timezone; on saving it goes through tempiNormalizeTimezone
// like any other choice.
const QString kAutomaticZone = u"auto_system"_s;

// Days 1, 2 and 5 give "1,2,5", the form the field's hint shows. No list and an empty list both
// give an empty text.
QString daysText(const std::optional<QList<int>>& days) {
    QStringList pieces;
    for (int day : days.value_or(QList<int>())) pieces.append(QString::number(day));
    return pieces.join(u',');
}

class OverrideDialogState : public StateOf<TempiScheduleOverrideDialog> {
    // Absent values become empty fields rather than defaults, so the form shows what the exception
    // itself sets.
    void started() override {
        const TempiEmployeeScheduleOverride& exception = inputs().exception;
        start_->set(exception.start.value_or(QString()));
        end_->set(exception.end.value_or(QString()));
        late_->set(integerOrEmpty(exception.lateToleranceMinutes));
        early_->set(integerOrEmpty(exception.earlyLeaveToleranceMinutes));
        days_->set(daysText(exception.activeDays));
        effective_->set(exception.effectiveFrom ? dateKey(*exception.effectiveFrom) : QString());
        timezone_ = exception.timezone.value_or(kAutomaticZone);
        enabled_ = exception.enabled;
    }

    // Works from the text now in the fields, not from the saved exception, so the sentence
    // describes what is about to be saved.
    QString lateAt() const {
        return tempiScheduleLateFrom(cleaned(start_->value()), tempiScheduleToInt(late_->value()));
    }

    // Starts from a copy of the given exception, so whatever the form does not show is carried
    // over unchanged. The employee is then always taken from the member.
    TempiEmployeeScheduleOverride typed() const {
        TempiEmployeeScheduleOverride result = inputs().exception;
        result.employeeUserId = inputs().member.userUid;
        result.enabled = enabled_;
        result.start = cleaned(start_->value());
        result.end = cleaned(end_->value());
        result.lateToleranceMinutes = tempiScheduleToInt(late_->value());
        result.earlyLeaveToleranceMinutes = tempiScheduleToInt(early_->value());
        result.activeDays = tempiScheduleTypedDays(days_->value());
        result.effectiveFrom = tempiScheduleTypedDate(effective_->value());
        result.timezone = tempiNormalizeTimezone(timezone_);
        return result;
    }

    Future<> submit() {
        // Stricter than the button, which is off only while a write is busy: after a lost answer
        // the button can be tapped, but nothing more is sent until the check has settled it.
        if (!write_.maySend()) co_return;
        const TempiEmployeeScheduleOverride result = typed();
        // Without a save function the opener receives the result and does what it wants with it.
        if (!inputs().save) co_return inputs().close(result);
        // Remembered before sending, because the fields can be edited again once the write is no
        // longer busy. A later check must close with what was sent, not with what the fields then
        // hold.
        sent_ = result;
        // The mounted test comes after the wait on purpose: the dialog may have gone away in the
        // meantime, and its inputs must not be used then.
        if (co_await write_.send(*this, inputs().save(result)) && mounted()) inputs().close(result);
    }

    Future<> check() {
        if (co_await write_.check(*this) && mounted() && sent_) inputs().close(*sent_);
    }

    // A running write locks the fields, a write in doubt does not.
    bool editable() const { return inputs().canEdit && !write_.busy(); }

    View field(const QString& name, const TextController& controller, const QString& label, const QString& hint = {}) {
        return Box{.width = kFieldWidth,
                   .child = TextField{
                       .name = name, .controller = controller, .label = label, .hint = hint, .enabled = editable()}};
    }

    View build(Context) override {
        const bool canEdit = editable();
        const bool busy = write_.busy();
        const View zone = Box{
            .width = kFieldWidth,
            .child = FieldFrame{
                .label = u"Fuseau horaire"_s,
                .child = TempiTimezoneDropdown{
                    .value = timezone_,
                    .onChanged = canEdit ? Callback<QString>([this](const QString& picked) { set(timezone_, picked); })
                                         : Callback<QString>()}}};
        const View fields =
            Wrap{.gap = 12,
                 .lineGap = 12,
                 .align = Cross::end,
                 .children = {field(u"tempi-override-start"_s, start_, u"Début de journée"_s, u"HH:MM"_s),
                              field(u"tempi-override-end"_s, end_, u"Fin de journée"_s, u"HH:MM"_s),
                              field(u"tempi-override-late"_s, late_, u"Grâce d’arrivée"_s),
                              field(u"tempi-override-early"_s, early_, u"Tolérance de départ anticipé"_s),
                              field(u"tempi-override-days"_s, days_, u"Jours actifs"_s, u"1,2,3,4,5"_s),
                              field(u"tempi-override-effective"_s, effective_, u"Effective depuis"_s, u"AAAA-MM-JJ"_s),
                              zone}};
        const QString end = end_->value().trimmed();
        const View content =
            Column{.gap = 14,
                   .children = {Switch{.name = u"tempi-override-enabled"_s,
                                       .label = u"Exception par employé"_s,
                                       .value = enabled_,
                                       .onChanged = canEdit ? Callback<bool>([this](bool on) { set(enabled_, on); })
                                                            : Callback<bool>()},
                                fields, Text{.text = u"Cet employé sera considéré en retard à partir de "_s + lateAt()},
                                Text{.text = u"Fin attendue : "_s + (end.isEmpty() ? u"--:--"_s : end)}}};
        // The notice is pinned only when the write has something to say, and its check leads to
        // check(), which can close the dialog without sending again.
        const View body = DialogBody{
            .name = u"tempi-override-dialog"_s,
            .title = tempiScheduleMemberTitle(inputs().member, u"Employé"_s),
            .icon = Icons::schedule,
            .pinned = when(!write_.message().isEmpty(), write_.notice([this] { check(); }, u"tempi-override-write"_s)),
            .content = content,
            .actions = write_.actions(Button{.label = u"Annuler"_s, .onTap = [close = inputs().close] { close(); }},
                                      Button{.name = u"tempi-override-save"_s,
                                             .label = u"Enregistrer"_s,
                                             .icon = Icons::save,
                                             .kind = ButtonKind::filled,
                                             .onTap = tapIf(canEdit, [this] { submit(); })})};
        // Passes on whether a write is running, so that Escape can be held back until it ends.
        return tempiHoldingEscape(busy, body);
    }

    TextController start_ = makeTextController();
    TextController end_ = makeTextController();
    TextController late_ = makeTextController();
    TextController early_ = makeTextController();
    TextController days_ = makeTextController();
    TextController effective_ = makeTextController();
    QString timezone_ = kAutomaticZone;
    bool enabled_ = false;
    TempiFormWrite write_;
    // Stays empty until a write is sent, and check() closes only when it is filled.
    std::optional<TempiEmployeeScheduleOverride> sent_;
};

} // namespace

// The display name comes before the email. A text of spaces only is passed over, but the one
// chosen is returned as it stands, untrimmed.
QString tempiScheduleMemberTitle(const TempiMemberProfile& member, const QString& fallback) {
    for (const OptionalText& text : {member.displayName, member.email})
        if (text && !text->trimmed().isEmpty()) return *text;
    return fallback;
}

Future<std::optional<TempiEmployeeScheduleOverride>> TempiScheduleOverrideDialog::show(const Context& opener) const {
    using Result = TempiEmployeeScheduleOverride;
    // The builder keeps its own copy of the dialog, as the object show() was called on may be gone
    // when it runs. That copy is const inside the lambda, so a second one receives the close
    // function.
    return tempiShowDialog<Result>(opener, {.maxWidth = kDialogWidth}, [given = *this](Context, Close<Result> close) {
        TempiScheduleOverrideDialog dialog = given;
        dialog.close = close;
        return dialog;
    });
}

std::shared_ptr<ViewState> TempiScheduleOverrideDialog::createState() {
    return std::make_shared<OverrideDialogState>();
}

} // namespace tempi
