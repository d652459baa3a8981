/*
 * Shows and edits the working hours of one workspace and, under them, the exceptions of its
 * employees. Each build first empties the form if the access scope names another workspace, then
 * starts a load if that one was not asked for yet. The loaded bundle fills the typed fields; the
 * preview and the save lay those fields back over the bundle's policy. A policy write, confirmed
 * at once or by a later check, ends in the same step, which refills the form. Exceptions are
 * written apart and change the bundle's list alone, leaving unsaved typing as it is.
 */
#include "features/settings/tempi_schedule_policy_panel.h"

#include "access/tempi_access_scope.h"
#include "backend/write_outcome.h"
#include "core/numbers.h"
#include "data/api/tempi_work_policies_api.h"
#include "domain/policy/tempi_work_schedule_rules.h"
#include "domain/zones/tempi_timezones.h"
#include "features/selectors/tempi_timezone_dropdown.h"
#include "features/settings/tempi_schedule_override_dialog.h"
#include "features/settings/tempi_settings_writes.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"
#include "ui/kit/tempi_member_avatar.h"

namespace tempi {
namespace {

constexpr int kFieldWidth = 220;
constexpr int kListedEmployees = 6;
constexpr int kAvatarRadius = 16;

// The numbers, 1 for Monday to 7 for Sunday, are the values held in a policy's active days; the
// labels are only shown.
const QList<std::pair<int, QString>> kWeekdays{{1, u"Lun"_s}, {2, u"Mar"_s}, {3, u"Mer"_s}, {4, u"Jeu"_s},
                                               {5, u"Ven"_s}, {6, u"Sam"_s}, {7, u"Dim"_s}};
const QList<int> kWorkingWeek{1, 2, 3, 4, 5};
const QString kDefaultZone = u"Africa/Douala"_s;
const QString kNoTime = u"--:--"_s;

using Policy = TempiWorkspaceSchedulePolicy;
using Exception = TempiEmployeeScheduleOverride;

// The empty fallback makes a member without name or address come out as "?", while " awa" gives
// "A".
QString initialOf(const TempiMemberProfile& member) {
    const QString text = tempiScheduleMemberTitle(member, QString()).trimmed();
    return text.isEmpty() ? u"?"_s : text.left(1).toUpper();
}

/// The typed fields of the policy, with the policy's field that each fills.
struct PolicyFields {
    TextController start = makeTextController();
    TextController end = makeTextController();
    TextController grace = makeTextController();
    TextController earlyLeave = makeTextController();
    TextController minimum = makeTextController();
    TextController lunchStart = makeTextController();
    TextController lunchEnd = makeTextController();

    // One table pairs each time field with its place in the policy, and both filling and reading
    // go through it, so a time added here is handled in both directions.
    QList<std::pair<TextController, OptionalText Policy::*>> times() const {
        return {{start, &Policy::workStart},
                {end, &Policy::workEnd},
                {lunchStart, &Policy::lunchBreakStart},
                {lunchEnd, &Policy::lunchBreakEnd}};
    }
    QList<std::pair<TextController, std::optional<int> Policy::*>> numbers() const {
        return {{grace, &Policy::lateToleranceMinutes},
                {earlyLeave, &Policy::earlyLeaveToleranceMinutes},
                {minimum, &Policy::minimumProductiveMinutes}};
    }

    // A value the policy lacks empties its field, so nothing of the policy shown before stays
    // behind.
    void fill(const Policy& policy) const {
        for (const auto& [field, time] : times()) field->set((policy.*time).value_or(QString()));
        for (const auto& [field, number] : numbers()) field->set(integerOrEmpty(policy.*number));
    }

    // Overwrites the seven values that have a typed field and leaves the rest of the policy as the
    // caller set it.
    void read(Policy& policy) const {
        for (const auto& [field, time] : times()) policy.*time = tempiScheduleCleanTime(field->value());
        for (const auto& [field, number] : numbers()) policy.*number = tempiScheduleToInt(field->value());
    }
};

class SchedulePolicyState : public StateOf<TempiSchedulePolicyPanel> {
    struct Access {
        QString workspaceId;
        bool canEdit = false;
    };

