/*
 * Runs two dialogs that can write, one adding a manual sanction and one cancelling a Crewpod
 * sanction, and a confirmation that merely asks. Each writing dialog takes an optional save:
 * without it the dialog closes with what was entered and leaves the writing to its caller, with it
 * the dialog sends the write itself and closes once that is known to be applied. A save pairs a
 * write, which checks the right again just before sending, with a landed test, which reads the
 * sanctions of the day to learn whether the write arrived. The manual test compares counts of
 * identical sanctions before and after, while the Crewpod test reads the flag of the one sanction
 * by its id.
 */
#include "features/sanctions/tempi_sanction_actions.h"

#include "core/clock.h"
#include "core/numbers.h"
#include "data/api/tempi_agent_profiles_api.h"
#include "data/api/tempi_crewpod_sanctions_api.h"
#include "data/api/tempi_sanctions_api.h"
#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "domain/sanctions/tempi_sanction_labels.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_member_avatar.h"
#include "ui/kit/tempi_month_day_grid_picker.h"

namespace tempi {
namespace {

using Result = TempiManualSanctionFormResult;

/// The shortest reason that cancels a team-inbox sanction.
constexpr int kLeastCancelReason = 3;

/// A write that the page stopped before sending, since its workspace or the right to write there went.
QString workspaceChangedCause(const Failure& failure) {
    // This text must match the one thrown by writeManualSanction and writeCrewpodCancel when
    // allowed() answers false. Any other failure leaves the cause empty.
    if (failure.text().contains(u"workspace_changed"))
        return u"l’espace affiché a changé ou vous n’avez plus ce droit, actualisez la page"_s;
    return {};
}

// "Ajout" is masculine, hence the explicit false; "annulation" below is feminine and keeps the
// field's default.
const TempiWriteWords kManualSanctionWords{
    .subject = u"l’ajout de la sanction"_s, .feminine = false, .refusalCause = workspaceChangedCause};

const TempiWriteWords kCrewpodCancelWords{.subject = u"l’annulation de la sanction Crewpod"_s,
                                          .refusalCause = workspaceChangedCause};

struct AgentRow {
    TempiAgentProfile agent;
    // The closed picker uses this size; the rows of the choice dialog pass 16.
    int size = 14;

    View build(Context) const {
        return Row{.gap = 8,
                   .children = {TempiMemberAvatar{agent.displayLabel, agent.avatarUrl, size},
                                Flexible{.child = Text{.text = tempiSanctionAgentLabel(agent), .maxLines = 1}}}};
    }
};

// The answer points into the caller's list, so it is good only while that list lives unchanged. No
// id, or an id that is not in the list, gives nullptr.
const TempiAgentProfile* findAgent(const QList<TempiAgentProfile>& agents, const OptionalText& id) {
    for (const auto& agent : agents)
        if (id && agent.agentProfileId == *id) return &agent;
    return nullptr;
}

Future<std::optional<QString>> pickAgent(Context context, QList<TempiAgentProfile> agents, OptionalText selected) {
    return tempiShowDialog<QString>(context, {.maxWidth = 440}, [agents, selected](Context, Close<QString> close) {
        Views entries;
        for (const auto& agent : agents) {
            // Placed before each entry but the first, so three agents get two dividers and none
            // stands at an edge.
            if (!entries.isEmpty()) entries.append(Divider{});
            // An empty selection equals no id, so no row is then marked.
            const bool chosen = selected == agent.agentProfileId;
            // The tap handler takes its own copy of the id, since the loop's reference to the
            // agent does not last until the tap.
            entries.append(ListRow{.key = agent.agentProfileId,
                                   .name = u"tempi-sanction-agent-choice"_s,
                                   .selected = chosen,
                                   .onTap = [close, id = agent.agentProfileId] { close(id); },
                                   .leading = AgentRow{agent, 16},
                                   .trailing = when(chosen, Icon{Icons::check})});
        }
        return DialogBody{.title = u"Choisir un agent"_s, .closable = true, .content = Column{.children = entries}};
    });
}

/// A day from 1 January two years back to today, a month at a time.
struct SanctionDatePicker {
    QDate initial;
    Close<QDate> close;

