// One line of the reference export, whose texts the backend has already laid out.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

// Dates and times stay texts here, so they suit display but have to be parsed before anyone sorts
// or sums them.
struct TempiDeskTimeExportRow {
    QString date;
    qint64 id = 0;
    QString name;
    OptionalText email;
    qint64 groupId = 0;
    OptionalText group;
    OptionalText profileUrl;
    bool isOnline = false;
    OptionalText arrived;
    OptionalText left;
    OptionalText late;
    OptionalText onlineTime;
    OptionalText offlineTime;
    OptionalText desktimeTime;
    OptionalText atWorkTime;
    OptionalText afterWorkTime;
    OptionalText beforeWorkTime;
    OptionalText productiveTime;
    // Percentages and the like come as numbers or not at all; an empty value is not 0.
    std::optional<double> productivity;
    std::optional<double> efficiency;
    OptionalText workStarts;
    OptionalText workEnds;
    OptionalText notes;
    OptionalText activeProject;

    // Fills the fields in the order of declaration, which designated initializers require.
    static TempiDeskTimeExportRow fromMap(const Json& row);
    bool operator==(const TempiDeskTimeExportRow&) const = default;
};

} // namespace tempi
