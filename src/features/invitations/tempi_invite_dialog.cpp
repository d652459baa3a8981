/*
 * Collects an address, a team, an expiry and, for a delivery team, a store, then sends an
 * invitation by e-mail or prepares a personal link. The dialog's state owns the values and makes
 * the form anew from them at each build; the form reports each choice back through callbacks.
 * Submitting checks the fields, copies the request and the way to send it, and hands both to the
 * form write, along with a check that looks for the invitation after a lost answer. Once an
 * invitation is held, a success view takes the form's place, and its button closes the dialog with
 * that invitation.
 */
#include "features/invitations/tempi_invite_dialog.h"

#include "access/supabase_ready.h"
#include "core/clock.h"
#include "data/api/tempi_delivery_invite_api.h"
#include "data/api/tempi_scoped_access_api.h"
#include "domain/people/tempi_privacy.h"
#include "features/invitations/tempi_invite_success.h"
#include "features/teams/tempi_team_views.h"
#include "features/teams/tempi_workspace_team_dialog.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"
#include "ui/kit/tempi_form_write.h"
#include "ui/kit/tempi_team_visuals.h"

namespace tempi {

namespace {

using Role = TempiDeliveryTeamRole;

constexpr int kDialogWidth = 600;
constexpr int kContentWidth = 520;
constexpr int kRequiredWidth = 440;
// The dropdown offers these in this order, and the index it reports is turned back into days by
// reading the same array.
constexpr std::array kExpiryDays{1, 7, 14, 30};
// Must be one of kExpiryDays, where the form looks up the index to show: 7 gives 1. A value that
// is not there would give 4, one past the last choice.
constexpr int kDefaultExpiry = 7;
// Names the team dropdown, and is used again by submit to bring that field into view.
constexpr QStringView kTeamField = u"tempi-invite-team";
constexpr int kTeamEntryHeight = 64;

// None when no team is chosen, when the id is not in the list, or when the team's system key
// stands for no delivery role. The store field, the cash switch, the title, the job title and the
// service that sends all depend on this answer.
std::optional<Role> roleOf(const QList<TempiWorkspaceTeam>& teams, const OptionalText& teamId) {
    const auto team = tempiTeamById(teams, teamId);
    return team ? tempiDeliveryTeamRoleFromSystemKey(team->systemKey) : std::nullopt;
}

// The form write reports only whether the sending was applied, so the invitation itself is kept in
// a shared place for submit to pick up. If the sending fails, that place stays as it was. The
// parameters are taken by value because they have to last across the wait.
Future<> sendKeeping(std::function<Future<TempiScopedInvite>(TempiScopedInviteRequest)> send,
                     TempiScopedInviteRequest request, std::shared_ptr<std::optional<TempiScopedInvite>> created) {
    *created = co_await send(request);
}

/// Whether the workspace holds an open invitation for the request's address and team, which goes into `found`.
Future<bool> inviteListed(TempiScopedInviteRequest request, std::shared_ptr<std::optional<TempiScopedInvite>> found) {
    const auto invites =
        co_await TempiScopedAccessSupabaseService::listScopedInvites(SupabaseReady::client(), request.workspaceId);
    for (const TempiScopedInvite& invite : invites) {
        // An invitation that is no longer active, or is for another team, does not count. The
        // listed address is trimmed and put in lower case first, so that its spelling cannot hide
        // a match.
        if (invite.status != u"active" || invite.teamId != request.teamId ||
            invite.invitedEmail.trimmed().toLower() != request.normalizedEmail())
            continue;
        *found = invite;
        co_return true;
    }
    co_return false;
}

QString roleTitle(Role role) {
    switch (role) {
    case Role::courier: return u"Invitation livreur Shipora / Tempiro"_s;
    case Role::manager: return u"Invitation manager Shipora / Tempiro"_s;
    case Role::supervisor: return u"Invitation superviseur Shipora / Tempiro"_s;
    }
    return {};
}

} // namespace

// The only button closes the dialog; the team itself is chosen back in the form. The wait ends
// with the closing, which is when submit goes on to show the team field.
Future<> tempiShowInviteTeamRequiredDialog(Context opener, bool linkMode) {
    const QString text = linkMode ? u"Vous devez d’abord choisir une équipe avant de préparer ce lien Lernix."_s
                                  : u"Vous devez d’abord choisir une équipe avant d’envoyer cette invitation."_s;
    co_await tempiShowDialog(opener, {.maxWidth = kRequiredWidth}, [text](Context, Close<> close) {
        return DialogBody{.name = u"tempi-invite-team-required"_s,
                          .title = u"Équipe requise"_s,
                          .icon = Icons::groups,
                          .content = Text{.text = text},
                          .actions = {Button{.label = u"Choisir une équipe"_s,
                                             .icon = Icons::groups,
                                             .kind = ButtonKind::filled,
                                             .onTap = [close] { close(); }}}};
    });
}

namespace {

/// The stores of the delivery product to which the invitation may be attached.
struct TempiCourierStoreField {
    // The form gives the id of the chosen team. Another team thus gets a fresh field with no store
    // chosen, in step with the dialog, which forgets its store at the same moment.
    QString key;
    QString workspaceId;
    bool enabled = true;
    QString requiredMessage;
    // Set from the first attempt to send onwards. The message itself appears only while no store
    // is chosen.
    bool showsRequired = false;
    Callback<QString> onChanged;

