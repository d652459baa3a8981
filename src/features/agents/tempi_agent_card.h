// One agent in the roster of the agents page: who, their codes and state, their pay and last signal, and the way to
// edit them. A roster shows many at once, so each card is painted in one piece, its buttons and texts being regions
// that the pointer, the keyboard and a screen reader reach.
#pragma once

#include "domain/people/tempi_agent_profile.h"
#include "features/agents/tempi_agent_card_layout.h"
#include "ui/kit/theme.h"
#include "ui/view/painted.h"

namespace tempi {

/// How a card's lines are painted: each as its layout shaped it, so that a line is shaped once for every card that
/// shows it, and not again as it is painted.
struct TempiAgentCardTexts {
    enum class Style { name, chip, salary, lastSignal, bill };

    static QFont fontOf(Style style);

    /// `line` in the middle of the height of its area.
    static void draw(QPainter& painter, const TempiAgentCardLine& line, Style style, const QColor& color);
};

/// Their label with a presence dot and, while online, the kinds of their devices: the part of the card beside the
/// photo.
struct TempiAgentNameWithPresence {
    static void paint(QPainter& painter, const TempiAgentCardFacts& facts, const TempiAgentCardLayout& placed,
                      const TempiThemeColors& colors);
    /// The name, told whole where it is cut, the dot and the platforms, with what their tooltips say.
    static QList<HitRegion> regions(const TempiAgentCardFacts& facts, const TempiAgentCardLayout& placed);
};

struct TempiAgentProfileCard {
    TempiAgentProfile profile;
    bool canEdit = false;
    bool busy = false;
    Callback<TempiAgentProfile> onEdit;
    Callback<TempiAgentProfile> onEditScheduleHours;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
