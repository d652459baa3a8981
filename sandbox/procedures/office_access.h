// The owner's exceptions and the mode of each workspace's office access, which the tests also read through
// Sandbox::state.
#pragma once

#include "core/text.h"
#include "sandbox/company/calendar.h"

namespace tempi::sandbox {

struct OfficeExceptions {
    Epoch unlockedUntil = 0;
    Epoch extendedUntil = 0;
    QDate seatReleasedOn;
};

struct OfficeEvent {
    Epoch at = 0;
    QString name;
    OptionalText userUid;
};

struct Office {
    QString mode = u"observe"_s;
    QHash<QString, OfficeExceptions> exceptions; // by user uid
    QList<OfficeEvent> ownersEvents;             // the latest first
};

struct Offices {
    QHash<QString, Office> byWorkspace;
};

} // namespace tempi::sandbox
