#include "features/planning/tempi_schedule_fonts.h"

#include <QImage>
#include <QPainter>
#include <QStaticText>

#include "core/process_wide.h"
#include "domain/schedule/tempi_schedule_display.h"
#include "features/planning/tempi_schedule_name_fits.h"
#include "ui/kit/icon.h"
#include "ui/view/text.h"

namespace tempi {
namespace {

/// The few faces of the table, made once each.
struct ScheduleFonts {
    QHash<int, std::shared_ptr<const TempiScheduleFace>> faces;
};

/// A label at a size, and the width it is cut to in hundredths of a pixel: looked up at every day of every row, so
/// made without writing a text.
struct LabelKey {
    QString label;
    double size = 0;
    long width = 0;

    bool operator==(const LabelKey&) const = default;
};

size_t qHash(const LabelKey& key, size_t seed) {
    return qHashMulti(seed, key.label, key.size, key.width);
}

/// The days' labels, measured and cut once each: the same few labels come back in every row and every build.
struct DayLabels {
    static constexpr int kMost = 1024;
    QHash<LabelKey, double> widths;
    QHash<LabelKey, QString> cuts;
};

LabelKey labelKey(const QString& label, double size, double width = 0) {
    return {label, size, std::lround(width * 100)};
}

/// The few texts of the days, laid out once: the same labels and hours come back in every row.
struct LaidOutTexts {
    static constexpr int kMost = 512;
    QHash<QString, QStaticText> texts;
};

} // namespace

const TempiScheduleFace& tempiScheduleFace(double size, int weight) {
    const int pixels = std::max(1, int(std::lround(size)));
    auto& face = processWide<ScheduleFonts>().faces[pixels * 1000 + weight];
    if (!face) {
        const QFont font = TextStyle{.size = pixels, .weight = weight}.font();
        face = std::make_shared<const TempiScheduleFace>(TempiScheduleFace{font, QFontMetricsF(font), font.key()});
    }
    return *face;
}

const QFont& tempiScheduleFont(double size, int weight) {
    return tempiScheduleFace(size, weight).font;
}

double tempiScheduleTextWidth(const QString& text, double size, int weight) {
    return tempiScheduleFace(size, weight).metrics.horizontalAdvance(text);
}

double tempiScheduleLabelWidth(const QString& label, double size) {
    auto& widths = processWide<DayLabels>().widths;
    const LabelKey key = labelKey(label, size);
    if (const auto found = widths.constFind(key); found != widths.constEnd()) return *found;
    if (widths.size() >= DayLabels::kMost) widths.clear();
    return *widths.insert(key, tempiScheduleTextWidth(label, size, 900));
}

QString tempiCutScheduleLabel(const QString& label, double size, double width) {
    if (tempiScheduleLabelWidth(label, size) <= width) return label;
    auto& cuts = processWide<DayLabels>().cuts;
    const LabelKey key = labelKey(label, size, width);
    if (const auto found = cuts.constFind(key); found != cuts.constEnd()) return *found;
    if (cuts.size() >= DayLabels::kMost) cuts.clear();
    return *cuts.insert(key, tempiScheduleFace(size, 900).metrics.elidedText(label, Qt::ElideRight, width));
}

namespace {

const QStaticText& laidOut(const QString& text, const TempiScheduleFace& face) {
    auto& texts = processWide<LaidOutTexts>().texts;
    const QString key = text + u'\x1f' + face.key;
    auto found = texts.find(key);
    if (found == texts.end()) {
        if (texts.size() >= LaidOutTexts::kMost) texts.clear();
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), face.font);
        found = texts.insert(key, laidOut);
    }
    return *found;
}

} // namespace

void tempiPaintScheduleText(QPainter& painter, const QRectF& area, const QString& text, const TempiScheduleFace& face,
                            const QColor& color) {
    const QStaticText& shown = laidOut(text, face);
    painter.setFont(face.font);
    painter.setPen(color);
    painter.drawStaticText(QPointF(area.left(), area.center().y() - shown.size().height() / 2), shown);
}

void tempiLayOutScheduleText(const QString& text, const TempiScheduleFace& face) {
    laidOut(text, face);
}

void tempiPrepareSchedulePainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

