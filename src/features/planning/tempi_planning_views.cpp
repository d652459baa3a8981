/*
 * Builds the small display pieces of the planning page: shift colours, the message line, the empty
 * state, the totals bar and its pills. The views keep no state; each build turns its fields and
 * the theme's colours into kit widgets. Counts and texts arrive ready to show, apart from the
 * number formatting.
 */
#include "features/planning/tempi_planning_views.h"

#include "core/numbers.h"

#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kMessageHeight = 46;
// A message too long for one line, such as what became of a write whose answer was lost, is read whole.
constexpr int kMessageLines = 3;
constexpr int kMessagePadding = 10;
constexpr int kEmptyStateHeight = 280;
// Written without an alpha byte: QColor ignores alpha when built from a QRgb and makes the colour
// opaque.
constexpr QRgb kDayTotalColor = 0x43A047;
constexpr QRgb kNightTotalColor = 0x673AB7;

} // namespace

// For callers that have a context; the theme only decides which colour of each pair is taken.
QColor tempiShiftColor(int shiftCode, const Context& context) {
    return tempiShiftColor(shiftCode, tempiColors(context).isDark());
}

// A code that is neither day nor night gets the neutral third pair, so unknown codes still have a
// colour.
QColor tempiShiftColor(int shiftCode, bool dark) {
    if (shiftCode == kTempiDayShift) return QColor(dark ? 0x38BDF8 : 0x0891B2);
    if (shiftCode == kTempiNightShift) return QColor(dark ? 0xF59E0B : 0xB45309);
    return QColor(dark ? 0x94A3B8 : 0x64748B);
}

View TempiScheduleMessage::build(Context context) const {
    const auto& colors = tempiColors(context);
    const View line = Row{.gap = 8,
                          .children = {Icon{Icons::info_outline, 18, colors.muted},
                                       Expanded{.child = Text{.text = text, .maxLines = kMessageLines}}}};
    // The tooltip repeats the text because the line itself stops after kMessageLines lines. The
    // height is a minimum, so the box grows when the text wraps.
    return Tooltip{.text = text,
                   .child = Surface{.fill = withAlpha(colors.surface2, 0.55),
                                    .border = colors.border,
                                    .radius = kControlRadius,
                                    .child = Box{.minHeight = kMessageHeight,
                                                 .padding = {12, kMessagePadding},
                                                 .align = Qt::AlignVCenter | Qt::AlignLeft,
                                                 .child = line}}};
}

View TempiScheduleEmptyState::build(Context context) const {
    const View sync =
        Button{.label = u"Synchroniser Crewpod"_s, .icon = Icons::sync, .kind = ButtonKind::tonal, .onTap = onSync};
    // The button is offered only when onSync is set; otherwise the empty state shows just its
    // title and icon.
    const View empty = EmptyState{
        .title = u"Aucun planning disponible."_s, .icon = Icons::event_busy, .action = when(bool(onSync), sync)};
    return Surface{.border = tempiColors(context).border,
                   .radius = kCardRadius,
                   .child = Box{.height = kEmptyStateHeight, .child = empty}};
}

// The total is shown as given, not added up here. Total and Repos pass no colour, so their icons
// take the muted one.
View TempiScheduleTotalsBar::build(Context) const {
    return Box{
        .name = u"tempi-planning-footer"_s,
        .child = Wrap{
            .gap = 10,
            .children = {
                TempiMetricPill{Icons::wb_sunny, u"Jour"_s, frenchInteger(totals.dayCount), kDayTotalColor},
                TempiMetricPill{Icons::nightlight_round, u"Nuit"_s, frenchInteger(totals.nightCount), kNightTotalColor},
                TempiMetricPill{Icons::functions, u"Total"_s, frenchInteger(totals.totalCount)},
                TempiMetricPill{Icons::pause_circle_outline, u"Repos"_s, frenchInteger(totals.restCount)},
            }}};
}

View TempiMetricPill::build(Context context) const {
    const auto& colors = tempiColors(context);
    return Surface{
        .fill = withAlpha(colors.surface2, 0.28),
        .border = colors.border,
        .radius = kControlRadius,
        .padding = {10, 7},
        .child =
            Row{.gap = 6,
                .children = {Icon{icon, 18, color.isValid() ? color : colors.muted}, Text{.text = label, .maxLines = 1},
                             when(!value.isEmpty(), Text{.text = value, .style = {13, 900}, .maxLines = 1})}}};
}

View TempiAccentBadge::build(Context) const {
    return Pill{.label = label, .tone = Tone::accent};
}

} // namespace tempi
