// What can be said of a day for which the history has no figures.
#pragma once

#include "core/text.h"

#include <QDate>

namespace tempi {

enum class TempiHistoryDayAvailability { known, completeEmpty, future, unknown };

/// `completeEmpty` only when the backend has said so of every one of the members. Never `known`.
TempiHistoryDayAvailability tempiEmptyHistoryDayAvailability(QDate day, const QString& timezone,
                                                             const OptionalText& cacheScopeKey = {},
                                                             const QStringList& userUids = {});

/// Whose days a calendar shows, as provided to its cards.
struct TempiHistoryDayAvailabilityScope {
    QStringList userUids;
    QString timezone;
    OptionalText cacheScopeKey;

    /// The nearest one above a view, which is then rebuilt with it.
    static auto maybeOf(auto context) { return context.template find<TempiHistoryDayAvailabilityScope>(); }

    TempiHistoryDayAvailability forEmptyDay(QDate day) const {
        return tempiEmptyHistoryDayAvailability(day, timezone, cacheScopeKey, userUids);
    }
};

} // namespace tempi
