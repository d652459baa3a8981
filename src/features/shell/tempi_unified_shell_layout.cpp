/*
 * Builds both forms of the navigation and lets the width at hand choose one: at 759 the section
 * bar stands above the header, at 760 the sidebar stands beside it. Header and body keep their
 * place in the tree in both cases.
 */
#include "features/shell/tempi_unified_shell_layout.h"

#include "features/panels/tempi_section_navigation_scope.h"
#include "features/shell/tempi_mobile_section_bar.h"
#include "features/shell/tempi_unified_sidebar.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kSidebarFromWidth = 760;

} // namespace

View TempiUnifiedShellLayout::build(Context) const {
    const View sidebar = TempiUnifiedSidebar{section, accessScope, onSelect};
    const View bar = TempiMobileSectionBar{section, accessScope, onSelect};
    // Lets the content navigate with the same callback and access scope as the sidebar and the
    // bar.
    const View body = Expanded{.child = Provide{TempiSectionNavigationScope{onSelect, accessScope}, content}};
    return ByWidth{[sidebar, bar, header = header, body](Context, int width) {
        const bool wide = width >= kSidebarFromWidth;
        return Row{
            .name = u"tempi-shell"_s,
            .align = Cross::stretch,
            .children = {when(wide, sidebar), Expanded{.child = Column{.children = {when(!wide, bar), header, body}}}}};
    }};
}

} // namespace tempi
