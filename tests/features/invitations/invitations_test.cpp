/*
 * Drives the invitation pages in a window against a sandboxed backend, then checks both what the
 * window says and what the sandbox holds: invitations, teams, mails and call counts. Failure tests
 * arm a fault before the tap that sends the call; a refused call leaves nothing behind, whereas a
 * lost answer leaves the change applied, and the two must read differently to the user. The
 * invitation fixture opens its window on the owner's page, and the dialog fixture derives from it
 * to fill in the form. The remaining tests build their own small windows.
 */
#include "access/supabase_ready.h"
#include "access/tempi_access_scope.h"
#include "core/clock.h"
#include "core/process_wide.h"
#include "domain/people/tempi_privacy.h"
#include "features/invitations/tempi_invitation_settings_section.h"
#include "features/invitations/tempi_invite_dialog.h"
#include "features/invitations/tempi_invite_success.h"
#include "features/invitations/tempi_scoped_invites_panel.h"
#include "platform/clipboard.h"
#include "platform/deployment.h"
#include "sandbox/procedures/member_management.h"
#include "support/backend/test_backend.h"
#include "support/platform/fake_platform.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

struct Invitations : testing::Test {
    View page(OptionalText workspaceId) const {
        return Provide{ownerAccessScope(backend.workspaceId()),
                       TempiScopedInvitesPanel{.workspaceId = std::move(workspaceId), .workspaceName = u"Wouri"_s}};
    }

    // A failed ASSERT leaves this helper, not the test that called it.
    void openSent() {
        ASSERT_TRUE(window.waitFor(u"Invitations effectuées"));
        window.tap(u"Invitations effectuées");
        ASSERT_TRUE(window.waitFor(u"tempi-invite-card"));
    }

    /// The menu of the card that shows `email`.
    void act(const QString& email, QStringView action) {
        const QStringList cards = window.texts(u"tempi-invites-page");
        // Counts the cards that stand before the address, taking each text that holds " • " as one
        // card passed: an address on the third card gives index 2. An address that is not shown
        // gives the full count, one past the last card.
        int index = 0;
        for (const QString& text : cards) {
            if (text == email) break;
            index += text.contains(u" • ") ? 1 : 0;
        }
        window.tap(u"tempi-invite-menu", index);
        window.tap(action);
    }

    TestBackend backend{Account::owner};
    // The comma expression marks the client ready for its side effect and stores true. Members are
    // built in declaration order, so this must stay between the backend it uses and the window,
    // whose page then starts with a ready client.
    const bool ready = (SupabaseReady::markReady(backend.client()), true);
    ViewDriver window{page(backend.workspaceId())};
};

TEST_F(Invitations, AnInvitationByMailFollowsItsDelivery) {
    ASSERT_TRUE(window.waitFor(u"Inviter une personne"));
    window.tap(u"Inviter une personne");
    ASSERT_TRUE(window.waitFor(u"Adresse email de la personne invitée"));
    // Typed with capitals, while the mail is expected at the lower-case address.
    window.fill(u"tempi-invite-email", u"Aminata@Demo.test"_s);
    // Sent once without a team, which must be refused before the second try succeeds.
    window.tap(u"Inviter par e-mail");
    ASSERT_TRUE(window.waitFor(u"Équipe requise"));
    window.tap(u"Choisir une équipe");
    window.tap(u"tempi-invite-team");
    window.tap(u"Service client");
    EXPECT_TRUE(window.shows(u"Collaboratrice Tempiro"));
    window.tap(u"Inviter par e-mail");
    ASSERT_TRUE(window.waitFor(u"Invitation créée"));
    EXPECT_TRUE(window.shows(u"Envoi par e-mail en cours."));
    // The dialog first reports the mail as under way and changes its text once a later reading
    // shows it sent, hence the longer wait.
    EXPECT_TRUE(window.waitFor(u"Invitation envoyée", 10s));
    EXPECT_EQ(backend.sandbox().mails().last().to, u"aminata@demo.test"_s);
    window.tap(u"Terminer");
    ASSERT_TRUE(window.waitFor(u"aminata@demo.test"));
}

