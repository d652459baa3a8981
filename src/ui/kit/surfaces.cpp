/*
 * Builds the surfaces and rows that other views are made of, as compositions of smaller views
 * coloured from the context's theme. The richer looks rest on the plainer ones: an error box is a
 * notice, a notice is a tinted box, and an expander's heading is a list row. Many optional texts
 * are left out when empty, and an invalid `color` yields to the tone in boxes and pills and to the
 * accent in icon tiles. The expander alone keeps state here, whether it is open.
 */
#include "ui/kit/surfaces.h"

#include "ui/kit/buttons.h"
#include "ui/kit/pressable.h"
#include "ui/view/frame.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

/// Below this width a notice's action goes under its text.
constexpr int kNoticeSideBySide = 480;

View textIfAny(const QString& text, const TextStyle& style, int maxLines = kUnbounded) {
    return text.isEmpty() ? View() : Text{.text = text, .style = style, .maxLines = maxLines};
}

View mutedIfAny(const QString& text, int maxLines = kUnbounded) {
    return text.isEmpty() ? View() : Muted{.text = text, .maxLines = maxLines};
}

// The neutral and info tones share the info sign, as would a tone added later without a case of
// its own.
Icons iconOf(Tone tone) {
    switch (tone) {
    case Tone::success: return Icons::check_circle_outline;
    case Tone::warning: return Icons::warning_amber;
    case Tone::danger: return Icons::error_outline;
    default: return Icons::info_outline;
    }
}

QString lookKey(const Ground& look) {
    // Holds the three values the painter uses, so a new one there needs a place here. An invalid
    // border is written as 0, because an invalid QColor reads as opaque black and would share the
    // key of a black border.
    return u"%1|%2|%3"_s.arg(look.fill.rgba()).arg(look.border.isValid() ? look.border.rgba() : 0).arg(look.radius);
}

std::function<void(QPainter&, const Canvas&)> groundPainter(const Ground& look) {
    // Copies just the look into the painter, which therefore holds neither the Ground nor its
    // child.
    return [look = FrameLook{.fill = look.fill, .border = look.border, .radius = look.radius}](
               QPainter& painter, const Canvas& canvas) { paintFrame(painter, canvas.area(), canvas.scale, look); };
}

class ExpanderState : public StateOf<Expander> {
    // The one place where initiallyOpen counts: build reads open_, so new inputs do not undo the
    // user's last tap.
    void started() override { open_ = inputs().initiallyOpen; }

    View build(Context context) override {
        // A tap on the heading row toggles, and the child is in the tree only while open.
        return Column{.children = {ListRow{.title = inputs().title,
                                           .subtitle = inputs().subtitle,
                                           .onTap = [this] { set(open_, !open_); },
                                           .leading = inputs().leading,
                                           .trailing = Icon{open_ ? Icons::expand_less : Icons::expand_more, 20,
                                                            tempiColors(context).muted}},
                                   when(open_, Pad{{10, 4, 10, 8}, inputs().child})}};
    }

    bool open_ = false;
};

} // namespace

View Ground::build(Context) const {
    // The frame comes first and fills the stack, so the padded child lies over it.
    return Stack{.key = key,
                 .name = name,
                 .children = {Positioned::fill(Painted{.paintKey = lookKey(*this), .paint = groundPainter(*this)}),
                              Pad{padding, child}}};
}

View Page::build(Context) const {
    return Scroll{.padding = kPagePadding, .child = Column{.gap = kPageGap, .children = children}};
}

View Card::build(Context context) const {
    const auto& colors = tempiColors(context);
    View content = child;
    // Without a title the card is its child alone: the subtitle, the icon and `trailing` are shown
    // with a title only.
    if (!title.isEmpty()) {
        const View heading =
            Column{.gap = 2, .children = {textIfAny(title, TempiTextStyles::title()), mutedIfAny(subtitle)}};
        const View header =
            Row{.gap = 10, .children = {Icon{icon, 18, colors.muted}, Expanded{.child = heading}, trailing}};
        content = Column{.gap = 12, .children = {header, child}};
    }
    return Surface{
        .fill = colors.surface, .border = colors.border, .radius = kCardRadius, .padding = padding, .child = content};
}

View TintedBox::build(Context context) const {
    const auto& colors = tempiColors(context);
    const QColor hue = color.isValid() ? color : colors.tone(tone);
    // A dark theme gets a slightly stronger wash, 0.09 against 0.06; the border is the same in
    // both.
    return Surface{.fill = withAlpha(hue, colors.isDark() ? 0.09 : 0.06),
                   .border = withAlpha(hue, 0.26),
                   .radius = kControlRadius,
                   .padding = padding,
                   .child = child};
}

TextStyle Pill::labelStyle(QColor hue) {
    return TempiTextStyles::label(hue);
}

View Pill::build(Context context) const {
    const auto& colors = tempiColors(context);
    const QColor hue = color.isValid() ? color : colors.tone(tone);
    return Surface{
        .fill = colors.tint(hue),
        .radius = 11,
        .padding = {9, 3},
        .child = Row{.gap = 5,
                     .children = {when(dot, Dot{hue, 6}), Icon{icon, 14, hue}, textIfAny(label, labelStyle(hue), 1)}}};
}