    static std::shared_ptr<ViewState> createState();
};

// Reads the workspace's stores once, when the field starts. The index chosen is kept here for
// display, while the dialog is told the store's id, which is what gets sent.
class StoreFieldState : public StateOf<TempiCourierStoreField> {
    void started() override { load(); }

    Future<> load() {
        const auto read =
            co_await settle(TempiCourierInviteSupabaseService::stores(SupabaseReady::client(), inputs().workspaceId));
        // The dialog may have closed, or another team may have replaced this field, while the
        // stores were being read.
        if (!mounted()) co_return;
        if (read.ok())
            stores_ = read.value();
        else
            error_ = u"Boutiques inaccessibles. Vérifiez vos droits."_s;
        loading_ = false;
        rebuild();
    }

    View build(Context context) override {
        const bool masked = tempiWatchPrivacy(context);
        QList<Choice> choices;
        // Masked entries all read alike, yet choosing still works, because the dropdown reports a
        // position in stores_ and not a label.
        for (const auto& store : stores_) choices.append({.label = masked ? u"Boutique"_s : store.name});
        const View field = Dropdown{.name = u"tempi-invite-store"_s,
                                    .label = u"Boutique Shipora obligatoire"_s,
                                    .choices = choices,
                                    .selected = chosen_,
                                    .onChanged = !loading_ && inputs().enabled ? Callback<int>([this](int index) {
                                        // The entries are built from stores_ in the same order,
                                        // and the list no longer changes once loading_ is false,
                                        // so the index points at the store that was shown.
                                        chosen_ = index;
                                        rebuild();
                                        inputs().onChanged(stores_[index].storeId);
                                    })
                                                                               : Callback<int>()};
        const auto& colors = tempiColors(context);
        // Goes away as soon as a store is chosen, without waiting for the next attempt to send.
        const bool required = inputs().showsRequired && chosen_ < 0;
        return Column{
            .gap = 6,
            .children = {field, when(loading_, ProgressBar{}),
                         when(!error_.isEmpty(), Text{.text = error_, .style = TempiTextStyles::label(colors.error())}),
                         requiredNote_.view(context, required ? inputs().requiredMessage : QString(), true),
                         Muted{.text = u"La même invitation ouvre Tempiro limité et les commandes de cette boutique "
                                       "après le formulaire consenti."_s}}};
    }

