#include "features/selectors/tempi_date_range_selector.h"

#include "features/selectors/tempi_period_picker.h"
#include "ui/kit/kit.h"
#include "viewmodel/selectors/tempi_filter_summary.h"

namespace tempi {
namespace {

constexpr int kYearsBack = 5;
constexpr int kYearsAhead = 1;
constexpr int kButtonSize = 32;

/// In the order of TempiDatePreset.
const QList<Choice> kPresets{
    {u"Aujourd'hui"_s, Icons::today},
    {u"Hier"_s, Icons::today},
    {u"Avant-hier"_s, Icons::today},
    {u"Avant-avant-hier"_s, Icons::today},
    {u"Cette semaine"_s, Icons::view_week},
    {u"Semaine dernière"_s, Icons::view_week},
    {u"Ce mois"_s, Icons::calendar_view_month},
    {u"Mois passé"_s, Icons::calendar_view_month},
    {u"Mois d'avant"_s, Icons::calendar_view_month},
    {u"Cette année"_s, Icons::calendar_today},
    {u"Année passée"_s, Icons::calendar_today},
    {u"Année d'avant"_s, Icons::calendar_today},
    {u"7 jours"_s, Icons::date_range},
    {u"30 jours"_s, Icons::date_range},
    {u"60 jours"_s, Icons::date_range},
    {u"90 jours"_s, Icons::date_range},
    {u"6 mois"_s, Icons::date_range},
    {u"12 mois"_s, Icons::date_range},
    {u"24 mois"_s, Icons::date_range},
    {u"Depuis le début"_s, Icons::all_inclusive},
    {u"Personnalisée"_s, Icons::tune},
};

Future<void> pickPreset(Context button, Callback<TempiDatePreset> onPreset) {
    QList<MenuItem> items;
    for (const Choice& preset : kPresets.first(int(TempiDatePreset::custom))) {
        const bool startsGroup = !items.isEmpty() && items.last().icon != preset.icon;
        items.append({.label = preset.label, .icon = preset.icon, .dividerAbove = startsGroup});
    }
    if (const auto index = co_await showMenu(button, items, button.bounds())) onPreset(TempiDatePreset(*index));
}

Future<void> pickCustomRange(Context opener, DateRange current, Callback<DateRange> onCustomRange) {
    const int year = localToday().year();
    const DateRange bounds{makeDate(year - kYearsBack), makeDate(year + kYearsAhead, 12, 31)};
    if (const auto range = co_await tempiShowPeriodPicker(opener, current, bounds)) onCustomRange(*range);
}

struct TempiDateRangeSummary {
    DateRange range;
    bool compact = false;

    View build(Context context) const {
        const View dates =
            Text{.text = TempiFilterSummary::dateLabel(range), .style = TempiTextStyles::strong(), .maxLines = 1};
        return Row{.name = u"tempi-period-summary"_s,
                   .gap = 8,
                   .justify = Justify::center,
                   .children = {when(!compact, Icon{Icons::date_range, 18, tempiColors(context).muted}), dates,
                                Muted{.text = u"%1 j"_s.arg(range.dayCount()), .maxLines = 1}}};
    }
};

struct TempiDatePresetButton {
    QString name = u"tempi-period-presets"_s;
    Choice preset;
    bool compact = false;
    Callback<TempiDatePreset> onPreset;

    View build(Context context) const {
        const QString title = u"Raccourcis de période"_s;
        const auto open = [context, onPreset = onPreset] { pickPreset(context, onPreset); };
        if (compact)
            return IconButton{
                .icon = preset.icon, .tooltip = title + u" : " + preset.label, .size = kButtonSize, .onTap = open};
        const auto& colors = tempiColors(context);
        const View face =
            Row{.gap = 6,
                .children = {Icon{preset.icon, 17, colors.muted},
                             Text{.text = preset.label, .style = TempiTextStyles::strong(), .maxLines = 1},
                             Icon{Icons::expand_more, 17, colors.muted}}};
        return Pressable{
            .tooltip = title,
            .border = colors.outline(),
            .onTap = open,
            .child = Box{.height = kControlHeight, .padding = {10, 0}, .align = Qt::AlignCenter, .child = face}};
    }
};

View calendarButton(bool compact, const Callback<>& onTap) {
    const QString label = u"Calendrier"_s;
    if (!compact)
        return Button{.label = label, .icon = Icons::calendar_month, .kind = ButtonKind::tonal, .onTap = onTap};
    return IconButton{.name = u"tempi-calendar-icon"_s,
                      .icon = Icons::calendar_month,
                      .tooltip = label,
                      .kind = ButtonKind::tonal,
                      .tone = Tone::accent,
                      .size = kButtonSize,
                      .onTap = onTap};
}

} // namespace

View TempiDateRangeSelector::build(Context context) const {
    const View previous = IconButton{.icon = Icons::chevron_left,
                                     .tooltip = u"Période précédente"_s,
                                     .kind = ButtonKind::outlined,
                                     .size = kButtonSize,
                                     .onTap = onPrevious};
    const View next = IconButton{.icon = Icons::chevron_right,
                                 .tooltip = u"Période suivante"_s,
                                 .kind = ButtonKind::outlined,
                                 .size = kButtonSize,
                                 .onTap = tapIf(canGoNext, onNext)};
    const Views stepper{previous, Expanded{.child = TempiDateRangeSummary{range, compact}}, next};
    const Views choosers{
        calendarButton(compact,
                       [context, range = range, report = onCustomRange] { pickCustomRange(context, range, report); }),
        TempiDatePresetButton{.preset = kPresets[int(preset)], .compact = compact, .onPreset = onPreset}};

    const View controls =
        compact ? View(Row{.gap = 4, .children = stepper + choosers})
                : Column{.gap = 6,
                         .children = {Row{.children = stepper},
                                      Grid{.minItemWidth = 170, .maxColumns = 2, .gap = 6, .children = choosers}}};
    return Pad{6, controls};
}

} // namespace tempi
