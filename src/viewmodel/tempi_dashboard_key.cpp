/*
 * Joins the parts of a dashboard scope into one text separated by bars, and reads the period,
 * actor, member and workspace back out of it by position. The writer and both readers depend on
 * the same order of parts. Small helpers beside them word dates, flags and a short hash of the
 * key.
 */
#include "viewmodel/tempi_dashboard_key.h"

#include "core/literals.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

// Positions in the list that text() joins. A part inserted before one of them moves it, and the
// constant has to move along.
constexpr int kActorPart = 0;
constexpr int kStartPart = 3;
constexpr int kEndPart = 4;
constexpr int kMemberPart = 5;
constexpr int kWorkspacePart = 7;

// Written when no member is chosen and compared again in tempiDashboardKeyConcerns, so both must
// use this one constant.
const QString kSeveralMembers = u"team"_s;

} // namespace

// An absent value gets a word of its own, which keeps the number of parts fixed. The text also
// changes when the tolerance fingerprint arrives or accessRevision moves, so snapshots from before
// are no longer found under the new key.
QString TempiDashboardKey::text() const {
    const QString roleWithoutWorkspace = selfOnly ? u"self"_s : u"workspace"_s;
    return QStringList{actorUid.value_or(u"anonymous"_s),
                       timezonePreference,
                       timezone,
                       tempiRangeStartText(range),
                       tempiRangeEndText(range),
                       memberUid.value_or(kSeveralMembers),
                       teamId.value_or(u"all-groups"_s),
                       workspaceId.value_or(u"default-workspace"_s),
                       workspace ? workspace->role : roleWithoutWorkspace,
                       workspace ? workspace->accessMode : u"current"_s,
                       workspace && workspace->isSupportMode() ? u"support"_s : u"current"_s,
                       toleranceFingerprint.value_or(u"tolerance-loading"_s),
                       tempiAnalyticsGrainName(grain),
                       selfOnly ? u"self"_s : u"admin"_s,
                       u"team-boundary-v1:" + QString::number(accessRevision)}
        .join(u'|');
}

std::optional<DateRange> tempiDashboardKeyRange(const QString& key) {
    const QStringList parts = key.split(u'|');
    // value() gives an empty text for a missing part, so a short key needs no size check here.
    const auto start = parseDate(parts.value(kStartPart));
    const auto end = parseDate(parts.value(kEndPart));
    if (!start || !end) return {};
    return DateRange{*start, *end};
}

bool tempiDashboardKeyConcerns(const QString& key, const QString& actorUid, const QString& workspaceId,
                               const QStringList& userUids) {
    const QStringList parts = key.split(u'|');
    // The size test must come first, because it guards the indexing that follows.
    return parts.size() > kWorkspacePart && parts[kActorPart] == actorUid && parts[kWorkspacePart] == workspaceId &&
           (parts[kMemberPart] == kSeveralMembers || userUids.contains(parts[kMemberPart]));
}

QString vmDashboardScopeHash(const QString& key) {
    // The hash is cut to 32 bits and padded with zeros: 0x1f becomes "0000001f". Two keys can
    // share the same digits.
    return u"%1"_s.arg(quint32(qHash(key)), 8, 16, QChar(u'0'));
}

QString tempiRangeStartText(DateRange range) {
    return toIso(DateTime(range.start));
}

QString tempiRangeEndText(DateRange range) {
    return toIso(tempiDayEnd(range.end));
}

QString tempiFlagText(bool flag) {
    return flag ? u"true"_s : u"false"_s;
}

} // namespace tempi
