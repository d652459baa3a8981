/*
 * Drives the limited-members panel against a test backend, checking both what the window shows and
 * which requests were sent. The fixture shows the member directory as the workspace owner, so a
 * test first taps "Membres limités" to get to the panel. It then waits for the line of active and
 * archived counts, because the helper picks a card by its index and needs the list in place.
 * Faults are planted in the backend ahead of the tap or load that is to meet them. The masking
 * case needs no backend and shows a single card by itself.
 */
#include "access/supabase_ready.h"
#include "access/tempi_access_scope.h"
#include "domain/people/tempi_privacy.h"
#include "features/members/tempi_limited_members_panel.h"
#include "features/members/tempi_member_directory_panel.h"
#include "support/backend/test_backend.h"
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

struct LimitedMembers : testing::Test {
    View page() const {
        const TempiAccessScope owner{
            .allowed = true, .actor = TempiAccessActor::clientOwner, .workspaceId = backend.workspaceId()};
        return Provide{owner, TempiWorkspaceMemberDirectoryPanel{backend.workspaceId()}};
    }

    // Opens the menu of the card at this zero-based index, then taps the entry by its text. It
    // does not wait for any outcome: a caller confirms the dialog that follows and waits for the
    // result itself.
    void menu(int card, QStringView entry) {
        window.tap(u"tempi-limited-menu", card);
        window.tap(entry);
    }

    TestBackend backend{Account::owner};
    // Members are built in the order they are declared, so the client is marked ready after the
    // backend exists and before the window builds the page. The comma expression only gives the
    // call a value, so that it can run as an initialiser.
    const bool ready = (SupabaseReady::markReady(backend.client()), true);
    ViewDriver window{page()};
};

TEST_F(LimitedMembers, AreReachedFromTheDirectoryAndManaged) {
    window.tap(u"Membres limités");
    ASSERT_TRUE(window.waitFor(u"2 actif(s) • 1 archivé(s)"));

    menu(0, u"Réinviter par email");
    window.tap(u"Envoyer");
    EXPECT_TRUE(window.waitFor(u"Invitation prise en charge par le service email."));
    EXPECT_EQ(backend.lastParameters("tempi-limited-invitation")["purpose"].text(), u"invitation"_s);

    menu(0, u"Changer d'équipe");
    ASSERT_TRUE(window.waitFor(u"Équipes du membre"));
    window.tap(u"Opérations");
    window.tap(u"Enregistrer");
    ASSERT_TRUE(window.waitFor(u"2 actif(s) • 1 archivé(s)"));
    EXPECT_EQ(backend.count("tempi_limited_team_v4"), 1);

    // The first tap picks the menu entry and the second confirms it in the dialog, which has the
    // same word on its button. One member moves across, so 2 active and 1 archived become 1 and 2.
    menu(1, u"Archiver");
    window.tap(u"Archiver");
    ASSERT_TRUE(window.waitFor(u"1 actif(s) • 2 archivé(s)"));

    window.tap(u"Supprimer les archives");
    window.tap(u"Supprimer");
    ASSERT_TRUE(window.waitFor(u"1 actif(s) • 0 archivé(s)"));
    // The cleanup is for the archives as a whole, so its request names no single member; both
    // archived cards go and the active one stays.
    EXPECT_TRUE(backend.lastParameters("tempi_limited_cleanup_v4")["p_entity_id"].isNull());
}

// Nothing that the backend gives back tells whether a mail whose answer was lost went: it is not sent again by itself,
// and the next send of it says that it may already have gone.
TEST_F(LimitedMembers, AMailNotConfirmedIsNotSentAgainWithoutSayingItMayHaveGone) {
    window.tap(u"Membres limités");
    ASSERT_TRUE(window.waitFor(u"2 actif(s) • 1 archivé(s)"));
    // The backend does answer here, but without accepting the mail. The panel must treat that like
    // a lost answer, neither as a success nor as a refusal.
    backend.faults().answer("tempi-limited-invitation", JsonObject{{"accepted", false}});
    menu(0, u"Envoyer le guide de connexion");
    window.tap(u"Envoyer");
    EXPECT_TRUE(window.waitFor(u"L’envoi du guide de connexion n’est pas confirmé : la réponse du serveur s’est "
                               u"perdue, et rien ne dit si le mail est parti. Rien ne sera renvoyé automatiquement ; "
                               u"un nouvel envoi vous demandera de le confirmer."));
    // A minute of test time goes by so that an automatic second send would have had its chance;
    // the count below must still be 1.
    advance(1min);
    EXPECT_EQ(backend.lastParameters("tempi-limited-invitation")["purpose"].text(), u"guide"_s);
    EXPECT_EQ(backend.count("tempi-limited-invitation"), 1);

    menu(0, u"Envoyer le guide de connexion");
    EXPECT_TRUE(window.showsPart(u"le mail est peut-être déjà parti"));
    window.tap(u"Envoyer quand même");
    EXPECT_TRUE(window.waitFor(u"Invitation prise en charge par le service email."));
    EXPECT_EQ(backend.count("tempi-limited-invitation"), 2);
    // The confirmed send has cleared the doubt, so a further one opens without the warning. It is
    // cancelled, as only the wording of the dialog matters here.
    menu(0, u"Envoyer le guide de connexion");
    EXPECT_FALSE(window.showsPart(u"le mail est peut-être déjà parti"));
    window.tap(u"Annuler");
}