    QList<TempiInvitableStore> stores_;
    // -1 while no store is chosen.
    int chosen_ = -1;
    bool loading_ = true;
    QString error_;
    FieldNote requiredNote_;
};

/// The fields of the invitation, checked when it is sent.
struct TempiScopedInviteForm {
    // The same form that the dialog's state holds, so that validating it there runs the validators
    // of the fields built here.
    Form form;
    QString workspaceId;
    QString workspaceName;
    TextController email;
    TextController jobTitle;
    QList<TempiWorkspaceTeam> teams;
    OptionalText selectedTeamId;
    /// "Choisissez une équipe." once sent without one, or the room it keeps.
    View teamNote;
    QString error;
    // None for a team outside delivery, and then neither the store field nor the cash switch is
    // shown.
    std::optional<Role> deliveryRole;
    bool receiveCash = false;
    bool loadingTeams = false;
    bool submitting = false;
    bool submitted = false;
    bool linkMode = false;
    bool masked = false;
    int expiryDays = kDefaultExpiry;
    Callback<QString> onTeamChanged;
    Callback<QString> onStoreChanged;
    Callback<bool> onReceiveCashChanged;
    Callback<int> onExpiryChanged;
    Callback<> onCreateTeam;

    // Keeps the order of `teams`. An inactive team stays in that list but is not offered.
    QList<TempiWorkspaceTeam> activeTeams() const {
        QList<TempiWorkspaceTeam> active;
        for (const auto& team : teams)
            if (team.isActive) active.append(team);
        return active;
    }

    // The active teams come first and the creation entry last. With three active teams, the
    // indexes 0 to 2 choose a team and 3 opens the creation of a new one.
    View teamField() const {
        const auto active = activeTeams();
        QList<Choice> choices;
        int selected = -1;
        for (const auto& team : active) {
            // Stays -1 when no team is chosen or when the chosen one is not among the active
            // teams, so the dropdown then shows no choice.
            if (team.id == selectedTeamId) selected = int(choices.size());
            choices.append({.label = masked ? u"Équipe"_s : team.name,
                            .icon = tempiTeamIcon(team.iconKey),
                            .view = TempiTeamOption{team}});
        }
        choices.append({.label = u"Créer une équipe"_s, .icon = Icons::add, .name = u"tempi-invite-create-team"_s});
        // Closed while the teams are read, as the list may be replaced, and while the invitation
        // is being sent.
        const bool open = !loadingTeams && !submitting;
        const View dropdown = Dropdown{
            .name = kTeamField.toString(),
            .label = u"Équipe obligatoire"_s,
            .choices = choices,
            .selected = selected,
            .entryHeight = kTeamEntryHeight,
            .onChanged = open ? Callback<int>([active, chosen = onTeamChanged, create = onCreateTeam](int index) {
                // Compared with the very list that the entries were made from, which the callback
                // holds by value. An index therefore cannot slip when the dialog's teams change
                // later.
                if (index >= active.size()) return create();
                chosen(active[index].id);
            })
                              : Callback<int>()};
        return Column{.gap = 4, .children = {dropdown, teamNote}};
    }

