// How the agents' names fit the agent column: the size each shrinks to, whether it still overflows and the text cut
// to its room. A row is built again at every edit, pick and scroll, so each name is measured once for each width of
// the column and each font, and a renamed agent or a narrower column is simply measured anew.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>

namespace tempi {

struct TempiScheduleNameFit {
    double size = 0;
    bool overflows = false;
    // Cut at the largest size to the room that the fitted size leaves, so that painting only scales it.
    QString cut;

    bool operator==(const TempiScheduleNameFit&) const = default;
};

class TempiScheduleNameFits {
public:
    static constexpr double kLargestSize = 14;
    static constexpr double kSmallestSize = 10;
    static constexpr double kSizeStep = 0.5;
    static constexpr int kWeight = 800;

    /// The fit of a shown name in a room of that width.
    TempiScheduleNameFit fit(const QString& name, double width);
    /// The name's width at the smallest size, which sizes the agent column.
    double smallestWidth(const QString& name);
    /// Measures the name at its smallest and largest sizes, which the agent column and most fits read.
    void measure(const QString& name);
    /// Whether both are already known in the names' font.
    bool knows(const QString& name);
    /// Loads the font at each size that a name may shrink to, which the first fits would otherwise do in a frame.
    void prepareSizes();
    /// How many names were measured since the last change of font: what a test sees of the cache.
    int measured() const { return measured_; }

private:
    double widthAt(const QString& name, double size);
    double largestWidth(const QString& name);
    /// Forgets every measure when the names' font is no longer the one they were measured in.
    void followFont();

    QFont font_;
    QHash<QString, TempiScheduleNameFit> fits_;
    QHash<QString, double> widths_;
    QHash<QString, double> largestWidths_;
    int measured_ = 0;
};

/// The fits of the whole program, which the week cards share.
TempiScheduleNameFits& tempiScheduleNameFits();

} // namespace tempi
