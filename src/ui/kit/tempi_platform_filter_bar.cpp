/*
 * Draws one round chip for each kind of device and reports which one was tapped. The bar turns
 * each kind into a PlatformIconFilter, handing over its count if there is one, whether it is the
 * selected kind, and a callback bound to that kind. The chip keeps no selection of its own: a tap
 * only calls onChanged, and the mark moves when the owner builds the bar again with another
 * `selected`. Icon, hue and count badge come from free functions that the header also offers to
 * other views.
 */
#include "ui/kit/tempi_platform_filter_bar.h"

#include "core/numbers.h"

#include "ui/kit/theme.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

// The chip is 10 larger than its disc, which leaves 5 on each side for the badge to sit in the
// corner.
constexpr int kChipSize = 48;
constexpr int kDiscSize = 38;
constexpr QColor kWindowsBlue{0x00, 0x78, 0xD4};
constexpr QColor kAndroidGreen{0xA4, 0xC6, 0x39};

struct PlatformIconFilter {
    TempiAgentPlatformFilter platform;
    std::optional<int> count;
    bool selected = false;
    Callback<> onTap;

    // Selection outranks hover: a selected disc is tinted at 0.24 even under the pointer, a merely
    // hovered one at 0.12. Focus outranks both for the border colour, so that keyboard focus can
    // still be seen on a selected chip.
    View disc(Interaction now, QColor hue, const TempiThemeColors& colors) const {
        const bool marked = selected || now.hovered;
        return Surface{.fill = marked ? withAlpha(hue, selected ? 0.24 : 0.12) : colors.surface2,
                       .border = now.focused ? colors.text : (marked ? hue : QColor()),
                       .borderWidth = selected || now.focused ? 2.0 : 1.0,
                       .radius = kDiscSize / 2.0,
                       .child = Box{.width = kDiscSize,
                                    .height = kDiscSize,
                                    .align = Qt::AlignCenter,
                                    .child = Icon{tempiAgentPlatformIcon(platform), 19, hue}}};
    }

    View build(Context context) const {
        // The builder is called with an interaction state after this method has set it up, so it
        // holds copies of the chip, the hue and the colours rather than `this`.
        const auto look = [chip = *this, hue = tempiAgentPlatformColor(context, platform),
                           colors = tempiColors(context)](Interaction now) -> View {
            const View square = Box{.width = kChipSize,
                                    .height = kChipSize,
                                    .align = Qt::AlignCenter,
                                    .child = chip.disc(now, hue, colors)};
            // The same stack with or without its count, so that a count arriving adds its badge and leaves the disc.
            const View badge =
                chip.count
                    ? View(Positioned{.top = 0, .right = 0, .child = tempiFilterCountBadge(*chip.count, hue, colors)})
                    : View();
            return Stack{.children = {square, badge}};
        };
        const QString label = tempiAgentPlatformLabel(platform);
        // The count goes into the spoken label as well as the tooltip, since the badge alone is
        // only a drawing.
        return Interactive{.name = u"tempi-platform-filter-"_s + tempiAgentPlatformName(platform),
                           .label = count ? u"%1, %2"_s.arg(label).arg(*count) : label,
                           .tooltip = count ? u"%1 : %2"_s.arg(label).arg(*count) : label,
                           .checked = selected,
                           .onTap = onTap,
                           .builder = look};
    }
};

} // namespace

// The height of 16 with a radius of 8 gives round ends. One digit stays near a circle, and longer
// numbers widen the badge from its minimum of 16.
View tempiFilterCountBadge(int count, QColor hue, const TempiThemeColors& colors) {
    return Surface{.fill = colors.surface,
                   .border = hue,
                   .radius = 8,
                   .child = Box{.height = 16,
                                .minWidth = 16,
                                .padding = {4, 0},
                                .child = Row{.children = {Text{.text = frenchInteger(count),
                                                               .style = {10, 700, colors.text},
                                                               .shrinksToFit = true}}}}};
}

Icons tempiAgentPlatformIcon(TempiAgentPlatformFilter platform) {
    switch (platform) {
    case TempiAgentPlatformFilter::windows: return Icons::desktop_windows;
    case TempiAgentPlatformFilter::android: return Icons::android;
    case TempiAgentPlatformFilter::other: return Icons::devices_other;
    // Leaves the switch for the generic icon below, which also serves any value that no case
    // matches.
    case TempiAgentPlatformFilter::all: break;
    }
    return Icons::devices;
}

QColor tempiAgentPlatformColor(const Context& context, TempiAgentPlatformFilter platform) {
    if (platform == TempiAgentPlatformFilter::windows) return kWindowsBlue;
    // `all` and `other` have no colour of their own and share the theme's accent.
    return platform == TempiAgentPlatformFilter::android ? kAndroidGreen : tempiColors(context).accent;
}

View TempiAgentsPlatformFilterBar::build(Context) const {
    using enum TempiAgentPlatformFilter;
    // `count` is a pointer to member, so that one lambda can read a different field of
    // TempiPlatformCounts for each chip.
    const auto chip = [this](TempiAgentPlatformFilter platform, int TempiPlatformCounts::* count) {
        // Binding an empty onChanged would give a callback that looks set, so without a listener
        // the chip gets an empty one.
        const Callback<> choose = onChanged ? Callback<>(std::bind_front(onChanged, platform)) : Callback<>();
        const std::optional<int> shown = counts ? std::optional((*counts).*count) : std::nullopt;
        return PlatformIconFilter{platform, shown, platform == selected, choose};
    };
    // `trailing` stands between the Android chip and the one for other devices, not at the end of
    // the bar.
    return Wrap{.gap = 8,
                .children = {chip(all, &TempiPlatformCounts::all), chip(windows, &TempiPlatformCounts::windows),
                             chip(android, &TempiPlatformCounts::android), trailing,
                             when(showOther, chip(other, &TempiPlatformCounts::other))}};
}

} // namespace tempi
