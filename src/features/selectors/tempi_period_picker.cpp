#include "features/selectors/tempi_period_picker.h"

#include "domain/format/tempi_formatters.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_month_day_grid_picker.h"
#include "viewmodel/selectors/tempi_period_draft.h"
#include "viewmodel/tempi_date_presets.h"

namespace tempi {
namespace {

constexpr int kDialogWidth = 560;

struct QuickRange {
    QString label;
    TempiDatePreset preset;
};

const QList<QuickRange> kQuickRanges{
    {u"Aujourd'hui"_s, TempiDatePreset::today},    {u"Hier"_s, TempiDatePreset::yesterday},
    {u"7 jours"_s, TempiDatePreset::last7days},    {u"30 jours"_s, TempiDatePreset::last30days},
    {u"Ce mois-ci"_s, TempiDatePreset::thisMonth}, {u"Mois dernier"_s, TempiDatePreset::lastMonth},
};

View rangePill(DateRange range, const TempiThemeColors& colors) {
    const QString dates = tempiFormatDate(range.start) + u" - "_s + tempiFormatDate(range.end);
    return TintedBox{
        .name = u"tempi-period-draft"_s,
        .tone = Tone::accent,
        .padding = {12, 8},
        .child =
            Row{.gap = 8,
                .children = {Icon{Icons::event_available, 18, colors.accent},
                             Expanded{.child = Text{.text = dates, .style = TempiTextStyles::strong(), .maxLines = 1}},
                             Muted{.text = u"%1 j"_s.arg(range.dayCount())}}}};
}

struct TempiPeriodPickerDialog {
    DateRange initial;
    DateRange bounds;
    Close<DateRange> close;

    static std::shared_ptr<ViewState> createState();
};

class TempiPeriodPickerDialogState : public StateOf<TempiPeriodPickerDialog> {
    void started() override { draft_ = {inputs().initial, inputs().bounds}; }

    View quickRangeChip(const QuickRange& quick) {
        return Chip{.label = quick.label, .icon = Icons::date_range, .onTap = [this, preset = quick.preset] {
                        draft_.setRange(tempiRangeForPreset(preset, localToday()));
                        rebuild();
                    }};
    }

    View build(Context context) override {
        const View chips = Grid{
            .minItemWidth = 120, .maxColumns = 3, .gap = 6, .children = each(kQuickRanges, [this](const auto& quick) {
                                                                return quickRangeChip(quick);
                                                            })};
        const View editedEnd = Segmented{.choices = {{u"Début"_s, Icons::first_page}, {u"Fin"_s, Icons::last_page}},
                                         .selected = draft_.editingStart ? 0 : 1,
                                         .onChanged = [this](int index) { set(draft_.editingStart, index == 0); }};
        const View grid =
            TempiMonthDayGridPicker{.visibleMonth = draft_.visibleMonth,
                                    .range = draft_.range,
                                    .bounds = draft_.bounds,
                                    .onMonthChanged = [this](QDate month) { set(draft_.visibleMonth, month); },
                                    .onDayTap =
                                        [this](QDate day) {
                                            draft_.setEditedDate(day);
                                            rebuild();
                                        }};
        return DialogBody{.title = u"Choisir une période"_s,
                          .icon = Icons::calendar_month,
                          .content = Column{.gap = 12,
                                            .children = {rangePill(draft_.range, tempiColors(context)), chips,
                                                         Align{.child = editedEnd}, grid}},
                          .actions = {Button{.label = u"Annuler"_s, .onTap = inputs().close},
                                      Button{.label = u"Appliquer"_s,
                                             .icon = Icons::check,
                                             .kind = ButtonKind::filled,
                                             .onTap = [this] { inputs().close(draft_.range); }}}};
    }

    TempiPeriodDraft draft_;
};

std::shared_ptr<ViewState> TempiPeriodPickerDialog::createState() {
    return std::make_shared<TempiPeriodPickerDialogState>();
}

} // namespace

Future<std::optional<DateRange>> tempiShowPeriodPicker(const Context& opener, DateRange initial, DateRange bounds) {
    return tempiShowDialog<DateRange>(opener, {.maxWidth = kDialogWidth}, [=](Context, Close<DateRange> close) {
        return TempiPeriodPickerDialog{initial, bounds, std::move(close)};
    });
}

} // namespace tempi