// Each team is listed with its avatar, its applications and its size, and masking hides only its name.
TEST_F(Invitations, TheTeamListShowsEachTeamAsItsOptionAndMasksOnlyTheName) {
    for (const bool masked : {false, true}) {
        // Set before the window is built, so the page is drawn with this setting from the start.
        // The window declared next hides the fixture's.
        tempiSetPrivacyMaskingEnabled(masked);
        ViewDriver window{page(backend.workspaceId())};
        ASSERT_TRUE(window.waitFor(u"Inviter une personne"));
        window.tap(u"Inviter une personne");
        ASSERT_TRUE(window.waitFor(u"tempi-invite-team"));
        window.tap(u"tempi-invite-team");
        ASSERT_TRUE(window.waitFor(u"tempi-invite-create-team"));
        EXPECT_EQ(window.shows(u"Ventes"), !masked);
        EXPECT_EQ(window.shows(u"Service client"), !masked);
        // The generic word stands in for the names, so it is expected exactly when they are
        // masked.
        EXPECT_EQ(window.shows(u"Équipe"), masked);
        EXPECT_TRUE(window.shows(u"Tempiro, Invoza")) << masked;
        EXPECT_TRUE(window.shows(u"(9)")) << masked;
        EXPECT_EQ(window.bounds(u"tempi-invite-create-team").height(), 64);
        if (!masked) takePictures(window, u"invite-team-list"_s);
        window.press(Qt::Key_Escape);
    }
    tempiSetPrivacyMaskingEnabled(false);
}

TEST_F(Invitations, AMissingTeamBringsTheTeamFieldBackIntoSight) {
    // Low enough that the form has to scroll, without which the team field could not leave sight.
    window.resize({900, 280});
    ASSERT_TRUE(window.waitFor(u"Inviter une personne"));
    window.tap(u"Inviter une personne");
    ASSERT_TRUE(window.waitFor(u"tempi-invite-team"));
    // In sight means wholly between the title above and the submit button below, the room left to
    // the scrolling form.
    const auto inSight = [&] {
        const QRect field = window.bounds(u"tempi-invite-team");
        return field.top() >= window.bounds(u"Inviter une personne").bottom() &&
               field.bottom() <= window.bounds(u"tempi-invite-submit").top();
    };
    window.wheel(window.bounds(u"Espace : Wouri").center(), 20);
    // Proves that the scroll took the field away; otherwise the last check would pass without the
    // field being brought back.
    ASSERT_FALSE(inSight());
    window.tap(u"tempi-invite-submit");
    ASSERT_TRUE(window.waitFor(u"Équipe requise"));
    window.tap(u"Choisir une équipe");
    pump();
    EXPECT_TRUE(inSight());
}

