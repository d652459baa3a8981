/*
 * Names enumerators, finds the rotation week, classifies resources and edits a member's teams; the
 * name lists are indexed by enumerator, so both must keep the same order.
 */
#include "sandbox/company/people.h"

#include "core/literals.h"
#include "sandbox/company/account.h"
#include "sandbox/company/resources.h"

#include <algorithm>

namespace tempi::sandbox {

QString nameOf(Visibility visibility) {
    return std::array{u"none"_s, u"self"_s, u"team"_s, u"all"_s}[size_t(visibility)];
}

QString nameOf(Platform platform) {
    return platform == Platform::windows ? u"windows"_s : u"android"_s;
}

QString nameOf(Productivity productivity) {
    return std::array{u"productive"_s, u"neutral"_s, u"unproductive"_s}[size_t(productivity)];
}

int Workspace::weekNumber(QDate day) const {
    // Julian day 0 is a Monday.
    const qint64 weeks = day.toJulianDay() / 7 - rotationAnchor.toJulianDay() / 7;
    // Weeks at an even distance share the anchor's number, the others get the other one: 3 - 1 is
    // 2. A week before the anchor gives -1, which counts as odd too.
    return weeks % 2 == 0 ? rotationAnchorWeek : 3 - rotationAnchorWeek;
}

Productivity Workspace::classify(const Resource& resource) const {
    // The most specific name wins: page address, then domain, then application.
    for (const QString& name : {resource.pageUrl, resource.domain, resource.appName}) {
        if (const auto set = classifications.constFind(name.toLower()); set != classifications.cend()) return *set;
    }
    return resource.productivity;
}

void Member::setPrimaryTeam(const QString& team) {
    if (team == teamId) return;
    const qsizetype place = teamIds.indexOf(teamId);
    if (place >= 0) teamIds.removeAt(place);
    // The new team takes the former one's place unless it is listed already: with A as primary,
    // [A, B] becomes [C, B] for C, but [B] for B.
    if (!team.isEmpty() && !teamIds.contains(team)) teamIds.insert(place >= 0 ? place : teamIds.size(), team);
    teamId = team;
}

const Device* Member::device(Platform platform) const {
    const auto found = std::ranges::find(devices, platform, &Device::platform);
    return found == devices.end() ? nullptr : &*found;
}

} // namespace tempi::sandbox
