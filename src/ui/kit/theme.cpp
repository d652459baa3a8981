/*
 * Turns the chosen theme mode into colours and hands the mode, the body text style and the tooltip
 * look down the view tree. TempiTheme reads the process-wide choice and watches it, so a new
 * choice rebuilds it and provides the new mode; views below get their colours from tempiColors(),
 * which looks that mode up. The palettes are static and shared by reference, and further shades
 * are picked by isDark() or blended from palette entries.
 */
#include "ui/kit/theme.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

#include "core/process_wide.h"
#include "platform/assets.h"
#include "ui/kit/messages.h"
#include "ui/kit/tempi_font_warm_up.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

// The values follow the order in which TempiThemeColors declares its fields, so moving a field
// there shifts the colours without an error. QColor ignores the alpha of a QRgb, so 0x0F1218 comes
// out opaque.
TempiThemeColors palette(std::array<QRgb, 12> c) {
    return {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]};
}

// The initialiser of the local static runs on the first call alone, so each rebuild of the theme
// may call this. It needs a QApplication.
void installFonts() {
    [[maybe_unused]] static const bool installed = [] {
        for (const QFileInfo& file : QDir(assetPath(u"fonts"_s)).entryInfoList(QDir::Files))
            QFontDatabase::addApplicationFont(file.absoluteFilePath());
        // Comes after the loop, so that the family may be one that the loop has just registered.
        QApplication::setFont(TextStyle{.family = u"Inter"_s}.font());
        return true;
    }();
}

// The Builder puts off the colour lookup until there is a context, so the bubble takes the theme
// of the place where it is shown.
View tooltipBubble(const QString& text) {
    return Builder{[text](Context context) {
        const auto& colors = tempiColors(context);
        return Layer{.name = u"tempi-tooltip"_s,
                     .ignoresPointer = true,
                     .child = Surface{
                         .fill = colors.isDark() ? colors.surface2 : colors.surface,
                         .border = colors.outline(),
                         .radius = 6,
                         .padding = {10, 6},
                         .child = Text{.text = text, .style = TempiTextStyles::label(colors.text).withWeight(400)}}};
    }};
}

} // namespace

// The mode's number is the index, so the rows must stay in the order dark, grey, light, and a new
// mode needs its row at its own place. The reference holds until the program ends.
const TempiThemeColors& TempiThemeColors::of(TempiThemeMode mode) {
    static const TempiThemeColors kPalettes[] = {
        palette({0x0F1218, 0x151922, 0x1B202B, 0x242A38, 0x2F3747, 0xF2F4F8, 0xA0A9BC, //
                 0xFF6B8E, 0x4ADE9B, 0x38BDF8, 0xFBBF24, 0xB4A0FF}),
        palette({0x26292F, 0x2C3037, 0x33373F, 0x3D424B, 0x4C525D, 0xF5F6F8, 0xBCC2CD, //
                 0xFF94AE, 0x5EE6A8, 0x5CCBFA, 0xFCCB4B, 0xC5B6FF}),
        palette({0xF4F5F8, 0xFFFFFF, 0xFFFFFF, 0xEEF0F4, 0xDADEE6, 0x161A22, 0x586174, //
                 0xCC1F54, 0x08784F, 0x0272B0, 0x9A5B00, 0x6A48D7}),
    };
    return kPalettes[int(mode)];
}

// isDark() goes by the background, so grey counts as dark: 0x26292F has a lightness of about 42,
// under the limit of 128, while the light 0xF4F5F8 has 246.
QColor TempiThemeColors::error() const {
    return QColor(isDark() ? 0xFF9B8F : 0xC0281C);
}

QColor TempiThemeColors::field() const {
    return isDark() ? panel : surface;
}

QColor TempiThemeColors::outline() const {
    // In the dark palette the red goes from 47 towards 160 by 0.18, which gives about 67.
    return mixed(border, muted, 0.18);
}

QColor TempiThemeColors::scrim() const {
    return withAlpha(QColor(0x080A0F), isDark() ? 0.62 : 0.38);
}

// Some meanings share an entry with a domain colour: changing synthesis, team or payroll also
// changes success, info or warning.
QColor TempiThemeColors::tone(Tone tone) const {
    switch (tone) {
    case Tone::neutral: return muted;
    case Tone::accent: return accent;
    case Tone::success: return synthesis;
    case Tone::info: return team;
    case Tone::warning: return payroll;
    case Tone::danger: return error();
    }
    Q_UNREACHABLE();
}

// Takes the light palette in each mode, because its tones are dark enough to carry white: success
// is 0x08784F there but 0x4ADE9B in the dark one.
QColor TempiThemeColors::solid(Tone tone) {
    return tone == Tone::accent ? QColor(0xD9265C) : of(TempiThemeMode::light).tone(tone);
}

QColor TempiThemeColors::tint(QColor color) const {
    return withAlpha(color, isDark() ? 0.16 : 0.10);
}

const TempiThemeColors& tempiColors(const Context& context) {
    const auto mode = context.find<TempiThemeMode>();
    // With no mode provided above, the colours are the dark ones.
    return TempiThemeColors::of(mode ? *mode : TempiThemeMode::dark);
}

// Replaces the alpha that the colour had; it does not multiply the two.
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

// Blends the alpha too. A share of 0 gives `from` and 1 gives `to`; lerp extrapolates outside that
// range.
QColor mixed(QColor from, QColor to, double share) {
    const auto between = [share](float a, float b) { return std::lerp(a, b, float(share)); };
    return QColor::fromRgbF(between(from.redF(), to.redF()), between(from.greenF(), to.greenF()),
                            between(from.blueF(), to.blueF()), between(from.alphaF(), to.alphaF()));
}

// clang-format off
TextStyle TempiTextStyles::caption(QColor color) { return {11, 500, color}; }
TextStyle TempiTextStyles::label(QColor color)   { return {12, 500, color}; }
TextStyle TempiTextStyles::body(QColor color)    { return {13, 400, color}; }
TextStyle TempiTextStyles::strong(QColor color)  { return {13, 600, color}; }
TextStyle TempiTextStyles::title(QColor color)   { return {15, 600, color}; }
TextStyle TempiTextStyles::heading(QColor color) { return {18, 600, color}; }
TextStyle TempiTextStyles::display(QColor color) { return {22, 700, color}; }
// clang-format on

View Fact::build(Context context) const {
    // Nothing is put between the two, so the label brings its own space. The span covers just the
    // label's characters, and the value keeps `style`.
    return Text{.text = label + value,
                .style = style,
                .spans = {{0, int(label.size()), {.weight = 400, .color = tempiColors(context).muted}}}};
}

TextStyle Muted::style(const TempiThemeColors& colors) {
    return TempiTextStyles::label(colors.muted).withWeight(400);
}

View Muted::build(Context context) const {
    return Text{.text = text, .style = style(tempiColors(context)), .align = align, .maxLines = maxLines};
}

View TempiTheme::build(Context context) const {
    installFonts();
    tempiWarmFontsWhenIdle();
    const auto& choice = processWide<TempiThemeChoice>();
    context.watch(choice);
    const auto& colors = TempiThemeColors::of(choice.value());
    // The message host lies beneath the three Provides, so it can look up the mode, the text style
    // and the tooltips as the page does.
    const View page = MessageHost{Surface{.fill = colors.background, .child = child}};
    return Provide{choice.value(),
                   Provide{TempiTextStyles::body(colors.text), Provide{TooltipLook{tooltipBubble}, page}}};
}

} // namespace tempi