    View build(Context) const {
        const View emailField = TextField{.name = u"tempi-invite-email"_s,
                                          .controller = email,
                                          .label = u"Adresse email de la personne invitée"_s,
                                          .masked = masked,
                                          .autofocus = true,
                                          .validator = [](const QString& text) -> std::optional<QString> {
                                              // Trimmed as request() does, so that spaces around a
                                              // good address do not block the sending.
                                              if (looksLikeEmail(text.trimmed())) return std::nullopt;
                                              return u"Saisissez une adresse e-mail valide."_s;
                                          }};
        // Shown for information and read-only: the dialog writes the text from the chosen team at
        // each build.
        const View jobField = TextField{.name = u"tempi-invite-job"_s,
                                        .controller = jobTitle,
                                        .label = u"Poste verrouillé"_s,
                                        .icon = Icons::lock,
                                        .masked = masked,
                                        .readOnly = true};
        const View store = when(bool(deliveryRole),
                                TempiCourierStoreField{.key = selectedTeamId.value_or(QString()),
                                                       .workspaceId = workspaceId,
                                                       .enabled = !submitting,
                                                       .requiredMessage = deliveryRole == Role::courier
                                                                              ? u"Choisissez la boutique du livreur."_s
                                                                              : u"Choisissez la boutique autorisée."_s,
                                                       .showsRequired = submitted,
                                                       .onChanged = onStoreChanged});
        // Offered for a manager's team alone. Choosing another team in the dialog turns the option
        // off again, so that it does not carry over.
        const View cash =
            when(deliveryRole == Role::manager,
                 Switch{.name = u"tempi-invite-cash"_s,
                        .label = u"Autoriser la réception des espèces"_s,
                        .description = u"Option distincte : permet de confirmer un dépôt réellement reçu. Désactivée "
                                       "par défaut."_s,
                        .value = receiveCash,
                        .onChanged = submitting ? Callback<bool>() : onReceiveCashChanged});
        QList<Choice> expiries;
        for (const int days : kExpiryDays)
            expiries.append({.label = u"%1 %2"_s.arg(days).arg(days == 1 ? u"jour"_s : u"jours"_s)});
        // The dropdown wants a position, not a number of days: 14 days is position 2.
        const View expiry =
            Dropdown{.name = u"tempi-invite-expiry"_s,
                     .label = u"Expiration"_s,
                     .choices = expiries,
                     .selected = int(std::ranges::find(kExpiryDays, expiryDays) - kExpiryDays.begin()),
                     .onChanged = submitting ? Callback<int>() : Callback<int>([report = onExpiryChanged](int index) {
                         report(kExpiryDays[index]);
                     })};
        // Either list must hold two lines, because the layout below reads info[0] and info[1].
        const QStringList info =
            linkMode ? QStringList{u"Équipe et destinataire obligatoires. Aucun e-mail envoyé."_s,
                                   u"Lien personnel à partager après préparation."_s}
                     : QStringList{u"Formulaire Lernix par e-mail."_s, u"Lien de connexion après validation."_s};
        // While the teams load the list may be empty simply because no answer has come, so nothing
        // is said yet.
        const bool noActiveTeam = !loadingTeams && activeTeams().isEmpty();
        // Puts the form around the fields, which is how form_.validate() in submit reaches the
        // address's validator.
        return Provide{
            form,
            Column{.gap = 12,
                   .children = {Muted{.text = u"Espace : "_s + tempiPrivateWorkspace(workspaceName)}, emailField,
                                teamField(), store, jobField, cash, expiry,
                                Column{.gap = 2, .children = {Muted{.text = info[0]}, Muted{.text = info[1]}}},
                                when(loadingTeams, ProgressBar{}),
                                when(noActiveTeam, Text{.text = u"Créez d’abord une équipe active, par exemple Montage "
                                                                "vidéo."_s}),
                                when(!error.isEmpty(), ErrorLine{.name = u"tempi-invite-error"_s, .text = error})}}};
    }
};

// Holds the values of the form between builds and the one write that sends them. Each of its
// coroutines checks after a wait that the dialog is still mounted before it touches them again.
class InviteDialogState : public StateOf<TempiScopedInviteDialog> {
    // Teams handed over by the opener spare the read; otherwise the dialog opens in its loading
    // state and asks for them.
    void started() override {
        if (inputs().teams)
            setTeams(*inputs().teams);
        else
            loadTeams();
    }

    // There is no separate flag: a callback for preparing links is what sets the mode. It changes
    // the texts, the sending and whether a lone team is chosen by itself.
    bool linkMode() const { return bool(inputs().prepareLink); }

    QList<TempiWorkspaceTeam> activeTeams() const {
        QList<TempiWorkspaceTeam> active;
        for (const auto& team : teams_)
            if (team.isActive) active.append(team);
        return active;
    }

    std::optional<Role> role() const { return roleOf(teams_, selectedTeamId_); }

    Future<> loadTeams() {
        const auto read = co_await settle(
            TempiScopedAccessSupabaseService::listWorkspaceTeams(SupabaseReady::client(), inputs().workspaceId));
        if (!mounted()) co_return;
        if (read.ok()) {
            // Removes the message of an earlier read that failed.
            error_.clear();
            co_return setTeams(read.value());
        }
        // Loading ends after a failure too. The team dropdown opens again, so that a team can
        // still be created from it.
        loadingTeams_ = false;
        error_ = u"Impossible de charger les équipes."_s;
        rebuild();
    }

