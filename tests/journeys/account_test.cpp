#include <QUuid>

#include "access/supabase_ready.h"
#include "sandbox/procedures/identity.h"
#include "support/app/driver.h"

namespace tempi {
namespace {

constexpr QStringView kLoadFailed = u"Impossible de charger vos espaces. Vérifiez votre connexion puis actualisez.";
constexpr QStringView kMore = u"Afficher plus d’espaces";
constexpr QStringView kDashboard = u"tempi-dashboard";

QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

struct AccountArea : testing::Test {
    /// Starts on the account route and signs in there.
    void openAs(Account account, const QString& link = u"/account"_s) {
        app.restart(link);
        app.signInAs(account);
    }

    QString invite(Account account, int workspace = 1, Duration validFor = 24h) {
        const QString id = newId();
        app.sandbox().state<sandbox::IdentityInvitations>().byId.insert(
            id, {app.company().workspaces[workspace].id, app.company().user(account).email, now() + validFor});
        return id;
    }

    /// More workspaces for the owner than one page holds.
    void addOwnedWorkspaces(int count) {
        for (int i = 0; i < count; ++i) {
            sandbox::Workspace workspace = app.company().workspaces.front();
            workspace.id = newId();
            workspace.name = u"Agence "_s + QString::number(100 + i);
            app.company().workspaces.push_back(workspace);
        }
    }

    int shownWorkspaces() const {
        int shown = 0;
        for (const auto& workspace : app.company().workspaces) shown += app.count(u"workspace-"_s + workspace.id);
        return shown;
    }

