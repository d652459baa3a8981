#include "domain/people/tempi_agent_form.h"
#include "domain/people/tempi_employment.h"
#include "journeys/agent_hours_journey.h"
#include "sandbox/procedures/agent_records.h"
#include "support/app/fault_sweep.h"
#include "support/platform/fake_platform.h"
#include "support/ui/failed_writes.h"

namespace tempi {
namespace {

constexpr const char* kSaveProfile = "rpc_upsert_agent_profile";
constexpr const char* kSetAvatar = "rpc_set_agent_avatar";
constexpr const char* kPublicName = "rpc_save_agent_public_name_v1";
constexpr const char* kRemove = "rpc_remove_workspace_agent_v1";
constexpr const char* kCells = "rpc_upsert_team_schedule_cells_v16u";

/// From the agent's open file, their removal with a reason and the consent given, not yet confirmed; false when the
/// file offers no removal or its form does not come.
bool fillTheRemovalForm(Driver& app, const QString& reason) {
    if (!app.shows(u"tempi-agent-remove")) return false;
    app.tap(u"tempi-agent-remove");
    if (!app.waitFor(u"tempi-workspace-removal", 40s)) return false;
    app.fill(u"tempi-removal-reason", reason);
    app.tap(u"tempi-removal-consent");
    return true;
}

struct Agents : testing::Test {
    explicit Agents(Account account = Account::owner) {
        app.signInAs(account);
        wait(app.viewModel()->applyFilters({}, {}));
    }

    void open() {
        app.openSection(TempiUnifiedSection::agents);
        ASSERT_TRUE(app.waitFor(cardOf(first())));
    }

    /// The first workspace's tracked agents, as the sandbox lists them.
    QList<const sandbox::Member*> listed() const {
        QList<const sandbox::Member*> members;
        for (const auto& member : app.company().members)
            if (member.workspaceId == app.workspaceId() && !member.archived) members.append(&member);
        return members;
    }
    const sandbox::Member& first() const { return *listed().first(); }
    static QString cardOf(const sandbox::Member& member) { return u"tempi-agent-card-"_s + member.agentProfileId; }

    void openEditor(const sandbox::Member& member) {
        app.tap(u"tempi-agent-edit-"_s + member.agentProfileId);
        ASSERT_TRUE(app.waitFor(u"tempi-agent-profile-dialog"));
    }

    /// The removal of `member` from their file, with a reason and the consent given, not yet confirmed.
    void fillTheRemoval(const sandbox::Member& member, const QString& reason) {
        openEditor(member);
        ASSERT_TRUE(fillTheRemovalForm(app, reason));
    }

