/*
 * Draws the sidebar from the access scope and the section its parent passes in; the only state of
 * its own is whether it is collapsed. list() turns each group into a heading and its entries, and
 * entry() picks the wide or the icon-only form of the same item. A tap goes out through onSelect,
 * and the highlight moves only when the parent passes the new section back. Sizes are shared
 * between the two forms, so a change to one constant has to be checked in both.
 */
#include "features/shell/tempi_unified_sidebar.h"

#include "features/shell/tempi_section_presentation.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kExpandedWidth = 250;
constexpr int kCollapsedWidth = 64;
constexpr int kMargin = 8;
constexpr int kEntryHeight = 30;
constexpr int kHeadingHeight = 30;
constexpr int kIconSize = 18;
/// Puts an icon in the middle of the collapsed sidebar, so that none moves as the width does.
constexpr int kIconInset = (kCollapsedWidth - kIconSize) / 2 - kMargin;
// Added to the icon inset, which puts a sub-entry's icon box at 15 + 18 = 33 inside the list's
// margin.
constexpr int kSubEntryIndent = 18;
constexpr Duration kLabelDelay = 250ms;

/// What a section's entry shows and does, folded or not.
struct SidebarItem {
    QString label;
    Icons icon = Icons::none;
    QColor accent;
    bool selected = false;
    bool subEntry = false;
    Callback<> onTap;
};

/// An entry of the expanded sidebar: icon and label.
struct SidebarEntry {
    QString key;
    QString name;
    SidebarItem item;

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        // A sub-entry's icon shrinks to 15 but stays centred in a box of 18, so the gap to its
        // label is that of a full entry.
        const int iconSize = item.subEntry ? kIconSize - 3 : kIconSize;
        const View symbol = Box{.width = kIconSize,
                                .align = Qt::AlignCenter,
                                .child = Icon{item.icon, iconSize, item.selected ? item.accent : colors.muted}};
        const View words =
            Text{.text = item.label, .style = {item.subEntry ? 12 : 13, item.selected ? 600 : 500}, .maxLines = 1};
        // The label is given to the Pressable as well as drawn, and the role and checked state
        // present the entry as one tab among several.
        return Pressable{.label = item.label,
                         .role = QAccessible::PageTab,
                         .checked = item.selected,
                         .fill = item.selected ? colors.tint(item.accent) : QColor(Qt::transparent),
                         .ink = item.selected ? colors.text : colors.muted,
                         .padding = {kIconInset + (item.subEntry ? kSubEntryIndent : 0), 0, kMargin, 0},
                         .onTap = item.onTap,
                         .child = Box{.height = item.subEntry ? kEntryHeight - 2 : kEntryHeight,
                                      .child = Row{.gap = 10, .children = {symbol, Expanded{.child = words}}}}};
    }
};

/// An entry of the collapsed sidebar: the icon alone, in the place it has when expanded, with the label as a tooltip.
struct TempiCollapsedSidebarItem {
    QString key;
    QString name;
    SidebarItem item;

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        // The box is 64 - 2 * 8 = 48 wide, which leaves (48 - 18) / 2 = 15 on each side of the
        // icon. That equals kIconInset, the left padding of an expanded entry. With no text to
        // read, the label is passed on for accessibility and as the tooltip.
        return Pressable{.label = item.label,
                         .tooltip = item.label,
                         .tooltipDelay = kLabelDelay,
                         .role = QAccessible::PageTab,
                         .checked = item.selected,
                         .fill = item.selected ? colors.tint(item.accent) : QColor(Qt::transparent),
                         .onTap = item.onTap,
                         .child = Box{.width = kCollapsedWidth - 2 * kMargin,
                                      .height = kEntryHeight,
                                      .align = Qt::AlignCenter,
                                      .child = Icon{item.icon, kIconSize, item.selected ? item.accent : colors.muted}}};
    }
};

// Used only while expanded. The coloured bar takes the accent of the group's category, the same
// one its entries use when selected, and starts one unit right of the icon boxes.
View groupTitle(const TempiSidebarGroup& group, const TempiThemeColors& colors) {
    const View bar = Surface{
        .fill = tempiCategoryAccent(colors, group.category), .radius = 1.5, .child = Box{.width = 3, .height = 11}};
    const View title = Text{.text = group.title,
                            .style = {.size = 10, .weight = 700, .color = colors.muted, .letterSpacing = 0.8},
                            .maxLines = 1};
    return Pad{{kIconInset + 1, 0, 0, 0}, Row{.gap = 8, .children = {bar, Expanded{.child = title}}}};
}

