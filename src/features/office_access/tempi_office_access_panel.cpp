/*
 * Loads the office access overview of one workspace, draws it, and sends the changes a user
 * confirms. The cards and tiles keep no state: a tap is put to a confirmation, in changeMode for a
 * mode and in the tile itself for an emergency action, and then reaches OfficeAccessState::run.
 * That method performs the write and hands over reload, so the page shows what the service answers
 * rather than a local guess. Loading and writing share busy_, and while it is set the mode cards
 * and the tiles' menu buttons take no tap.
 */
#include "features/office_access/tempi_office_access_panel.h"

#include <QKeyEvent>

#include "backend/write_outcome.h"
#include "core/numbers.h"
#include "ui/kit/kit.h"
#include "ui/kit/page_heading.h"
#include "ui/kit/tempi_form_write.h"

namespace tempi {
namespace {

// Only the first entries, in the order received: a journal of 40 shows 25, one of 10 shows 10.
constexpr int kJournalShown = 25;
constexpr int kModeCardMin = 200;
constexpr int kModeCardMax = 260;

struct Mode {
    QString code;
    QString label;
    Icons icon;
    QString description;
    QString confirmation;
};

// Built once and never changed, so references and iterators into it stay valid across the waits of
// changeMode.
const QList<Mode>& modes() {
    static const QList<Mode> all{
        {u"off"_s, u"Désactivé"_s, Icons::lock_open, u"Aucune règle : accès pendant le créneau, même sans Tempiro."_s,
         u"Désactiver l’accès bureau ? Les employés retrouvent l’accès pendant leur créneau, même sans Tempiro."_s},
        {u"observe"_s, u"Observation"_s, Icons::visibility,
         u"Rien n’est bloqué : on compte les employés qui le seraient."_s,
         u"Passer en observation ? Rien ne sera bloqué."_s},
        {u"enforce"_s, u"Blocage actif"_s, Icons::lock_clock,
         u"Crewpod, Invoza, Remindo, Linora et Factures : seulement au bureau, en créneau, Tempiro connecté."_s,
         u"Activer le blocage ? Les employés en créneau sans Tempiro connecté perdront tout de suite l’accès aux "
         u"applications sensibles."_s}};
    return all;
}

// The action alone does not tell entries apart, as « unlock » exists with 60 and with 240 minutes;
// the pair of action and minutes does. The minutes are empty where no length of time applies.
struct EmergencyAction {
    QString action;
    QString label;
    std::optional<int> minutes;
};

const QList<EmergencyAction>& emergencyActions() {
    static const QList<EmergencyAction> all{{u"unlock"_s, u"Débloquer 1 h"_s, 60},
                                            {u"unlock"_s, u"Débloquer 4 h"_s, 240},
                                            {u"extend"_s, u"Prolonger le créneau de 1 h"_s, 60},
                                            {u"extend"_s, u"Prolonger le créneau de 2 h"_s, 120},
                                            {u"release_seat"_s, u"Libérer sa session Tempiro"_s, std::nullopt},
                                            {u"revoke"_s, u"Annuler les dérogations"_s, std::nullopt}};
    return all;
}

// The slot and the connection are always given, the rest only when present. An employee in a slot,
// without a reason and unlocked until 14 November 16:30, reads « En créneau · Connecté · Débloqué
// jusqu’à 14/11 16:30 ».
QString subtitleOf(const TempiOfficeAccessEmployee& employee) {
    QStringList parts{employee.inSlot ? u"En créneau"_s : u"Hors créneau"_s,
                      TempiOfficeAccessLabels::connection(employee.reason)};
    if (employee.seatHostname) parts.append(u"Poste : "_s + *employee.seatHostname);
    if (employee.unlockedUntil)
        parts.append(u"Débloqué jusqu’à "_s + TempiOfficeAccessLabels::time(*employee.unlockedUntil));
    if (employee.extendedUntil)
        parts.append(u"Créneau prolongé jusqu’à "_s + TempiOfficeAccessLabels::time(*employee.extendedUntil));
    return parts.join(u" · "_s);
}

View modeCard(const Mode& mode, bool current, Callback<> onTap, const TempiThemeColors& colors) {
    const View heading =
        Row{.gap = 8,
            .children = {Icon{mode.icon, 20, current ? colors.accent : colors.text},
                         Expanded{.child = Text{.text = mode.label, .style = TempiTextStyles::strong()}},
                         Icon{current ? Icons::check_circle : Icons::radio_button_unchecked, 20,
                              current ? colors.accent : colors.muted}}};
    return Box{.minWidth = kModeCardMin,
               .maxWidth = kModeCardMax,
               .child = Pressable{.name = u"office-mode-"_s + mode.code,
                                  .label = mode.label,
                                  .checked = current,
                                  .fill = current ? colors.tint(colors.accent) : colors.surface,
                                  .border = current ? colors.accent : colors.border,
                                  .radius = kCardRadius,
                                  .padding = 14,
                                  .onTap = onTap,
                                  .child = Column{.gap = 8, .children = {heading, Muted{.text = mode.description}}}}};
}

/// Closed in the error colour, open in that of success: the accent is too near a red to tell them apart.
View lockOf(bool locked, const TempiThemeColors& colors) {
    return Interactive{.label = locked ? u"Accès bloqué"_s : u"Accès ouvert"_s,
                       .role = QAccessible::Graphic,
                       .child = Icon{locked ? Icons::lock : Icons::lock_open, 22,
                                     locked ? colors.error() : colors.tone(Tone::success)}};
}

struct Question {
    QString title;
    QString text;
    /// Of the button that confirms.
    QString confirmName;
};

// Only « Confirmer » gives true. « Annuler » gives false, and a dialog dismissed without an answer
// gives nothing, which value_or also turns into false. The question is taken by value so that it
// lives in the coroutine for as long as the dialog is awaited.
Future<bool> confirmChoice(Context context, Question question) {
    const auto answer = co_await tempiShowDialog<bool>(context, {.maxWidth = 460}, [=](Context, Close<bool> close) {
        return DialogBody{
            .title = question.title,
            .content = Text{.text = question.text},
            .actions = {Button{.label = u"Annuler"_s, .kind = ButtonKind::text, .onTap = [close] { close(false); }},
                        Button{.name = question.confirmName,
                               .label = u"Confirmer"_s,
                               .kind = ButtonKind::filled,
                               .onTap = [close] { close(true); }}}};
    });
    co_return answer.value_or(false);
}

} // namespace

View TempiOfficeModeButtons::build(Context context) const {
    const auto& colors = tempiColors(context);
    Views cards;
    for (const Mode& mode : modes()) {
        const bool current = mode.code == currentMode;
        // The current card gets an empty callback, as choosing it would ask to confirm a change
        // that changes nothing. Otherwise bind_front stores copies of onChanged and of the code,
        // so a tap on the second card can call onChanged with « observe » after build has
        // returned.
        const Callback<> choose =
            enabled && !current && onChanged ? Callback<>(std::bind_front(onChanged, mode.code)) : Callback<>();
        cards.append(modeCard(mode, current, choose, colors));
    }
    return Wrap{.name = u"office-access-modes"_s, .gap = 10, .lineGap = 10, .align = Cross::start, .children = cards};
}

// Works on its own copy of the tile, so the question and the action concern the same employee even
// if the page is drawn again meanwhile. The index must be a position in emergencyActions.
Future<void> TempiOfficeAccessEmployeeTile::confirm(Context context, TempiOfficeAccessEmployeeTile tile, int index) {
    const EmergencyAction action = emergencyActions()[index];
    const bool confirmed = co_await confirmChoice(
        context,
        {action.label, tempiPrivatePerson(tile.employee.name) + u" — action enregistrée dans le journal de l’espace."_s,
         u"office_access_confirm_action"_s});
    if (confirmed) tile.onAction(action.action, action.minutes);
}

Future<void> TempiOfficeAccessEmployeeTile::openActions(Context button, TempiOfficeAccessEmployeeTile tile) {
    QList<MenuItem> items;
    // One item per action, none skipped or sorted, because the menu answers with a position: 2
    // stands for « Prolonger le créneau de 1 h », so extend with 60 minutes.
    for (const EmergencyAction& action : emergencyActions()) items.append({.label = action.label});
    const auto chosen = co_await showMenu(button, items, button.bounds());
    // The button may have left the page while the menu was open; its context is then no longer fit
    // to open a dialog.
    if (chosen && button.mounted()) co_await confirm(button, tile, *chosen);
}

View TempiOfficeAccessEmployeeTile::build(Context context) const {
    const auto& colors = tempiColors(context);
    const bool locked = employee.inSlot && employee.reason && !employee.unlockedUntil;
    // Builder supplies the context of the button itself, whose bounds place the menu; the context
    // of build is that of the whole tile.
    const View menu = Builder{[tile = *this](Context button) -> View {
        return IconButton{.name = u"office_access_actions_"_s + tile.employee.userUid,
                          .icon = Icons::more_vert,
                          .tooltip = u"Actions d’urgence"_s,
                          .onTap = tapIf(tile.enabled, [tile, button] { openActions(button, tile); })};
    }};
    return Card{
        .name = u"office-access-employee-"_s + employee.userUid,
        .padding = 12,
        .child = Row{.gap = 12,
                     .children = {lockOf(locked, colors),
                                  Expanded{.child = Column{.gap = 2,
                                                           .children = {Text{.text = tempiPrivatePerson(employee.name),
                                                                             .style = TempiTextStyles::strong()},
                                                                        Muted{.text = subtitleOf(employee)}}}},
                                  menu}}};
}

namespace {

// Three views follow from overview_ and failed_: loading, failure with a retry, and the page. Once
// an overview has been read it is never emptied, so a later load that fails leaves the previous
// page on screen.
class OfficeAccessState : public StateOf<TempiOfficeAccessPanel> {
    void started() override { reload(); }

