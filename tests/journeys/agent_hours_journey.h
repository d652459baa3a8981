// The hours that the sweeps save in an agent's hours dialog, from the roster or from the planning: days from 06:45,
// nights from 21:45.
#pragma once

#include "sandbox/company/people.h"
#include "support/app/driver.h"

namespace tempi {

/// In the open dialog.
inline void fillTheSweptHours(Driver& app) {
    app.fill(u"tempi-hours-day-start", u"06:45"_s);
    app.fill(u"tempi-hours-night-start", u"21:45"_s);
}

/// Whether every day and night of `member` has them, as saved once or more.
inline bool holdsTheSweptHours(const sandbox::Member& member) {
    bool any = false;
    for (const auto& week : member.rotation)
        for (const auto& day : week) {
            if (day.kind == sandbox::ShiftKind::rest) continue;
            const int start = day.kind == sandbox::ShiftKind::day ? 6 * 60 + 45 : 21 * 60 + 45;
            if (!day.customHours || day.customHours->startMinute != start) return false;
            any = true;
        }
    return any;
}

} // namespace tempi