// The steps share one list, so their order matters: they act on what the earlier ones left, down
// to the empty page at the end.
TEST_F(Invitations, EachActionChangesTheList) {
    openSent();
    act(u"nouvelle.recrue@demo.test"_s, u"Régénérer le lien");
    ASSERT_TRUE(window.waitFor(u"Nouveau lien sécurisé"));
    window.tap(u"Fermer");
    act(u"nouvelle.recrue@demo.test"_s, u"Révoquer");
    // The separators are part of the search, so that a notice or a menu entry with the same word
    // is not counted.
    const auto revoked = [&] { return window.texts(u"tempi-invites-page").filter(u"• Révoquée •"_s).size(); };
    ASSERT_TRUE(advanceUntil([&] { return revoked() == 2; }, 5s));

    act(u"ancienne.recrue@demo.test"_s, u"Supprimer");
    ASSERT_TRUE(window.waitFor(u"Supprimer les invitations ?"));
    window.tap(u"Supprimer");
    // Waits for a card that remains before checking for the one that went, so that a list still
    // loading does not pass for a deletion.
    ASSERT_TRUE(window.waitFor(u"candidat.parti@demo.test"));
    EXPECT_FALSE(window.shows(u"ancienne.recrue@demo.test"));
    EXPECT_EQ(backend.lastParameters("tempi_limited_cleanup_v4")["p_kind"].text(), u"invite"_s);

    act(u"candidat.parti@demo.test"_s, u"Envoyer par email");
    window.tap(u"Envoyer");
    EXPECT_TRUE(window.waitFor(u"Invitation prise en charge par le service email."));
    EXPECT_EQ(backend.sandbox().mails().last().to, u"candidat.parti@demo.test"_s);

    act(u"candidat.parti@demo.test"_s, u"Supprimer");
    ASSERT_TRUE(window.waitFor(u"Supprimer l'invitation ?"));
    window.tap(u"Supprimer");
    ASSERT_TRUE(window.waitFor(u"nouvelle.recrue@demo.test"));
    EXPECT_FALSE(window.shows(u"candidat.parti@demo.test"));

    // Clears what the single deletions left, so the page ends with its empty message.
    window.tap(u"Supprimer les anciennes invitations");
    window.tap(u"Supprimer");
    EXPECT_TRUE(window.waitFor(u"Aucune invitation ciblée pour cet espace."));
}

TEST_F(Invitations, ARefusalTellsWhoMaySeeThem) {
    // The page keeps the owner's scope it was built with, so the refusal has to come from the
    // backend's answer to the refresh.
    backend.signInAs(Account::teamManager);
    window.tap(u"Actualiser");
    EXPECT_TRUE(window.waitFor(u"Les invitations de cet espace sont réservées à son propriétaire et à ses "
                               "administrateurs. Sélectionnez un espace que vous gérez."));
}

TEST_F(Invitations, AFailedActionSaysWhyAndIsNotRetried) {
    openSent();
    // A fault armed this way is used up by one call: the second revocation below reaches the
    // backend and is applied without the fault being cleared.
    backend.faults().fail("lernix_tempi_revoke_scoped_invite_v2", "57014", "timeout");
    act(u"nouvelle.recrue@demo.test"_s, u"Révoquer");
    EXPECT_TRUE(window.waitFor(u"Service indisponible : la révocation de l’invitation n’a pas été prise en compte. "
                               u"Réessayez dans un instant."));
    EXPECT_EQ(backend.count("lernix_tempi_revoke_scoped_invite_v2"), 1);

    // Applied, and its answer lost: the list is read again and shows it.
    backend.faults().loseAnswer("lernix_tempi_revoke_scoped_invite_v2");
    act(u"nouvelle.recrue@demo.test"_s, u"Révoquer");
    EXPECT_TRUE(window.waitFor(u"La révocation de l’invitation n’est pas confirmée : la réponse du serveur s’est "
                               u"perdue. La page a été relue : vérifiez ce qu’elle montre avant de réessayer."));
    EXPECT_TRUE(window.showsPart(u"Révoquée"));
    // The count runs over the whole test: one refused call and one applied, so neither failure led
    // to a second attempt.
    EXPECT_EQ(backend.count("lernix_tempi_revoke_scoped_invite_v2"), 2);
}

