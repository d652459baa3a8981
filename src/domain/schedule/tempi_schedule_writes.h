// Changes to the cells of a planning, and the keys by which equal changes are recognised.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiScheduleCellWrite {
    QString agentProfileId;
    int weekNo = 0;
    int weekday = 0;
    int shiftCode = 0;
    OptionalText shiftTemplateId;
    OptionalText customStartTime;
    OptionalText customEndTime;
    std::optional<int> customPauseMinutes;

    QString cellKey() const;
    QString mutationKey() const;
    JsonObject toPayload() const;
    bool operator==(const TempiScheduleCellWrite&) const = default;
};

// The last write of each cell, in the order of the cell keys.
QList<TempiScheduleCellWrite> tempiCanonicalScheduleWrites(const QList<TempiScheduleCellWrite>& writes);
QString tempiScheduleWritesMutationKey(const QString& prefix, const QList<TempiScheduleCellWrite>& writes);

} // namespace tempi