    // An owner may edit until a bundle says otherwise: before the load the scope alone decides,
    // afterwards the bundle must grant the right as well.
    Access accessIn(const Context& context) const {
        const TempiAccessScope scope = TempiAccessScope::of(context);
        const QString workspace = trimmed(scope.workspaceId);
        const bool owner = scope.allowed && (scope.actor == TempiAccessActor::internalOwner ||
                                             scope.actor == TempiAccessActor::clientOwner);
        return {workspace, owner && (!bundle_ || bundle_->canEdit)};
    }

    /// The form of another workspace is emptied at once, so that its values are never shown for this one.
    void follow(const Access& access) {
        // This runs at every build, so without this return each rebuild would wipe what is being
        // typed.
        if (access.workspaceId == shownWorkspace_) return;
        shownWorkspace_ = access.workspaceId;
        bundle_.reset();
        error_.reset();
        syncPolicy(Policy::defaultForWorkspace(access.workspaceId, access.canEdit));
    }

    // Called by every build, it lets one load run at a time and asks once for a workspace. If the
    // scope goes from A to B while A loads, B is refused here until A's answer clears the flag and
    // rebuilds.
    void ensureLoaded(const Access& access) {
        if (access.workspaceId == loadedWorkspace_ || loading_) return;
        // Noted before the answer comes, so a failed read is not sent again by the rebuild that
        // shows its error.
        loadedWorkspace_ = access.workspaceId;
        loading_ = true;
        load(access.workspaceId, access.canEdit);
    }

    // The arguments are taken by value because the coroutine goes on after its caller has
    // returned, when a reference could point at nothing.
    Future<void> load(QString workspaceId, bool canEdit) {
        const auto loaded = co_await settle(
            TempiSchedulePolicyRepository::fetchWorkspaceSchedulePolicy(inputs().service->api(), workspaceId));
        if (!mounted()) co_return;
        // Cleared before the workspace is compared: left set, it would keep the next build from
        // loading the workspace now shown.
        loading_ = false;
        // The answer of a workspace left meanwhile is dropped; the build that follows loads the one now shown.
        if (workspaceId != shownWorkspace_) co_return rebuild();
        // A failed read and a read that brings no bundle are treated alike from here on: both show
        // the error and the default policy.
        const auto bundle = loaded.ok() ? loaded.value() : std::nullopt;
        error_ = bundle ? std::nullopt : OptionalText(u"Les règles horaires backend ne sont pas encore disponibles."_s);
        // The bundle is set in either case; the default one carries the edit right with which the
        // load was started.
        bundle_ = bundle.value_or(TempiWorkspaceScheduleBundle{
            .policy = Policy::defaultForWorkspace(workspaceId, canEdit), .canEdit = canEdit});
        syncPolicy(bundle_->policy);
        rebuild();
    }

    // Replaces everything the form holds by the policy's values, typed text included, so it is
    // called for another workspace, a load or a confirmed save, and not for a change of
    // exceptions.
    void syncPolicy(const Policy& policy) {
        zone_ = tempiResolveTimezone(policy.timezone);
        enabled_ = policy.enabled;
        // A policy without any active day is shown as Monday to Friday.
        activeDays_ = policy.activeDays.isEmpty() ? kWorkingWeek : policy.activeDays;
        // The days are kept in ascending order, here as after a tap on a chip: 5, 1, 3 becomes 1,
        // 3, 5.
        std::ranges::sort(activeDays_);
        fields_.fill(policy);
    }

    // Starts from the loaded policy, so that a value without a field in this form goes back as it
    // came. The zone, the days, the switch and the typed texts are then laid over it.
    Policy currentPolicy(const Access& access) const {
        Policy policy = bundle_ ? bundle_->policy : Policy::defaultForWorkspace(access.workspaceId, access.canEdit);
        policy.workspaceId = access.workspaceId;
        policy.timezone = zone_;
        fields_.read(policy);
        policy.activeDays = activeDays_;
        policy.enabled = enabled_;
        policy.canEdit = access.canEdit;
        return policy;
    }

    // Takes its own copy of the policy, so typing during the write does not change what is sent.
    Future<void> saveWorkspacePolicy(Policy policy) {
        if (!policyWrite_.maySend()) co_return;
        // The first step that can refuse what was typed: a message ends the save with nothing sent
        // and the form unchanged.
        if (const auto message = tempiValidateSchedulePolicy(policy)) co_return showSnack(*message, Tone::warning);
        // A new slot for each write, so that the answer of an earlier save cannot be taken for
        // this one's.
        savedPolicy_ = std::make_shared<std::optional<Policy>>();
        // Kept because the scope may name another workspace by the time the write is confirmed;
        // its workspace decides whether the form is refilled.
        sentPolicy_ = policy;
        // The wait comes first in the condition, so mounted() is asked after it, when the panel
        // may be gone.
        if (co_await policyWrite_.send(*this,
                                       tempiSchedulePolicyWrite(inputs().service->api(), policy, savedPolicy_)) &&
            mounted())
            policySaved();
    }