// A write that failed is said where it was made and takes nothing away; only a page that could not be read holds back
// what depends on it.
TEST_F(Invitations, AFailedWriteLeavesThePageUsableAndOnlyAFailedReadDisablesTheInvitation) {
    ViewDriver window{Provide{ownerAccessScope(backend.workspaceId()),
                              TempiScopedInvitesPanel{.workspaceId = backend.workspaceId(),
                                                      .workspaceName = u"Wouri"_s,
                                                      .linksSection = Text{.text = u"Liens à copier"_s}}}};
    // Tries the button rather than reading its state. The dialog is closed again if it opened, so
    // the check can be repeated from the page; the 2 s limit bounds the case where it stays shut.
    const auto invitationOpens = [&] {
        window.tap(u"Inviter une personne");
        const bool opened = window.waitFor(u"Adresse email de la personne invitée", 2s);
        if (opened) window.press(Qt::Key_Escape);
        return opened;
    };
    const QString unavailable = u"Service indisponible : la révocation de l’invitation n’a pas été prise en compte. "
                                u"Réessayez dans un instant."_s;
    ASSERT_TRUE(window.waitFor(u"Invitations effectuées"));
    window.tap(u"Invitations effectuées");
    ASSERT_TRUE(window.waitFor(u"tempi-invite-card"));
    backend.faults().fail("lernix_tempi_revoke_scoped_invite_v2", "57014", "timeout");
    window.tap(u"tempi-invite-menu");
    window.tap(u"Révoquer");
    ASSERT_TRUE(window.waitFor(unavailable));
    EXPECT_TRUE(window.shows(u"tempi-invite-card"));
    // Changing to the other view must not lose the message about the failed write.
    window.tap(u"Inviter");
    EXPECT_TRUE(window.shows(unavailable));
    EXPECT_TRUE(window.shows(u"Liens à copier"));
    EXPECT_TRUE(invitationOpens());

    // A failed read, unlike the failed write above, takes away the earlier message, the links and
    // the way into the dialog until a refresh succeeds.
    backend.faults().fail("tempi_limited_invites_v4", "XX000", "injected failure", 500);
    window.tap(u"Actualiser");
    ASSERT_TRUE(window.waitFor(u"Impossible de charger les invitations. Actualisez pour réessayer."));
    EXPECT_FALSE(window.shows(unavailable));
    EXPECT_FALSE(window.shows(u"Liens à copier"));
    EXPECT_FALSE(invitationOpens());

    window.tap(u"Actualiser");
    ASSERT_TRUE(window.waitFor(u"Liens à copier"));
    EXPECT_TRUE(invitationOpens());
}

// Nothing that the backend gives back tells whether a mail whose answer was lost went: it is not sent again by itself,
// and the next send of that mail says that it may already have gone.
TEST_F(Invitations, AMailWhoseAnswerWasLostIsSentAgainOnlyOnceTheUserKnowsItMayHaveGone) {
    constexpr auto kQueue = "tempi_queue_agent_invitation_mail_v1";
    const QString email = u"candidat.parti@demo.test"_s;
    // Counts the mails the sandbox holds for this address, whereas backend.count tells how often
    // one was asked for. A lost answer raises both.
    const auto mailed = [&] { return std::ranges::count(backend.sandbox().mails(), email, &sandbox::Mail::to); };
    const auto warned = [&] { return window.showsPart(u"le mail est peut-être déjà parti"); };
    openSent();
    backend.faults().loseAnswer(kQueue);
    act(email, u"Envoyer par email");
    EXPECT_FALSE(warned());
    window.tap(u"Envoyer");
    EXPECT_TRUE(window.waitFor(u"L’envoi de l’invitation n’est pas confirmé : la réponse du serveur s’est perdue, et "
                               u"rien ne dit si le mail est parti. Rien ne sera renvoyé automatiquement ; un nouvel "
                               u"envoi vous demandera de le confirmer."));
    // A minute gives an automatic retry the time to show itself in the counts.
    advance(1min);
    EXPECT_EQ(backend.count(kQueue), 1);
    EXPECT_EQ(mailed(), 1);

    act(email, u"Envoyer par email");
    EXPECT_TRUE(warned());
    window.tap(u"Annuler");
    // The guide is another mail to the same address, so the doubt about the invitation must not
    // follow it.
    act(email, u"Envoyer le guide de connexion");
    EXPECT_FALSE(warned());
    window.tap(u"Annuler");
    EXPECT_EQ(backend.count(kQueue), 1);

    act(email, u"Envoyer par email");
    window.tap(u"Envoyer quand même");
    EXPECT_TRUE(window.waitFor(u"Invitation prise en charge par le service email."));
    EXPECT_EQ(mailed(), 2);
    // A confirmed send settles the doubt, so the warning is gone.
    act(email, u"Envoyer par email");
    EXPECT_FALSE(warned());
    window.tap(u"Annuler");
}

