// The week table's few fonts and the texts of its days, made, measured, cut and laid out once each: rows are painted
// again at every step of a scroll, with the same labels and hours in every row.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QPainter;
class QColor;
class QRectF;

namespace tempi {

// A day's label in a compact row.
inline constexpr double kTempiScheduleCompactLabelSize = 12;

// A font of the table with its metrics, and the key its laid-out texts are found by.
struct TempiScheduleFace {
    QFont font;
    QFontMetricsF metrics{font};
    QString key = font.key();
};

const TempiScheduleFace& tempiScheduleFace(double size, int weight);
const QFont& tempiScheduleFont(double size, int weight);
double tempiScheduleTextWidth(const QString& text, double size, int weight);

// A day's label (weight 900): its width, and the label cut with an ellipsis to `width`, the label itself where it fits.
double tempiScheduleLabelWidth(const QString& label, double size);
QString tempiCutScheduleLabel(const QString& label, double size, double width);

// A text already cut to its room, on the left and in the middle of it.
void tempiPaintScheduleText(QPainter& painter, const QRectF& area, const QString& text, const TempiScheduleFace& face,
                            const QColor& color);

// Lays `text` out as `tempiPaintScheduleText` draws it, ahead of its first paint.
void tempiLayOutScheduleText(const QString& text, const TempiScheduleFace& face);

// The render hints of every painting of the table.
void tempiPrepareSchedulePainter(QPainter& painter);

// Loads the fonts of the table's texts and icons at the sizes it draws them and draws their glyphs once, which the
// first frame of a planning would otherwise do; once for each font of the names. One step a call, for a turn of its
// own: true while steps are left.
bool tempiPrepareScheduleFonts();

} // namespace tempi
