// How long a member was expected to work on a day.
#pragma once

#include "core/json.h"
#include "core/literals.h"

namespace tempi {

struct TempiExpectedWorkDay {
    QString workspaceId;
    QString userUid;
    QDate localDay;
    QString timezone;
    std::optional<qint64> expectedWorkSeconds;
    QString expectedWorkSource = u"unknown"_s;
    std::optional<double> greenThresholdPct;
    QString thresholdSource = u"unavailable"_s;

    /// Throws `FormatError` without a member or a day, or with seconds that are not a count.
    static TempiExpectedWorkDay fromMap(const Json& row);

    QString key() const;
    /// True when no work was expected because the day is a planned day off, not because nothing is known.
    bool isRestDay() const;
    bool operator==(const TempiExpectedWorkDay&) const = default;
};

/// The sum over distinct member days. Nothing when there are none, when one is unknown or when two disagree.
std::optional<qint64> tempiTotalExpectedWorkSeconds(const QList<TempiExpectedWorkDay>& days);

} // namespace tempi