struct InviteDialog : Invitations {
    // Counts in the sandbox rather than on the page, so an invitation created twice shows as 2
    // whatever the page displays.
    int invitesOf(const QString& email) const {
        const auto& invites = backend.sandbox().state<sandbox::MemberManagement>().invites;
        return int(std::ranges::count(invites, email, &sandbox::Invite::email));
    }

    // Leaves the team unchosen, for the tests that create one from the form; fillIn goes on to
    // choose it.
    void openForm() {
        ASSERT_TRUE(window.waitFor(u"Inviter une personne"));
        window.tap(u"Inviter une personne");
        ASSERT_TRUE(window.waitFor(u"tempi-invite-team"));
        window.fill(u"tempi-invite-email", kEmail);
    }

    void fillIn() {
        openForm();
        window.tap(u"tempi-invite-team");
        window.tap(u"Service client");
    }

    /// From the team's field of the form.
    void createTeam(const QString& name) {
        // Returns right after the last tap without waiting for an answer: faults must be armed
        // before the call, and the caller waits for the outcome it expects.
        window.tap(u"tempi-invite-team");
        window.tap(u"Créer une équipe");
        ASSERT_TRUE(window.waitFor(u"team-application-tempi"));
        window.fill(u"tempi-team-name-field", name);
        window.tap(u"Créer");
    }

    const QString kEmail = u"awa@demo.test"_s;
};

// A courier's invitation is made by the same procedure and listed with the others: it is looked for the same way.
TEST_F(InviteDialog, AnInvitationWhoseAnswerWasLostIsFoundAndNotSentTwice) {
    for (const bool courier : {false, true}) {
        const QString email = courier ? u"livreur@demo.test"_s : kEmail;
        ASSERT_TRUE(window.waitFor(u"Inviter une personne"));
        window.tap(u"Inviter une personne");
        ASSERT_TRUE(window.waitFor(u"tempi-invite-team"));
        window.fill(u"tempi-invite-email", email);
        window.tap(u"tempi-invite-team");
        window.tap(courier ? u"Livreurs" : u"Service client");
        // The courier team brings up a store field, which is filled before sending.
        if (courier) {
            ASSERT_TRUE(window.waitFor(u"tempi-invite-store"));
            window.tap(u"tempi-invite-store");
            window.tap(u"Boutique Akwa");
        }
        backend.faults().loseAnswer("tempi_create_agent_invitation_v1");
        window.tap(u"Inviter par e-mail");
        EXPECT_TRUE(window.waitFor(u"Invitation créée")) << courier;
        // The success page was reached without the answer. A single invitation shows that it was
        // found again, not created a second time.
        EXPECT_EQ(invitesOf(email), 1) << courier;
        // Closes the dialog so that the next pass starts from the page.
        window.tap(u"Terminer");
    }
}

