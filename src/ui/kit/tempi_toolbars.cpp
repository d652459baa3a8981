/*
 * Builds the compact controls of a header: a trigger that shows a filter's value, a dropdown that
 * puts a dialog behind such a trigger, a scrolling line, and a button that can shrink to its icon.
 * In the dropdown, a tap starts choose(), which shows optionList() in a dialog and waits for a
 * key. The key goes to onChanged, and the new text appears once the owner builds the dropdown
 * again with that value.
 */
#include "ui/kit/tempi_toolbars.h"

#include "ui/kit/buttons.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/menu.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/pressable.h"
#include "ui/kit/surfaces.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kTriggerHeight = 44;

View optionList(const TempiChoiceDropdown& dropdown, const Close<QString>& close) {
    // Tells whether the current value is among the options, which decides where the focus starts.
    const bool listed = std::ranges::count(dropdown.options, dropdown.value, &std::pair<QString, QString>::first) > 0;
    Views rows;
    for (const auto& [key, text] : dropdown.options) {
        const bool current = key == dropdown.value;
        // No divider before the first row, and one before each of the others.
        if (!rows.isEmpty()) rows.append(Divider{});
        // The focus starts on the current row. If the value is not listed, `rows` is empty only
        // for the first option, so that one takes it and the arrow keys still have a place to
        // start from.
        rows.append(ListRow{.title = text,
                            .icon = dropdown.icon,
                            .selected = current,
                            .autofocus = listed ? current : rows.isEmpty(),
                            .onTap = [close, key] { close(key); },
                            .trailing = when(current, CurrentMark{})});
    }
    return DialogBody{.title = dropdown.label, .content = ArrowNavigation{Column{.gap = 2, .children = rows}}};
}

// Both parameters are taken by value, because the coroutine is suspended while the dialog is open
// and references could outlive what they point to.
Future<void> choose(Context button, TempiChoiceDropdown dropdown) {
    const auto key =
        co_await tempiShowDialog<QString>(button, {.maxWidth = 380}, [dropdown](Context, const Close<QString>& close) {
            return optionList(dropdown, close);
        });
    // There is no key when the dialog closes without a choice, and the button may have left the
    // screen in the meantime. Picking the current option again is reported like any other.
    if (key && button.mounted()) dropdown.onChanged(*key);
}

} // namespace

View TempiFilterTrigger::build(Context context) const {
    const auto& colors = tempiColors(context);
    // The title is not drawn, so the spoken label and the tooltip are what say which filter this
    // is.
    const QString spoken = title + u" : " + value;
    const View face = Row{.gap = 7,
                          .children = {leading ? leading : Icon{icon, 18, active ? colors.accent : colors.muted},
                                       Expanded{.child = Text{.text = value, .style = {13, 500}, .maxLines = 1}},
                                       Icon{Icons::expand_more, 17, colors.muted}}};
    // Without onTap the trigger is dimmed. An inactive one has the accent at zero opacity, so
    // nothing is painted behind it.
    return Pressable{.label = spoken,
                     .tooltip = spoken,
                     .dimmed = !onTap,
                     .fill = withAlpha(colors.accent, active ? 0.08 : 0),
                     .radius = kCardRadius,
                     .onTap = onTap,
                     .child = Box{.minHeight = kTriggerHeight, .padding = {8, 0}, .child = face}};
}

View TempiChoiceDropdown::build(Context context) const {
    // A value that matches no option shows the dropdown's label in place of a text.
    const auto current = std::ranges::find(options, value, &std::pair<QString, QString>::first);
    // The tap may come long after this build, so the handler keeps its own copy of the dropdown.
    return Box{.width = width,
               .child = TempiFilterTrigger{
                   .title = label,
                   .value = current == options.end() ? label : current->second,
                   .icon = icon,
                   .onTap = tapIf(bool(onChanged), [context, dropdown = *this] { choose(context, dropdown); })}};
}

View TempiSingleLineToolbar::build(Context) const {
    Views line;
    for (const View& child : children) {
        // Empty views are skipped before any divider is added, so none is left doubled or at an
        // end: A, an empty view and B give A, divider, B.
        if (child && !line.isEmpty()) line.append(Divider{Qt::Vertical, 28});
        if (child) line.append(child);
    }
    return Scroll{.axis = Qt::Horizontal, .padding = {0, 5}, .child = Row{.gap = 10, .children = line}};
}

View TempiToolbarAction::build(Context context) const {
    // A window exactly `minWidth` wide still shows the label, and with the default of 0 the label
    // always shows. The icon button keeps the label as its tooltip.
    if (context.windowSize().width() < minWidth)
        return IconButton{.icon = icon, .tooltip = label, .kind = ButtonKind::tonal, .onTap = onPressed};
    return Button{.label = label,
                  .icon = icon,
                  .tooltip = label,
                  .kind = primary ? ButtonKind::tonal : ButtonKind::outlined,
                  .onTap = onPressed};
}

} // namespace tempi