    // After the wait, overview_ and failed_ are assigned before busy_ is lowered, so the page
    // takes taps again only with the outcome in place. A failure leaves overview_ as it was.
    Future<void> reload() {
        set(busy_, true);
        const auto loaded = co_await settle(inputs().api.load());
        if (!mounted()) co_return;
        if (loaded.ok()) overview_ = loaded.value();
        failed_ = !loaded.ok();
        set(busy_, false);
    }

    /// Once the write went through, or its answer was lost, the page is read again; any other outcome is told.
    Future<void> run(Task<> write, TempiWriteWords words, QString done) {
        // Shared between this method, which reads it after the wait, and noted, which fills it
        // from inside the write. Empty means that the write did not throw.
        const auto failure = std::make_shared<std::optional<Failure>>();
        QString error;
        // The helper puts its text into error, which lives in this coroutine and is read below.
        // The write is wrapped in noted because that text alone does not tell which kind of
        // failure it was.
        co_await tempiRunManagementWrite(
            {*this, busy_, error}, [write, failure] { return noted(write(), failure); }, [this] { return reload(); },
            std::move(words));
        if (!mounted()) co_return;
        // Said apart from the page, which may fail to be read again.
        if (!*failure) co_return showMessage(context(), done);
        if (error.isEmpty()) co_return;
        // Both tests count: a refusal whose text lacks « forbidden » keeps the helper's text, and
        // so does another kind of failure that contains the word.
        const bool ownersOnly =
            writeFailureOf(**failure) == WriteFailure::refused && (*failure)->text().contains(u"forbidden");
        co_await showError(**failure,
                           ownersOnly ? u"Seul le propriétaire de l’espace peut modifier l’accès bureau."_s : error);
    }

