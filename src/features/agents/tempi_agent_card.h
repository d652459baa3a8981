// One agent in the roster of the agents page: who, their codes and state, their pay and last signal, and the way to
// edit them. A roster shows many at once, so each card is painted in one piece, its buttons and texts being regions
// that the pointer, the keyboard and a screen reader reach.
#pragma once

#include <QStaticText>

#include "domain/people/tempi_agent_profile.h"
#include "features/agents/tempi_agent_card_layout.h"
#include "ui/kit/theme.h"
#include "ui/view/painted.h"

namespace tempi {

/// The lines of a card, shaped once: a reload that changes one line of a card shapes that line alone.
class TempiAgentCardTexts {
public:
    enum class Style { name, chip, salary, lastSignal, bill };

    static QFont fontOf(Style style);

    /// `line` in the middle of the height of `area`.
    void draw(QPainter& painter, const QRectF& area, const QString& line, Style style, const QColor& color) const;

private:
    mutable QHash<std::pair<int, QString>, QStaticText> shaped_;
};

/// Their label with a presence dot and, while online, the kinds of their devices: the part of the card beside the
/// photo.
struct TempiAgentNameWithPresence {
    static void paint(QPainter& painter, const TempiAgentCardFacts& facts, const TempiAgentCardLayout& placed,
                      const TempiThemeColors& colors, const TempiAgentCardTexts& texts);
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
