// Signs that something is under way.
#pragma once

#include <QColor>

#include "ui/view/view.h"

namespace tempi {

/// A thin bar, as wide as there is room. Without a `value` between 0 and 1 it sweeps.
struct ProgressBar {
    QString name = u"tempi-progress"_s;
    std::optional<double> value;
    int height = 3;
    QColor color;

    View build(Context context) const;
};

/// A ring. Without a `value` between 0 and 1 it turns.
struct Spinner {
    QString name = u"tempi-spinner"_s;
    std::optional<double> value;
    int size = 24;
    /// The colour of the text around, in place of the accent.
    bool inheritsColor = false;

    View build(Context context) const;
};

/// One line that says what is being loaded, beside a spinner.
struct LoadingLine {
    QString message;

    View build(Context context) const;
};

/// The loading look of a list or a section.
struct LoadingState {
    QString message;

    View build(Context) const;
};

} // namespace tempi
