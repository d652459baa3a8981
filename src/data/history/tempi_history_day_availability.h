// What can be said of a day for which the history has no figures.
#pragma once

#include "core/text.h"

#include <QDate>

namespace tempi {

/// `loading` is an `unknown` day of a calendar whose read has not ended yet: it is not known to be unavailable.
enum class TempiHistoryDayAvailability { known, completeEmpty, future, unknown, loading };

/// After today in that zone: such a day has no figures to ask for.
bool tempiHistoryDayIsToCome(QDate day, const QString& timezone);

/// `completeEmpty` only when the backend has said so of every one of the members. Never `known`.
TempiHistoryDayAvailability tempiEmptyHistoryDayAvailability(QDate day, const QString& timezone,
                                                             const OptionalText& cacheScopeKey = {},
                                                             const QStringList& userUids = {});

/// Whose days a calendar shows, as provided to its cards.
struct TempiHistoryDayAvailabilityScope {
    QStringList userUids;
    QString timezone;
    OptionalText cacheScopeKey;
    /// The calendar's days are still being read.
    bool loading = false;

    /// The nearest one above a view, which is then rebuilt with it.
    static auto maybeOf(auto context) { return context.template find<TempiHistoryDayAvailabilityScope>(); }

    /// As `forEmptyDay` says `future`, without reading any member's day.
    bool isToCome(QDate day) const { return tempiHistoryDayIsToCome(day, timezone); }

    TempiHistoryDayAvailability forEmptyDay(QDate day) const {
        const auto availability = tempiEmptyHistoryDayAvailability(day, timezone, cacheScopeKey, userUids);
        return loading && availability == TempiHistoryDayAvailability::unknown ? TempiHistoryDayAvailability::loading
                                                                               : availability;
    }
};

} // namespace tempi