    // Records the failure and lets it go on. It is a coroutine, so it takes its parameters by
    // value: references to temporaries could dangle once it is suspended.
    static Future<> noted(Future<> write, std::shared_ptr<std::optional<Failure>> into) {
        try {
            co_await write;
        } catch (...) {
            *into = Failure::current();
            // Without this the helper would take the write for a success.
            throw;
        }
    }

    // The title follows the kind of failure, the text is the caller's. An unconfirmed outcome has
    // a title of its own, since the change may have been applied and must not be called refused.
    Future<void> showError(Failure failure, QString text) {
        const QString title = [&] {
            switch (writeFailureOf(failure)) {
            case WriteFailure::notConfirmed: return u"Action non confirmée"_s;
            case WriteFailure::unavailable: return u"Service indisponible"_s;
            case WriteFailure::refused:
            case WriteFailure::invalid: break;
            }
            return u"Action refusée"_s;
        }();
        co_await tempiShowDialog(context(), {.maxWidth = 440}, [title, text](Context, Close<> close) {
            return DialogBody{.name = u"office-access-write-failure"_s,
                              .title = title,
                              .content = Text{.text = text},
                              .actions = {Button{.label = u"Fermer"_s, .kind = ButtonKind::filled, .onTap = close}}};
        });
    }

