#include "features/sign_in/tempi_welcome_panel.h"

#include <array>
#include <string_view>

#include <QPainter>

#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"
#include "ui/kit/tempi_time_colors.h"

namespace tempi {
namespace {

// One member a line, one quarter of an hour a letter: productive, neutral, idle, or away.
constexpr std::array<std::string_view, 5> kDays{
    "pppppppnnpppppppp....ppppppnppppppp.", ".nppppppppipppppp....nnpppppppppnppp",
    "ppppnnppppppppnnpp....pppiipppppp...", "...pppppppppnpppppp...pppppppnnppppp",
    "nnpppppiippppppp....ppppppppppnppp..",
};
constexpr int kFirstHour = 8;
constexpr int kLastHour = 17;
constexpr int kHourStep = 3;
constexpr int kLineHeight = 20;
constexpr int kCellGap = 2;
constexpr int kContentWidth = 480;
constexpr int kMargin = 48;

QColor colorOf(char quarter, const TempiThemeColors& colors) {
    switch (quarter) {
    case 'p': return TempiTimeColors::kProductive;
    case 'n': return TempiTimeColors::kNeutral;
    case 'i': return TempiTimeColors::kIdle;
    default: return colors.surface2;
    }
}

View dayLine(std::string_view day, const TempiThemeColors& colors) {
    const auto paint = [day, colors](QPainter& painter, const Canvas& canvas) {
        const double step = (canvas.size.width() + kCellGap) / double(day.size());
        painter.setPen(Qt::NoPen);
        for (int index = 0; const char quarter : day) {
            const double left = canvas.snap(index * step);
            const double right = canvas.snap(++index * step) - kCellGap;
            painter.setBrush(colorOf(quarter, colors));
            painter.drawRoundedRect(QRectF(left, 0, right - left, kLineHeight), 2.5, 2.5);
        }
    };
    return Painted{.height = kLineHeight, .paint = paint};
}

View hourAxis(const TempiThemeColors& colors) {
    Views hours;
    for (int hour = kFirstHour; hour <= kLastHour; hour += kHourStep)
        hours.append(Text{.text = u"%1 h"_s.arg(hour), .style = TempiTextStyles::caption(colors.muted)});
    return Row{.justify = Justify::spaceBetween, .children = hours};
}

View teamDay(const TempiThemeColors& colors) {
    const auto legend = [&](char quarter, const QString& label) { return LegendItem{label, colorOf(quarter, colors)}; };
    const View lines = Column{.gap = 8, .children = each(kDays, [&](auto day) { return dayLine(day, colors); })};
    const View legends =
        Row{.gap = 16, .children = {legend('p', u"Productif"_s), legend('n', u"Neutre"_s), legend('i', u"Inactif"_s)}};
    return Card{.padding = 20, .child = Column{.gap = 12, .children = {hourAxis(colors), lines, legends}}};
}

QBrush backdrop(const TempiThemeColors& colors) {
    QLinearGradient wash(0, 0, 1, 1);
    wash.setCoordinateMode(QGradient::ObjectMode);
    wash.setStops({{0, mixed(colors.panel, colors.accent, 0.14)}, {0.6, colors.panel}});
    return wash;
}

} // namespace

View TempiWelcomePanel::build(Context context) const {
    const auto& colors = tempiColors(context);
    const View pitch =
        Column{.gap = 12,
               .children = {
                   Text{.text = u"Le temps de vos équipes,\nen un coup d’œil."_s, .style = {.size = 30, .weight = 700}},
                   Text{.text = u"Présence, productivité, planning et paie, dans une seule console."_s,
                        .style = {.size = 15, .color = colors.muted}}}};
    const View content =
        Column{.gap = 32, .children = {TempiBrandMark{.dashboard = true, .size = 44}, pitch, teamDay(colors)}};
    const View centred = Align{
        .child = Scroll{.padding = kMargin, .showsBar = false, .child = Box{.width = kContentWidth, .child = content}}};
    return Surface{.fill = backdrop(colors),
                   .child =
                       Row{.align = Cross::stretch, .children = {Expanded{.child = centred}, Divider{Qt::Vertical}}}};
}

} // namespace tempi