    static std::shared_ptr<ViewState> createState();
};

// Keeps just the month on view. Paging through months leaves the marked day as it was, and a
// tapped day leaves through close without being stored here.
class SanctionDatePickerState : public StateOf<SanctionDatePicker> {
    // Reduced to the first of the month: 17 March 2025 opens the grid on 1 March 2025.
    void started() override { month_ = QDate(inputs().initial.year(), inputs().initial.month(), 1); }

    View build(Context) override {
        // Read at each build, so the bounds follow the local calendar: on 5 May 2025 they run from
        // 1 January 2023 to 5 May 2025, and no later day is offered.
        const QDate today = toLocal(now()).date();
        const QDate day = inputs().initial;
        return TempiTranslucentDialog{
            .maxWidth = 380,
            .child = DialogBody{.title = u"Date"_s,
                                .closable = true,
                                .content = TempiMonthDayGridPicker{
                                    .visibleMonth = month_,
                                    .range = {day, day},
                                    .bounds = {QDate(today.year() - 2, 1, 1), today},
                                    .onMonthChanged = [this](QDate month) { set(month_, month); },
                                    .onDayTap = [close = inputs().close](QDate picked) { close(picked); }}}};
    }

    QDate month_;
};

std::shared_ptr<ViewState> SanctionDatePicker::createState() {
    return std::make_shared<SanctionDatePickerState>();
}

// Closing without a tap answers nothing, which changeDate takes as keeping the present date.
Future<std::optional<QDate>> pickDate(Context context, QDate initial) {
    return tempiShowDialog<QDate>(context, {.maxWidth = 380}, [initial](Context, Close<QDate> close) {
        return SanctionDatePicker{initial, close};
    });
}

// The parameters are taken by value because the coroutine sleeps while the dialog is open, and the
// picker that started it may be rebuilt meanwhile. onChanged runs only when an agent was chosen.
Future<> choose(Context context, QList<TempiAgentProfile> agents, OptionalText selected, Callback<QString> onChanged) {
    const auto chosen = co_await pickAgent(context, agents, selected);
    if (chosen) onChanged(*chosen);
}

struct TempiManualSanctionDialog {
    QList<TempiAgentProfile> agents;
    std::optional<TempiManualSanctionSave> save;
    Close<Result> close;

    static std::shared_ptr<ViewState> createState();
};

class TempiManualSanctionDialogState : public StateOf<TempiManualSanctionDialog> {
    void started() override {
        // The first agent is chosen in advance. With an empty list the id stays empty, which turns
        // the save button off and makes submit return.
        if (!inputs().agents.isEmpty()) agentId_ = inputs().agents.first().agentProfileId;
        date_ = toLocal(now()).date();
    }

    // An id that is present but empty counts as no agent; both the button and submit rely on this
    // test.
    bool hasAgent() const { return agentId_ && !agentId_->isEmpty(); }

    Future<> submit() {
        // The order matters: without an agent, or while no write may be sent, the form is not
        // validated and so shows no new messages.
        if (!hasAgent() || !write_.maySend() || !form_.validate()) co_return;
        // The validators answer with messages and not values, so the amount is parsed again here.
        // The reason is tested again too, because the validator saw the raw text and not what
        // singleLine makes of it.
        const auto amount = tempiManualSanctionAmount(amount_->value());
        const QString reason = singleLine(reason_->value());
        if (!amount || reason.isEmpty()) co_return;
        // Kept before anything is sent, so that a later check can close the dialog with the values
        // that went out and not with whatever the fields hold by then.
        sent_ = Result{*agentId_, date_, *amount, reason};
        if (!inputs().save) co_return inputs().close(*sent_);
        // A local copy for the closures below, which therefore depend neither on the dialog nor on
        // its inputs while the write is under way.
        const TempiManualSanctionSave save = *inputs().save;
        // Both closures carry the same result, so the landed test looks for exactly the agent,
        // day, amount and reason that were written.
        const bool applied =
            co_await write_.send(*this, {.write = [save, result = *sent_] { return save.write(result); },
                                         .landed = [save, result = *sent_] { return save.landed(result); },
                                         .words = kManualSanctionWords});
        // The dialog may have gone during the wait, so mounted() is tested before its inputs are
        // touched. A write that was not applied leaves the dialog open with its fields filled.
        if (applied && mounted()) inputs().close(*sent_);
    }

