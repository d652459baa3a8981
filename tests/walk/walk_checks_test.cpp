#include "walk/walk_checks.h"
#include "walk/walk_steps.h"

#include "ui/kit/progress.h"
#include "ui/view/layout.h"
#include "ui/view/text.h"

namespace tempi {
namespace {

/// A sign of waiting on its own is let be for `limit`, and reported, by what it says, a second later.
void expectReportedOnlyPast(const View& view, Duration limit, QStringView report) {
    const WindowDriver window(view);
    WaitingWatch watch;
    EXPECT_EQ(watch.look(window), std::nullopt);
    advance(limit);
    EXPECT_EQ(watch.look(window), std::nullopt);
    advance(1s);
    EXPECT_TRUE(watch.look(window).value_or(QString()).startsWith(report));
}

/// The walk can only find what its checks report, so they must report what they should, and only that.
TEST(WalkChecks, ASignOfWaitingIsReportedOnceItOutlivesTheLimits) {
    expectReportedOnlyPast(Column{.children = {Spinner{.value = 0.5}, Spinner{}}}, kLongestWait, u"a spinner");
}

TEST(WalkChecks, WordsOfWaitingCountAndAnotherViewStartsItsOwnCount) {
    auto window = std::make_unique<WindowDriver>(Text{.text = u"Chargement des équipes…"_s});
    WaitingWatch watch;
    EXPECT_EQ(watch.look(*window), std::nullopt);
    advance(kLongestWait - 10s);
    window = std::make_unique<WindowDriver>(Text{.text = u"Chargement des équipes…"_s});
    EXPECT_EQ(watch.look(*window), std::nullopt);
    advance(20s);
    EXPECT_EQ(watch.look(*window), std::nullopt);
    advance(kLongestWait);
    EXPECT_TRUE(watch.look(*window).value_or(QString()).startsWith(u"Chargement des équipes…"));
}

/// The server's "still calculating" is asked about again every two minutes, so it may last that much longer.
TEST(WalkChecks, FiguresStillBeingCalculatedHaveTheLongerLimit) {
    expectReportedOnlyPast(Text{.text = u"Calcul des indicateurs en cours."_s}, kLongestCalculation,
                           u"Calcul des indicateurs en cours.");
}

TEST(WalkChecks, ThePrivateWordsAreThoseOfMembersAndWorkspacesThatTheNextActorMayNotSee) {
    const sandbox::Company company({.members = 8});
    const QStringList words = privateWords(company, Account::owner, Account::teamManager);
    const sandbox::User& manager = company.user(Account::teamManager);
    for (const sandbox::Member& member : company.members) {
        EXPECT_EQ(words.contains(member.displayName()), !company.maySee(manager, member))
            << member.displayName().toStdString();
    }
    EXPECT_TRUE(words.contains(company.workspaces[1].name));
    EXPECT_FALSE(words.contains(company.workspaces[0].name));
    EXPECT_TRUE(privateWords(company, Account::teamManager, Account::owner).isEmpty());
}

/// The self viewer's address lies within the reviewer's own, which the reviewer's bar shows.
TEST(WalkChecks, AWordWithinTheNextActorsOwnNameOrAddressIsNotPrivate) {
    const sandbox::Company company({.members = 8});
    const QString viewer = company.user(Account::selfViewer).email;
    ASSERT_TRUE(company.user(Account::reviewer).email.contains(viewer));
    EXPECT_FALSE(privateWords(company, Account::selfViewer, Account::reviewer).contains(viewer));
    EXPECT_TRUE(privateWords(company, Account::selfViewer, Account::outsider).contains(viewer));
}

// A field that drops the tab of a typed "Équipe<tab>Nord" shows, or names a team, "ÉquipeNord".
TEST(WalkChecks, WhatTheWalkTypesSaysNothingOfWhoseDataIsShownWhateverAFieldMakesOfItsTab) {
    for (const QString& kept : {u"Équipe\tNord"_s, u"ÉquipeNord"_s, u"Équipe Nord"_s, u"nord"_s})
        EXPECT_TRUE(isTypedByWalks(kept)) << kept.toStdString();
    EXPECT_FALSE(isTypedByWalks(u"Équipe Sud"_s));
}

} // namespace
} // namespace tempi
