#include "features/selectors/tempi_mobile_filters_panel.h"

#include "features/selectors/tempi_filter_controls.h"
#include "ui/kit/kit.h"
#include "viewmodel/selectors/tempi_filter_summary.h"

namespace tempi {
namespace {

constexpr int kSummaryHeight = 44;
constexpr double kSheetShareOfWindow = 0.9;

View filterSheet(const TempiMobileFiltersPanel& panel, const Context& context) {
    context.watch(*panel.vm);
    const auto& colors = tempiColors(context);
    const TempiFilterControls controls{panel.vm};
    const auto block = [&](const QString& title, const View& control) {
        return Column{.gap = 6, .children = {Text{.text = title, .style = {12, 600, colors.muted}}, control}};
    };
    const View blocks = Column{
        .name = u"tempi_mobile_filters_list"_s,
        .gap = 16,
        .children = {
            when(panel.isOwner, block(u"Espace de travail"_s, controls.workspace(panel.supportMode))),
            when(panel.isOwner, block(u"Équipe et employé"_s, controls.scope())),
            block(u"Période"_s, controls.period()), block(u"Fuseau horaire"_s, controls.timezone()),
            Button{.label = u"Vider le cache local"_s, .icon = Icons::cleaning_services, .onTap = panel.onPurge}}};
    return Box{.height = int(context.windowSize().height() * kSheetShareOfWindow),
               .child = DialogBody{.title = u"Filtres Tempiro"_s,
                                   .icon = Icons::tune,
                                   .closable = true,
                                   .pinned = Divider{},
                                   .content = blocks}};
}

} // namespace

View TempiMobileFiltersPanel::build(Context context) const {
    using namespace TempiFilterSummary;
    tempiWatchPrivacy(context);
    const auto& colors = tempiColors(context);
    const View summary =
        Column{.children = {Text{.text = workspaceLabel(*vm), .style = TempiTextStyles::strong(), .maxLines = 1},
                            Muted{.text = scopeLabel(*vm) + u" | " + dateLabel(vm->activeRange()), .maxLines = 1}}};
    const View face = Row{.gap = 10,
                          .children = {Icon{Icons::tune, 18, colors.accent}, Expanded{.child = summary},
                                       Icon{Icons::expand_more, 18, colors.muted}}};
    const auto showFilters = [context, panel = *this] {
        tempiShowBottomSheet(context, {.isScrollControlled = true},
                             [panel](const Context& sheet, const Close<>&) { return filterSheet(panel, sheet); });
    };
    return Pressable{.name = u"tempi_mobile_filters_button"_s,
                     .fill = colors.surface,
                     .border = colors.border,
                     .radius = kCardRadius,
                     .onTap = showFilters,
                     .child = Box{.minHeight = kSummaryHeight, .padding = {12, 0}, .child = face}};
}

} // namespace tempi
