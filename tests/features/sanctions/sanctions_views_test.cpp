/*
 * Checks how attendance sanctions are listed, masked and totalled, how the panel remembers its
 * choices, and how a member filter is turned into profile ids. The view tests share one sanction,
 * copy and alter it, and look for texts in a window. The controller test saves choices in one
 * object and reads them in another. The last test makes a read fail once, retries it from the
 * screen, and inspects what reaches the nested builder.
 */
#include <gtest/gtest.h>

#include "domain/people/tempi_privacy.h"
#include "features/sanctions/tempi_sanctions_panel.h"
#include "features/sanctions/tempi_sanctions_views.h"
#include "support/ui/pictures.h"
#include "ui/view/views.h"
#include "viewmodel/page_cache/tempi_panel_preferences.h"
#include "viewmodel/tempi_sanctions_view_controller.h"

namespace tempi {
namespace {

// The views take a shared list that cannot be changed, so a test shows other rows by building a
// new list.
TempiSanctionRows rowsOf(QList<TempiAttendanceSanction> rows) {
    return std::make_shared<const QList<TempiAttendanceSanction>>(std::move(rows));
}

// The common starting point: validated and applied, with an amount of 1500. Tests change a copy,
// so what they do not mention keeps these values.
TempiAttendanceSanction lateness() {
    return {.id = u"late"_s,
            .agentProfileId = u"p1"_s,
            .displayLabel = u"Aïcha Mbarga"_s,
            .agentCode = u"A001"_s,
            .date = QDate(2026, 3, 2),
            .type = u"lateness"_s,
            .minutes = 25,
            .amountFcfa = 1500,
            .status = u"validated"_s,
            .ruleLabel = u"Retard 20 minutes"_s,
            .isApplied = true};
}

TEST(SanctionViews, ACancelledRowIsListedAtZeroWithItsRestoreButtonOnlyForAnEditor) {
    auto cancelled = lateness();
    cancelled.isCancelled = true;
    cancelled.status = u"cancelled"_s;
    std::optional<TempiAttendanceSanction> pressed;
    // The row is copied out, so it can still be examined after the callback has returned.
    const TempiSanctionAction onAction = [&](const TempiAttendanceSanction& row) { pressed = row; };

    ViewDriver window(TempiSanctionsDailyHistory{rowsOf({cancelled}), true, onAction});
    // The row still carries its amount of 1500; the zero comes from its being cancelled. The
    // totals further down leave it out in the same way.
    EXPECT_TRUE(window.shows(u"0 FCFA / 0,00 EUR"));
    EXPECT_TRUE(window.shows(u"Annulée"));
    window.tap(u"Rétablir");
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->id, u"late"_s);

