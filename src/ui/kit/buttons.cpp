/*
 * Turns the descriptions of buttons and chips into Pressable views. Button and IconButton share
 * pressableFor(), which takes the colours from groundOf() and decides whether taps get through;
 * each then adds its own child. Chip sets up its Pressable itself, as its colours depend on the
 * selection and the dot instead of a kind and a tone.
 */
#include "ui/kit/buttons.h"

#include "ui/kit/pressable.h"
#include "ui/kit/progress.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kChipHeight = 28;

// Sets colours only; the fields left out keep Pressable's defaults. Outlined treats accent like
// neutral and writes in the plain text colour, while tonal does so for neutral alone.
Pressable groundOf(ButtonKind kind, Tone tone, const TempiThemeColors& colors) {
    switch (kind) {
    case ButtonKind::filled: return {.fill = TempiThemeColors::solid(tone), .ink = Qt::white};
    case ButtonKind::tonal:
        return {.fill = colors.tint(colors.tone(tone)), .ink = tone == Tone::neutral ? colors.text : colors.tone(tone)};
    case ButtonKind::outlined:
        return {.border = colors.outline(),
                .ink = tone == Tone::accent || tone == Tone::neutral ? colors.text : colors.tone(tone)};
    case ButtonKind::text: return {.ink = colors.tone(tone)};
    }
    Q_UNREACHABLE();
}

template <class AnyButton>
Pressable pressableFor(const AnyButton& button, const Context& context) {
    Pressable ground = groundOf(button.kind, button.tone, tempiColors(context));
    ground.tooltip = button.tooltip;
    // A busy button is not dimmed, yet it gets no onTap below, so it keeps its look and ignores
    // taps.
    ground.dimmed = !button.onTap && !button.busy;
    if (!button.busy) ground.onTap = button.onTap;
    return ground;
}

// The spinner is 2 smaller than the icon it replaces: 15 for a Button's 17.
View symbol(Icons icon, int size, bool busy) {
    return busy ? View(Spinner{.size = size - 2, .inheritsColor = true}) : Icon{icon, size};
}

} // namespace

View Button::build(Context context) const {
    Pressable ground = pressableFor(*this, context);
    ground.label = label;
    ground.autofocus = autofocus;
    ground.child =
        Box{.minHeight = kControlHeight,
            .padding = {kind == ButtonKind::text ? 10 : 14, 6},
            .align = Qt::AlignCenter,
            .child = Row{.gap = 6,
                         .children = {symbol(icon, 17, busy), Text{.text = label, .style = {13, 600}, .maxLines = 2}}}};
    return ground;
}

View IconButton::build(Context context) const {
    Pressable ground = pressableFor(*this, context);
    // The symbol follows the button's size: at 40 the icon is 40 / 2 + 2 = 22 and the spinner 20.
    ground.child =
        Box{.width = size, .height = size, .align = Qt::AlignCenter, .child = symbol(icon, size / 2 + 2, busy)};
    return ground;
}

View Chip::build(Context context) const {
    const auto& colors = tempiColors(context);
    // This merges unset with false, so the role and the resting ink look at `selected` itself:
    // unset is a button in the text colour, false a check box in the muted one. When on, a chip
    // with a dot keeps its label in the text colour and shows the dot's hue in its fill and
    // border.
    const bool on = selected.value_or(false);
    const QColor hue = dot.isValid() ? dot : colors.accent;
    const QColor restingInk = selected ? colors.muted : colors.text;
    return Pressable{.label = label,
                     .tooltip = tooltip,
                     .role = selected ? QAccessible::CheckBox : QAccessible::Button,
                     .checked = on,
                     .dimmed = !onTap,
                     .fill = on ? colors.tint(hue) : QColor(Qt::transparent),
                     .border = on ? withAlpha(hue, 0.55) : colors.border,
                     .ink = on ? (dot.isValid() ? colors.text : hue) : restingInk,
                     .radius = kChipHeight / 2.0,
                     .onTap = onTap,
                     .child = Box{.height = kChipHeight,
                                  .padding = {12, 0},
                                  .align = Qt::AlignCenter,
                                  .child = Row{.gap = 6,
                                               .children = {when(dot.isValid(), Dot{dot}), Icon{icon, 15},
                                                            Text{.text = label, .style = {12, 500}, .maxLines = 1}}}}};
}

} // namespace tempi