    /// A team already chosen stays so while it is still active.
    void setTeams(const QList<TempiWorkspaceTeam>& teams) {
        teams_ = teams;
        const auto active = activeTeams();
        const bool kept = std::ranges::any_of(active, [&](const auto& team) { return team.id == selectedTeamId_; });
        if (!kept) {
            // A lone active team is chosen by itself for an e-mail invitation. With two or more,
            // or in link mode, the choice is left to the person.
            selectedTeamId_ = !linkMode() && active.size() == 1 ? OptionalText(active.first().id) : std::nullopt;
            // The store and the cash option were chosen for the team that has just been dropped.
            storeId_.reset();
            receiveCash_ = false;
        }
        loadingTeams_ = false;
        rebuild();
    }

    /// As the list does: the store and the cash option start again.
    void chooseTeam(const QString& id) {
        selectedTeamId_ = id;
        storeId_.reset();
        receiveCash_ = false;
        rebuild();
    }

    /// The team is made from its own dialog, which stays open until it is created; it is then chosen. A creation
    /// left unconfirmed may have made one: the teams are read again.
    Future<> createTeam() {
        const QString workspaceId = inputs().workspaceId;
        // Besides the closing of the dialog, this notices a change of workspace: a team created in
        // the former one must not enter the list of the new one. It holds the state, so it can be
        // asked after the wait even if the dialog has closed.
        const auto current = [self = self<InviteDialogState>(), workspaceId] {
            return self->mounted() && self->inputs().workspaceId == workspaceId;
        };
        const auto created = co_await tempiCreateMemberTeam(context(), current, SupabaseReady::client(), workspaceId);
        if (!current()) co_return;
        if (created.team) {
            // Added before it is chosen, because the role, the job title and the dropdown's
            // selection all look the id up in teams_.
            teams_.append(*created.team);
            chooseTeam(created.team->id);
        } else if (created.unconfirmed) {
            set(loadingTeams_, true);
            // The list read now replaces the old one, and setTeams keeps the present choice if it
            // is still active. Until then the dropdown and the submit button stay closed.
            loadTeams();
        }
    }

    // The expiry counts from the moment of sending, not from the opening of the dialog: 7 days
    // gives now plus 168 hours. submit turns back when no team is chosen, so the empty team id is
    // not sent from there.
    TempiScopedInviteRequest request() const {
        return {.workspaceId = inputs().workspaceId,
                .teamId = selectedTeamId_.value_or(QString()),
                .invitedEmail = email_->value().trimmed().toLower(),
                .jobTitle = tempiInviteJobTitle(teams_, selectedTeamId_),
                .expiresAt = now() + expiryDays_ * 24h};
    }

    /// The invitation's sending, as the form now chooses it; it holds nothing of the dialog.
    std::function<Future<TempiScopedInvite>(TempiScopedInviteRequest)> sender() const {
        // These values are read out now and captured by the functions below, so a later change in
        // the form does not alter a sending already begun.
        const auto client = SupabaseReady::client();
        const auto delivery = role();
        const OptionalText store = storeId_;
        const bool cash = receiveCash_;
        // In link mode the given callback does the work for every kind of team. The store goes
        // with it only for a delivery team; for others it is none.
        if (linkMode())
            return [prepare = inputs().prepareLink, store = delivery ? store : std::nullopt,
                    cash](TempiScopedInviteRequest request) { return prepare(request, store, cash); };
        // A courier's invitation has its own service, which takes a store but no cash option.
        if (delivery == Role::courier)
            return [client, store](TempiScopedInviteRequest request) {
                return TempiCourierInviteSupabaseService::create(client, request, store.value_or(QString()));
            };
        // The delivery roles other than courier share one service, which takes the cash option
        // too. submit has made sure of a store for any delivery role, so the empty fallback is not
        // reached from there.
        if (delivery)
            return [client, store, cash](TempiScopedInviteRequest request) {
                return TempiDeliveryStaffInviteSupabaseService::createStaff(client, request, store.value_or(QString()),
                                                                            cash);
            };
        return [client](TempiScopedInviteRequest request) {
            return TempiScopedAccessSupabaseService::createScopedInvite(client, request);
        };
    }

