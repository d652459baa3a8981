// Text on screen. It is always plain, so nothing that comes from outside can become markup.
#pragma once

#include <QColor>
#include <QFont>

#include "ui/view/view.h"

namespace tempi {

/// What is left unset comes from the nearest Provide<TextStyle>.
struct TextStyle {
    int size = 0;
    /// 400 is regular, 700 bold.
    int weight = 0;
    QColor color;
    double letterSpacing = 0;
    bool struckOut = false;
    QString family;

    TextStyle over(const TextStyle& base) const;
    TextStyle withColor(QColor other) const { return TextStyle{.color = other}.over(*this); }
    TextStyle withWeight(int other) const { return TextStyle{.weight = other}.over(*this); }
    TextStyle withSize(int other) const { return TextStyle{.size = other}.over(*this); }

    /// For painting text by hand.
    QFont font() const;

    bool operator==(const TextStyle&) const = default;
};

/// A stretch of a text in another style.
struct TextSpan {
    int start = 0;
    int length = 0;
    TextStyle style;

    bool operator==(const TextSpan&) const = default;
};

/// Wraps to the available width. What exceeds `maxLines` ends in an ellipsis.
struct Text {
    QString key;
    QString name;
    QString text;
    TextStyle style;
    QList<TextSpan> spans;
    Qt::Alignment align = Qt::AlignLeft;
    int maxLines = kUnbounded;
    /// One line, in a smaller size where it would not fit: for figures, which an ellipsis would falsify.
    bool shrinksToFit = false;

    bool operator==(const Text&) const = default;
    static std::shared_ptr<Element> createElement();
};

} // namespace tempi