    // Started from the notice, it finds out about the write already sent and sends nothing new
    // from here. If that write is confirmed, the dialog closes as submit would have closed it.
    Future<> check() {
        if (co_await write_.check(*this) && mounted() && sent_) inputs().close(*sent_);
    }

    Future<> changeDate() {
        // The date stays fixed while a write runs, as do the disabled fields, so the form keeps
        // showing what is being sent.
        if (write_.busy()) co_return;
        const auto picked = co_await pickDate(context(), date_);
        // Skipped when the date dialog was closed without a pick, or when this dialog went away
        // while the other was open.
        if (picked && mounted()) set(date_, *picked);
    }

    View build(Context context) override {
        // With privacy on, the reason is typed masked and on one line instead of three.
        const bool masked = tempiWatchPrivacy(context);
        const bool busy = write_.busy();
        const View date =
            Row{.gap = 12,
                .children = {Text{.text = u"Date"_s, .style = TempiTextStyles::strong()},
                             Expanded{.child = Text{.name = u"tempi-manual-sanction-date"_s,
                                                    .text = performance::tempiFormatDate(date_)}},
                             Button{.label = u"Changer"_s, .onTap = tapIf(!busy, [this] { changeDate(); })}}};
        const View form = Box{
            .maxWidth = 440,
            .child = Column{
                .gap = 12,
                .children = {TempiSanctionAgentPicker{inputs().agents, agentId_,
                                                      [this](QString id) { set(agentId_, std::optional(id)); }, !busy},
                             date,
                             TextField{.name = u"tempi-manual-sanction-amount"_s,
                                       .controller = amount_,
                                       .label = u"Montant FCFA"_s,
                                       .enabled = !busy,
                                       .validator = tempiCheckManualSanctionAmount},
                             TextField{.name = u"tempi-manual-sanction-reason"_s,
                                       .controller = reason_,
                                       .label = u"Raison"_s,
                                       .lines = masked ? 1 : 3,
                                       .masked = masked,
                                       .enabled = !busy,
                                       .validator = tempiCheckManualSanctionReason},
                             write_.notice([this] { check(); })}}};
        // submit validates through this same form_, so the two text fields with their validators
        // must stay below the Provide.
        return DialogBody{
            .name = u"tempi-manual-sanction"_s,
            .title = u"Ajouter une sanction"_s,
            .content = Provide{form_, form},
            .actions = write_.actions(Button{.label = u"Annuler"_s, .onTap = [close = inputs().close] { close(); }},
                                      Button{.label = u"Enregistrer"_s,
                                             .icon = Icons::save,
                                             .kind = ButtonKind::filled,
                                             .onTap = tapIf(hasAgent(), [this] { submit(); })})};
    }

    Form form_;
    TempiFormWrite write_;
    std::optional<Result> sent_;
    // The starting "0" is itself refused by the amount check, so an untouched form cannot be sent.
    TextController amount_ = makeTextController(u"0"_s);
    TextController reason_ = makeTextController();
    OptionalText agentId_;
    QDate date_;
};

std::shared_ptr<ViewState> TempiManualSanctionDialog::createState() {
    return std::make_shared<TempiManualSanctionDialogState>();
}

struct CrewpodCancelDialog {
    TempiAttendanceSanction sanction;
    std::optional<TempiCrewpodCancelSave> save;
    Close<QString> close;

