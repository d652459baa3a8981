// The colours, text styles and measures that every screen is drawn with.
#pragma once

#include "ui/view/text.h"

namespace tempi {

inline constexpr int kControlHeight = 34;
inline constexpr int kControlRadius = 8;
inline constexpr int kCardRadius = 10;
inline constexpr int kCardPadding = 16;
/// Around a section's content, and between its cards.
inline constexpr int kPagePadding = 16;
inline constexpr int kPageGap = 12;

enum class TempiThemeMode { dark, grey, light };

/// What a colour means.
enum class Tone { neutral, accent, success, info, warning, danger };

struct TempiThemeColors {
    QColor background;
    QColor panel;
    QColor surface;
    QColor surface2;
    QColor border;
    QColor text;
    QColor muted;
    QColor accent;
    QColor synthesis;
    QColor team;
    QColor payroll;
    QColor admin;

    static const TempiThemeColors& of(TempiThemeMode mode);

    bool isDark() const { return background.lightness() < 128; }
    QColor error() const;
    QColor scrim() const;
    /// The ground and the border of something that is typed in or chosen from.
    QColor field() const;
    QColor outline() const;
    QColor tone(Tone tone) const;

    /// The ground of a filled button, which carries white.
    static QColor solid(Tone tone = Tone::accent);

    /// A wash of `color` on which `color` itself stays readable.
    QColor tint(QColor color) const;

    bool operator==(const TempiThemeColors&) const = default;
};

/// The colours in force at `context`, which is rebuilt when they change.
const TempiThemeColors& tempiColors(const Context& context);

QColor withAlpha(QColor color, double alpha);
QColor mixed(QColor from, QColor to, double share);

/// Unless given a colour, they take that of the text around.
namespace TempiTextStyles {
TextStyle caption(QColor color = {}); // 11, for axes and badges
TextStyle label(QColor color = {});   // 12
TextStyle body(QColor color = {});    // 13
TextStyle strong(QColor color = {});  // 13, semibold
TextStyle title(QColor color = {});   // 15
TextStyle heading(QColor color = {}); // 18
TextStyle display(QColor color = {}); // 22
} // namespace TempiTextStyles

/// Secondary text: small and muted.
struct Muted {
    QString name;
    QString text;
    Qt::Alignment align = Qt::AlignLeft;
    int maxLines = kUnbounded;

    /// How its text is styled: a label's size, muted, of regular weight.
    static TextStyle style(const TempiThemeColors& colors);

    View build(Context context) const;
};

/// A label and its value in one text, the label muted: one fact in a line of facts.
struct Fact {
    QString label;
    QString value;
    /// Of the value.
    TextStyle style = TempiTextStyles::body();

    View build(Context context) const;
};

/// The theme that the user chose; reach it through processWide<TempiThemeChoice>().
struct TempiThemeChoice : ValueNotifier<TempiThemeMode> {};

/// The root of a window: the chosen colours, the fonts, the tooltips and the transient messages.
struct TempiTheme {
    View child;

    View build(Context context) const;
};

} // namespace tempi