namespace {

constexpr double kLargestNameSize = TempiScheduleNameFits::kLargestSize;

/// Draws into a small scratch picture, as a row paints, so that the glyphs drawn are those that rows find ready.
class FontWarmer {
public:
    FontWarmer() : scratch_(32, 32, QImage::Format_ARGB32_Premultiplied) {
        scratch_.fill(Qt::transparent);
        painter_.begin(&scratch_);
        tempiPrepareSchedulePainter(painter_);
        painter_.setPen(Qt::black);
    }

    void text(double size, int weight, const QString& text) {
        painter_.setFont(tempiScheduleFont(size, weight));
        painter_.drawText(QPointF(0, 24), text);
    }

    void icons(std::initializer_list<std::pair<Icons, double>> icons) {
        for (const auto& [icon, size] : icons) paintIcon(painter_, icon, QRectF(0, 0, size, size), Qt::black);
    }

private:
    QImage scratch_;
    QPainter painter_;
};

const QString kDigits = u"0123456789"_s;

QString weekdayLabels() {
    QStringList weekdays;
    for (int day = 1; day <= 7; ++day) weekdays.append(tempiWeekdayLabel(day));
    return weekdays.join(u' ');
}

/// One font, or a few icons, each: a font's first use asks the font configuration for it, some 1 ms.
using FontStep = void (*)(FontWarmer&);
constexpr FontStep kFontSteps[] = {
    [](FontWarmer&) { tempiScheduleNameFits().prepareSizes(); },
    // The names at their largest size, with the letters that names are made of.
    [](FontWarmer& warm) {
        warm.text(kLargestNameSize, 800,
                  u"Agent ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz àâäçéèêëîïôöùûüÿœÀÂÇÉÈÊÎÔÛ-'."_s);
    },
    // The days' labels and the counting rows, and the overtime badge.
    [](FontWarmer& warm) {
        warm.text(kTempiScheduleCompactLabelSize, 900, u"Jour Nuit Repos Total jour nuit "_s + kDigits);
        warm.text(10, 900, u"HS"_s);
    },
    // The heading's column title, counts, days and dates.
    [](FontWarmer& warm) {
        warm.text(12, 700, u"Agent"_s);
        warm.text(11, 900, kDigits);
    },
    [](FontWarmer& warm) {
        warm.text(12, 800, weekdayLabels());
        warm.text(11, 400, kDigits + u'/');
    },
    // The week cards' titles and the totals' figures above the weeks.
    [](FontWarmer&) {
        for (const TextStyle& style : {TextStyle{15, 800}, TextStyle{13, 900}})
            QFontMetricsF(style.font()).horizontalAdvance(u"Semaine 1"_s + kDigits);
    },
    // The days' and a rest's, the marks' and the modes'.
    [](FontWarmer& warm) {
        warm.icons({{Icons::wb_sunny, 16},
                    {Icons::nightlight_round, 16},
                    {Icons::pause_circle_outline, 28},
                    {Icons::check_circle, 15},
                    {Icons::trending_up, 15},
                    {Icons::cancel, 15},
                    {Icons::arrow_forward, 16},
                    {Icons::route, 16}});
    },
    // The counting rows', and the week cards' titles' and the totals' above the weeks.
    [](FontWarmer& warm) {
        warm.icons({{Icons::functions, 16},
                    {Icons::pause_circle_outline, 16},
                    {Icons::calendar_month, 18},
                    {Icons::wb_sunny, 18},
                    {Icons::nightlight_round, 18},
                    {Icons::functions, 18},
                    {Icons::pause_circle_outline, 18}});
    },
};

} // namespace

bool tempiPrepareScheduleFonts() {
    struct Prepared {
        QString fontKey;
        std::size_t next = 0;
    };
    Prepared& prepared = processWide<Prepared>();
    const QString& key = tempiScheduleFace(kLargestNameSize, 800).key;
    if (prepared.fontKey != key) prepared = {.fontKey = key};
    if (prepared.next >= std::size(kFontSteps)) return false;
    FontWarmer warmer;
    kFontSteps[prepared.next++](warmer);
    return prepared.next < std::size(kFontSteps);
}

} // namespace tempi