View IconTile::build(Context context) const {
    // No icon, no tile: EmptyState and MetricTile pass their icon on untested and rely on this.
    if (icon == Icons::none) return {};
    const auto& colors = tempiColors(context);
    const QColor hue = color.isValid() ? color : colors.accent;
    // Corners and icon scale with the tile: the default 32 gives a radius of 8 and an icon of 18.
    // The icon's size is a whole number, so 40 gives 22, and it must multiply before it divides,
    // as 9 / 16 alone is 0.
    return Surface{
        .fill = colors.tint(hue),
        .radius = size / 4.0,
        .child = Box{.width = size, .height = size, .align = Qt::AlignCenter, .child = Icon{icon, size * 9 / 16, hue}}};
}

View Notice::build(Context context) const {
    const View symbol = Icon{icon == Icons::none ? iconOf(tone) : icon, 18, tempiColors(context).tone(tone)};
    const View words = Column{
        .gap = 2, .children = {textIfAny(title, TempiTextStyles::strong()), textIfAny(text, TempiTextStyles::body())}};
    const View message = Row{.gap = 10, .align = Cross::start, .children = {symbol, Expanded{.child = words}}};
    // With no action there is nothing to place, so the width need not be known.
    if (!action) return TintedBox{.tone = tone, .padding = {12, 10}, .child = message};

    // The action's place depends on the width on offer, so the choice is made inside ByWidth. At
    // 480 the action stands beside the text, at 479 it goes below. The message and the action are
    // copied in, as the closure outlives this call.
    return TintedBox{.tone = tone,
                     .padding = {12, 8},
                     .child = ByWidth{[message, action = action](Context, int width) -> View {
                         if (width >= kNoticeSideBySide)
                             return Row{.gap = 12, .children = {Expanded{.child = message}, action}};
                         return Column{.gap = 8,
                                       .children = {message, Row{.justify = Justify::end, .children = {action}}}};
                     }}};
}

View ErrorBox::build(Context) const {
    // A null onRetry gives an empty action, and Notice then takes its plain form without a button.
    return Notice{.text = text,
                  .tone = Tone::danger,
                  .action =
                      when(bool(onRetry), Button{.label = u"Réessayer"_s, .icon = Icons::refresh, .onTap = onRetry})};
}

View ErrorLine::build(Context context) const {
    return Text{.text = text, .style = TempiTextStyles::body(tempiColors(context).error())};
}

View EmptyState::build(Context context) const {
    const auto& colors = tempiColors(context);
    // Centres the lines within each text; the column's cross alignment centres the text as a block
    // and would leave wrapped lines ragged.
    const auto centred = [](const QString& words, const TextStyle& style) {
        return when(!words.isEmpty(), Text{.text = words, .style = style, .align = Qt::AlignHCenter});
    };
    const View content = Column{.gap = 8,
                                .align = Cross::center,
                                .children = {IconTile{icon, colors.muted, 40}, centred(title, TempiTextStyles::title()),
                                             centred(text, TempiTextStyles::body(colors.muted)), action}};
    return Align{.child = Box{.maxWidth = 460, .padding = 24, .child = content}};
}

View MetricTile::build(Context context) const {
    const auto& colors = tempiColors(context);
    // The value shrinks to fit, while the label is held to one line and the detail to two.
    const View figures =
        Column{.gap = 1,
               .children = {Text{.text = label, .style = TempiTextStyles::label(colors.muted), .maxLines = 1},
                            Text{.text = value, .style = TempiTextStyles::heading(valueColor), .shrinksToFit = true},
                            mutedIfAny(detail, 2)}};
    return Pressable{
        .tooltip = tooltip,
        .fill = colors.surface,
        .border = colors.border,
        .radius = kCardRadius,
        .padding = 12,
        .onTap = onTap,
        .child =
            Row{.gap = 10, .align = Cross::start, .children = {IconTile{icon, color}, Expanded{.child = figures}}}};
}

View ListRow::build(Context context) const {
    const auto& colors = tempiColors(context);
    const View words =
        Column{.gap = 1, .children = {textIfAny(title, {13, selected ? 600 : 500}, 1), mutedIfAny(subtitle, 2)}};
    // `leading` beats the icon; for the icon's colour, selection beats `ink`, which beats the
    // muted default.
    const View symbol =
        leading ? leading : Icon{icon, 18, selected ? colors.accent : (ink.isValid() ? ink : colors.muted)};
    // A row with `content` drops the symbol and the words but keeps `trailing`. The title becomes
    // the label only when the row can be tapped.
    return Pressable{.label = onTap ? title : QString(),
                     .role = QAccessible::ListItem,
                     .checked = selected,
                     .autofocus = autofocus,
                     .dimmed = dimmed,
                     .fill = selected ? colors.tint(colors.accent) : QColor(Qt::transparent),
                     .ink = ink,
                     .onTap = onTap,
                     .child = Box{.minHeight = height,
                                  .padding = {10, 6},
                                  .child = Row{.gap = 10,
                                               .children = {content ? View() : symbol,
                                                            Expanded{.child = content ? content : words}, trailing}}}};
}

View Divider::build(Context context) const {
    // One pixel thick across its axis, with `length` running along it.
    return Surface{.fill = tempiColors(context).border,
                   .child =
                       axis == Qt::Horizontal ? Box{.width = length, .height = 1} : Box{.width = 1, .height = length}};
}

std::shared_ptr<ViewState> Expander::createState() {
    return std::make_shared<ExpanderState>();
}

} // namespace tempi
