/*
 * Turns the state of an interaction into the look of a control. Interactive reports hover, press,
 * focus and enabled to the builder made here, which picks the wash, border and text style and
 * draws them on a Surface.
 */
#include "ui/kit/pressable.h"

#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr double kHoverWash = 0.07;
constexpr double kPressWash = 0.13;
constexpr double kDimmed = 0.42;

/// `top` painted over `ground`, which may itself be translucent.
QColor washed(QColor ground, QColor top, double alpha) {
    // Over an opaque ground a wash of 0.07 gives a total of 1 and mixes in 7% of the top; over a
    // fully transparent one it gives the top colour alone at 0.07. A total of 0 would divide by
    // zero, so the ground is returned.
    const double total = alpha + ground.alphaF() * (1 - alpha);
    return total == 0 ? ground : withAlpha(mixed(ground, top, alpha / total), total);
}

QColor dim(QColor color) {
    // An invalid colour stays invalid rather than gaining an alpha.
    return color.isValid() ? withAlpha(color, color.alphaF() * kDimmed) : color;
}

} // namespace

View Pressable::build(Context context) const {
    const auto& colors = tempiColors(context);
    const auto around = context.find<TextStyle>();
    const TextStyle style = TextStyle{.color = ink}.over(around ? *around : TempiTextStyles::body(colors.text));
    const auto look = [look = *this, &colors, style](Interaction now) {
        // Having no onTap does not fade the control by itself; only dimmed, or an onTap that is
        // disabled, does.
        const bool faded = look.dimmed || (look.onTap && !now.enabled);
        const double wash = !now.enabled ? 0 : (now.pressed ? kPressWash : (now.hovered ? kHoverWash : 0));
        // White text on an opaque fill: focus is then outlined in the text colour instead of the
        // accent, and fading keeps the text white instead of muted.
        const bool solid = look.fill.alpha() == 255 && style.color == Qt::white;
        return Surface{.fill = faded ? dim(look.fill) : washed(look.fill, colors.text, wash),
                       .border = now.focused ? (solid ? colors.text : colors.accent) : look.border,
                       .borderWidth = now.focused ? 2.0 : 1.0,
                       .radius = look.radius,
                       .padding = look.padding,
                       .child =
                           Provide{faded ? style.withColor(withAlpha(solid ? style.color : colors.muted, 0.6)) : style,
                                   look.child}};
    };
    return Interactive{.label = label,
                       .tooltip = tooltip,
                       .tooltipDelay = tooltipDelay,
                       .role = role,
                       .checked = checked,
                       .mixed = mixed,
                       .autofocus = autofocus,
                       .onTap = onTap,
                       .onSecondaryTap = onSecondaryTap,
                       .builder = look};
}

} // namespace tempi