    Future<> submit() {
        // Set before the rebuild, so that the notes about a missing team or store appear with this
        // first attempt.
        submitted_ = true;
        // The validation stands first so that it runs whatever the rest says, and the address
        // shows its error even when a store is missing too. A team outside delivery needs no
        // store.
        const bool valid = form_.validate() && (!role() || storeId_);
        rebuild();
        // Dealt with before `valid` is looked at: a missing team opens its own dialog even if the
        // address is wrong as well.
        if (!selectedTeamId_) {
            co_await tempiShowInviteTeamRequiredDialog(context(), linkMode());
            if (mounted() && !created_) context().reveal(kTeamField.toString());
            co_return;
        }
        // write_ has its own say on whether a new sending may start, besides the checks of the
        // fields.
        if (!valid || !write_.maySend()) co_return;
        error_.clear();
        // One copy serves the writing and the later check, so both speak of the same address and
        // team whatever the form shows by then.
        const TempiScopedInviteRequest sent = request();
        // Shared because either the writing or the check may fill it in, and because the functions
        // that do so hold nothing of the dialog.
        const auto created = std::make_shared<std::optional<TempiScopedInvite>>();
        const bool applied = co_await write_.send(
            *this, {.write = [send = sender(), sent, created] { return sendKeeping(send, sent, created); },
                    .landed = landedCheck(sent, created),
                    .words = {.subject = u"la création de l’invitation"_s}});
        // Without an invitation in hand there is nothing for the success view to show, so the form
        // stays.
        if (!mounted() || !applied || !*created) co_return;
        created_ = *created;
        rebuild();
    }

    /// After a lost answer, the invitation or the prepared link is looked for among those of the workspace, where a
    /// delivery team's invitation is listed too; a link found so is not shown again, and is renewed from the list.
    static Task<bool> landedCheck(const TempiScopedInviteRequest& sent,
                                  const std::shared_ptr<std::optional<TempiScopedInvite>>& created) {
        // Finding the invitation also puts it into `created`, the place that the writing would
        // have filled.
        return [sent, created] { return inviteListed(sent, created); };
    }

    View form(const Context& context, bool masked) {
        // Written at each build so that the read-only field follows the team. request() works the
        // title out again and does not read this text.
        jobTitle_->set(tempiInviteJobTitle(teams_, selectedTeamId_));
        const QString teamNote = submitted_ && !selectedTeamId_ ? u"Choisissez une équipe."_s : QString();
        // The chosen store is noted without a rebuild, because the store field draws its own
        // choice and nothing else in the form shows it. The cash option and the expiry go through
        // set, since the form draws them from the values passed here.
        return TempiScopedInviteForm{.form = form_,
                                     .workspaceId = inputs().workspaceId,
                                     .workspaceName = inputs().workspaceName,
                                     .email = email_,
                                     .jobTitle = jobTitle_,
                                     .teams = teams_,
                                     .selectedTeamId = selectedTeamId_,
                                     .teamNote = teamNote_.view(context, teamNote, true),
                                     .error = error_,
                                     .deliveryRole = role(),
                                     .receiveCash = receiveCash_,
                                     .loadingTeams = loadingTeams_,
                                     .submitting = write_.busy(),
                                     .submitted = submitted_,
                                     .linkMode = linkMode(),
                                     .masked = masked,
                                     .expiryDays = expiryDays_,
                                     .onTeamChanged = [this](QString id) { chooseTeam(id); },
                                     .onStoreChanged = [this](QString id) { storeId_ = id; },
                                     .onReceiveCashChanged = [this](bool on) { set(receiveCash_, on); },
                                     .onExpiryChanged = [this](int days) { set(expiryDays_, days); },
                                     .onCreateTeam = [this] { createTeam(); }};
    }