TEST_F(InviteDialog, AFailedInvitationKeepsTheFormAndSaysWhy) {
    // One way to fail and the sentence the form must then show. The fault is a function because it
    // is armed just before its own attempt, not when the table is built.
    struct Case {
        std::function<void(sandbox::Faults&)> fault;
        QString says;
    };
    const Case cases[] = {
        {[](sandbox::Faults& faults) { faults.fail("tempi_create_agent_invitation_v1", "42501"); },
         u"Refusé : la création de l’invitation, votre compte n’a pas ce droit dans cet espace."_s},
        {[](sandbox::Faults& faults) { faults.fail("tempi_create_agent_invitation_v1", "503", "unavailable", 503); },
         u"Service indisponible : la création de l’invitation n’a pas été prise en compte. Réessayez dans un "
         u"instant."_s},
        // Never arrived: once read again, the list shows that nothing was created.
        {[](sandbox::Faults& faults) { faults.drop("tempi_create_agent_invitation_v1"); },
         u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que la création de l’invitation n’a "
         u"pas été appliquée. Vous pouvez réessayer."_s},
    };
    // Filled once, outside the loop: the later attempts depend on the form having kept its
    // contents.
    fillIn();
    for (const Case& each : cases) {
        each.fault(backend.faults());
        window.tap(u"Inviter par e-mail");
        // The long limit leaves room for the dropped call, whose outcome is known only after the
        // list has been read again.
        EXPECT_TRUE(window.waitFor(each.says, 3min));
        EXPECT_EQ(window.fieldText(u"tempi-invite-email"), kEmail);
        EXPECT_EQ(invitesOf(kEmail), 0);
    }
    // No fault is armed now, so the same form goes through and creates the first invitation.
    window.tap(u"Inviter par e-mail");
    EXPECT_TRUE(window.waitFor(u"Invitation créée"));
    EXPECT_EQ(invitesOf(kEmail), 1);
}

TEST_F(InviteDialog, ATeamMadeFromTheDialogStaysInItsDialogUntilCreatedAndIsNeverMadeTwice) {
    constexpr auto kSave = "rpc_save_workspace_team_applications_v2";
    // Counts the sandbox's teams with this exact name, so 2 would mean a duplicate.
    const auto named = [this](const QString& name) {
        return std::ranges::count(backend.company().teams, name, &sandbox::Team::name);
    };
    const auto create = [this](const QString& name) { createTeam(name); };
    openForm();

    // Not taken: the team's dialog keeps what was typed and says why.
    backend.faults().fail(kSave, "503", "unavailable", 503);
    create(u"Accueil"_s);
    EXPECT_TRUE(window.waitFor(u"Service indisponible : la création de l’équipe n’a pas été prise en compte. "
                               u"Réessayez dans un instant."));
    EXPECT_TRUE(window.holdsTyped(u"Accueil"_s));
    EXPECT_EQ(named(u"Accueil"_s), 0);

    // Sent again, applied, its answer lost: the teams read again find it, and it is chosen.
    backend.faults().loseAnswer(kSave);
    // Taps in the dialog that stayed open; going through createTeam would type the name again and
    // hide the loss of what was entered.
    window.tap(u"Créer");
    advance(5s);
    EXPECT_FALSE(window.shows(u"tempi-team-dialog"));
    EXPECT_TRUE(window.shows(u"Accueil"));
    EXPECT_EQ(named(u"Accueil"_s), 1);
    // The refused call and the applied one: finding the team again added no third.
    EXPECT_EQ(backend.count(kSave), 2);
    EXPECT_EQ(window.fieldText(u"tempi-invite-email"), kEmail);

    // Lost, and the read that checks it fails too: left so, the invitation's teams are read again and show it.
    backend.faults().loseAnswer(kSave);
    // Aimed at the second list read, so that the one before it is still answered.
    backend.faults().fail("rpc_team_management_list_v1", "57014").nth(2);
    create(u"Relances"_s);
    advance(5s);
    EXPECT_TRUE(window.showsPart(u"La création de l’équipe n’est pas confirmée"));
    window.press(Qt::Key_Escape);
    advance(2s);
    ASSERT_FALSE(window.shows(u"tempi-team-dialog"));
    window.tap(u"tempi-invite-team");
    EXPECT_TRUE(window.shows(u"Relances"));
    EXPECT_EQ(named(u"Relances"_s), 1);
    window.press(Qt::Key_Escape);
    // The unconfirmed team is listed but not chosen: the field keeps the earlier one.
    EXPECT_TRUE(window.shows(u"Accueil"));
}