    // Run from the notice of the write. It relies on the slot and the sent policy that the last
    // save left in place, so neither may be cleared when a send ends unconfirmed.
    Future<void> checkPolicy() {
        if (co_await policyWrite_.check(*this) && mounted()) policySaved();
    }

    void policySaved() {
        // Covers both a slot never made, before the first save, and one that holds no policy yet;
        // nothing is then announced.
        if (!savedPolicy_ || !*savedPolicy_) return;
        const Policy& saved = **savedPolicy_;
        // Saved for a workspace that is no longer shown: it is said, but not put into this one's form.
        if (sentPolicy_.workspaceId == shownWorkspace_) {
            // Read before the bundle is replaced. A stored policy that comes back without the edit
            // right does not lock a form that had it: false with a previous true stays true.
            const bool previousRight = bundle_ && bundle_->canEdit;
            // The stored policy brings no exceptions, so those already loaded are carried over;
            // without that the rows would fall back to the default text.
            bundle_ = TempiWorkspaceScheduleBundle{.policy = saved,
                                                   .overrides = bundle_ ? bundle_->overrides : QList<Exception>(),
                                                   .canEdit = saved.canEdit || previousRight};
            // The form now shows the values as they were stored, which take the place of the typed
            // ones.
            syncPolicy(saved);
        }
        rebuild();
        showSnack(u"Horaires de travail enregistrés."_s, Tone::success);
    }

    void showSnack(const QString& text, Tone tone) { showMessage(context(), text, tone); }

    // The exceptions.

    std::optional<Exception> overrideFor(const QString& userId) const {
        // None also while the bundle is not loaded, so a row then reads as having no exception.
        if (!bundle_) return std::nullopt;
        for (const Exception& exception : bundle_->overrides)
            if (exception.employeeUserId == userId) return exception;
        return std::nullopt;
    }

    // Puts a stored exception into the list without another read. One that belongs to a workspace
    // other than the bundle's is dropped, as the panel may have moved on while the dialog was
    // open.
    void replaceOverride(const Exception& saved) {
        if (!bundle_ || saved.workspaceId != bundle_->policy.workspaceId) return;
        bundle_->overrides = tempiScheduleOverridesWith(bundle_->overrides, saved);
        rebuild();
    }

    Future<void> editOverride(QString workspaceId, TempiMemberProfile member, bool canEdit) {
        // The dialog opens on the exception held, even a disabled one; an employee without any
        // starts from a new one, already enabled and with no hours.
        const Exception exception =
            overrideFor(member.userUid)
                .value_or(Exception{.workspaceId = workspaceId, .employeeUserId = member.userUid, .enabled = true});
        // Fetched before the dialog opens, so the save callback holds the api itself and does not
        // reach back into this state.
        const auto api = inputs().service->api();
        // Shared by the write, which is handed it to store the answer, and this coroutine, which
        // reads it once the dialog has closed.
        const auto saved = std::make_shared<std::optional<Exception>>();
        const auto result = co_await TempiScheduleOverrideDialog{
            .member = member, .exception = exception, .canEdit = canEdit, .save = [api, saved](Exception typed) {
                return tempiScheduleExceptionWrite(api, typed, saved, false);
            }}.show(context());
        // A cancelled dialog, one opened for reading, a panel gone meanwhile and a write without a
        // stored answer all end here, with the list untouched.
        if (!result || !canEdit || !mounted() || !*saved) co_return;
        replaceOverride(**saved);
        showSnack(u"Exception employé enregistrée."_s, Tone::success);
    }

