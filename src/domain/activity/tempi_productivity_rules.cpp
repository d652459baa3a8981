#include "domain/activity/tempi_productivity_rules.h"

#include "core/numbers.h"
#include "core/text.h"

namespace tempi {
namespace {

const QString kTimelinePolicyVersion = u"r22a.v1"_s;

} // namespace

double tempiCanonicalProductivityPct(qint64 part, qint64 whole) {
    return whole < 1 ? 0 : clamp(double(part) * 100 / double(whole), 0, 100);
}

double tempiTrackedProductivityPercent(qint64 productive, qint64 tracked) {
    return tempiCanonicalProductivityPct(productive, tracked);
}

bool tempiIsFraudNetProductivityAlgorithmVersion(QStringView version) {
    // Each cell of a month's table asks about its row, and the backend writes the name as it stands.
    if (version == kTempiFraudNetAlgorithmVersion) return true;
    return version.trimmed().compare(kTempiFraudNetAlgorithmVersion, Qt::CaseInsensitive) == 0;
}

bool tempiIsR32aProductivityAlgorithmVersion(QStringView version) {
    constexpr QStringView kPrefix = u"r32a.";
    version = version.trimmed();
    return version.size() > kPrefix.size() && version.startsWith(kPrefix, Qt::CaseInsensitive);
}

QString tempiProductivityPolicyAlgorithmVersion(const QString& version) {
    const QString name = normalized(version);
    return name == u"r32a.v1" || name == kTempiFraudNetAlgorithmVersion ? kTimelinePolicyVersion : name;
}

bool tempiUsesToleranceTimeline(const QString& version) {
    return tempiIsR32aProductivityAlgorithmVersion(version) || normalized(version).startsWith(u"r22a.");
}

bool tempiProductivityProjectionMatchesPolicy(const QString& expectedVersion, const QString& projectionVersion) {
    const QString expected = normalized(expectedVersion);
    return expected == normalized(projectionVersion) ||
           expected == tempiProductivityPolicyAlgorithmVersion(projectionVersion);
}

qint64 tempiToleratedAbsentSeconds(const TempiToleratedTime& seconds) {
    const qint64 neutral = clamp(seconds.rawNeutral - seconds.effectiveNeutral, 0, seconds.tolerated);
    const qint64 inactive = clamp(seconds.rawInactive - seconds.effectiveInactive, 0, seconds.tolerated - neutral);
    return clamp(seconds.tolerated - neutral - inactive, 0, seconds.tolerated);
}

} // namespace tempi
