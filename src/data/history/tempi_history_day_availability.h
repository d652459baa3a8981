// What can be said of a day for which the history has no figures.
#pragma once

#include "core/text.h"

#include <QDate>

namespace tempi {

/// `loading` is an `unknown` day of a calendar whose read has not ended yet: it is not known to be unavailable.
enum class TempiHistoryDayAvailability { known, completeEmpty, future, unknown, loading };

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

    TempiHistoryDayAvailability forEmptyDay(QDate day) const {
        const auto availability = tempiEmptyHistoryDayAvailability(day, timezone, cacheScopeKey, userUids);
        return loading && availability == TempiHistoryDayAvailability::unknown ? TempiHistoryDayAvailability::loading
                                                                               : availability;
    }
};

} // namespace tempi
