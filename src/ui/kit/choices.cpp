/*
 * Builds the controls from what the caller passes in. None of them stores a new choice: a tap
 * reports through onChanged, and the caller builds the control again with the new value. Segmented
 * and Tabs make their options with optionOf(), Switch and Checkbox lay out mark and words with
 * toggleRow(), and these wire taps through reporting(). Dropdown instead opens a menu in choose(),
 * a coroutine that reports once the user has picked an entry.
 */
#include "ui/kit/choices.h"

#include "ui/kit/buttons.h"
#include "ui/kit/menu.h"
#include "ui/kit/pressable.h"
#include "ui/kit/surfaces.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kTogglePadding = 6;
constexpr int kToggleGap = 10;
constexpr int kCheckboxMark = 18;
// The row's padding, the mark and the gap come before the label: 6 + 18 + 10 = 34. Changing one of
// them without the header's inset stops the build.
static_assert(kCheckboxLabelInset == kTogglePadding + kCheckboxMark + kToggleGap);

// The value is fixed when the view is built, so two taps before a rebuild report the same one. An
// empty onChanged gives an empty callback.
template <class T>
Callback<> reporting(const Callback<T>& onChanged, T value) {
    return tapIf(bool(onChanged), [=] { onChanged(value); });
}

// A disabled choice loses its tap even when the control itself is enabled; either cause dims it.
Pressable optionOf(const Choice& choice, bool selected, int height, const Callback<>& onTap,
                   const TempiThemeColors& colors) {
    return {.name = choice.name,
            .label = choice.label,
            .tooltip = choice.tooltip,
            .role = QAccessible::RadioButton,
            .checked = selected,
            .dimmed = !onTap || !choice.enabled,
            .ink = selected ? colors.text : colors.muted,
            .radius = kControlRadius - 2,
            .onTap = tapIf(choice.enabled, onTap),
            .child = Box{.height = height,
                         .padding = {12, 0},
                         .align = Qt::AlignCenter,
                         .child = Row{.gap = 6,
                                      .children = {Icon{choice.icon, 16},
                                                   Text{.text = choice.label, .style = {13, 500}, .maxLines = 1}}}}};
}

template <class Toggle>
View toggleRow(const Toggle& toggle, const View& mark) {
    const View words = Column{.gap = 1,
                              .align = Cross::start,
                              .children = {Text{.text = toggle.label},
                                           when(!toggle.description.isEmpty(), Muted{.text = toggle.description})}};
    bool mixed = false;
    // Checkbox has a `mixed` member and Switch has none; the requires test lets both use this
    // template.
    if constexpr (requires { toggle.mixed; }) mixed = toggle.mixed;
    // An empty label drops the whole text column, description included, and leaves the bare mark.
    return Pressable{
        .label = toggle.label,
        .role = QAccessible::CheckBox,
        .checked = toggle.value,
        .mixed = mixed,
        .dimmed = !toggle.onChanged,
        .padding = kTogglePadding,
        .onTap = reporting(toggle.onChanged, !toggle.value),
        .child = Row{.gap = kToggleGap, .children = {mark, when(!toggle.label.isEmpty(), Flexible{.child = words})}}};
}

QColor markColor(bool enabled) {
    return withAlpha(TempiThemeColors::solid(), enabled ? 1 : 0.4);
}

// Both parameters are taken by value, since the coroutine needs them while the menu is open, when
// the view that started it may be gone.
Future<void> choose(Context button, Dropdown dropdown) {
    QList<MenuItem> items;
    // items.size() is read before the append, so it is the index of the entry being made: 0 for
    // the first. A `selected` of -1 thus marks none.
    for (const Choice& choice : dropdown.choices)
        items.append({.name = choice.name,
                      .label = choice.label,
                      .icon = choice.icon,
                      .selected = items.size() == dropdown.selected,
                      .enabled = choice.enabled,
                      .content = choice.view});
    MenuLayout layout;
    if (dropdown.entryHeight > 0) layout.rowHeight = dropdown.entryHeight;
    const auto picked = co_await showMenu(button, items, button.bounds(), layout);
    // The button can go away while the menu is open, so mounted() is asked after the wait. Without
    // a pick nothing is reported.
    if (picked && button.mounted()) dropdown.onChanged(*picked);
}

} // namespace

