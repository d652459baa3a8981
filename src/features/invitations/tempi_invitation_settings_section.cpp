/*
 * Shows whether invitations may be made for a workspace, with one button that prepares a personal
 * link and one that copies the sign-in address. The section's state compares a fingerprint of the
 * access scope at each build, and a change starts the reading again after the frame. The reading
 * asks for the capability, then for the agent profiles when no workspace was given, and asks once
 * more when these name another workspace. Answers that a newer reading or a closed section has
 * overtaken are dropped. The card and the panel hold no state and draw what they are handed.
 */
#include "features/invitations/tempi_invitation_settings_section.h"

#include "access/supabase_ready.h"
#include "access/tempi_access_scope.h"
#include "core/enum_text.h"
#include "core/generation.h"
#include "data/api/tempi_agent_profiles_api.h"
#include "data/api/tempi_delivery_invite_api.h"
#include "domain/people/tempi_privacy.h"
#include "features/invitations/tempi_invite_dialog.h"
#include "features/invitations/tempi_invite_success.h"
#include "platform/deployment.h"
#include "ui/kit/kit.h"

namespace tempi {

namespace {

constexpr int kDescriptionWidth = 320;

// The parts of the scope whose change makes the section read again, joined by bars. An allowed
// scope of actor number 2 in workspace w1 that is no owner and has no reason gives "1|2|w1|0|".
QString fingerprintOf(const TempiAccessScope& scope) {
    return QStringList{scope.allowed ? u"1"_s : u"0"_s, QString::number(int(scope.actor)),
                       scope.workspaceId.value_or(QString()), scope.isOwner() ? u"1"_s : u"0"_s, scope.reason}
        .join(u'|');
}

struct LinkAction {
    QString description;
    View button;

    View build(Context) const {
        return Box{.maxWidth = kDescriptionWidth,
                   .child = Column{.gap = 6,
                                   .children = {Row{.children = {Tooltip{.text = description, .child = button}}},
                                                Muted{.text = description}}}};
    }
};

class SectionState : public StateOf<TempiInvitationSettingsSection> {
    void inputsChanged(const TempiInvitationSettingsSection& old) override {
        if (old.workspaceId != inputs().workspaceId) restart();
    }

    // Clears the old answers before asking, so that mayManage cannot rest on the profiles of the
    // former workspace or access. Taking a new turn makes the load still under way, if there is
    // one, drop its result.
    void restart() {
        const auto turn = loads_.next();
        profiles_.reset();
        capability_.reset();
        loading_ = true;
        load(turn);
    }

    TempiAccessScope scope() const { return TempiAccessScope::of(context()); }

    QString givenWorkspaceId() const { return cleaned(inputs().workspaceId).value_or(QString()); }

    // A failure is not caught here: tempiFetchInvitationSettings settles it and goes on without
    // profiles.
    Future<std::optional<TempiAgentProfilesResult>> loadProfiles() {
        co_return co_await TempiAgentProfilesApi::fetchAgentProfiles(inputs().api, {});
    }

    Future<> load(Generation::Turn turn) {
        // The check holds the state itself, so it can still be asked after the section has gone
        // from the screen. It is passed into the fetch, which asks it between its steps.
        const auto current = [self = self<SectionState>(), turn] { return self->mounted() && turn.isLatest(); };
        const auto result = co_await tempiFetchInvitationSettings(
            scope(), SupabaseReady::client(), current, [self = self<SectionState>()] { return self->loadProfiles(); },
            givenWorkspaceId());
        // loading_ stays true on this way out, because the newer load that overtook this one will
        // end it.
        if (!result || !current()) co_return;
        profiles_ = result->profiles;
        capability_ = result->capability;
        loading_ = false;
        rebuild();
    }

    QString effectiveWorkspaceId() const {
        const QString given = givenWorkspaceId();
        return given.isEmpty() ? tempiEffectiveInviteWorkspaceId(profiles_, scope()) : given;
    }

    // The profiles' name comes first, then the label sent with the capability, then a general
    // wording. A blank name counts as missing.
    QString workspaceLabel() const {
        if (profiles_ && !isBlank(profiles_->workspaceName)) return profiles_->workspaceName->trimmed();
        if (capability_ && !isBlank(capability_->workspaceLabel)) return capability_->workspaceLabel->trimmed();
        return u"Workspace actuel"_s;
    }

