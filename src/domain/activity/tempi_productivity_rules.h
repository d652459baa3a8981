// Productivity percentages, and the versions of the calculation that figures come from.
#pragma once

#include "core/literals.h"

namespace tempi {

/// The current calculation, which leaves confirmed fraud out of productive time.
inline const QString kTempiFraudNetAlgorithmVersion = u"r32a.fraudnet.v1"_s;
/// Stands in for a version while the backend is still calculating a day.
inline const QString kTempiPendingAlgorithmVersion = u"calculation.pending"_s;
/// The version of a figure that names none.
inline const QString kTempiLegacyAlgorithmVersion = u"legacy"_s;

/// `part` in percent of `whole`, within 0..100; 0 when there is no whole.
double tempiCanonicalProductivityPct(qint64 part, qint64 whole);
double tempiTrackedProductivityPercent(qint64 productive, qint64 tracked);

// Versions compare trimmed and lower-cased.
bool tempiIsFraudNetProductivityAlgorithmVersion(QStringView version);
bool tempiIsR32aProductivityAlgorithmVersion(QStringView version);
/// The version of the tolerance policy that a calculation applies.
QString tempiProductivityPolicyAlgorithmVersion(const QString& version);
/// True when the tolerance follows a timeline of changes, which its settings revision alone identifies.
bool tempiUsesToleranceTimeline(const QString& version);
bool tempiProductivityProjectionMatchesPolicy(const QString& expectedVersion, const QString& projectionVersion);

struct TempiToleratedTime {
    qint64 effectiveInactive = 0;
    qint64 effectiveNeutral = 0;
    qint64 rawInactive = 0;
    qint64 rawNeutral = 0;
    qint64 tolerated = 0;
};

/// The tolerated seconds that were taken from neither neutral nor inactive time.
qint64 tempiToleratedAbsentSeconds(const TempiToleratedTime& seconds);

} // namespace tempi