// The message under the team's field keeps its room once shown, so that the buttons stay under the pointer.
TEST_F(InviteDialog, TheTeamsMessageKeepsItsRoomOnceShown) {
    ASSERT_TRUE(window.waitFor(u"Inviter une personne"));
    window.tap(u"Inviter une personne");
    ASSERT_TRUE(window.waitFor(u"tempi-invite-team"));
    window.tap(u"tempi-invite-submit");
    ASSERT_TRUE(window.waitFor(u"Équipe requise"));
    window.tap(u"Choisir une équipe");
    ASSERT_TRUE(window.shows(u"Choisissez une équipe."));
    // Position while the message shows; the button must not move when a choice clears that
    // message.
    const int shown = window.bounds(u"tempi-invite-submit").top();
    window.tap(u"tempi-invite-team");
    window.tap(u"Service client");
    EXPECT_FALSE(window.shows(u"Choisissez une équipe."));
    EXPECT_EQ(window.bounds(u"tempi-invite-submit").top(), shown);
}

TEST_F(InviteDialog, PictureOfATeamCreationRefusedThenUnconfirmed) {
    constexpr auto kSave = "rpc_save_workspace_team_applications_v2";
    openForm();
    backend.faults().fail(kSave, "42501");
    createTeam(u"Accueil"_s);
    ASSERT_TRUE(window.waitFor(u"Refusé : la création de l’équipe, votre compte n’a pas ce droit dans cet espace."));
    takePictures(window, u"invite-team-refused"_s);
    backend.faults().loseAnswer(kSave);
    // Both faults are needed: with only the answer lost, the read that follows would find the team
    // and close the dialog.
    backend.faults().fail("rpc_team_management_list_v1", "57014");
    window.tap(u"Créer");
    advance(5s);
    ASSERT_TRUE(window.showsPart(u"La création de l’équipe n’est pas confirmée"));
    takePictures(window, u"invite-team-unconfirmed"_s);
}

TEST_F(Invitations, PictureOfAMailNotConfirmedAndItsWarning) {
    openSent();
    backend.faults().loseAnswer("tempi_queue_agent_invitation_mail_v1");
    act(u"candidat.parti@demo.test"_s, u"Envoyer par email");
    window.tap(u"Envoyer");
    ASSERT_TRUE(window.waitFor(u"tempi-invites-write-error"));
    takePictures(window, u"invitations-mail-unconfirmed"_s);
    // Opens the send dialog again and stops before confirming, since the warning itself is what is
    // pictured.
    act(u"candidat.parti@demo.test"_s, u"Envoyer par email");
    ASSERT_TRUE(window.waitFor(u"Envoyer quand même"));
    takePictures(window, u"invitations-mail-warning"_s);
}

TEST(InviteLabels, StatusAndExpiry) {
    // Case does not matter for a known status, and an unknown one is shown as it came.
    EXPECT_EQ(tempiInviteStatusLabel(u"CONSUMED"_s), u"Utilisée"_s);
    EXPECT_EQ(tempiInviteStatusLabel(u"paused"_s), u"paused"_s);
    // Day before month, both padded: 5 March gives 05/03.
    EXPECT_EQ(tempiInviteExpiryLabel(DateTime(QDate(2026, 3, 5))), u" • expire le 05/03/2026"_s);
    EXPECT_EQ(tempiInviteExpiryLabel(std::nullopt), QString());
}

TEST(InviteSuccess, ReadsUntilTheMailIsTakenOrTheBudgetIsSpent) {
    int reads = 0;
    // Answers at once but stays queued, so the reading has to end by its budget: 40 reads, after
    // which the page still says the mail is under way.
    const TempiInvitationDeliveryReader queued = [&] {
        ++reads;
        return Future<QString>::ready(u"queued"_s);
    };
    ViewDriver window(TempiScopedInviteSuccess{.readDelivery = queued});
    advance(10min);
    EXPECT_EQ(reads, 40);
    EXPECT_TRUE(window.shows(u"Envoi par e-mail en cours."));

    // Gives no answer at all: here elapsed time, not the number of reads, must end the wait within
    // 9 s.
    const TempiInvitationDeliveryReader silent = [] { return Completer<QString>().future(); };
    ViewDriver unanswered(TempiScopedInviteSuccess{.readDelivery = silent});
    advance(9s);
    EXPECT_TRUE(unanswered.shows(u"Envoi non confirmé. Consultez les invitations effectuées."));
}