    View build(Context context) override {
        const bool masked = tempiWatchPrivacy(context);
        // From here on the form is not built again. The button below hands the invitation to
        // onDone, which show has tied to the closing of the dialog.
        if (created_) {
            // Only an invitation sent by e-mail has a delivery to follow, so a prepared link gets
            // the view without a delivery reader.
            const View success =
                linkMode() ? View(TempiManualInvitationSuccess{*created_})
                           : View(TempiScopedInviteSuccess{
                                 .invite = *created_,
                                 .team = tempiTeamById(teams_, selectedTeamId_),
                                 .readDelivery = tempiInvitationDeliveryReader(inputs().workspaceId, created_->id)});
            return DialogBody{.name = u"tempi-invite-dialog"_s,
                              .content = Box{.width = kContentWidth, .child = success},
                              .actions = {Button{.label = u"Terminer"_s, .kind = ButtonKind::filled, .onTap = [this] {
                                                     inputs().onDone(*created_);
                                                 }}}};
        }
        // Link mode decides the title before the role does; the role's own title is for e-mail
        // invitations to a delivery team.
        const auto delivery = role();
        const QString title = linkMode() ? u"Préparer un lien Lernix"_s
                              : delivery ? roleTitle(*delivery)
                                         : u"Inviter une personne"_s;
        // The form and the write's notice stand one above the other, so the values sent stay in
        // view beside the notice. Its callback runs the check that submit passed to send. The
        // submit button answers only once the teams have been read.
        return tempiHoldingEscape(
            write_.busy(),
            DialogBody{.name = u"tempi-invite-dialog"_s,
                       .title = title,
                       .content = Box{.width = kContentWidth,
                                      .child = Column{.gap = 12,
                                                      .children = {form(context, masked),
                                                                   write_.notice([this] { write_.check(*this); },
                                                                                 u"tempi-invite-write"_s)}}},
                       .actions = write_.actions(
                           [cancel = inputs().onCancel] { cancel(); },
                           Button{.name = u"tempi-invite-submit"_s,
                                  .label = linkMode() ? u"Préparer le lien Lernix"_s : u"Inviter par e-mail"_s,
                                  .icon = Icons::send,
                                  .kind = ButtonKind::filled,
                                  .onTap = tapIf(!loadingTeams_, [this] { submit(); })})});
    }

    Form form_;
    TextController email_ = makeTextController();
    TextController jobTitle_ = makeTextController();
    QList<TempiWorkspaceTeam> teams_;
    OptionalText selectedTeamId_;
    // Must be set before a delivery team's invitation is sent. It is cleared whenever the choice
    // of team changes.
    OptionalText storeId_;
    bool receiveCash_ = false;
    int expiryDays_ = kDefaultExpiry;
    // True from the start, so that the first build does not claim that there is no active team
    // before the teams are known.
    bool loadingTeams_ = true;
    TempiFormWrite write_;
    bool submitted_ = false;
    FieldNote teamNote_;
    // Holds only a failure to read the teams. What becomes of a sending is told by write_ in its
    // own notice.
    QString error_;
    std::optional<TempiScopedInvite> created_;
};

std::shared_ptr<ViewState> TempiCourierStoreField::createState() {
    return std::make_shared<StoreFieldState>();
}

} // namespace

// A delivery role's title comes first, then the one for the team whose system key is "sales". The
// general title covers every other team, an unknown id and no team at all, so the result does not
// stay empty for want of a choice.
QString tempiInviteJobTitle(const QList<TempiWorkspaceTeam>& teams, const OptionalText& teamId) {
    if (const auto role = roleOf(teams, teamId)) return tempiDeliveryTeamRoleJobTitle(*role);
    const bool sales =
        std::ranges::any_of(teams, [&](const auto& team) { return team.id == teamId && team.systemKey == u"sales"; });
    return sales ? u"Agent commercial"_s : u"Collaboratrice Tempiro"_s;
}

std::shared_ptr<ViewState> TempiScopedInviteDialog::createState() {
    return std::make_shared<InviteDialogState>();
}

Future<std::optional<TempiScopedInvite>> TempiScopedInviteDialog::show(Context opener) const {
    return tempiShowDialog<TempiScopedInvite>(opener, {.maxWidth = kDialogWidth},
                                              [given = *this](Context, Close<TempiScopedInvite> close) {
                                                  // A copy, because the opener's own value may be gone
                                                  // while the dialog is still open. Its onDone and
                                                  // onCancel are replaced by the closing: finishing
                                                  // returns the invitation and cancelling returns
                                                  // none.
                                                  TempiScopedInviteDialog dialog = given;
                                                  dialog.onDone = [close](TempiScopedInvite invite) { close(invite); };
                                                  dialog.onCancel = [close] { close(); };
                                                  return dialog;
                                              });
}

} // namespace tempi