    // Asks first, then writes; act has no such step because the tile has already asked. A code
    // absent from modes does nothing.
    Future<void> changeMode(QString code) {
        const auto chosen = std::ranges::find(modes(), code, &Mode::code);
        if (chosen == modes().end()) co_return;
        const Mode& mode = *chosen;
        const bool confirmed =
            co_await confirmChoice(context(), {mode.label, mode.confirmation, u"office_access_confirm_mode"_s});
        if (!confirmed || !mounted()) co_return;
        // Sets the mode: sent again, it applies nothing new.
        co_await run([api = inputs().api, code = mode.code] { return api.setMode(code); },
                     {.subject = u"le passage en mode « %1 »"_s.arg(mode.label), .feminine = false},
                     u"Mode « %1 » appliqué."_s.arg(mode.label));
    }

    Future<void> act(QString userUid, QString action, std::optional<int> minutes) {
        const auto& actions = emergencyActions();
        // The minutes must match too: unlock with 240 gives « Débloquer 4 h », where the action
        // alone would find « Débloquer 1 h » first. A pair that is not listed is named by its raw
        // code.
        const auto chosen = std::ranges::find_if(
            actions, [&](const EmergencyAction& each) { return each.action == action && each.minutes == minutes; });
        const QString label = chosen == actions.end() ? action : chosen->label;
        co_await run([api = inputs().api,
                      request = TempiOfficeAccessApi::Action{userUid, action, minutes}] { return api.act(request); },
                     {.subject = u"l’action « %1 »"_s.arg(label)}, u"L’action « %1 » est enregistrée."_s.arg(label));
    }

    View journal(const TempiOfficeAccessOverview& overview) const {
        QHash<QString, QString> names;
        for (const auto& employee : overview.employees) names.insert(employee.userUid, employee.name);
        Views rows{Text{.text = u"Journal récent"_s, .style = TempiTextStyles::title()}};
        for (const TempiOfficeAccessEvent& event : overview.journal.mid(0, kJournalShown)) {
            // An event without an id is shown as « Espace », and an id that is not among the
            // employees as « Autre compte ».
            const QString who = !event.userUid ? u"Espace"_s : names.value(*event.userUid, u"Autre compte"_s);
            rows.append(
                Row{.gap = 12,
                    .children = {
                        Expanded{.child = Column{.children = {Text{.text = TempiOfficeAccessLabels::event(event.event)},
                                                              Muted{.text = tempiPrivatePerson(who)}}}},
                        Muted{.text = TempiOfficeAccessLabels::time(event.at)}}});
        }
        return Column{.name = u"office-access-journal"_s, .gap = 8, .children = rows};
    }

    View build(Context context) override {
        tempiWatchPrivacy(context);
        if (!overview_) {
            // A retry does not reset failed_, so the failure panel remains until that load has
            // ended.
            if (!failed_) return LoadingState{};
            return StatusPanel{.icon = Icons::cloud_off,
                               .tone = Tone::danger,
                               .message = u"Accès bureau indisponible pour le moment."_s,
                               .actions = {RetryButton{.onTap = [this] { reload(); }}}};
        }
        const TempiOfficeAccessOverview& overview = *overview_;
        const int inSlot = int(std::ranges::count_if(overview.employees, &TempiOfficeAccessEmployee::inSlot));
        // The wording of blockedNow depends on the mode: 3 reads « 3 bloqué(s) maintenant » under
        // enforce and « 3 seraient bloqués » otherwise.
        const View chips =
            Wrap{.gap = 8,
                 .lineGap = 8,
                 .children = {
                     Pill{.label = QString::number(overview.employees.size()) + u" employé(s)"_s},
                     Pill{.label = QString::number(inSlot) + u" en créneau"_s},
                     Pill{.label = QString::number(overview.blockedNow) +
                                   (overview.mode == u"enforce" ? u" bloqué(s) maintenant"_s : u" seraient bloqués"_s),
                          .tone = Tone::warning},
                     when(busy_, Spinner{.size = 16})}};
        Views children{PageHeading{.title = u"Accès bureau"_s},
                       TempiOfficeModeButtons{overview.mode, !busy_, [this](const QString& mode) { changeMode(mode); }},
                       chips};
        for (const auto& employee : overview.employees) {
            // The id is copied because a reload replaces overview_, and with it the employee this
            // loop refers to.
            children.append(TempiOfficeAccessEmployeeTile{
                employee, !busy_, [this, uid = employee.userUid](const QString& action, std::optional<int> minutes) {
                    act(uid, action, minutes);
                }});
        }
        if (!overview.journal.isEmpty()) children.append(journal(overview));
        return Interactive{.role = QAccessible::Pane,
                           .onKey =
                               [this](const QKeyEvent& event) {
                                   if (event.key() != Qt::Key_F5) return false;
                                   reload();
                                   return true;
                               },
                           .child = Scroll{.name = u"office-access-page"_s,
                                           .padding = kPagePadding,
                                           .child = Column{.gap = 12, .children = children}}};
    }