TEST(ManualInvitation, CopiesWhatIsShown) {
    // Under masking the clipboard must receive the masked wording and not the link.
    tempiSetPrivacyMaskingEnabled(true);
    ViewDriver window(TempiManualInvitationSuccess{{.copyableLink = u"https://lernix.demo.test/x"_s}});
    window.tap(u"Copier le lien Lernix préparé");
    EXPECT_EQ(fakePlatform().clipboard.text, u"Identité masquée"_s);
    EXPECT_TRUE(window.waitFor(u"Lien Lernix copié."));
}

// Holds no window: its tests build their own, one of them after changing the deployment.
struct LinkSection : testing::Test {
    TestBackend backend{Account::owner};
    const bool ready = (SupabaseReady::markReady(backend.client()), true);
};

TEST_F(LinkSection, PreparesALinkWithoutMail) {
    // Built on the sandbox's client, so the check on mails at the end sees what this section
    // caused.
    const auto api = std::make_shared<TempiApi>(backend.client());
    ViewDriver window(Provide{ownerAccessScope(backend.workspaceId()),
                              TempiInvitationSettingsSection{.api = api, .workspaceId = backend.workspaceId()}});
    ASSERT_TRUE(window.waitFor(u"Statut: Prêt"));
    window.tap(u"Copier connexion Tempiro");
    EXPECT_EQ(fakePlatform().clipboard.text, u"https://tempiro.demo.test/#/my"_s);

    // The sign-in link was copied at once, whereas this one needs an address and a team first and
    // is copied from the page that follows.
    window.tap(u"Copier Lernix");
    ASSERT_TRUE(window.waitFor(u"Préparer un lien Lernix"));
    window.fill(u"tempi-invite-email", u"lien@demo.test"_s);
    window.tap(u"tempi-invite-team");
    window.tap(u"Service client");
    window.tap(u"Préparer le lien Lernix");
    ASSERT_TRUE(window.waitFor(u"Lien Lernix prêt"));
    window.tap(u"Copier le lien Lernix préparé");
    EXPECT_TRUE(fakePlatform().clipboard.text.startsWith(u"https://lernix.demo.test/"));
    EXPECT_TRUE(backend.sandbox().mails().isEmpty());
}

TEST_F(LinkSection, WithoutTheConsoleHostTheButtonsStayDisabled) {
    // Replaced by a default one before the section is built, so the page starts without the
    // configured hosts.
    processWide<Deployment>() = Deployment();
    const auto api = std::make_shared<TempiApi>(backend.client());
    ViewDriver window(Provide{ownerAccessScope(backend.workspaceId()),
                              TempiInvitationSettingsSection{.api = api, .workspaceId = backend.workspaceId()}});
    // Waiting for the ready status rules out a button that does nothing merely because the page is
    // still loading.
    ASSERT_TRUE(window.waitFor(u"Statut: Prêt"));
    window.tap(u"Copier Lernix");
    EXPECT_FALSE(window.shows(u"Préparer un lien Lernix"));
}

TEST_F(Invitations, Picture) {
    openSent();
    takePictures(window, u"invitations-sent"_s);
    // Goes back from the sent list to the view that holds the invitation button.
    window.tap(u"Inviter");
    window.tap(u"Inviter une personne");
    ASSERT_TRUE(window.waitFor(u"Adresse email de la personne invitée"));
    takePictures(window, u"invite-dialog"_s);
}

} // namespace
} // namespace tempi