    // Both buttons hang on this one flag. A console without a host therefore disables the personal
    // link as well as the sign-in link. Profiles that may be edited are enough, and so is a scope
    // whose workspace the backend may resolve, even if the profiles could not be read.
    bool mayManage() const {
        return !loading_ && !effectiveWorkspaceId().isEmpty() && tempiEmployeeSignInLink() &&
               ((profiles_ && profiles_->canEdit) || tempiBackendMayResolveInviteWorkspace(scope()));
    }

    Future<> prepareLink() {
        const QString id = effectiveWorkspaceId();
        if (id.isEmpty()) co_return;
        // Captured by the callback in place of the section, so that preparing the link needs
        // nothing of this state. Filling in prepareLink is also what puts the dialog in its link
        // mode.
        const auto client = SupabaseReady::client();
        const TempiScopedInviteDialog dialog{
            .workspaceId = id,
            .workspaceName = workspaceLabel(),
            .prepareLink = [client](TempiScopedInviteRequest request, OptionalText storeId, bool receiveCash) {
                return TempiManualInvitationService::prepare(client, request, storeId, receiveCash);
            }};
        co_await dialog.show(context());
    }

    void copySignIn() {
        if (const auto link = tempiEmployeeSignInLink())
            tempiCopyInvitationText(context(), *link, u"Lien connexion Tempiro copié."_s,
                                    u"Copie indisponible. Réessayez sans recharger la page."_s);
    }

    View build(Context context) override {
        // Every change of access starts again, the first read included.
        const QString fingerprint = fingerprintOf(TempiAccessScope::of(context));
        if (fingerprint != fingerprint_) {
            fingerprint_ = fingerprint;
            // The answers under way were asked for under the former access. Their turn ends now,
            // not only when restart runs after the frame, so that none of them lands in between.
            loads_.next();
            loading_ = true;
            context.afterFrame([this] {
                restart();
                rebuild();
            });
        }
        // The flag it returns is not needed here, since the card passes the workspace's name
        // through tempiPrivateWorkspace itself.
        tempiWatchPrivacy(context);
        return TempiInvitationSettingsCard{.workspaceLabel = workspaceLabel(),
                                           .capability = capability_.value_or(TempiLernixInviteCapability::pending()),
                                           .loading = loading_,
                                           .canManage = mayManage(),
                                           .onPrepareLink = [this] { prepareLink(); },
                                           .onCopySignIn = [this] { copySignIn(); }};
    }