    Driver app;
};

TEST_F(Agents, ListEveryAgentOfTheSandboxAsACardPicture) {
    open();
    // The cards below the window's edge come a frame after those in sight.
    for (const auto* member : listed()) {
        EXPECT_TRUE(app.waitFor(cardOf(*member))) << member->displayName().toStdString();
        EXPECT_TRUE(app.shows(member->displayName()));
    }
    EXPECT_TRUE(app.shows(u"Tous les agents, %1"_s.arg(listed().size())));
    takePictures(app, u"agents-roster"_s);
}

TEST_F(Agents, ARosterThatCannotBeReadIsNotAnEmptyOnePicture) {
    app.faults().fail("rpc_get_agent_profiles", "XX000").always();
    app.openSection(TempiUnifiedSection::agents);
    ASSERT_TRUE(app.waitFor(u"Liste des agents indisponible pour le moment."));
    EXPECT_FALSE(app.shows(u"Aucun agent Tempiro actif pour cet espace."));
    // Nor are the counts of its chips known: they show none rather than nobody.
    for (const auto& chip : {u"Tous les agents"_s, u"Agents en ligne"_s, u"Tous les appareils"_s, u"Windows"_s}) {
        EXPECT_TRUE(app.shows(chip)) << chip.toStdString();
        EXPECT_FALSE(app.shows(chip + u", 0"_s)) << chip.toStdString();
    }
    takePictures(app, u"agents-failed"_s);

    app.faults().clear();
    app.tap(u"Réessayer");
    EXPECT_TRUE(app.waitFor(cardOf(first())));
    EXPECT_FALSE(app.shows(u"Liste des agents indisponible pour le moment."));
    EXPECT_TRUE(app.shows(u"Tous les agents, %1"_s.arg(listed().size())));
}

TEST_F(Agents, FilterBySearchAndPresenceAndRememberTheChoicesPerWorkspace) {
    open();
    const auto& wanted = first();
    app.tap(u"tempi-agent-search-toggle");
    app.fill(u"tempi-agent-search-input", u"  "_s + wanted.email.toUpper() + u" "_s);
    EXPECT_TRUE(app.shows(cardOf(wanted)));
    EXPECT_EQ(app.count(u"Modifier le profil"), 1);

    app.fill(u"tempi-agent-search-input", wanted.agentCode.toLower());
    EXPECT_TRUE(app.shows(cardOf(wanted)));

    app.fill(u"tempi-agent-search-input", u"personne-zzz"_s);
    EXPECT_TRUE(app.shows(u"Aucun agent Tempiro actif pour cet espace."));
    app.tap(u"tempi-agent-search-close");
    EXPECT_TRUE(app.shows(cardOf(wanted)));

    app.tap(u"tempi-presence-filter-inactive");
    EXPECT_TRUE(app.shows(u"Aucun agent Tempiro actif pour cet espace.") || !app.shows(cardOf(wanted)));
    app.restart();
    wait(app.viewModel()->applyFilters({}, {}));
    app.openSection(TempiUnifiedSection::agents);
    EXPECT_TRUE(app.waitFor(u"tempi-presence-filter-inactive"));
    EXPECT_FALSE(app.shows(cardOf(wanted)));
    app.tap(u"tempi-presence-filter-all");
    EXPECT_TRUE(app.waitFor(cardOf(wanted)));
}

TEST_F(Agents, SaveAProfileWithItsPhotoInOrderAndReadItBackPicture) {
    open();
    const auto& agent = first();
    openEditor(agent);
    const QByteArray webp = encodedPicture({64, 64}, QColor(0x38, 0xBD, 0xF8), "WEBP");
    fakePlatform().fileDialogs.fileToPick = PickedFile{u"photo.WEBP"_s, u"WEBP"_s, webp.size(), webp};
    app.tap(u"tempi-agent-avatar-picker");
    EXPECT_TRUE(app.shows(u"tempi-agent-avatar-preview"));
    takePictures(app, u"agent-profile"_s);

    // Letters, exponents, a negative zero and more than the backend keeps are refused before anything is sent.
    for (const QString& salary : {u"cent mille"_s, u"1e308"_s, u"99999999999999999999999"_s, u"-0"_s}) {
        app.fill(u"tempi-agent-salary", salary);
        app.tap(u"tempi-agent-profile-save");
        EXPECT_TRUE(app.shows(u"Saisissez un salaire valide : un nombre positif, sans lettres."))
            << salary.toStdString();
        EXPECT_EQ(app.requestCount(kSaveProfile), 0);
    }

    app.fill(u"tempi-agent-salary", u"175 000,5"_s);
    app.fill(u"tempi-agent-role", u"Support\u202E"_s + QChar(0) + u" client\u0007"_s);
    app.fill(u"tempi-agent-code", u" ab12"_s + QChar(0) + u"\u202E"_s + QString(10000, u'x'));
    app.tap(u"tempi-agent-profile-save");
    advance(2s);
    ASSERT_EQ(app.requestCount(kSaveProfile), 1);
    const Json saved = app.lastParameters(kSaveProfile);
    EXPECT_TRUE(app.waitFor(saved["p_agent_code"].text()));
    EXPECT_EQ(saved["p_salary_fcfa"], Json(175000.5));
    EXPECT_LE(saved["p_agent_code"].text().size(), kTempiLongestAgentCode);
    EXPECT_TRUE(saved["p_agent_code"].text().startsWith(u"AB12XX"));
    EXPECT_EQ(saved["p_role_code"], Json(u"Support client"_s));
    EXPECT_EQ(app.requestCount(kSetAvatar), 1);
    EXPECT_EQ(app.requestCount(kPublicName), 1);
    EXPECT_TRUE(app.lastParameters(kSetAvatar)["p_avatar_url"].text().endsWith(u".webp"));
    // The euro estimate is the salary at the fixed rate of 655,957 FCFA, to the cent.
    EXPECT_TRUE(app.showsPart(u"175 001 FCFA / 266,79 EUR"));
}

// The editor stays open with what was typed until the backend has the profile, and says why it has not.
TEST_F(Agents, AProfileStaysInItsEditorUntilItIsSaved) {
    open();
    const auto& agent = first();
    openEditor(agent);
    app.fill(u"tempi-agent-role", u"support"_s);
    sendUnderEachFailure(
        app, u"tempi-agent-profile-save",
        {{[&] { app.faults().fail(kSaveProfile, "42501"); },
          u"Refusé : l’enregistrement de l’agent, votre compte n’a pas ce droit dans cet espace."_s},
         {[&] { app.faults().fail(kSaveProfile, "503", "unavailable", 503); },
          u"Service indisponible : l’enregistrement de l’agent n’a pas été pris en compte. Réessayez dans un "
          u"instant."_s},
         {[&] { app.faults().fail(kPublicName, "40001", "public_name_revision_conflict"); },
          u"Refusé : l’enregistrement de l’agent, les données ont changé entre-temps, actualisez puis vérifiez."_s},
         {[&] { app.faults().drop(kSaveProfile); },
          u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que l’enregistrement de l’agent n’a "
          u"pas été appliqué. Vous pouvez réessayer."_s}},
        [&] { EXPECT_EQ(app.fieldText(u"tempi-agent-role"), u"support"_s); });

    // Applied, and its answer lost: read again, the agent holds it, and the editor closes.
    app.faults().loseAnswer(kPublicName);
    const int names = app.requestCount(kPublicName);
    app.tap(u"tempi-agent-profile-save");
    EXPECT_TRUE(advanceUntil([&] { return !app.shows(u"tempi-agent-profile-dialog"); }, 1min));
    EXPECT_EQ(first().roleCode, u"support"_s);
    EXPECT_EQ(app.requestCount(kPublicName), names + 1);
}

TEST_F(Agents, ReplaceAnAddressAndFindTheAgentByTheFormerOne) {
    open();
    const auto& agent = first();
    const QString former = agent.email;
    openEditor(agent);
    app.tap(u"tempi-agent-email-replace");
    app.fill(u"tempi-agent-email-replace-field", u"pas une adresse"_s);
    app.tap(u"tempi-agent-email-replace-submit");
    EXPECT_TRUE(app.shows(u"La nouvelle adresse e-mail n’est pas valide."));
    app.tap(u"OK");
    app.fill(u"tempi-agent-email-replace-field", u" Nouvelle.Adresse@Demo.Test "_s);
    app.tap(u"tempi-agent-email-replace-submit");
    app.tap(u"tempi-agent-email-replace-confirm");
    EXPECT_TRUE(app.waitFor(u"Adresse remplacée : nouvelle.adresse@demo.test"));
    app.tap(u"Annuler");
    EXPECT_EQ(app.company().members.front().email, u"nouvelle.adresse@demo.test"_s);

    app.tap(u"tempi-agent-search-toggle");
    app.fill(u"tempi-agent-search-input", former);
    EXPECT_TRUE(app.waitFor(u"tempi-agent-old-email-hint"));
    EXPECT_TRUE(app.shows(cardOf(agent)));
}

TEST_F(Agents, AReplacementWhoseAnswerWasLostIsFoundDone) {
    open();
    const auto& agent = first();
    openEditor(agent);
    app.tap(u"tempi-agent-email-replace");
    app.fill(u"tempi-agent-email-replace-field", u"nouvelle.adresse@demo.test"_s);
    app.faults().fail("rpc_replace_member_email_v1", "503", "unavailable", 503);
    app.tap(u"tempi-agent-email-replace-submit");
    app.tap(u"tempi-agent-email-replace-confirm");
    EXPECT_TRUE(app.waitFor(u"Service indisponible : le remplacement de l’adresse n’a pas été pris en compte. "
                            u"Réessayez dans un instant."));
    EXPECT_EQ(app.fieldText(u"tempi-agent-email-replace-field"), u"nouvelle.adresse@demo.test"_s);

    app.faults().loseAnswer("rpc_replace_member_email_v1");
    app.tap(u"tempi-agent-email-replace-submit");
    app.tap(u"tempi-agent-email-replace-confirm");
    EXPECT_TRUE(app.waitFor(u"Adresse remplacée : nouvelle.adresse@demo.test"));
    EXPECT_EQ(app.requestCount("rpc_replace_member_email_v1"), 2);
    EXPECT_EQ(app.company().members.front().email, u"nouvelle.adresse@demo.test"_s);
}

TEST_F(Agents, RemoveAnAgentAfterAReasonAndAConsentPicture) {
    open();
    const auto& agent = first();
    fillTheRemoval(agent, u"ok"_s);
    app.tap(u"tempi-confirm-workspace-removal");
    EXPECT_EQ(app.requestCount(kRemove), 0);
    takePictures(app, u"agent-removal"_s);
    app.fill(u"tempi-removal-reason", u"Départ de l’entreprise"_s);
    app.tap(u"tempi-confirm-workspace-removal");
    EXPECT_EQ(app.requestCount(kRemove), 1);
    EXPECT_TRUE(app.waitFor(cardOf(*listed()[1])));
    pump();
    EXPECT_FALSE(app.shows(cardOf(agent)));
    EXPECT_FALSE(app.shows(u"tempi-agent-profile-dialog"));

    // The cache holds the roster without them: coming back shows them no more.
    app.openSection(TempiUnifiedSection::overview);
    app.openSection(TempiUnifiedSection::agents);
    EXPECT_TRUE(app.waitFor(cardOf(*listed()[1])));
    EXPECT_FALSE(app.shows(cardOf(agent)));
}

TEST_F(Agents, ARemovalWhoseAnswerWasLostIsFoundDoneAndNotSentAgain) {
    open();
    const auto& agent = first();
    fillTheRemoval(agent, u"Départ de l’entreprise"_s);
    app.faults().fail(kRemove, "503", "unavailable", 503);
    app.tap(u"tempi-confirm-workspace-removal");
    EXPECT_TRUE(app.waitFor(u"Service indisponible : le retrait de l’agent n’a pas été pris en compte. Réessayez "
                            u"dans un instant."));
    EXPECT_EQ(app.fieldText(u"tempi-removal-reason"), u"Départ de l’entreprise"_s);

    app.faults().loseAnswer(kRemove);
    app.tap(u"tempi-confirm-workspace-removal");
    EXPECT_TRUE(app.waitFor(cardOf(*listed()[1])));
    EXPECT_TRUE(advanceUntil([&] { return !app.shows(cardOf(agent)); }, 1min));
    EXPECT_FALSE(app.shows(u"tempi-workspace-removal"));
    EXPECT_EQ(app.requestCount(kRemove), 2);
}

TEST_F(Agents, GiveAnAgentTheirHoursFromTheCardAndFromTheProfilePicture) {
    auto& agent = app.company().members.front();
    for (auto& week : agent.rotation)
        for (auto& day : week) day = {};
    agent.rotation[0][0].kind = sandbox::ShiftKind::day;
    agent.rotation[1][2].kind = sandbox::ShiftKind::night;
    open();

    app.tap(u"tempi-agent-hours-"_s + agent.agentProfileId);
    ASSERT_TRUE(app.waitFor(u"tempi-agent-hours-dialog"));
    EXPECT_TRUE(app.shows(u"Horaires et pause - "_s + agent.displayName()));
    app.fill(u"tempi-hours-day-start", u"07:30"_s);
    app.fill(u"tempi-hours-night-pause", u"0,5"_s);
    // Enter in a field saves, as the dialog's filled button does.
    app.press(Qt::Key_Return);
    EXPECT_TRUE(app.waitFor(u"Horaires et pause enregistrés pour "_s + agent.displayName() + u"."_s));
    ASSERT_EQ(app.requestCount(kCells), 1);
    EXPECT_EQ(app.lastParameters(kCells)["p_cells"].asArray().size(), 2);
    ASSERT_TRUE(agent.rotation[0][0].customHours);
    EXPECT_EQ(agent.rotation[0][0].customHours->startMinute, 7 * 60 + 30);
    ASSERT_TRUE(agent.rotation[1][2].customHours);
    EXPECT_EQ(agent.rotation[1][2].customHours->pauseMinutes, 30);
    advance(5s);

    // Above the profile, which stays open once the hours are dismissed; its own close button answers nothing.
    openEditor(agent);
    app.tap(u"tempi-agent-profile-hours");
    ASSERT_TRUE(app.waitFor(u"tempi-agent-hours-dialog"));
    takePictures(app, u"agent-hours"_s);
    app.tap(u"Annuler");
    pump();
    EXPECT_FALSE(app.shows(u"tempi-agent-hours-dialog"));
    EXPECT_TRUE(app.shows(u"tempi-agent-profile-dialog"));
    EXPECT_EQ(app.requestCount(kCells), 1);
    EXPECT_FALSE(app.showsPart(u"Horaires et pause enregistrés"));
    app.tap(u"tempi-agent-profile-close");
    pump();
    EXPECT_FALSE(app.shows(u"tempi-agent-profile-dialog"));
    EXPECT_EQ(app.requestCount(kSaveProfile), 0);

    // Nothing but rest days: the page says so, and writes nothing.
    agent.rotation[0][0].kind = sandbox::ShiftKind::rest;
    agent.rotation[1][2].kind = sandbox::ShiftKind::rest;
    app.secondaryTap(cardOf(agent));
    app.tap(u"Modifier horaires et pause");
    ASSERT_TRUE(app.waitFor(u"tempi-agent-hours-dialog"));
    app.tap(u"tempi-hours-save");
    EXPECT_TRUE(app.waitFor(u"Aucune cellule Jour/Nuit à mettre à jour."));
    EXPECT_EQ(app.requestCount(kCells), 1);
}

// The hours stay in their dialog until the planning holds them, and a lost answer is checked, not sent again.
TEST_F(Agents, AnAgentsHoursStayInTheirDialogUntilSaved) {
    auto& agent = app.company().members.front();
    open();
    const auto openHours = [&] {
        app.tap(u"tempi-agent-hours-"_s + agent.agentProfileId);
        ASSERT_TRUE(app.waitFor(u"tempi-agent-hours-dialog"));
        app.fill(u"tempi-hours-day-start", u"06:45"_s);
    };
    openHours();
    // A batch is sent twice before it is given up.
    sendUnderEachFailure(
        app, u"tempi-hours-save",
        {{[&] { app.faults().fail(kCells, "42501").times(2); },
          u"Refusé : l’enregistrement des horaires de l’agent, votre compte n’a pas ce droit dans cet espace."_s},
         {[&] { app.faults().fail(kCells, "503", "unavailable", 503).times(2); },
          u"Service indisponible : l’enregistrement des horaires de l’agent n’a pas été pris en compte. Réessayez "
          u"dans un instant."_s},
         {[&] { app.faults().drop(kCells).times(2); },
          u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que l’enregistrement des horaires de "
          u"l’agent n’a pas été appliqué. Vous pouvez réessayer."_s}},
        [&] {
            EXPECT_TRUE(app.shows(u"tempi-agent-hours-dialog"));
            EXPECT_EQ(app.fieldText(u"tempi-hours-day-start"), u"06:45"_s);
            EXPECT_FALSE(app.showsPart(u"Horaires et pause enregistrés"));
        });

    // Applied, its answers lost, and the planning cannot be read to check: nothing more is sent until it can.
    app.faults().loseAnswer(kCells).times(2);
    app.faults().fail("rpc_get_team_schedule_matrix", "57014");
    const int sent = app.requestCount(kCells);
    app.tap(u"tempi-hours-save");
    EXPECT_TRUE(app.waitFor(u"L’enregistrement des horaires de l’agent n’est pas confirmé : la réponse du serveur "
                            u"s’est perdue. Actualisez pour vérifier avant de réessayer ; rien ne sera renvoyé "
                            u"automatiquement.",
                            2min));
    app.tap(u"tempi-hours-save");
    EXPECT_EQ(app.requestCount(kCells), sent + 2);
    app.tap(u"tempi-form-write-check");
    EXPECT_TRUE(app.waitFor(u"Horaires et pause enregistrés pour "_s + agent.displayName() + u"."_s, 1min));
    EXPECT_FALSE(app.shows(u"tempi-agent-hours-dialog"));
    EXPECT_EQ(app.requestCount(kCells), sent + 2);
    const auto worked =
        std::ranges::find_if(agent.rotation[0], [](const auto& day) { return day.kind != sandbox::ShiftKind::rest; });
    ASSERT_NE(worked, agent.rotation[0].end());
    ASSERT_TRUE(worked->customHours);
    EXPECT_EQ(worked->customHours->startMinute, 6 * 60 + 45);
}

// Hours closed in their dialog while their answer is not confirmed: the page reads the planning again and says what
// became of them, or, when it cannot, offers to read it again; nothing is sent again but by the user, once.
TEST_F(Agents, HoursLeftUnconfirmedAreReadAgainOnceTheirDialogClosesAndSaidAsFound) {
    constexpr auto kMatrix = "rpc_get_team_schedule_matrix";
    auto& agent = app.company().members.front();
    const QString unconfirmed = u"L’enregistrement des horaires de l’agent n’est pas confirmé : la réponse du serveur "
                                u"s’est perdue. Actualisez pour vérifier avant de réessayer ; rien ne sera renvoyé "
                                u"automatiquement."_s;
    open();
    // Sent, and left unconfirmed as the dialog's check cannot read the planning; the dialog is still open.
    const auto leaveUnconfirmed = [&](const QString& start) {
        app.tap(u"tempi-agent-hours-"_s + agent.agentProfileId);
        ASSERT_TRUE(app.waitFor(u"tempi-agent-hours-dialog"));
        app.fill(u"tempi-hours-day-start", start);
        app.faults().fail(kMatrix, "57014").always();
        app.tap(u"tempi-hours-save");
        ASSERT_TRUE(app.waitFor(unconfirmed, 5min));
        app.faults().clear();
    };
    // Both tries of the batch.
    const QString applied = u"La réponse du serveur s’est perdue, mais une nouvelle lecture montre que "
                            u"l’enregistrement des horaires de l’agent a bien été appliqué."_s;
    const std::tuple<const char*, std::function<void()>, QString, QString> lost[] = {
        {"applied", [&] { app.faults().loseAnswer(kCells).times(2); }, u"07:30"_s, applied},
        {"never arrived", [&] { app.faults().drop(kCells).times(2); }, u"07:45"_s,
         u"La réponse du serveur s’est perdue, et une nouvelle lecture montre que l’enregistrement des horaires de "
         u"l’agent n’a pas été appliqué. Vous pouvez réessayer."_s},
    };
    for (const auto& [answer, spoil, start, found] : lost) {
        SCOPED_TRACE(answer);
        spoil();
        leaveUnconfirmed(start);
        const int reads = app.requestCount(kMatrix);
        app.tap(u"Annuler");
        EXPECT_TRUE(app.waitFor(found));
        EXPECT_EQ(app.requestCount(kMatrix), reads + 1);
        EXPECT_FALSE(app.shows(u"tempi-agent-hours-dialog"));
        advance(10s);
    }
    const auto worked =
        std::ranges::find_if(agent.rotation[0], [](const auto& day) { return day.kind != sandbox::ShiftKind::rest; });
    ASSERT_NE(worked, agent.rotation[0].end());
    ASSERT_TRUE(worked->customHours);
    EXPECT_EQ(worked->customHours->startMinute, 7 * 60 + 30) << "the hours that never arrived are not sent again";

    // The planning cannot be read once the dialog has closed either: the page says so until a read tells.
    const int cells = app.requestCount(kCells);
    app.faults().loseAnswer(kCells).times(2);
    leaveUnconfirmed(u"08:15"_s);
    app.faults().fail(kMatrix, "57014");
    app.tap(u"Annuler");
    advance(1s);
    EXPECT_FALSE(app.shows(u"tempi-agent-hours-dialog"));
    ASSERT_TRUE(app.shows(unconfirmed));
    takePictures(app, u"agent-hours-unconfirmed"_s);
    advance(1min);
    EXPECT_TRUE(app.shows(unconfirmed)) << "it stays until a read tells";
    app.tap(u"Actualiser");
    EXPECT_TRUE(app.waitFor(applied));
    EXPECT_EQ(app.requestCount(kCells), cells + 2) << "one write, tried twice as every batch is";
    EXPECT_EQ(worked->customHours->startMinute, 8 * 60 + 15);
}

// A synchronisation that fails says why; one whose answer was lost reads the roster again and says so.
TEST_F(Agents, ASynchronisationSaysWhatBecameOfIt) {
    constexpr auto kSync = "rpc_sync_crewpod_agents_to_tempi_profiles";
    open();
    sendUnderEachFailure(
        app, u"tempi-agents-sync",
        {{[&] { app.faults().fail(kSync, "42501"); },
          u"Refusé : la synchronisation des agents, votre compte n’a pas ce droit dans cet espace."_s},
         {[&] { app.faults().fail(kSync, "503", "unavailable", 503); },
          u"Service indisponible : la synchronisation des agents n’a pas été prise en compte. Réessayez dans un "
          u"instant."_s},
         {[&] { app.faults().loseAnswer(kSync); },
          u"La synchronisation des agents n’est pas confirmée : la réponse du serveur s’est perdue. La page a été "
          u"relue : vérifiez ce qu’elle montre avant de réessayer."_s}},
        [] { advance(10s); }, 1min);
    EXPECT_TRUE(app.shows(cardOf(first())));
}

TEST_F(Agents, ShowTheSeniorityOnTheSalaryTabPicture) {
    open();
    openEditor(first());
    app.tap(u"Salaire & ancienneté");
    EXPECT_TRUE(app.waitFor(u"tempi-agent-employment-panel"));
    const QDate today = toLocal(now()).date();
    EXPECT_TRUE(app.shows(tempiSeniorityLabel(tempiSeniorityMonths(first().hiredOn, today))));
    EXPECT_TRUE(app.shows(u"Évolution du salaire"));
    EXPECT_TRUE(app.shows(u"+25 %"));
    takePictures(app, u"agent-salary"_s);
}

struct AgentsAsManager : Agents {
    AgentsAsManager() : Agents(Account::teamManager) {}
};

TEST_F(AgentsAsManager, OfferNoWriteControl) {
    app.openSection(TempiUnifiedSection::agents);
    ASSERT_TRUE(app.waitFor(u"tempi-agents-grid"));
    EXPECT_FALSE(app.shows(u"Modifier le profil"));
    EXPECT_FALSE(app.shows(u"Modifier horaires et pause"));
    EXPECT_FALSE(app.shows(u"Synchroniser"));
    EXPECT_FALSE(app.shows(u"tempi-open-invitations"));
}

void openTheRoster(Driver& app) {
    app.signInAs(Account::owner);
    wait(app.viewModel()->applyFilters({}, {}));
    app.openSection(TempiUnifiedSection::agents);
    app.waitFor(u"tempi-agents-grid");
}

const sandbox::Member& editedMember(Driver& app) {
    return app.company().members[2];
}

bool openTheEditor(Driver& app) {
    const QString edit = u"tempi-agent-edit-"_s + editedMember(app).agentProfileId;
    if (!app.shows(edit)) return false;
    app.tap(edit);
    return app.waitFor(u"tempi-agent-profile-dialog", 40s);
}

void saveARole(Driver& app) {
    if (!openTheEditor(app)) return;
    app.fill(u"tempi-agent-role", u"support"_s);
    app.tap(u"tempi-agent-profile-save");
    advance(30s);
}

void reloadTheRoster(Driver& app) {
    if (app.shows(u"login-email")) return openTheRoster(app);
    if (app.shows(u"tempi-agent-profile-dialog")) app.press(Qt::Key_Escape);
    app.tap(u"tempi-agent-search-toggle");
    app.press(Qt::Key_F5);
    advance(30s);
}

[[maybe_unused]] const bool kAgentProfileSaveSwept =
    sweepJourney("AgentProfileSave",
                 {.options = {.members = 4},
                  .prepare = openTheRoster,
                  .act = saveARole,
                  .recover = reloadTheRoster,
                  .screen = u"tempi-agents-grid"_s,
                  // A roster wiped by a read that failed would take the cards' figures away.
                  // The last signal moves on as the agents keep reporting.
                  .figures = FigureRegion{.view = u"tempi-agents-grid"_s, .unchecked = {u" Dernier signal: "_s}},
                  .write = SweptWrite{u"Auteur Invoza: "_s,
                                      [](Driver& app) { return editedMember(app).roleCode == u"support" ? 1 : 0; }}});

/// Whether the dialog that a journey's write was sent from closed once it was: what the program shows of a save
/// that has no message of its own. Set by the journey, read by the sweep.
struct Closing {
    std::shared_ptr<bool> seen = std::make_shared<bool>(false);