    /// A write of a row: once it went through, or its answer was lost, the exceptions are read again, and that read
    /// says what became of it.
    Future<void> resetOverride(QString workspaceId, QString userId) {
        // One flag serves all rows, so a second reset waits for the first even when it concerns
        // another employee.
        if (resetting_) co_return;
        // A reset is written as a disabled exception without hours, not as a removal; a row counts
        // an exception as active only when it is enabled.
        const Exception reset{.workspaceId = workspaceId, .employeeUserId = userId, .enabled = false};
        const auto api = inputs().service->api();
        const auto saved = std::make_shared<std::optional<Exception>>();
        // Three states: empty while it is unknown whether the write was applied, then true or
        // false once the backend could tell. The read below fills it and the choice of words uses
        // it.
        const auto found = std::make_shared<std::optional<bool>>();
        const TempiWriteAttempt attempt = tempiScheduleExceptionWrite(api, reset, saved, true);
        co_await tempiRunManagementWrite(
            {*this, resetting_, resetError_}, attempt.write,
            [this, attempt, found]() -> Future<> { return readExceptionsAgain(attempt, found); },
            [words = attempt.words, found](const Failure& failure) {
                // Only a lost answer leaves the outcome in doubt; any other failure has its own
                // text and does not need the lookup.
                if (writeFailureOf(failure) != WriteFailure::notConfirmed) return tempiWriteFailureText(failure, words);
                // Found applied, it is said as any reset that went through.
                if (*found == true) return QString();
                // With false the text says that the reset was not applied; with nothing found it
                // says that this is still unconfirmed. An empty value is not equal to true, so it
                // never passes for a success.
                return *found ? tempiWriteFoundText(false, words) : tempiPageWriteUnconfirmedText(words);
            });
        // Success is said only with a stored answer and no error text left, so the two messages do
        // not appear together.
        if (!mounted() || !*saved || !resetError_.isEmpty()) co_return;
        showSnack(u"Exception réinitialisée au défaut workspace."_s, Tone::success);
    }

    /// The exceptions as the backend holds them now; the policy's form keeps what is typed in it.
    Future<> readExceptionsAgain(TempiWriteAttempt attempt, std::shared_ptr<std::optional<bool>> found) {
        // When this question fails, the result stays empty and counts as unknown, not as not
        // applied; the exceptions are still read.
        const auto landed = co_await settle(attempt.landed());
        if (landed.ok()) *found = landed.value();
        const auto read = co_await settle(
            TempiSchedulePolicyRepository::fetchWorkspaceSchedulePolicy(inputs().service->api(), shownWorkspace_));
        // The list is replaced only by a read of the bundle's own workspace. After a failure or a
        // change of workspace the rows stay as they were.
        if (!mounted() || !read.ok() || !read.value() || !bundle_ ||
            read.value()->policy.workspaceId != bundle_->policy.workspaceId)
            co_return;
        bundle_->overrides = read.value()->overrides;
        rebuild();
    }

    View overrideTile(const Access& access, const TempiMemberProfile& member) {
        const auto exception = overrideFor(member.userUid);
        // A disabled exception, such as a reset leaves, is shown like none at all.
        const bool active = exception && exception->enabled;
        // A missing hour gets the placeholder: a start of 09:00 without an end reads "Exception
        // active · 09:00 - --:--".
        const QString subtitle = active ? u"Exception active · "_s + exception->start.value_or(kNoTime) + u" - "_s +
                                              exception->end.value_or(kNoTime)
                                        : u"Défaut workspace · Aucune exception individuelle."_s;
        // Opens for readers too, under another label and icon. The tap is held back during a
        // reset, since the exception it would show is about to change.
        const View open = Button{.label = access.canEdit ? u"Modifier"_s : u"Voir"_s,
                                 .icon = access.canEdit ? Icons::edit : Icons::visibility,
                                 .onTap = tapIf(!resetting_, [this, access, member] {
                                     editOverride(access.workspaceId, member, access.canEdit);
                                 })};
        // Offered only where there is something to undo and the right to do it. The callback holds
        // copies, as it runs after this build's references are gone.
        const View reset =
            when(active && access.canEdit, Button{.label = u"Réinitialiser"_s,
                                                  .kind = ButtonKind::text,
                                                  .busy = resetting_,
                                                  .onTap = tapIf(!resetting_, [this, access, uid = member.userUid] {
                                                      resetOverride(access.workspaceId, uid);
                                                  })});
        return ListRow{.name = u"tempi-override:"_s + member.userUid,
                       .title = tempiScheduleMemberTitle(member, member.userUid),
                       .subtitle = subtitle,
                       .leading = TempiMemberAvatar{.displayName = initialOf(member), .radius = kAvatarRadius},
                       .trailing = Row{.gap = 4, .children = {reset, open}}};
    }