class SidebarState : public StateOf<TempiUnifiedSidebar> {
    View toggle() {
        return IconButton{.name = u"tempi-sidebar-toggle"_s,
                          .icon = collapsed_ ? Icons::chevron_right : Icons::chevron_left,
                          .tooltip = collapsed_ ? u"Déployer le menu"_s : u"Replier le menu"_s,
                          .size = kHeadingHeight - 2,
                          .onTap = [this] { set(collapsed_, !collapsed_); }};
    }

    /// The first title shares its line with the toggle, so that an owner's entries all fit a small screen.
    View heading(const TempiSidebarGroup& group, bool first, const TempiThemeColors& colors) {
        // Collapsed, the first line holds the toggle alone, centred. Expanded, the title takes the
        // remaining width and pushes the toggle to the far end.
        if (first) {
            const View line =
                Row{.justify = Justify::center,
                    .children = {when(!collapsed_, Expanded{.child = groupTitle(group, colors)}), toggle()}};
            return Box{.height = kHeadingHeight, .child = line};
        }
        // Later groups are set apart by a short divider, as wide as an icon, when there is no room
        // for a title. The height is the same in both forms, so headings do not shift the entries
        // below them.
        const View content = collapsed_ ? Align{.child = Divider{.length = kIconSize}} : groupTitle(group, colors);
        return Box{.height = kHeadingHeight, .padding = {0, collapsed_ ? 0 : 8, 0, 0}, .child = content};
    }

    View entry(TempiUnifiedSection section, QColor accent) const {
        const bool reviewer = inputs().accessScope.isReviewer();
        const QString name = u"tempi-section-"_s + tempiSectionName(section);
        SidebarItem item{.label = tempiReviewerSectionLabel(section, reviewer),
                         .icon = tempiReviewerSectionIcon(section, reviewer),
                         .accent = accent,
                         .selected = tempiIsEntrySelected(section, inputs().section),
                         .subEntry = tempiIsSubEntry(section),
                         .onTap = [select = inputs().onSelect, section] { select(section); }};
        // The key comes from the section's name, which ties an entry to its section rather than to
        // its position when the groups change.
        if (collapsed_) return TempiCollapsedSidebarItem{.key = name, .name = name, .item = std::move(item)};
        return SidebarEntry{.key = name, .name = name, .item = std::move(item)};
    }

    View list(const TempiThemeColors& colors) {
        const bool inApplications = tempiIsEntrySelected(TempiUnifiedSection::apps, inputs().section);
        Views groups;
        for (const TempiSidebarGroup& group : tempiSidebarGroups(inputs().accessScope, inApplications)) {
            // The list of groups is still empty for the first one, which is how heading() learns
            // that it must carry the toggle.
            Views lines{heading(group, groups.isEmpty(), colors)};
            for (const auto section : group.sections)
                lines.append(entry(section, tempiCategoryAccent(colors, group.category)));
            groups.append(Column{.gap = 1, .children = lines});
        }
        // One ArrowNavigation wraps all the groups, so moving by arrow keys is not confined to a
        // single group.
        return Scroll{.padding = kMargin, .child = ArrowNavigation{Column{.children = groups}}};
    }

    View build(Context context) override {
        const auto& colors = tempiColors(context);
        const View content =
            Row{.align = Cross::stretch, .children = {Expanded{.child = list(colors)}, Divider{Qt::Vertical}}};
        // Only the width is animated. The content is built once per build and captured, so on a
        // toggle the entries change form at once while the width travels between 250 and 64,
        // rounded to whole units at each step.
        return Animated{.value = double(collapsed_ ? kCollapsedWidth : kExpandedWidth),
                        .builder = [content, fill = colors.panel](double width) {
                            return Surface{.name = u"tempi-sidebar"_s,
                                           .fill = fill,
                                           .child = Box{.width = qRound(width), .height = kFill, .child = content}};
                        }};
    }

    // Starts expanded and lasts as long as this state does; it is not stored elsewhere.
    bool collapsed_ = false;
};

} // namespace

std::shared_ptr<ViewState> TempiUnifiedSidebar::createState() {
    return std::make_shared<SidebarState>();
}

} // namespace tempi