    Generation loads_;
    std::optional<TempiAgentProfilesResult> profiles_;
    std::optional<TempiLernixInviteCapability> capability_;
    bool loading_ = true;
    // Differs from every real fingerprint, as these begin with 0 or 1, so the first build always
    // starts a reading.
    QString fingerprint_ = u"-"_s;
};

} // namespace

Future<TempiLernixInviteCapability>
tempiLoadInviteCapability(TempiAccessScope scope, std::shared_ptr<BackendClient> client, QString workspaceId) {
    // An empty id still goes to the service when the backend may resolve the workspace of this
    // scope. For other scopes it is not asked.
    if (workspaceId.isEmpty() && !tempiBackendMayResolveInviteWorkspace(scope))
        co_return TempiLernixInviteCapability::pending();
    co_return co_await TempiLernixInviteSupabaseService::canCreateInvite(client, workspaceId);
}

Future<std::optional<TempiInvitationSettingsResult>> tempiFetchInvitationSettings(
    TempiAccessScope scope, std::shared_ptr<BackendClient> client, std::function<bool()> isCurrent,
    std::function<Future<std::optional<TempiAgentProfilesResult>>()> loadProfiles, QString workspaceId) {
    const QString given = workspaceId.trimmed();
    // The profiles have not been read yet, so without a given workspace the first question rests
    // on the scope alone.
    const QString first = given.isEmpty() ? tempiEffectiveInviteWorkspaceId(std::nullopt, scope) : given;
    auto capability = co_await tempiLoadInviteCapability(scope, client, first);
    if (!isCurrent()) co_return std::nullopt;
    std::optional<TempiAgentProfilesResult> profiles;
    if (given.isEmpty()) {
        // Settled, so that unreadable profiles do not end the fetch: the scope's workspace then
        // stays the effective one.
        const auto read = co_await settle(loadProfiles());
        profiles = read.ok() ? read.value() : std::nullopt;
    }
    if (!isCurrent()) co_return std::nullopt;
    const QString effective = given.isEmpty() ? tempiEffectiveInviteWorkspaceId(profiles, scope) : given;
    // Asks again only when the answer is about another workspace. If the scope names w1 and the
    // profiles name w2, the answer for w1 is replaced by one for w2; if both name w1 and the
    // answer does too, one question is enough.
    if (!effective.isEmpty() && effective != cleaned(capability.workspaceId).value_or(QString())) {
        capability = co_await tempiLoadInviteCapability(scope, client, effective);
        if (!isCurrent()) co_return std::nullopt;
    }
    // A given workspace accepts no answer about another one. With w1 given and an answer for w2,
    // or one that names no workspace, the status falls back to pending.
    if (!given.isEmpty() && cleaned(capability.workspaceId) != given)
        capability = TempiLernixInviteCapability::pending();
    co_return TempiInvitationSettingsResult{profiles, capability};
}

View TempiInviteLoadingNotice::build(Context) const {
    return Row{.gap = 8, .children = {Spinner{.size = 16}, Muted{.text = u"Chargement des liens de connexion..."_s}}};
}

View TempiInvitationLinksPanel::build(Context context) const {
    tempiWatchPrivacy(context);
    const View links =
        Wrap{.gap = 16,
             .lineGap = 12,
             .children = {LinkAction{u"Choisissez l’équipe et l’adresse de la personne. Préparation sans envoi "
                                     "d’e-mail."_s,
                                     Button{.label = u"Copier Lernix"_s,
                                            .icon = Icons::content_copy,
                                            .kind = ButtonKind::filled,
                                            .onTap = tapIf(canManage, onPrepareLink)}},
                          LinkAction{u"Connexion pour un employé déjà inscrit, avec son propre compte. Ce lien "
                                     "n’attribue aucune équipe."_s,
                                     Button{.label = u"Copier connexion Tempiro"_s,
                                            .icon = Icons::drafts,
                                            .onTap = tapIf(canManage, onCopySignIn)}}}};
    // The loading flag changes only this line. The buttons follow canManage, which the section
    // keeps false while it loads.
    const View notice = loading ? View(TempiInviteLoadingNotice{})
                                : View(Muted{.text = u"Choisissez une équipe et un destinataire pour préparer un lien "
                                                     "Lernix personnel."_s});
    return Column{.gap = 10, .children = {notice, links}};
}

View TempiInvitationSettingsCard::build(Context) const {
    // Until the reading ends the section passes the pending capability as a filler, so its label
    // is not shown as if it had been answered.
    const QString status =
        loading ? u"Statut: chargement"_s : u"Statut: "_s + tempiLernixInviteStatusLabel(capability.status);
    return Card{
        .name = u"tempi-invitation-links"_s,
        .title = u"Liens à copier"_s,
        .icon = Icons::mail,
        .trailing = when(loading, Spinner{.size = 18}),
        .child = Column{
            .gap = 10,
            .children = {
                when(loading, ProgressBar{}),
                Text{.text = u"Préparez un lien Lernix avec une équipe et un destinataire, ou copiez la "
                             "connexion pour un employé déjà inscrit."_s},
                Wrap{.gap = 8,
                     .children = {Pill{.label = tempiPrivateWorkspace(workspaceLabel), .icon = Icons::workspaces},
                                  Pill{.name = u"tempi-invitation-status"_s, .label = status}}},
                TempiInvitationLinksPanel{loading, canManage, onPrepareLink, onCopySignIn}}}};
}

QString tempiEffectiveInviteWorkspaceId(const std::optional<TempiAgentProfilesResult>& profiles,
                                        const TempiAccessScope& scope) {
    if (profiles && !profiles->workspaceId.trimmed().isEmpty()) return profiles->workspaceId.trimmed();
    return cleaned(scope.workspaceId).value_or(QString());
}

// A client owner passes whether or not the scope is allowed; an internal owner passes only with an
// allowed one.
bool tempiBackendMayResolveInviteWorkspace(const TempiAccessScope& scope) {
    return scope.actor == TempiAccessActor::clientOwner ||
           (scope.allowed && scope.actor == TempiAccessActor::internalOwner);
}

QString tempiLernixInviteStatusLabel(TempiLernixInviteStatus status) {
    // Found by the position of the status in its enum, so both lists must keep the same order and
    // a new status needs its label at the same place.
    static constexpr const char16_t* kLabels[] = {
        u"Prêt",         u"Actif",        u"Révoqué", u"Expiré", u"En attente backend", u"Workspace requise",
        u"Accès refusé", u"Code invalide"};
    return enumText(status, kLabels);
}

OptionalText tempiEmployeeSignInLink() {
    const auto& host = deployment().dashboardHost;
    if (!host) return std::nullopt;
    return u"https://%1/#/my"_s.arg(*host);
}

std::shared_ptr<ViewState> TempiInvitationSettingsSection::createState() {
    return std::make_shared<SectionState>();
}

} // namespace tempi
