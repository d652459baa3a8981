// Where each part of an agent's card lies at a given width. The card is painted in one piece, and what it paints, what
// the pointer and the keyboard reach and how high it is all come from this one placement.
#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>

#include "ui/kit/icon.h"
#include "ui/view/text.h"

namespace tempi {

struct TempiAgentCardChip {
    QString text;
    Icons icon = Icons::none;
    QColor hue;
    bool dot = false;

    bool operator==(const TempiAgentCardChip&) const = default;
};

struct TempiAgentCardPlatform {
    QString label;
    Icons icon = Icons::none;
    QColor hue;

    bool operator==(const TempiAgentCardPlatform&) const = default;
};

/// What one card says, as it is shown: masking and formatting already applied.
struct TempiAgentCardFacts {
    QString name;
    bool online = false;
    QList<TempiAgentCardPlatform> platforms;
    QList<TempiAgentCardChip> chips;
    QString salary;
    QString lastSignal;
    QString bill;
    /// The two edit buttons.
    bool editable = false;
    /// The copy button of the address, beside the salary.
    bool copiesEmail = false;

    bool operator==(const TempiAgentCardFacts&) const = default;
};

/// One line of text as painted: shortened with an ellipsis when `cut`. It is shaped once, as it is measured, and
/// painted as it was shaped.
struct TempiAgentCardLine {
    QString shown;
    QRectF area;
    bool cut = false;
    std::shared_ptr<const ShapedLine> shaped;
};

struct TempiAgentCardLayout {
    double height = 0;
    QRectF avatar;
    QList<TempiAgentCardLine> name;
    bool nameCut = false;
    QRectF presence;
    QList<QRectF> platforms;
    /// Empty when the card offers no edit.
    QRectF hours;
    QRectF edit;
    /// Each chip, and its text within it.
    QList<QRectF> chips;
    QList<TempiAgentCardLine> chipTexts;
    TempiAgentCardLine salary;
    QRectF copy;
    TempiAgentCardLine lastSignal;
    /// Absent without an invoice line.
    std::optional<TempiAgentCardLine> bill;
};

inline constexpr int kTempiAgentAvatarRadius = 28;
inline constexpr int kTempiAgentCardButton = 34;
inline constexpr int kTempiAgentCopyButton = 28;

TempiAgentCardLayout tempiLayOutAgentCard(const TempiAgentCardFacts& facts, double width);

} // namespace tempi