    static std::shared_ptr<ViewState> createState();
};

class CrewpodCancelDialogState : public StateOf<CrewpodCancelDialog> {
    void started() override {
        // The state of the cancel button depends on the length of the reason, so each change of
        // the text must rebuild the dialog. The manual dialog needs no such listener, as it
        // validates on submit.
        listening_ = reason_->listen([this] { rebuild(); });
    }

    Future<> submit() {
        const QString reason = reason_->value().trimmed();
        // The length counts after trimming: " ok " has 2 characters and is refused, "dup" has 3
        // and passes. The test repeats the button's own, so submit holds the rule however it is
        // called.
        if (reason.size() < kLeastCancelReason || !write_.maySend()) co_return;
        sent_ = reason;
        if (!inputs().save) co_return inputs().close(reason);
        const TempiCrewpodCancelSave save = *inputs().save;
        // landed takes no argument here and is passed on as it is: the save already knows which
        // sanction to look up, and the reason plays no part in that search.
        const bool applied = co_await write_.send(*this, {.write = [save, reason] { return save.write(reason); },
                                                          .landed = save.landed,
                                                          .words = kCrewpodCancelWords});
        // Closes with the trimmed reason that was sent, even if the field's text has changed
        // since.
        if (applied && mounted()) inputs().close(reason);
    }

    // Answers with the stored reason of the last send, and closes only if that cancellation is
    // confirmed and the dialog is still there.
    Future<> check() {
        if (co_await write_.check(*this) && mounted() && sent_) inputs().close(*sent_);
    }

    View build(Context context) override {
        // Trimmed in the same way as in submit, so the button is never on for a reason that submit
        // would refuse as too short.
        const QString reason = reason_->value().trimmed();
        const bool masked = tempiWatchPrivacy(context);
        const bool busy = write_.busy();
        const View body = DialogBody{
            .name = u"tempi-crewpod-cancel"_s,
            .title = u"Annuler la sanction Crewpod ?"_s,
            .content =
                Column{.gap = 12,
                       .children = {Text{.text = tempiPrivateIdentity(crewpodReason(inputs().sanction),
                                                                      {.enabled = masked}),
                                         .style = TempiTextStyles::strong()},
                                    Text{.text = u"La déduction sera retirée du bulletin. L’annulation, son auteur et "
                                                 u"sa raison restent dans l’historique."_s},
                                    TextField{.name = u"tempi-crewpod-cancel-reason"_s,
                                              .controller = reason_,
                                              .label = u"Raison de l’annulation"_s,
                                              .lines = 3,
                                              .maxLength = 500,
                                              .enabled = !busy,
                                              .autofocus = true},
                                    write_.notice([this] { check(); })}},
            .actions =
                write_.actions(Button{.label = u"Garder la sanction"_s, .onTap = [close = inputs().close] { close(); }},
                               Button{.name = u"tempi-crewpod-cancel-send"_s,
                                      .label = u"Annuler la sanction"_s,
                                      .kind = ButtonKind::filled,
                                      .tone = Tone::danger,
                                      .onTap = tapIf(reason.size() >= kLeastCancelReason, [this] { submit(); })})};
        return tempiHoldingEscape(busy, body);
    }