View Segmented::build(Context context) const {
    const auto& colors = tempiColors(context);
    Views segments;
    for (int i = 0; i < choices.size(); ++i) {
        // The 6 taken off the height makes room for the Surface's padding of 3 above and below.
        Pressable segment = optionOf(choices[i], i == selected, kControlHeight - 6, reporting(onChanged, i), colors);
        if (i == selected) segment.fill = colors.isDark() ? colors.border : colors.surface;
        segments.append(segment);
    }
    return Surface{.fill = colors.isDark() ? colors.background : colors.surface2,
                   .border = colors.border,
                   .radius = kControlRadius,
                   .padding = 3,
                   .child =
                       Scroll{.axis = Qt::Horizontal, .showsBar = false, .child = Row{.gap = 2, .children = segments}}};
}

View Tabs::build(Context context) const {
    const auto& colors = tempiColors(context);
    Views tabs;
    for (int i = 0; i < choices.size(); ++i) {
        Pressable tab = optionOf(choices[i], i == selected, kControlHeight, reporting(onChanged, i), colors);
        tab.role = QAccessible::PageTab;
        // The other tabs get a transparent line of the same height, so that selecting one does not
        // shift the row.
        const QColor underline = i == selected ? colors.accent : QColor(Qt::transparent);
        tabs.append(Column{.gap = 2, .children = {tab, Surface{.fill = underline, .child = Box{.height = 2}}}});
    }
    // Tabs past the edge are reached by scrolling, and the bar that shows then says that they are there.
    return Column{.children = {Scroll{.axis = Qt::Horizontal, .child = Row{.children = tabs}}, Divider{}}};
}

View Dropdown::build(Context context) const {
    const auto& colors = tempiColors(context);
    // QList::value() returns the fallback for an index out of range, so -1 shows the hint in place
    // of a label.
    const Choice current = choices.value(selected, {.label = hint});
    const View face = Row{.gap = 8,
                          .children = {Icon{current.icon, 17, colors.muted},
                                       Expanded{.child = Text{.text = current.label, .maxLines = 1}},
                                       Icon{Icons::expand_more, 18, colors.muted}}};
    // The Builder gives the button a Context of its own, and choose() places the menu by the
    // bounds of that one. The lambda holds a copy of the Dropdown because the view keeps it after
    // build() returns.
    const View button = Builder{[&colors, face, dropdown = *this](Context here) {
        return Pressable{.label = dropdown.label,
                         .role = QAccessible::ComboBox,
                         .dimmed = !dropdown.onChanged,
                         .fill = colors.field(),
                         .border = colors.outline(),
                         .ink = dropdown.selected < 0 ? colors.muted : colors.text,
                         .onTap = tapIf(
                             bool(dropdown.onChanged), [=] { choose(here, dropdown); }),
                         .child = Box{.height = kControlHeight, .padding = {10, 0, 6, 0}, .child = face}};
    }};
    return Column{
        .gap = 6,
        .children = {when(!label.isEmpty(), Text{.text = label, .style = TempiTextStyles::label(colors.muted)}),
                     button}};
}

View Switch::build(Context context) const {
    const QColor off = withAlpha(tempiColors(context).muted, 0.4);
    // `travel` runs from 0 (off) to 1 (on). The dot, 14 wide, starts 3 from the left and ends at 3
    // + 14 = 17, which leaves 34 - 17 - 14 = 3 on the right; halfway it is at 10.
    const auto track = [off, on = markColor(bool(onChanged))](double travel) {
        return Surface{.fill = mixed(off, on, travel),
                       .radius = 10,
                       .child = Box{.width = 34,
                                    .height = 20,
                                    .padding = {3 + qRound(14 * travel), 3, 0, 3},
                                    .align = Qt::AlignLeft,
                                    .child = Dot{Qt::white, 14}}};
    };
    return toggleRow(*this, Animated{.value = value ? 1.0 : 0.0, .duration = 120ms, .builder = track});
}

View Checkbox::build(Context context) const {
    const bool filled = value || mixed;
    // `mixed` is tested first, so the dash wins over the tick. With neither, the mark is empty,
    // but the box below has a fixed size and the label stays in place.
    const View mark = mixed ? View(Icon{Icons::remove, 14, Qt::white}) : when(value, Icon{Icons::check, 14, Qt::white});
    return toggleRow(
        *this, Surface{.fill = filled ? markColor(bool(onChanged)) : QColor(Qt::transparent),
                       .border = filled ? QColor() : withAlpha(tempiColors(context).muted, 0.7),
                       .radius = 5,
                       .child = Box{
                           .width = kCheckboxMark, .height = kCheckboxMark, .align = Qt::AlignCenter, .child = mark}});
}

} // namespace tempi
