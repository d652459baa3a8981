// The mark of a planning cell: whether the agent is online today, or how a past day compares with its plan.
#pragma once

#include "domain/schedule/tempi_schedule_history.h"

namespace tempi {

enum class TempiScheduleDayStatusKind { liveOnline, liveOffline, complete, partial, absent };

struct TempiScheduleDayStatus {
    TempiScheduleDayStatusKind kind = TempiScheduleDayStatusKind::liveOffline;
    // Lines that join the cell's tooltip.
    QString details;
    // What a screen reader says of the mark.
    QString label;

    bool operator==(const TempiScheduleDayStatus&) const = default;
};

// "complete", as the marks are named.
QString tempiScheduleDayStatusName(TempiScheduleDayStatusKind kind);

TempiScheduleDayStatus tempiScheduleLiveStatus(bool online);

// None for a future day, a day without history, or while the history is not loaded.
std::optional<TempiScheduleDayStatus> tempiScheduleDayStatusFor(const TempiScheduleAgent* agent,
                                                                const TempiScheduleCell& cell,
                                                                const TempiScheduleHistorySnapshot& history,
                                                                bool online, const QString& timezone, QDate today);

} // namespace tempi