    // The same action is passed again, so it is the false flag alone that removes the button.
    window.show(TempiSanctionsDailyHistory{rowsOf({cancelled}), false, onAction});
    EXPECT_FALSE(window.shows(u"Rétablir"));
    window.show(TempiSanctionKpis{rowsOf({cancelled})});
    EXPECT_TRUE(window.shows(u"Retards : 0"));
    EXPECT_TRUE(window.shows(u"Sanctions totales : 0 FCFA"));
}

TEST(SanctionViews, MaskingHidesNamesDomainsRulesAndReasonsButNotAmounts) {
    auto site = lateness();
    site.id = u"site"_s;
    site.type = u"website_usage"_s;
    site.websiteDomain = u"video.example"_s;
    site.reason = u"Vidéos pendant le service"_s;
    // The setting is global and must be turned off again, or later tests would run masked. The
    // checks in between are all EXPECT, which carry on after a failure; an ASSERT would return
    // before the reset.
    tempiSetPrivacyMaskingEnabled(true);
    ViewDriver window(TempiSanctionsDailyHistory{rowsOf({lateness(), site})});
    EXPECT_FALSE(window.showsPart(u"Aïcha"));
    EXPECT_FALSE(window.showsPart(u"video.example"));
    EXPECT_FALSE(window.showsPart(u"Vidéos pendant"));
    // The agent code stays readable, which still lets two masked members be told apart.
    EXPECT_TRUE(window.shows(u"Membre (A001)"));
    EXPECT_TRUE(window.shows(u"Identité masquée"));
    EXPECT_TRUE(window.shows(u"-1 500 FCFA"));
    tempiSetPrivacyMaskingEnabled(false);
}

TEST(SanctionViews, ByAgentBuildsTheCardsInSightAndKeepsAnOpenedOneAcrossScrolling) {
    QList<TempiAttendanceSanction> rows;
    for (int i = 0; i < 40; ++i) {
        auto row = lateness();
        row.id = u"late-%1"_s.arg(i);
        row.agentProfileId = u"p%1"_s.arg(i);
        row.displayLabel = u"Agent %1"_s.arg(i);
        // The code is padded to two digits, so agent 0 becomes C00 and agent 39 becomes C39.
        row.agentCode = u"C%1"_s.arg(i, 2, 10, QChar(u'0'));
        // Amounts fall from 40 000 to 36 100 as the index rises, so the first agent is also the
        // one with the highest amount.
        row.amountFcfa = 40'000 - 100 * i;
        rows.append(row);
    }
    ViewDriver window(Scroll{.child = TempiSanctionsByAgent{rowsOf(rows)}});
    EXPECT_TRUE(window.shows(u"Agent 0 (C00)"));
    // The last card lies below the visible part and must not be built yet.
    EXPECT_FALSE(window.shows(u"Agent 39 (C39)"));
    EXPECT_FALSE(window.showsPart(u"Retard 20 minutes"));

    window.tap(u"Agent 0 (C00)");
    EXPECT_TRUE(window.showsPart(u"Retard 20 minutes"));
    window.wheel({400, 300}, 100);
    EXPECT_TRUE(window.shows(u"Agent 39 (C39)"));
    EXPECT_FALSE(window.shows(u"Agent 0 (C00)"));
    // Out of sight, the opened card is gone together with its details, so its open state has to be
    // kept somewhere that outlives the card.
    EXPECT_FALSE(window.showsPart(u"Retard 20 minutes"));
    window.wheel({400, 300}, -100);
    EXPECT_TRUE(window.shows(u"Agent 0 (C00)"));
    EXPECT_TRUE(window.showsPart(u"Retard 20 minutes"));
    EXPECT_TRUE(window.shows(u"-40 000 FCFA"));
}

TEST(SanctionViewController, StoredChoicesComeBackAndUnknownOnesFallToTheDefaults) {
    TempiSanctionsViewController first;
    // Binding comes first because it names the scope the choices are stored under; the second
    // controller finds them by binding to the same name.
    first.bind(u"scope"_s);
    first.update({.mode = TempiSanctionsView::daily, .query = u"A00"_s, .type = u"fraud"_s});
    TempiSanctionsViewController second;
    second.bind(u"scope"_s);
    EXPECT_EQ(second.mode(), TempiSanctionsView::daily);
    EXPECT_EQ(second.query(), u"A00"_s);
    EXPECT_EQ(second.type(), u"fraud"_s);
    // No status was chosen above, so it comes back as the default.
    EXPECT_EQ(second.status(), u"all"_s);

    // Written directly to the store to bring in values the controller does not accept. Each key is
    // judged by itself: status, type and mode fall to their defaults, while the valid section is
    // kept.
    TempiPanelPreferences::save(
        u"other"_s, u"sanctions"_s,
        {{u"status"_s, u"refused"_s}, {u"type"_s, u"manual"_s}, {u"mode"_s, u"list"_s}, {u"section"_s, u"lateness"_s}});
    second.bind(u"other"_s);
    EXPECT_EQ(second.status(), u"all"_s);
    EXPECT_EQ(second.type(), u"all"_s);
    EXPECT_EQ(second.mode(), TempiSanctionsView::byAgent);
    EXPECT_EQ(second.section(), TempiSanctionsSection::lateness);
    // Binding to another scope replaces the whole state, so the A00 query of the first scope must
    // not linger.
    EXPECT_EQ(second.query(), QString());
}

} // namespace
} // namespace tempi

namespace tempi {
namespace {

TEST(SanctionMemberScope, AFailedReadOffersItsRetryAndThenNarrowsTheDashboardsChoice) {
    int reads = 0;
    // The outer optional tells whether the nested builder has run at all. The inner one is empty
    // when there is no restriction and otherwise holds the allowed profile ids.
    std::optional<std::optional<QSet<QString>>> published;
    const TempiAgentProfilesResult profiles{
        .workspaceId = u"w"_s,
        .agents = {{.agentProfileId = u"p1"_s, .workspaceId = u"w"_s, .userUid = u"u1"_s},
                   {.agentProfileId = u"p2"_s, .workspaceId = u"w"_s, .userUid = u"u2"_s}}};
    // The first read fails and later ones succeed, so a single press on retry is enough to
    // recover.
    const TempiAgentProfilesSource source{.read = [&](OptionalText) {
        return ++reads == 1
                   ? Future<std::optional<TempiAgentProfilesResult>>::failed(Failure(std::runtime_error("down")))
                   : Future<std::optional<TempiAgentProfilesResult>>::ready(profiles);
    }};
    const View probe = Builder{[&](Context context) -> View {
        published = TempiSanctionMemberScope::of(context);
        return Text{.text = u"Sanctions"_s};
    }};
    ViewDriver window(TempiSanctionMemberScope{source, u"w"_s, u"u2"_s, probe});
    advance(1s);
    EXPECT_TRUE(window.shows(u"Le filtre sélectionné est indisponible."));
    // After a failed read the nested content is not built, so a filter that could not be resolved
    // is not mistaken for no filter.
    EXPECT_FALSE(published);
    window.tap(u"Réessayer");
    advance(1s);
    ASSERT_TRUE(published);
    // The dashboard's choice is a user id, and the result is the matching profile id: u2 leads to
    // p2.
    EXPECT_EQ(*published, QSet<QString>{u"p2"_s});

    window.show(TempiSanctionMemberScope{source, u"w"_s, {}, probe});
    advance(1s);
    // With no member chosen the result is an empty optional and not an empty set, which would let
    // no profile through.
    EXPECT_EQ(*published, std::nullopt);
}

} // namespace
} // namespace tempi
