/*
 * Measures the agent card's geometry without opening a window: tempiLayOutAgentCard() turns facts
 * and a width into rectangles and lines of text, and the tests compare those directly. busyCard()
 * supplies a card with its optional parts filled in, and partsOf() gathers the rectangles that
 * must stay inside the card. The last test takes parts away again to see that no space is kept for
 * them.
 */
#include <gtest/gtest.h>

#include "features/agents/tempi_agent_card_layout.h"

namespace tempi {
namespace {

// Only the name varies between tests. Both button groups, the bill, two platforms and five chips
// are present at once, so that the parts compete for room.
TempiAgentCardFacts busyCard(QString name) {
    return {.name = std::move(name),
            .online = true,
            .platforms = {{u"Windows"_s, Icons::desktop_windows, Qt::blue}, {u"Android"_s, Icons::android, Qt::green}},
            .chips = {{u"Code agent à valider: AB12"_s, Icons::badge},
                      {u"Conseiller client"_s, Icons::work_outline},
                      {u"En ligne"_s, Icons::none, {}, true},
                      {u"Suivi à démarrer"_s},
                      {u"Profil inactif"_s}},
            .salary = u"1 250 000 FCFA / 1 905,61 EUR"_s,
            .lastSignal = u"Dernier signal: 18/03/2026 14:20"_s,
            .bill = u"Facture: FAC-2026-0001 - Auteur Invoza: Aïcha"_s,
            .editable = true,
            .copiesEmail = true};
}

// Needs a layout that has a bill, since the optional is dereferenced without a check; facts from
// busyCard() give one.
QList<QRectF> partsOf(const TempiAgentCardLayout& placed) {
    QList<QRectF> parts{placed.avatar,      placed.presence, placed.hours,           placed.edit,
                        placed.salary.area, placed.copy,     placed.lastSignal.area, placed.bill->area};
    for (const auto& line : placed.name) parts.append(line.area);
    parts += placed.platforms + placed.chips;
    return parts;
}

// The narrowest card is that of one column in a narrow window; the widest that of two columns at 999 px.
TEST(AgentCardLayout, KeepsEveryPartInsideTheCardAndClearOfTheButtonsAtEveryWidth) {
    const QString longName = u"Marie-Christine Ngo Bassong Épouse Mbarga Tchoumi"_s;
    for (const double width : {240.0, 300.0, 420.0, 493.0}) {
        for (const QString& name : {u"Aïcha Mbarga"_s, longName}) {
            const auto placed = tempiLayOutAgentCard(busyCard(name), width);
            const QRectF card(0, 0, width, placed.height);
            // The card keeps 16 px free on each side: at a width of 240 the parts must lie between
            // 16 and 224. QRectF::contains() is false for a null rectangle, so a part that was
            // never placed fails here too.
            for (const QRectF& part : partsOf(placed))
                EXPECT_TRUE(card.adjusted(16, 16, -16, -16).contains(part)) << width << ' ' << name.toStdString();
            // These parts share the top of the card with the avatar and the hours and edit
            // buttons, so they are the ones that could run into them.
            QList<QRectF> heading = placed.platforms;
            heading.append(placed.presence);
            for (const auto& line : placed.name) heading.append(line.area);
            for (const QRectF& part : std::as_const(heading)) {
                EXPECT_FALSE(part.intersects(placed.hours) || part.intersects(placed.edit)) << width;
                EXPECT_FALSE(part.intersects(placed.avatar)) << width;
            }
            EXPECT_LE(placed.name.size(), 2);
            // Starting b after a compares each pair once: five chips give ten pairs.
            for (qsizetype a = 0; a < placed.chips.size(); ++a)
                for (qsizetype b = a + 1; b < placed.chips.size(); ++b)
                    EXPECT_FALSE(placed.chips[a].intersects(placed.chips[b])) << width;
        }
    }
}

TEST(AgentCardLayout, CutsALongNameOnItsSecondLineAndPutsThePresenceBeneathWhenNoRoomIsLeft) {
    const auto shortName = tempiLayOutAgentCard(busyCard(u"Aïcha Mbarga"_s), 493);
    ASSERT_EQ(shortName.name.size(), 1);
    EXPECT_FALSE(shortName.nameCut);
    // Beside the name, on its line.
    EXPECT_GT(shortName.presence.left(), shortName.name.first().area.right());
    // Centres are compared, because the presence and the name need not be equally high.
    EXPECT_NEAR(shortName.presence.center().y(), shortName.name.first().area.center().y(), 0.5);

    const auto longName = tempiLayOutAgentCard(busyCard(u"Marie-Christine Ngo Bassong Épouse Mbarga Tchoumi"_s), 300);
    ASSERT_EQ(longName.name.size(), 2);
    EXPECT_TRUE(longName.nameCut);
    // The ellipsis belongs to the text as drawn, while nameCut reports the same fact to the
    // caller.
    EXPECT_TRUE(longName.name.last().shown.endsWith(u'…'));
    EXPECT_GE(longName.presence.top(), longName.name.last().area.bottom());
    // The parts below move down with the heading.
    EXPECT_GE(longName.chips.first().top(), longName.presence.bottom());
    EXPECT_GT(longName.height, shortName.height);
}

TEST(AgentCardLayout, LeavesNoRoomForButtonsThatTheCardDoesNotOffer) {
    // One flag governs both hours and edit, another the copy button, and a cleared bill text
    // yields no bill at all.
    TempiAgentCardFacts facts = busyCard(u"Aïcha Mbarga"_s);
    facts.editable = false;
    facts.copiesEmail = false;
    facts.bill.clear();
    const auto placed = tempiLayOutAgentCard(facts, 420);
    EXPECT_TRUE(placed.hours.isEmpty());
    EXPECT_TRUE(placed.edit.isEmpty());
    EXPECT_TRUE(placed.copy.isEmpty());
    EXPECT_FALSE(placed.bill);
    // Without a bill the last signal ends the card, so the height is its bottom plus the 16 px
    // margin, rounded up: a bottom at 200.3 gives 217.
    EXPECT_EQ(placed.height, std::ceil(placed.lastSignal.area.bottom() + 16));
}

} // namespace
} // namespace tempi