    /// The journey's preparation: nothing seen yet, and the roster open.
    SweptJourney::Step prepare() const {
        return [seen = seen](Driver& app) {
            *seen = false;
            openTheRoster(app);
        };
    }
    /// After the write is sent: the dialog `name` has gone, and nothing else stands in front.
    void look(Driver& app, QStringView name) const {
        advance(30s);
        if (!app.shows(name) && !app.shows(u"tempi-workspace-removal")) *seen = true;
    }
};

const QString kCode = u"TEMPI42"_s;

const Closing kCodeSaved;

[[maybe_unused]] const bool kAccompanimentCodeSwept = sweepJourney(
    "AgentAccompanimentCode",
    {.options = {.members = 4},
     .prepare = kCodeSaved.prepare(),
     .act =
         [](Driver& app) {
             if (!openTheEditor(app)) return;
             const QList<Sight> reachable = app.withinReach();
             const auto field = std::ranges::find(reachable, u"tempi-agent-accompaniment-code"_s, &Sight::name);
             if (field == reachable.end() || !app.host().focusFirstIn(*field->element)) {
                 // Its code could not be read, or may not be changed: nothing to save, and the editor is left as a
                 // user would.
                 app.press(Qt::Key_Escape);
                 return advance(30s);
             }
             app.fill(u"tempi-agent-accompaniment-code", kCode);
             app.tap(u"tempi-agent-profile-save");
             kCodeSaved.look(app, u"tempi-agent-profile-dialog");
         },
     .recover = reloadTheRoster,
     // A read before the write that fails has the journey done again in the recovery, after which the cards tell
     // of a later last signal: the toolbar, which says how many agents there are, is compared instead.
     .screen = u"tempi-agents-toolbar"_s,
     .write = SweptWrite{.timesApplied =
                             [](Driver& app) {
                                 return sandbox::accompanimentCodeOf(app.sandbox(), editedMember(app).agentProfileId) ==
                                                kCode
                                            ? 1
                                            : 0;
                             },
                         .announced = [](Driver&) { return *kCodeSaved.seen; }}});

const Closing kRemoved;

/// Not removed: the user reads why, keeps the agent for now and closes their file.
void keepTheAgent(Driver& app) {
    if (!app.shows(u"tempi-close-workspace-removal")) return;
    app.tap(u"tempi-close-workspace-removal");
    if (app.shows(u"tempi-agent-profile-dialog")) app.press(Qt::Key_Escape);
}

[[maybe_unused]] const bool kRemovalSwept = sweepJourney(
    "AgentRemoval",
    {.options = {.members = 4},
     .prepare = kRemoved.prepare(),
     .act =
         [](Driver& app) {
             if (!openTheEditor(app) || !fillTheRemovalForm(app, u"Départ de l’entreprise"_s)) return;
             app.tap(u"tempi-confirm-workspace-removal");
             // The removal, and its check after a lost answer, within their time limits.
             advanceUntil([&] { return !app.showsPart(u"Retrait en cours"); }, 3min);
             kRemoved.look(app, u"tempi-agent-profile-dialog");
             keepTheAgent(app);
         },
     .recover =
         [](Driver& app) {
             keepTheAgent(app);
             reloadTheRoster(app);
         },
     // A read before the write that fails has the journey done again in the recovery, after which the cards tell
     // of a later last signal: the toolbar, which says how many agents there are, is compared instead.
     .screen = u"tempi-agents-toolbar"_s,
     .write = SweptWrite{.timesApplied =
                             [](Driver& app) {
                                 return sandbox::isRemovedFromWorkspace(app.sandbox(), editedMember(app).userUid) ? 1
                                                                                                                  : 0;
                             },
                         .announced = [](Driver&) { return *kRemoved.seen; }}});

/// The edited member's own hours: days from 06:45 and nights from 21:45 once saved.
void saveTheHours(Driver& app) {
    sendSweptForm(app, {.dialog = u"tempi-agent-hours-dialog"_s,
                        .open =
                            [](Driver& app) {
                                const QString hours = u"tempi-agent-hours-"_s + editedMember(app).agentProfileId;
                                if (!app.shows(hours)) return false;
                                app.tap(hours);
                                if (!app.waitFor(u"tempi-agent-hours-dialog", 40s)) return false;
                                fillTheSweptHours(app);
                                return true;
                            },
                        .send = u"tempi-hours-save"_s});
}

/// Every day and night of the edited member has the hours sent. Setting them again changes nothing more.
int hoursSaved(Driver& app) {
    return holdsTheSweptHours(editedMember(app)) ? 1 : 0;
}

[[maybe_unused]] const bool kAgentHoursSwept =
    sweepJourney("AgentHours", {.options = {.members = 4},
                                .prepare = openTheRoster,
                                .act = saveTheHours,
                                .recover = reloadTheRoster,
                                .screen = u"tempi-agents-toolbar"_s,
                                .write = SweptWrite{u"Horaires et pause enregistrés pour "_s, hoursSaved}});

const QString kNewAddress = u"nouvelle.adresse@demo.test"_s;

/// From the edited member's file, their address replaced by a new one.
void replaceTheAddress(Driver& app) {
    sendSweptForm(app, {.dialog = u"tempi-agent-email-replace-dialog"_s,
                        .open =
                            [](Driver& app) {
                                if (!app.shows(u"tempi-agent-profile-dialog") && !openTheEditor(app)) return false;
                                if (!app.shows(u"tempi-agent-email-replace")) return false;
                                app.tap(u"tempi-agent-email-replace");
                                if (!app.waitFor(u"tempi-agent-email-replace-dialog", 5s)) return false;
                                app.fill(u"tempi-agent-email-replace-field", kNewAddress);
                                return true;
                            },
                        .send = u"tempi-agent-email-replace-submit"_s,
                        .confirm = u"tempi-agent-email-replace-confirm"_s,
                        .check = u"tempi-agent-email-replace-write-check"_s});
    // Replaced, the file is closed; a replacement that has not gone through stays in front.
    if (!app.shows(u"tempi-agent-email-replace-dialog") && app.shows(u"tempi-agent-profile-dialog")) {
        app.tap(u"tempi-agent-profile-close");
        advance(5s);
    }
}

/// The roster read again, its search closed: whether the search is still open after the refresh depends on when the
/// replacement reloaded the roster, before the refresh or after it, and the journey is done again after it when a
/// mishap stopped it.
void reloadTheRosterWithoutItsSearch(Driver& app) {
    reloadTheRoster(app);
    if (app.shows(u"tempi-agent-search-close")) app.tap(u"tempi-agent-search-close");
    advance(2s);
}

[[maybe_unused]] const bool kEmailReplacementSwept =
    sweepJourney("AgentEmailReplacement",
                 {.options = {.members = 4},
                  .prepare = openTheRoster,
                  .act = replaceTheAddress,
                  .recover = reloadTheRosterWithoutItsSearch,
                  .screen = u"tempi-agents-toolbar"_s,
                  .write = SweptWrite{u"Adresse remplacée : "_s,
                                      [](Driver& app) { return editedMember(app).email == kNewAddress ? 1 : 0; }}});

// Every agent of the team inbox has a profile already, so a synchronisation creates none and there is nothing to
// count: what must hold is that nothing is left waiting and that the page recovers.
[[maybe_unused]] const bool kSyncSwept = sweepJourney("AgentSync", {.options = {.members = 4},
                                                                    .prepare = openTheRoster,
                                                                    .act =
                                                                        [](Driver& app) {
                                                                            if (!app.shows(u"tempi-agents-sync"))
                                                                                return;
                                                                            app.tap(u"tempi-agents-sync");
                                                                            advance(5s);
                                                                        },
                                                                    .recover = reloadTheRoster,
                                                                    .screen = u"tempi-agents-toolbar"_s});

} // namespace
} // namespace tempi
