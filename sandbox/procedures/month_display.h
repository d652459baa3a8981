// The backend's cache of monthly calculations. Some members' months are not calculated until they are asked for
// alone: a page lists them as stale, or not at all calculated, and a read of one of them alone calculates it. A test
// names its own members; the demo picks a few.
#pragma once

#include <QDate>
#include <QSet>
#include <QString>

namespace tempi::sandbox {

struct MonthDisplayState {
    /// Picks, among each workspace's members, some whose month is stale and some that cannot be calculated.
    bool demo = true;
    /// Agent profile ids whose month stays stale until it is read alone.
    QSet<QString> stale;
    /// Whose month cannot be calculated: a page lists it as unknown, and a read of it alone finds nothing.
    QSet<QString> uncomputable;
    /// The months calculated since, by agent profile id and first day.
    QSet<std::pair<QString, QDate>> warmed;
};

} // namespace tempi::sandbox
