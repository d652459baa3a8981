// What content is set on: cards, boxes, pills, notices, rows and the empty and failed looks.
#pragma once

#include "ui/kit/icon.h"
#include "ui/kit/theme.h"

namespace tempi {

/// A section's content: one scrolling column of cards, with the page's margins.
struct Page {
    QString key;
    QString name;
    Views children;

    View build(Context) const;
};

/// A rounded frame with a border, under its child: the ground of cards and boxes. It looks as a `Surface` of the same
/// fill, border and radius does, but paints on a widget of its own beside its child rather than around it.
struct Ground {
    QString key;
    QString name;
    QColor fill;
    QColor border;
    double radius = 0;
    Insets padding;
    View child;

    View build(Context) const;
};

struct Card {
    QString key;
    QString name;
    QString title;
    QString subtitle;
    Icons icon = Icons::none;
    Insets padding = kCardPadding;
    /// At the right of the title.
    View trailing;
    View child;

    View build(Context context) const;
};

/// A box washed with the tone's colour, or with `color`.
struct TintedBox {
    QString key;
    QString name;
    Tone tone = Tone::neutral;
    QColor color;
    Insets padding = 12;
    View child;

    View build(Context context) const;
};

/// A state or a tag, in the tone's colour or in `color`.
struct Pill {
    QString key;
    QString name;
    QString label;
    Icons icon = Icons::none;
    Tone tone = Tone::neutral;
    QColor color;
    bool dot = false;

    /// How its label is styled, in its hue.
    static TextStyle labelStyle(QColor hue);

    View build(Context context) const;
};

/// An icon on a washed square: the emblem of a tile, a card or a dialog.
struct IconTile {
    Icons icon = Icons::none;
    QColor color;
    int size = 32;

    View build(Context context) const;
};

struct Notice {
    QString key;
    QString name;
    QString title;
    QString text;
    Tone tone = Tone::info;
    /// By default the tone's own.
    Icons icon = Icons::none;
    View action;

    View build(Context context) const;
};

/// The failed look. With `onRetry` it offers "Réessayer".
struct ErrorBox {
    QString key;
    QString name;
    QString text;
    Callback<> onRetry;

    View build(Context) const;
};

/// A failure told in one line of the error colour, among the rows of a list that stays in place.
struct ErrorLine {
    QString key;
    QString name;
    QString text;

    View build(Context context) const;
};

/// The empty look, in the middle of the room there is.
struct EmptyState {
    QString key;
    QString name;
    QString title;
    QString text;
    Icons icon = Icons::inbox;
    View action;

    View build(Context context) const;
};

struct MetricTile {
    QString key;
    QString name;
    QString label;
    QString value;
    QString detail;
    QString tooltip;
    Icons icon = Icons::none;
    /// Of the icon.
    QColor color;
    QColor valueColor;
    Callback<> onTap;

    View build(Context context) const;
};

struct ListRow {
    QString key;
    QString name;
    QString title;
    QString subtitle;
    Icons icon = Icons::none;
    bool selected = false;
    bool autofocus = false;
    bool dimmed = false;
    QColor ink;
    Callback<> onTap;
    /// In place of the icon.
    View leading;
    /// In place of the icon, the title and the subtitle, for a row that draws itself; the title still names it.
    View content;
    View trailing;
    /// The least.
    int height = kControlHeight;

    View build(Context context) const;
};

struct Divider {
    Qt::Orientation axis = Qt::Horizontal;
    /// By default all there is.
    int length = kFill;

    View build(Context context) const;
};

/// A heading that shows or hides its child.
struct Expander {
    QString key;
    QString name;
    QString title;
    QString subtitle;
    bool initiallyOpen = false;
    View leading;
    View child;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