    TextController reason_ = makeTextController();
    TempiFormWrite write_;
    std::optional<QString> sent_;
    Subscription listening_;
};

std::shared_ptr<ViewState> CrewpodCancelDialog::createState() {
    return std::make_shared<CrewpodCancelDialogState>();
}

} // namespace

// Both the field's validator and submit use this parse, so they agree on what is valid. "2 500"
// gives 2500; "0", "-5" and text that is not a number give nothing.
std::optional<double> tempiManualSanctionAmount(const QString& text) {
    QString cleanedText = text;
    // All white space goes, not just the ends, so grouped digits can be typed or pasted.
    // QChar::isSpace also covers the no-break spaces that French formatting puts between
    // thousands.
    cleanedText.removeIf([](QChar character) { return character.isSpace(); });
    const auto amount = parseDecimal(cleanedText);
    // The finite test is needed beside the comparison: infinity is greater than 0, and a NaN
    // compares false with everything, so both would otherwise pass.
    if (!amount || !std::isfinite(*amount) || *amount <= 0) return std::nullopt;
    return amount;
}

// As with the reason check below, an empty answer means the text is valid and a text is the
// message to show.
std::optional<QString> tempiCheckManualSanctionAmount(const QString& text) {
    if (tempiManualSanctionAmount(text)) return std::nullopt;
    return u"Saisissez un montant supérieur à 0, par exemple 2 500."_s;
}

std::optional<QString> tempiCheckManualSanctionReason(const QString& text) {
    if (!text.trimmed().isEmpty()) return std::nullopt;
    return u"Indiquez la raison de la sanction."_s;
}

// An agent without a code reads as the name followed by "(-)". The name and the code go through
// tempiPrivatePerson as one text, so neither is shown here without passing it.
QString tempiSanctionAgentLabel(const TempiAgentProfile& agent) {
    return tempiPrivatePerson(agent.displayLabel + u" ("_s + agent.agentCode.value_or(u"-"_s) + u")"_s);
}

View TempiSanctionAgentPicker::build(Context context) const {
    // Points into this view's own list and is used only during this build; the tap handler below
    // takes copies instead.
    const TempiAgentProfile* selected = findAgent(agents, selectedId);
    // An id that is no longer in the list is shown like no choice at all. The empty list has its
    // own wording, and the tap is off then because there is nothing to pick.
    const View shown = selected ? View(AgentRow{*selected})
                                : View(Text{.text = agents.isEmpty() ? u"Aucun agent actif"_s : u"Choisir un agent"_s});
    // The captures copy the list, the id and the callback, because a tap comes after build has
    // returned and must not reach back into this view.
    const auto open = [context, agents = agents, selectedId = selectedId, onChanged = onChanged] {
        choose(context, agents, selectedId, onChanged);
    };
    const auto& colors = tempiColors(context);
    return Column{
        .gap = 4,
        .children = {
            Muted{.text = u"Agent"_s},
            Pressable{.name = u"Agent"_s,
                      .label = u"Agent"_s,
                      .tooltip = selected ? tempiSanctionAgentLabel(*selected) : QString(),
                      .border = colors.outline(),
                      .padding = {10, 6},
                      .onTap = tapIf(enabled && !agents.isEmpty(), [open] { open(); }),
                      .child = Row{.gap = 8, .children = {Expanded{.child = shown}, Icon{Icons::expand_more}}}}}};
}

// A list passed in is used without a read, even when it is empty; only an absent one is fetched.
// Nothing comes back if the context goes away during the fetch or the dialog is closed without a
// result.
Future<std::optional<Result>> showTempiManualSanctionDialog(std::optional<QList<TempiAgentProfile>> agents,
                                                            Context context, std::shared_ptr<TempiService> service,
                                                            QString workspaceId,
                                                            std::optional<TempiManualSanctionSave> save) {
    QList<TempiAgentProfile> offered;
    if (!agents) {
        // settle turns a failed read into a value, so the failure does not leave this coroutine.
        // The dialog then still opens, with no agent to choose and its save button off.
        const auto read =
            co_await settle(TempiAgentProfilesApi::fetchAgentProfiles(service->api(), {.workspaceId = workspaceId}));
        if (read.ok() && read.value()) agents = read.value()->agents;
        // The page may have closed during the read, and a dialog must not be opened on a context
        // that is gone.
        if (!context.mounted()) co_return std::nullopt;
    }
    // The filter applies to both sources, so a caller may pass its full list and still offer only
    // active agents that are not archived.
    for (const auto& agent : agents.value_or(QList<TempiAgentProfile>{}))
        if (agent.isActive && !agent.isArchived) offered.append(agent);
    co_return co_await tempiShowDialog<Result>(
        context, {.maxWidth = 480},
        [offered, save](Context, Close<Result> close) { return TempiManualSanctionDialog{offered, save, close}; });
}

// Sends at once, with no test of the right to write and no count beforehand; writeManualSanction
// does both before it calls this.
Future<> saveTempiManualSanction(Result result, std::shared_ptr<TempiService> service, QString workspaceId) {
    co_await TempiSanctionsApi::upsertManualSanction(service->api(), {.workspaceId = workspaceId,
                                                                      .agentProfileId = result.agentProfileId,
                                                                      .sanctionDate = result.date,
                                                                      .amountFcfa = result.amountFcfa,
                                                                      .reason = result.reason});
}

// Start and end are the same day, so the count covers that day alone. An item counts when it is
// manual and its agent, amount and reason all match: two identical entries and one with another
// amount give 2.
Future<int> tempiCountManualSanctions(Result result, std::shared_ptr<TempiService> service, QString workspaceId) {
    const auto read = co_await TempiSanctionsApi::fetchAttendanceSanctions(service->api(), {.workspaceId = workspaceId,
                                                                                            .filter = u"custom"_s,
                                                                                            .start = result.date,
                                                                                            .end = result.date,
                                                                                            .ledgerOnly = true});
    // A missing answer must not pass for 0. If one identical sanction already stood there, a false
    // 0 before the write would later make 1 > 0 look like an arrival.
    if (!read) throw BackendError(u"503"_s, u"sanctions_unreadable"_s);
    co_return int(std::ranges::count_if(read->items, [&](const TempiAttendanceSanction& item) {
        return item.type == u"manual" && item.agentProfileId == result.agentProfileId &&
               item.amountFcfa == result.amountFcfa && item.reason.value_or(QString()).trimmed() == result.reason;
    }));
}

namespace {

/// The count of the day's identical sanctions before the last one sent.
struct ManualSanctionRun {
    std::shared_ptr<TempiService> service;
    QString workspaceId;
    // Asked at the moment of each write, so a right lost while the dialog was open is noticed.
    std::function<bool()> allowed;
    // Set by the write and read by the landed test; a further write replaces it with a fresh
    // count.
    int before = 0;
};

Future<> writeManualSanction(std::shared_ptr<ManualSanctionRun> run, Result result) {
    // Comes before the reading as well, so nothing is asked of the service once the right to write
    // is gone.
    if (!run->allowed()) throw BackendError(u"42501"_s, u"workspace_changed"_s);
    // Nothing is sent when the day cannot be read first: the service is then said to be unavailable.
    const auto counted = co_await settle(tempiCountManualSanctions(result, run->service, run->workspaceId));
    if (!counted.ok()) throw BackendError(u"503"_s, u"sanctions_unreadable"_s);
    // Must be stored before the sanction is sent. A count taken afterwards could already include
    // it, and the landed test would then never see a rise.
    run->before = counted.value();
    co_await saveTempiManualSanction(result, run->service, run->workspaceId);
}

// With one identical sanction beforehand, a count of 2 means the write arrived and a count of 1
// means it did not. A mere search for a match would take the older one for the new one.
Future<bool> manualSanctionLanded(std::shared_ptr<ManualSanctionRun> run, Result result) {
    co_return co_await tempiCountManualSanctions(result, run->service, run->workspaceId) > run->before;
}

} // namespace

TempiManualSanctionSave tempiManualSanctionSave(std::shared_ptr<TempiService> service, QString workspaceId,
                                                std::function<bool()> allowed) {
    // Both closures share one run through the pointer, so the count stored by the write reaches
    // the landed test even though the dialog copies the save.
    const auto run = std::make_shared<ManualSanctionRun>(
        ManualSanctionRun{std::move(service), std::move(workspaceId), std::move(allowed)});
    return {.write = [run](Result result) { return writeManualSanction(run, std::move(result)); },
            .landed = [run](Result result) { return manualSanctionLanded(run, std::move(result)); }};
}

// Asks and writes nothing: the caller acts on a true answer. With authorize set, the question is
// about lifting the deduction; otherwise it is about restoring the sanction, and the sanction's
// own data is not used.
Future<bool> showTempiAbsenceAuthorizationDialog(bool authorize, Context context, TempiAttendanceSanction sanction) {
    const Confirmation question =
        authorize ? Confirmation{.title = authorizationAction(sanction) + u" ?"_s,
                                 .message = u"La déduction sera annulée, avec une trace dans l’historique. Aucun temps "
                                            u"productif ne sera ajouté : la baisse de productivité reste inchangée. "
                                            u"L’heure concernée sera vide dans l’export Excel. Les autres sanctions "
                                            u"sont conservées."_s,
                                 .confirmLabel = u"Confirmer"_s}
                  : Confirmation{.title = u"Rétablir cette sanction ?"_s,
                                 .message = u"La sanction et l’heure dans l’export Excel seront rétablies."_s,
                                 .confirmLabel = u"Rétablir"_s};
    co_return co_await confirm(context, question);
}

namespace {

Future<> writeCrewpodCancel(std::shared_ptr<TempiService> service, QString workspaceId, QString sanctionId,
                            std::function<bool()> allowed, QString reason) {
    // Tested when the write starts and not when the dialog opened. The throw happens before the
    // call, so nothing has been sent in that case.
    if (!allowed()) throw BackendError(u"42501"_s, u"workspace_changed"_s);
    // The three texts are matched by position, so their order must follow the request's fields;
    // two of them swapped would still compile.
    co_await TempiCrewpodReplySanctionApi::cancelCrewpodReplySanction(service->api(),
                                                                      {workspaceId, sanctionId, reason});
}

Future<bool> crewpodCancelLanded(std::shared_ptr<TempiService> service, QString workspaceId,
                                 TempiAttendanceSanction sanction) {
    // The ledger is read for one day, so a day is needed even for a sanction without a date;
    // today's local date stands in then.
    const QDate day = sanction.date.value_or(localDate(now()));
    const auto read = co_await TempiSanctionsApi::fetchAttendanceSanctions(
        service->api(),
        {.workspaceId = workspaceId, .filter = u"custom"_s, .start = day, .end = day, .ledgerOnly = true});
    if (!read) throw BackendError(u"503"_s, u"sanctions_unreadable"_s);
    const auto found = std::ranges::find(read->items, sanction.id, &TempiAttendanceSanction::id);
    // A sanction missing from the list is a failure and not a false: false would say that it still
    // stands, which an absent row does not show.
    if (found == read->items.end()) throw StateError(u"sanction_not_listed"_s);
    // The sanction's own flag settles the question, so this test needs no count from before the
    // write.
    co_return found->isCancelled;
}

} // namespace

TempiCrewpodCancelSave tempiCrewpodCancelSave(std::shared_ptr<TempiService> service, QString workspaceId,
                                              TempiAttendanceSanction sanction, std::function<bool()> allowed) {
    // Both closures copy what they use, including the sanction as it was when the save was made,
    // so the caller's variables may go. Of the sanction, the write uses the id, and the landed
    // test the id and the date.
    return {
        .write = [=](QString reason) { return writeCrewpodCancel(service, workspaceId, sanction.id, allowed, reason); },
        .landed = [=] { return crewpodCancelLanded(service, workspaceId, sanction); }};
}

// Answers the reason once the dialog closes with one, and nothing when the sanction is kept. With
// a save, a reason therefore means that the cancellation has been applied; without one, the caller
// still has to send it.
Future<std::optional<QString>> showTempiCrewpodSanctionCancelDialog(Context context, TempiAttendanceSanction sanction,
                                                                    std::optional<TempiCrewpodCancelSave> save) {
    co_return co_await tempiShowDialog<QString>(
        context, {.maxWidth = 480},
        [sanction, save](Context, Close<QString> close) { return CrewpodCancelDialog{sanction, save, close}; });
}

} // namespace tempi