    View employeeOverrides(const Access& access) {
        const auto& employees = inputs().employees;
        Views rows;
        for (const auto& member : tempiScheduleMembersFound(employees, search_->value(), kListedEmployees))
            rows.append(overrideTile(access, member));
        // The message depends on the workspace having no employees, not on the search: a search
        // without a match leaves the list blank.
        const View list = employees.isEmpty() ? View(Muted{.text = u"Aucun employé visible dans ce workspace."_s})
                                              : View(Column{.gap = 2, .children = rows});
        // The rows are filtered while building, so each change of the search text asks for a
        // rebuild. The reset error stands above the list because the rows share it.
        return Column{.gap = 10,
                      .children = {Text{.text = u"Exceptions par employé"_s, .style = TempiTextStyles::title()},
                                   TextField{.name = u"tempi-override-search"_s,
                                             .controller = search_,
                                             .label = u"Rechercher un employé"_s,
                                             .icon = Icons::search,
                                             .onChanged = [this](const QString&) { rebuild(); }},
                                   when(!resetError_.isEmpty(), LiveNotice{.text = resetError_, .tone = Tone::danger}),
                                   list}};
    }

    // The policy form.

    View timeField(const TextController& field, const QString& name, const QString& label, bool enabled) {
        return Box{.width = kFieldWidth,
                   .child = TextField{
                       .name = name, .controller = field, .label = label, .hint = u"HH:MM"_s, .enabled = enabled}};
    }

    View numberField(const TextController& field, const QString& name, const QString& label, bool enabled) {
        return Box{.width = kFieldWidth,
                   .child = TextField{.name = name,
                                      .controller = field,
                                      .label = label,
                                      .enabled = enabled,
                                      .trailing = Muted{.text = u"min"_s}}};
    }

    // Without the edit right the dropdown gets an empty callback, so a choice has no way to reach
    // the zone.
    View zoneField(bool canEdit) {
        const auto pick = [this](const QString& zone) { set(zone_, zone); };
        return Box{.width = kFieldWidth,
                   .child = FieldFrame{.label = u"Fuseau horaire"_s,
                                       .child = TempiTimezoneDropdown{.value = zone_,
                                                                      .onChanged = canEdit ? Callback<QString>(pick)
                                                                                           : Callback<QString>()}}};
    }

    // A tap changes the working copy of the days, which reaches the backend only with the save.
    // From 1 to 5, a tap on Saturday gives 1 to 6, and one on Wednesday then leaves 1, 2, 4, 5, 6.
    View weekdayChips(bool canEdit) {
        Views chips;
        for (const auto& [day, label] : kWeekdays) {
            const bool selected = activeDays_.contains(day);
            chips.append(Chip{.name = u"tempi-schedule-day-"_s + QString::number(day),
                              .label = label,
                              .selected = selected,
                              .onTap = tapIf(canEdit, [this, day, selected] {
                                  if (selected)
                                      activeDays_.removeAll(day);
                                  else
                                      activeDays_.append(day);
                                  // An added day lands at the end of the list, so it is sorted
                                  // again: Tuesday added to 1, 3 gives 1, 2, 3.
                                  std::ranges::sort(activeDays_);
                                  rebuild();
                              })});
        }
        return Wrap{.gap = 6, .lineGap = 6, .children = chips};
    }

    View saveRow(const Access& access) {
        // The bundle must be there, since it is the base of what is sent; after a change of
        // workspace it is missing until the new load answers.
        const bool ready = !loading_ && policyWrite_.maySend() && bundle_.has_value();
        // The policy is put together at the tap and not at the build, so the save takes the fields
        // as they stand at that moment.
        const View save =
            when(access.canEdit,
                 Button{.name = u"tempi-schedule-save"_s,
                        .label = u"Enregistrer"_s,
                        .icon = Icons::save,
                        .kind = ButtonKind::filled,
                        .busy = policyWrite_.busy(),
                        .onTap = tapIf(ready, [this, access] { saveWorkspacePolicy(currentPolicy(access)); })});
        const View row = Wrap{.gap = 12,
                              .lineGap = 8,
                              .children = {Pill{.name = u"tempi-schedule-preview"_s,
                                                .label = tempiSchedulePreviewText(currentPolicy(access)),
                                                .icon = Icons::schedule,
                                                .tone = Tone::info},
                                           save}};
        // Readers get the preview alone: they start no write, so they have no notice of one to
        // see.
        if (!access.canEdit) return row;
        return Column{.gap = 10,
                      .children = {policyWrite_.notice([this] { checkPolicy(); }, u"tempi-schedule-write"_s), row}};
    }

