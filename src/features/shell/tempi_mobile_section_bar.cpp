#include "features/shell/tempi_mobile_section_bar.h"

#include "features/shell/tempi_section_presentation.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kSheetHeightPercent = 90;

struct NavigationSheet {
    TempiUnifiedSection shown;
    TempiAccessScope accessScope;
    Close<TempiUnifiedSection> close;

    View entry(TempiUnifiedSection section, QColor accent) const {
        const bool selected = tempiIsEntrySelected(section, shown);
        return ListRow{.name = u"tempi-section-"_s + tempiSectionName(section),
                       .title = tempiReviewerSectionLabel(section, accessScope.isReviewer()),
                       .icon = tempiReviewerSectionIcon(section, accessScope.isReviewer()),
                       .selected = selected,
                       .autofocus = selected,
                       .onTap = [close = close, section] { close(section); },
                       .trailing = when(selected, Icon{Icons::check, 18, accent})};
    }

    View build(Context context) const {
        Views entries;
        for (const TempiSidebarGroup& group : tempiSidebarGroups(accessScope, false)) {
            if (!entries.isEmpty()) entries.append(Pad{{10, 4}, Divider{}});
            for (const auto section : group.sections) entries.append(entry(section, tempiColors(context).accent));
        }
        const View list = Column{.name = u"tempi_mobile_section_menu_list"_s, .gap = 2, .children = entries};
        return Box{.maxHeight = context.windowSize().height() * kSheetHeightPercent / 100,
                   .child = DialogBody{.title = u"Navigation Tempiro"_s,
                                       .icon = Icons::menu,
                                       .closable = true,
                                       .content = ArrowNavigation{list}}};
    }
};

Future<> showSectionMenu(Context context, TempiMobileSectionBar bar) {
    const auto chosen = co_await tempiShowBottomSheet<TempiUnifiedSection>(
        context, {.isScrollControlled = true}, [bar](Context, Close<TempiUnifiedSection> close) {
            return NavigationSheet{bar.section, bar.accessScope, close};
        });
    if (chosen) bar.onSelect(*chosen);
}

} // namespace

View TempiMobileSectionBar::build(Context context) const {
    const auto& colors = tempiColors(context);
    const bool reviewer = accessScope.isReviewer();
    const View label =
        Text{.text = tempiReviewerSectionLabel(section, reviewer), .style = TempiTextStyles::strong(), .maxLines = 1};
    const View content =
        Row{.gap = 8,
            .children = {Icon{tempiReviewerSectionIcon(section, reviewer), 18, colors.accent}, Expanded{.child = label},
                         Muted{.text = u"Menu"_s}, Icon{Icons::expand_more, 18, colors.muted}}};
    const View button = Pressable{.name = u"tempi_mobile_section_menu_button"_s,
                                  .role = QAccessible::ButtonMenu,
                                  .fill = colors.field(),
                                  .border = colors.border,
                                  .padding = {10, 0},
                                  .onTap = [context, bar = *this] { showSectionMenu(context, bar); },
                                  .child = Box{.height = kControlHeight, .child = content}};
    return Column{
        .children = {Surface{.fill = colors.panel, .padding = {kPagePadding, 8}, .child = button}, Divider{}}};
}

} // namespace tempi
