// Where the lines of a day card lie, and how they are painted.
#pragma once

#include "features/history/tempi_history_card_face.h"
#include "ui/kit/theme.h"
#include "ui/view/painted.h"

namespace tempi {

inline constexpr int kTempiHistoryCardHeight = 212;

struct TempiHistoryCardLayout {
    explicit TempiHistoryCardLayout(QSizeF size);

    QRectF card;
    QRectF label;
    QRectF heading;
    QRectF summary;
    QRectF productivity;
    QRectF input;
    QRectF mouseFraud;
    /// The part of `mouseFraud` that is about fraud.
    QRectF fraud;
    QRectF times;
    QRectF sanctions;
};

QColor tempiHistoryPerformanceColor(const TempiHistoryPerformance& performance, const TempiThemeColors& colors);

void tempiPaintHistoryCard(QPainter& painter, const Canvas& canvas, const TempiHistoryCardFace& face, bool selected,
                           const TempiThemeColors& colors);

} // namespace tempi