    Driver app;
};

TEST_F(AccountArea, PagesTheWorkspacesAndShowsThePermissionsOfThePickedOne) {
    addOwnedWorkspaces(55);
    openAs(Account::owner);
    EXPECT_TRUE(app.shows(u"Mon compte Tempiro"));
    EXPECT_EQ(shownWorkspaces(), 50);

    app.tap(kMore);
    EXPECT_EQ(shownWorkspaces(), 57);
    EXPECT_FALSE(app.shows(kMore));
    EXPECT_EQ(app.requestCount("cv_identity_workspaces_v2"), 2);
    EXPECT_TRUE(app.lastParameters("cv_identity_workspaces_v2")["p_after"].isString());

    const auto& first = app.company().workspaces.front();
    app.tap(u"workspace-"_s + first.id);
    EXPECT_TRUE(app.shows(u"Autorisations de "_s + first.name));
    EXPECT_TRUE(app.shows(u"Tempiro : autorisation attribuée."));
    EXPECT_TRUE(app.shows(u"Tempiro : propriétaire (espace de travail)"));
    EXPECT_TRUE(app.shows(u"Mon accès Tempiro"));
    EXPECT_TRUE(app.shows(u"Votre suivi conserve ses contrôles et son activation habituels."));

    app.tap(u"Actualiser mes espaces");
    EXPECT_FALSE(app.shows(u"Mon accès Tempiro"));
    EXPECT_EQ(shownWorkspaces(), 50);
}

TEST_F(AccountArea, RefusesAPageThatRepeatsAWorkspaceAndKeepsTheList) {
    addOwnedWorkspaces(55);
    openAs(Account::owner);
    app.faults().tamper("cv_identity_workspaces_v2", [](const Json& page) {
        JsonArray items = page["items"].items();
        items.append(items.front());
        return JsonObject(page.members()).set("items", items);
    });
    app.tap(kMore);
    EXPECT_TRUE(app.shows(u"La suite des espaces n’a pas pu être chargée."));
    EXPECT_EQ(shownWorkspaces(), 50);
    app.tap(kMore);
    EXPECT_EQ(shownWorkspaces(), 57);
}

TEST_F(AccountArea, CreatesAWorkspaceWithOneKeyAcrossRetriesAndOpensItAsItsOwner) {
    const QString uid = app.company().user(Account::outsider).uid;
    openAs(Account::outsider);
    EXPECT_TRUE(app.shows(u"Aucun espace accessible pour ce compte. Créez votre espace ou acceptez une invitation."));
    app.tap(u"Créer mon espace de travail");
    app.fill(u"owner-display-name", u"A"_s);
    app.fill(u"owner-workspace-name", u"  Atelier Nord  "_s);
    app.tap(u"Créer cet espace");
    EXPECT_TRUE(app.shows(u"Indiquez entre 2 et 100 caractères."));
    EXPECT_EQ(app.requestCount("cv_identity_bootstrap_v2"), 0);

    app.fill(u"owner-display-name", u"Awa Diallo"_s);
    app.faults().loseAnswer("cv_identity_bootstrap_v2");
    app.tap(u"Créer cet espace");
    EXPECT_TRUE(app.waitFor(u"La création n’a pas pu être confirmée. Actualisez vos espaces avant de réessayer."));
    const Json first = app.lastParameters("cv_identity_bootstrap_v2");
    app.tap(u"Créer cet espace");
    const Json second = app.lastParameters("cv_identity_bootstrap_v2");
    EXPECT_EQ(second["p_idempotency_key"], first["p_idempotency_key"]);
    EXPECT_EQ(second["p_workspace_name"], "Atelier Nord");
    EXPECT_EQ(app.company().workspaces.size(), 3u);

    ASSERT_TRUE(app.shows(u"Atelier Nord"));
    app.tap(u"Atelier Nord");
    app.tap(u"Ouvrir cet espace Tempiro");
    EXPECT_TRUE(app.waitFor(kDashboard));
    const QString created = app.company().workspaces.back().id;
    const QString selected = app.company().findUser(uid)->workspaceId;
    EXPECT_EQ(selected, created);
}

TEST_F(AccountArea, ANewFormDrawsANewKeyAndTheNameFormBoundsItsLength) {
    openAs(Account::owner);
    app.tap(u"Créer mon espace de travail");
    app.fill(u"workspace-name", u" x "_s);
    app.tap(u"Créer cet espace");
    EXPECT_TRUE(app.shows(u"Indiquez au moins 2 caractères."));
    EXPECT_EQ(app.requestCount("cv_identity_workspace_create_v2"), 0);

    app.fill(u"workspace-name", QString(101, u'x'));
    app.faults().fail("cv_identity_workspace_create_v2", "57014");
    app.tap(u"Créer cet espace");
    EXPECT_TRUE(
        app.shows(u"La création de l’espace n’a pas pu être confirmée. Actualisez vos espaces avant de réessayer."));
    const Json first = app.lastParameters("cv_identity_workspace_create_v2");
    EXPECT_EQ(first["p_name"].asString().size(), 100);
    app.tap(u"Retour à mes espaces");
    app.tap(u"Créer mon espace de travail");
    app.fill(u"workspace-name", u"Filiale"_s);
    app.tap(u"Créer cet espace");
    EXPECT_NE(app.lastParameters("cv_identity_workspace_create_v2")["p_idempotency_key"], first["p_idempotency_key"]);
    EXPECT_TRUE(app.shows(u"Filiale"));
}

TEST_F(AccountArea, AnInvitationIsReviewedAcceptedAndItsWorkspaceOpened) {
    const QString id = invite(Account::outsider);
    openAs(Account::outsider, u"/account?invitation_id="_s + id);
    EXPECT_TRUE(app.shows(u"Accepter une invitation"));
    app.fill(u"invitation-display-name", u"Moussa Keita"_s);
    app.tap(u"Vérifier l’invitation");
    const auto& workspace = app.company().workspaces[1];
    EXPECT_TRUE(app.shows(workspace.name));
    EXPECT_TRUE(app.shows(u"Acceptez pour rattacher votre compte à cet espace."));
    EXPECT_TRUE(app.shows(u"Tempiro : lecture (accès personnel)"));

    app.tap(u"Accepter l’invitation");
    EXPECT_EQ(app.lastParameters("cv_identity_invitation_accept_v2")["p_display_name"], "Moussa Keita");
    app.tap(u"workspace-"_s + workspace.id);
    app.tap(u"Ouvrir cet espace Tempiro");
    EXPECT_TRUE(app.waitFor(kDashboard));
}

TEST_F(AccountArea, AnInvitationThatCannotBeAcceptedIsShownThenLeft) {
    const QString expired = invite(Account::owner, 1, -1h);
    openAs(Account::owner);
    app.tap(u"J’ai une invitation");
    app.fill(u"invitation-reference", u"  "_s + expired.toUpper() + u" "_s);
    app.tap(u"Vérifier l’invitation");
    EXPECT_TRUE(
        app.shows(u"Invitation indisponible. Vérifiez sa référence et utilisez l’adresse destinataire confirmée."));

    app.fill(u"invitation-reference", u" "_s + expired + u" "_s);
    app.tap(u"Vérifier l’invitation");
    EXPECT_EQ(app.lastParameters("cv_identity_invitation_get_v2")["p_invitation_id"], expired);
    EXPECT_TRUE(app.shows(u"Cette invitation ne peut pas être acceptée avec ce compte ou n’est plus disponible."));
    app.tap(u"Accepter l’invitation");
    EXPECT_EQ(app.requestCount("cv_identity_invitation_accept_v2"), 0);

    app.tap(u"Retour à mon compte");
    EXPECT_TRUE(app.shows(u"Vérifier l’invitation"));
    app.tap(u"Retour à mes espaces");
    EXPECT_FALSE(app.shows(u"Accepter une invitation"));
    EXPECT_TRUE(app.shows(u"Mon espace de travail"));
}

TEST_F(AccountArea, ConsentIsGivenAndWithdrawnWithOneKeyPerIntent) {
    openAs(Account::employee);
    app.tap(u"workspace-"_s + app.workspaceId());
    EXPECT_TRUE(app.shows(u"Le suivi visible de votre activité dans cet espace demande votre accord explicite."));
    app.tap(u"Enregistrer mon consentement");
    EXPECT_EQ(app.requestCount("rpc_identity_consent_set_v2"), 0);

    app.tap(u"consent-agreement");
    app.faults().loseAnswer("rpc_identity_consent_set_v2");
    app.tap(u"Enregistrer mon consentement");
    EXPECT_TRUE(app.waitFor(u"Le changement de votre consentement n’a pas été confirmé. Actualisez le consentement."));
    const Json first = app.lastParameters("rpc_identity_consent_set_v2");
    app.tap(u"Enregistrer mon consentement");
    EXPECT_EQ(app.lastParameters("rpc_identity_consent_set_v2")["p_idempotency_key"], first["p_idempotency_key"]);
    EXPECT_TRUE(app.shows(u"Votre consentement au suivi est enregistré."));
    EXPECT_EQ(app.requestCount("rpc_identity_consent_status_v2"), 1);

    app.tap(u"Retirer mon consentement");
    EXPECT_EQ(app.lastParameters("rpc_identity_consent_set_v2")["p_enabled"], false);
    EXPECT_NE(app.lastParameters("rpc_identity_consent_set_v2")["p_idempotency_key"], first["p_idempotency_key"]);
    EXPECT_TRUE(app.shows(u"J’accepte le suivi visible de mon activité professionnelle dans cet espace."));
}

TEST_F(AccountArea, AFailedFirstLoadWithAnInvitationCanBeRefreshedOrLeft) {
    const QString id = invite(Account::owner);
    app.faults().fail("cv_identity_context_v2", "57014");
    openAs(Account::owner, u"/account?invitation_id="_s + id);
    EXPECT_TRUE(app.shows(kLoadFailed));
    EXPECT_TRUE(app.shows(u"Retour à mes espaces"));

    app.tap(u"Actualiser mes espaces");
    EXPECT_TRUE(app.shows(u"Accepter une invitation"));
    EXPECT_EQ(app.texts(u"invitation-reference").value(0, QString()).isEmpty(), false);
}

TEST_F(AccountArea, ATokenRefreshDuringTheFirstLoadKeepsTheInvitation) {
    const QString id = invite(Account::owner);
    app.faults().delay("cv_identity_context_v2", 5s);
    openAs(Account::owner, u"/account?invitation_id="_s + id);
    SupabaseReady::client()->auth().refreshSession().ignoreFailure();
    EXPECT_TRUE(app.waitFor(u"Accepter une invitation"));
    EXPECT_EQ(app.requestCount("cv_identity_context_v2"), 1);
}

TEST_F(AccountArea, TheHostFollowsSignInsAndSignOuts) {
    const QString id = invite(Account::owner);
    app.restart(u"/account?invitation_id="_s + id + u"&invitation_id="_s + id);
    EXPECT_TRUE(app.shows(u"Connectez-vous pour gérer votre compte Tempiro."));
    app.signInAs(Account::owner);
    EXPECT_TRUE(app.shows(u"Mon espace de travail"));

    SupabaseReady::client()->auth().signOut().ignoreFailure();
    EXPECT_TRUE(app.waitFor(u"Connectez-vous pour gérer votre compte Tempiro."));
    app.signInAs(Account::employee);
    EXPECT_TRUE(app.shows(u"workspace-"_s + app.workspaceId()));

    app.tap(u"Retour à Tempiro");
    EXPECT_TRUE(app.waitFor(kDashboard));
    EXPECT_TRUE(app.address().startsWith(u"/my"));
}

TEST_F(AccountArea, AnAccountLinkCannotBeCompletedHere) {
    app.restart(u"/account/callback?code=abc"_s);
    EXPECT_TRUE(app.shows(u"Ce lien est invalide ou indisponible."));
    app.tap(u"Retour à mon compte");
    EXPECT_EQ(app.address(), u"/account"_s);
}

TEST_F(AccountArea, TheDeletionPageOpensOrItsAddressIsCopied) {
    openAs(Account::owner);
    app.tap(u"Demander la suppression du compte");
    EXPECT_EQ(fakePlatform().urlLauncher.launched.last(), u"https://app.demo.test/data-deletion/"_s);
    EXPECT_FALSE(app.shows(u"Copier le lien"));

    fakePlatform().urlLauncher.opens = false;
    app.tap(u"Demander la suppression du compte");
    EXPECT_TRUE(app.shows(u"https://app.demo.test/data-deletion/"));
    fakePlatform().clipboard.failing = true;
    app.tap(u"Copier le lien");
    EXPECT_TRUE(app.shows(u"Copie impossible. Sélectionnez le lien ci-dessus."));
    fakePlatform().clipboard.failing = false;
    app.tap(u"Copier le lien");
    EXPECT_TRUE(app.shows(u"Lien copié."));
    EXPECT_EQ(fakePlatform().clipboard.text, u"https://app.demo.test/data-deletion/"_s);
}

TEST_F(AccountArea, TellsItsChannelAndThatNoVersionIsInstalledOutsideAPackage) {
    openAs(Account::owner);
    EXPECT_TRUE(app.shows(u"Canal : Windows"));
    EXPECT_TRUE(app.shows(u"Version installée indisponible."));
}

TEST_F(AccountArea, Pictures) {
    openAs(Account::employee);
    app.tap(u"workspace-"_s + app.workspaceId());
    takePictures(app, u"account"_s);
    app.tap(u"J’ai une invitation");
    takePictures(app, u"account-invitation"_s);
}

} // namespace
} // namespace tempi