TEST_F(LimitedMembers, AFailedActionNamesItsCauseAndALostAnswerIsReadAgain) {
    constexpr auto kArchive = "lernix_tempi_set_scoped_archived_v2";
    // Each pair joins a PostgreSQL error code to the whole sentence expected for it: a missing
    // right, an invalid value and a cancelled query must not be told in the same words.
    const std::pair<const char*, QString> refusals[] = {
        {"42501", u"Refusé : l’archivage de la collaboratrice, votre compte n’a pas ce droit dans cet espace."_s},
        {"22023", u"Refusé : l’archivage de la collaboratrice, une valeur saisie n’est pas valide. Corrigez-la puis "
                  u"réessayez."_s},
        {"57014", u"Service indisponible : l’archivage de la collaboratrice n’a pas été pris en compte. Réessayez "
                  u"dans un instant."_s},
    };
    window.tap(u"Membres limités");
    ASSERT_TRUE(window.waitFor(u"2 actif(s) • 1 archivé(s)"));
    for (const auto& [code, says] : refusals) {
        // The fault is planted again on each pass, since the call of the pass before has used up
        // its own.
        backend.faults().fail(kArchive, code);
        menu(1, u"Archiver");
        window.tap(u"Archiver");
        EXPECT_TRUE(window.waitFor(says)) << code;
        // A refusal must leave the counts as they were. That also keeps card 1 active, so the next
        // pass can try to archive the same member.
        EXPECT_TRUE(window.shows(u"2 actif(s) • 1 archivé(s)")) << code;
    }
    // Here the change is applied and only its answer goes missing, which is why the counts move to
    // 1 and 2 once the page has been read again.
    backend.faults().loseAnswer(kArchive);
    menu(1, u"Archiver");
    window.tap(u"Archiver");
    EXPECT_TRUE(window.waitFor(u"L’archivage de la collaboratrice n’est pas confirmé : la réponse du serveur s’est "
                               u"perdue. La page a été relue : vérifiez ce qu’elle montre avant de réessayer."));
    EXPECT_TRUE(window.shows(u"1 actif(s) • 2 archivé(s)"));
    // Three refused calls and one with a lost answer make 4: the panel repeated none of them by
    // itself.
    EXPECT_EQ(backend.count(kArchive), 4);
}

TEST_F(LimitedMembers, AListThatCannotBeReadIsNotSaidToBeEmpty) {
    // The fault holds for every read, so a second attempt cannot fill the list and hide the error
    // message.
    backend.faults().fail("tempi_limited_members_v4", "XX000").always();
    window.tap(u"Membres limités");
    EXPECT_TRUE(window.waitFor(u"Impossible de charger les collaborateurs."));
    EXPECT_FALSE(window.shows(u"Aucune collaboratrice limitée n'a encore rempli Lernix."));
}

TEST(LimitedMemberCard, MasksTheIdentity) {
    // Masking is switched on before the card is built. The sample has a real name and email, so
    // "?" and "Membre" come from the masking and not from missing data.
    tempiSetPrivacyMaskingEnabled(true);
    ViewDriver window(TempiLimitedMemberCard{
        .collaborator = {.teamName = u"Ventes"_s, .email = u"a@b.test"_s, .displayName = u"Awa"_s}});
    EXPECT_TRUE(window.shows(u"?"));
    EXPECT_TRUE(window.shows(u"Membre"));
    EXPECT_EQ(window.count(u"Identité masquée"), 2);
}

TEST_F(LimitedMembers, Picture) {
    window.tap(u"Membres limités");
    ASSERT_TRUE(window.waitFor(u"2 actif(s) • 1 archivé(s)"));
    takePictures(window, u"limited-members"_s);
    // Planted after the first pictures, so that those show the list in its normal state and only
    // the team change below is refused.
    backend.faults().fail("tempi_limited_team_v4", "42501");
    menu(0, u"Changer d'équipe");
    ASSERT_TRUE(window.waitFor(u"Équipes du membre"));
    window.tap(u"Opérations");
    window.tap(u"Enregistrer");
    ASSERT_TRUE(window.waitFor(u"Refusé : le changement d’équipe, votre compte n’a pas ce droit dans cet espace."));
    takePictures(window, u"limited-members-refused"_s);
}

} // namespace
} // namespace tempi