    View form(const Access& access) {
        const bool canEdit = access.canEdit;
        const PolicyFields& f = fields_;
        const View fields =
            Wrap{.gap = 12,
                 .lineGap = 12,
                 .align = Cross::end,
                 .children = {
                     zoneField(canEdit), timeField(f.start, u"tempi-schedule-start"_s, u"Début de journée"_s, canEdit),
                     timeField(f.end, u"tempi-schedule-end"_s, u"Fin de journée"_s, canEdit),
                     numberField(f.grace, u"tempi-schedule-grace"_s, u"Grâce d’arrivée"_s, canEdit),
                     numberField(f.earlyLeave, u"tempi-schedule-early"_s, u"Tolérance de départ anticipé"_s, canEdit),
                     numberField(f.minimum, u"tempi-schedule-minimum"_s, u"Minimum productif optionnel"_s, canEdit),
                     timeField(f.lunchStart, u"tempi-schedule-lunch-start"_s, u"Pause déjeuner début"_s, canEdit),
                     timeField(f.lunchEnd, u"tempi-schedule-lunch-end"_s, u"Pause déjeuner fin"_s, canEdit)}};
        const QString zoneLine =
            canEdit ? u"Ces règles sont appliquées selon le fuseau horaire du workspace."_s
                    : u"Lecture seule. Ces règles sont appliquées selon le fuseau horaire du workspace."_s;
        // The error's text is built even when it is not shown, hence the default for an empty
        // value.
        return Column{
            .gap = 14,
            .children = {
                Muted{.text = zoneLine}, when(loading_, ProgressBar{}),
                when(error_.has_value(), Text{.text = error_.value_or(QString()),
                                              .style = TempiTextStyles::label(tempiColors(context()).error())}),
                Switch{.name = u"tempi-schedule-enabled"_s,
                       .label = u"Règles du workspace"_s,
                       .description = u"Activer le contrôle horaire pour ce workspace"_s,
                       .value = enabled_,
                       .onChanged =
                           canEdit ? Callback<bool>([this](bool on) { set(enabled_, on); }) : Callback<bool>()},
                fields,
                Column{.gap = 6,
                       .children = {Text{.text = u"Jours actifs"_s, .style = TempiTextStyles::strong()},
                                    weekdayChips(canEdit)}},
                saveRow(access), Divider{}, employeeOverrides(access)}};
    }

    View build(Context context) override {
        // Must come before anything reads the form, which may still hold the values of the
        // workspace just left.
        follow(accessIn(context));
        // Worked out a second time because the step above may have dropped the bundle, whose right
        // is part of the answer; the first result could carry the former workspace's right into
        // this one.
        const Access access = accessIn(context);
        const auto card = [](View child) {
            return Card{.name = u"tempi-schedule-policy"_s,
                        .title = u"Horaires de travail"_s,
                        .icon = Icons::schedule,
                        .child = std::move(child)};
        };
        // Returns before the load, so no request goes out with an empty workspace id.
        if (access.workspaceId.isEmpty())
            return card(Muted{.text = u"Aucun workspace sélectionné pour configurer les horaires."_s});
        ensureLoaded(access);
        return card(form(access));
    }

    PolicyFields fields_;
    TextController search_ = makeTextController();
    // Empty from a change of workspace until its load ends; meanwhile no exception is found and
    // nothing can be saved.
    std::optional<TempiWorkspaceScheduleBundle> bundle_;
    QList<int> activeDays_ = kWorkingWeek;
    QString zone_ = kDefaultZone;
    bool enabled_ = false;
    bool loading_ = false;
    TempiFormWrite policyWrite_;
    // The slot given to the last policy write. It outlives the send, so a later check can still
    // find the stored policy.
    TempiStoredSetting<Policy> savedPolicy_;
    Policy sentPolicy_;
    bool resetting_ = false;
    QString resetError_;
    // The workspace whose values the form holds, while the next field is the one last asked for.
    // They differ when the scope changes during a load.
    QString shownWorkspace_;
    OptionalText loadedWorkspace_;
    OptionalText error_;
};

} // namespace

std::shared_ptr<ViewState> TempiSchedulePolicyPanel::createState() {
    return std::make_shared<SchedulePolicyState>();
}

} // namespace tempi