    std::optional<TempiOfficeAccessOverview> overview_;
    bool busy_ = false;
    // Outcome of the last finished load; build reads it only while overview_ is empty.
    bool failed_ = false;
};

} // namespace

namespace TempiOfficeAccessLabels {

// Day, month, hour and minute, without the year: 14 November at 16:30 gives « 14/11 16:30 ».
QString time(const WallClock& at) {
    return padded(at.day()) + u'/' + padded(at.month()) + u' ' + padded(at.hour()) + u':' + padded(at.minute());
}

// The code serves as its own default, so one that has no label is shown raw instead of leaving an
// empty line.
QString event(const QString& code) {
    static const QHash<QString, QString> labels{{u"mode_change"_s, u"Mode de l’espace modifié"_s},
                                                {u"seat_open"_s, u"Session ouverte"_s},
                                                {u"seat_transfer"_s, u"Session reprise sur le même ordinateur"_s},
                                                {u"seat_conflict"_s, u"Connexion refusée : session ouverte ailleurs"_s},
                                                {u"login_outside_window"_s, u"Connexion refusée : hors créneau"_s},
                                                {u"logout"_s, u"Déconnexion"_s},
                                                {u"logout_refused"_s, u"Déconnexion refusée avant la fin du créneau"_s},
                                                {u"owner_unlock"_s, u"Débloqué par le propriétaire"_s},
                                                {u"owner_extend"_s, u"Créneau prolongé par le propriétaire"_s},
                                                {u"owner_release_seat"_s, u"Session libérée par le propriétaire"_s},
                                                {u"owner_revoke"_s, u"Dérogations annulées"_s},
                                                {u"would_block"_s, u"Aurait été bloqué (observation)"_s},
                                                {u"blocked"_s, u"Bloqué"_s}};
    return labels.value(code, code);
}

// Unlike event, a reason that is not listed is not shown raw but as « Non connecté ». No reason at
// all means connected.
QString connection(const OptionalText& reason) {
    if (!reason) return u"Connecté"_s;
    if (*reason == u"tempiro_not_connected") return u"Tempiro non connecté"_s;
    if (*reason == u"tempiro_offline") return u"Tempiro ne répond plus"_s;
    if (*reason == u"tracking_paused") return u"Suivi en pause"_s;
    return u"Non connecté"_s;
}

} // namespace TempiOfficeAccessLabels

std::shared_ptr<ViewState> TempiOfficeAccessPanel::createState() {
    return std::make_shared<OfficeAccessState>();
}

View tempiOfficeAccessBody(std::shared_ptr<BackendClient> client, bool active, const OptionalText& workspaceId) {
    // The panel is not even created in these cases, so nothing is loaded.
    if (!workspaceId || !active) return Box{};
    // The id in the key sets the panels of two workspaces apart, so that one does not take over
    // the overview_ of the other; a state loads by itself only in started.
    return Tagged{.key = u"office-access:"_s + *workspaceId,
                  .child = TempiOfficeAccessPanel{{std::move(client), *workspaceId}}};
}

} // namespace tempi
