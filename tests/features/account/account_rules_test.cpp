#include "features/account/tempi_account_deletion_request.h"
#include "features/account/tempi_identity_account_page.h"
#include "features/account/tempi_invitation_flow.h"
#include "features/account/tempi_operational_identity_card.h"
#include "features/account/tempi_workspace_access.h"
#include "features/account/tempi_workspace_forms.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

const QString kWorkspace = u"5f0c3c5e-1b2a-4c3d-9e8f-0123456789ab"_s;
const QString kInvitation = u"0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3"_s;

bool refuses(const std::function<void()>& read) {
    try {
        read();
        return false;
    } catch (const FormatError&) {
        return true;
    }
}

TEST(AboutSection, WritesTheInstalledVersionWithItsBuildOrNothing) {
    const QList<std::pair<QString, OptionalText>> cases{
        {u"1.7.0+3"_s, u"Version 1.7.0 (3)"_s},
        // As the version block of the executable gives it.
        {u"1.7.0.3"_s, u"Version 1.7.0 (3)"_s},
        {u" 2.0.1 + 14 "_s, u"Version 2.0.1 (14)"_s},
        {u"1.7.0"_s, std::nullopt},
        {u"1.7.0+"_s, std::nullopt},
        {u"+3"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const auto& [version, line] : cases)
        EXPECT_EQ(tempiInstalledVersionLine(version), line) << version.toStdString();
}

TEST(WorkspaceForms, CountCodePointsOfTheTrimmedName) {
    EXPECT_EQ(tempiWorkspaceNameProblem(u"   "_s, 100), u"Indiquez au moins 2 caractères."_s);
    EXPECT_EQ(tempiWorkspaceNameProblem(u" "_s + QString(100, u'x') + u" "_s, 100), std::nullopt);
    EXPECT_EQ(tempiWorkspaceNameProblem(QString(101, u'x'), 100), u"Le nom de l’espace est trop long."_s);
    // Two code points written as four UTF-16 units.
    EXPECT_EQ(tempiOwnerNameProblem(u"😀😀"_s), std::nullopt);
    EXPECT_EQ(tempiOwnerNameProblem(QString(101, u'x')), u"Indiquez entre 2 et 100 caractères."_s);
    EXPECT_EQ(tempiOwnerNameProblem(u"x"_s), u"Indiquez entre 2 et 100 caractères."_s);
}

Json invitationAnswer(const JsonObject& changes = {}) {
    JsonObject invitation{
        {"id", kInvitation},
        {"workspace_id", kWorkspace},
        {"workspace_name", "Wouri"},
        {"applications", JsonArray{JsonObject{{"product_key", "tempi"}, {"role", "viewer"}, {"visibility", "self"}}}},
        {"email", "Awa@Demo.test"},
        {"expires_at", "2030-01-01T00:00:00Z"},
        {"status", "pending"}};
    return JsonObject{{"invitation", invitation.setAll(changes)}};
}

TEST(Invitation, IsCheckedWholeAndAcceptedOnlyByItsAddressBeforeItsExpiry) {
    const auto invitation = TempiVerifiedInvitation::fromResponse(invitationAnswer(), kInvitation);
    EXPECT_EQ(invitation.permissions, QStringList{u"Tempiro : lecture (accès personnel)"_s});
    const Instant before = *parseInstant(u"2029-12-31T23:59:59Z");
    EXPECT_TRUE(invitation.canBeAcceptedBy(u" awa@demo.TEST "_s, before));
    EXPECT_FALSE(invitation.canBeAcceptedBy(u"other@demo.test"_s, before));
    EXPECT_FALSE(invitation.canBeAcceptedBy({}, before));
    EXPECT_FALSE(invitation.canBeAcceptedBy(u"awa@demo.test"_s, *parseInstant(u"2030-01-01T00:00:00Z")));
    EXPECT_FALSE(TempiVerifiedInvitation::fromResponse(invitationAnswer({{"status", "accepted"}}), kInvitation)
                     .canBeAcceptedBy(u"awa@demo.test"_s, before));

    for (const JsonObject& changes :
         {JsonObject{{"id", kWorkspace}}, JsonObject{{"workspace_id", "x"}}, JsonObject{{"workspace_name", " "}},
          JsonObject{{"email", 3}}, JsonObject{{"expires_at", "demain"}}, JsonObject{{"applications", "tempi"}}})
        EXPECT_TRUE(refuses([&] { TempiVerifiedInvitation::fromResponse(invitationAnswer(changes), kInvitation); }))
            << Json(changes).dump().toStdString();
    EXPECT_TRUE(refuses([] { TempiVerifiedInvitation::fromResponse(JsonObject{{"invitation", "x"}}, kInvitation); }));

    const JsonObject accepted{{"workspace_id", kWorkspace},
                              {"status", "active"},
                              {"product_adapter_status", "awaiting_product_adapter"},
                              {"membership_id", kInvitation}};
    EXPECT_FALSE(refuses([&] { tempiRequireAcceptance(accepted, kWorkspace); }));
    for (const auto& [key, value] : {std::pair{"workspace_id", Json(kInvitation)},
                                     {"status", Json("pending")},
                                     {"product_adapter_status", Json("ready")},
                                     {"membership_id", Json("m")}})
        EXPECT_TRUE(refuses([&] { tempiRequireAcceptance(JsonObject(accepted).set(key, value), kWorkspace); })) << key;
}

TEST(Consent, IsReadableOnlyWithATextRevisionAndFourBooleans) {
    const JsonObject status{{"revision", "3"},
                            {"consent_required", true},
                            {"consented", false},
                            {"can_consent", true},
                            {"consent_stored", false}};
    EXPECT_EQ(TempiConsentStatus::fromResponse(status)->revision, u"3"_s);
    EXPECT_EQ(TempiConsentStatus::fromResponse(JsonObject(status).set("revision", 3)), std::nullopt);
    EXPECT_EQ(TempiConsentStatus::fromResponse(JsonObject(status).set("consented", "false")), std::nullopt);
    EXPECT_EQ(TempiConsentStatus::fromResponse(JsonObject(status).remove("consent_stored")), std::nullopt);
}

TEST(WorkspaceAccess, ShowsPermissionsOnlyWhenTheyAreInForce) {
    const TempiIdentityMembership active{kWorkspace, true, {u"Tempiro : lecture (accès personnel)"_s}};
    const TempiIdentityMembership revoked{kWorkspace, false, active.applications};
    const auto accessOf = [](bool managed, bool assigned, QList<TempiIdentityMembership> memberships) {
        return TempiWorkspaceAccess::of({.applicationAssigned = assigned, .managedMembership = managed},
                                        {.memberships = memberships}, kWorkspace);
    };
    const struct {
        TempiWorkspaceAccess access;
        QString text;
        bool listed;
    } cases[] = {
        {accessOf(true, true, {revoked}), u"Votre accès à cet espace a été révoqué."_s, false},
        {accessOf(true, false, {active}), u"Tempiro : autorisation non attribuée."_s, false},
        {accessOf(true, true, {active}), u"Tempiro : autorisation attribuée."_s, true},
        {accessOf(false, false, {}), u"Vos droits Tempiro actuels restent vérifiés à l’ouverture de l’application."_s,
         false},
        {accessOf(false, false, {active}),
         u"Vos droits Tempiro actuels restent vérifiés à l’ouverture de l’application."_s, true},
    };
    for (const auto& [access, text, listed] : cases) {
        EXPECT_EQ(access.stateText, text);
        EXPECT_EQ(!access.permissions.isEmpty(), listed) << text.toStdString();
    }
    EXPECT_TRUE(refuses([&] { accessOf(true, true, {active, active}); }));
}

TEST(Directory, ALaterPageMayNotRepeatAWorkspaceOrItsCursor) {
    const TempiIdentityWorkspace listed{kWorkspace, u"Wouri"_s};
    const TempiIdentityWorkspace next{kInvitation, u"Bonabéri"_s};
    EXPECT_FALSE(refuses([&] { tempiRequireNextPage({listed}, {{next}, std::nullopt}, kWorkspace); }));
    EXPECT_TRUE(refuses([&] { tempiRequireNextPage({listed}, {{listed, next}, std::nullopt}, kWorkspace); }));
    EXPECT_TRUE(refuses([&] { tempiRequireNextPage({listed}, {{next}, kWorkspace}, kWorkspace); }));
}

} // namespace
} // namespace tempi
