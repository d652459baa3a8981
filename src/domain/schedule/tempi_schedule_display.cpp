/*
 * Derives the matrix that the planning page shows from a loaded one, without changing its input:
 * each step copies the matrix, narrows or rewrites the copy's agents and week rows, and returns
 * it. The steps that do this here end by recomputing the totals from both weeks, since the copied
 * totals still describe the earlier rows. The order of steps matters for hours.
 * tempiScheduleDisplayScope converts the times a cell holds from the matrix's zone, while the
 * owner's fixed week copies the template's hours as they stand, so those are converted only if the
 * scope is applied afterwards.
 */
#include "domain/schedule/tempi_schedule_display.h"

#include "core/numbers.h"
#include "domain/zones/tempi_timezones.h"

#include <QHash>

namespace tempi {
namespace {

using Rows = QList<TempiScheduleWeekRow>;

// Works on its own copy of the cell. The date is needed because a zone's offset from UTC can
// change during the year, so a time without a date stays as it is. Weekday and date do not move: a
// time that falls on another day keeps its column and carries a day suffix instead.
TempiScheduleCell displayCell(TempiScheduleCell cell, const QString& scheduleZone, const QString& displayZone) {
    const auto convert = [&](const OptionalText& time) -> OptionalText {
        if (!time || !cell.dateForCurrentCycle) return time;
        return tempiScheduleDisplayTime(*time, *cell.dateForCurrentCycle, scheduleZone, displayZone);
    };
    cell.startTime = convert(cell.startTime);
    cell.endTime = convert(cell.endTime);
    return cell;
}

Rows keptRows(const Rows& rows, const QSet<QString>& kept, const QString& scheduleZone, const QString& displayZone) {
    Rows shown;
    for (TempiScheduleWeekRow row : rows) {
        if (!kept.contains(row.agentProfileId)) continue;
        for (TempiScheduleCell& cell : row.cells) cell = displayCell(cell, scheduleZone, displayZone);
        shown.append(std::move(row));
    }
    return shown;
}

QString comparableUid(const OptionalText& uid) {
    return normalized(uid);
}

// Replaces everything that depends on the shift, while week, weekday and date stay. Weekday 7 is
// the Sunday rest, with no hours and no expected work. The cleared canEdit makes
// tempiScheduleCellEditable refuse the cell.
TempiScheduleCell ownerCell(TempiScheduleCell cell, const TempiShiftTemplate& day) {
    const bool rest = cell.weekday == 7;
    cell.shiftCode = rest ? kTempiRestShift : kTempiDayShift;
    cell.shiftLabel = rest ? u"Repos"_s : day.label;
    cell.iconKey = rest ? u"rest"_s : u"sun"_s;
    cell.startTime = rest ? std::nullopt : OptionalText(day.startTime);
    cell.endTime = rest ? std::nullopt : OptionalText(day.endTime);
    cell.pauseMinutes = rest ? 0 : day.pauseMinutes;
    cell.expectedWorkMinutes = rest ? 0 : day.expectedWorkMinutes;
    cell.canEdit = false;
    return cell;
}

// Sort key of a name without its civility, so "Mme Martin" sorts under "martin". The blank
// required after the title keeps "Marc" from losing its first letter.
QString nameKey(const TempiScheduleAgent& agent) {
    static const QRegularExpression kCivility(u"^(mme|m|mr|madame|monsieur)\\.?\\s+"_s);
    return normalized(agent.displayLabel).remove(kCivility);
}

} // namespace

QString tempiScheduleDisplayTime(const QString& time, QDate date, const QString& scheduleZone,
                                 const QString& displayZone) {
    if (scheduleZone == displayZone) return time;
    const QStringList parts = time.split(u':');
    const auto hour = parseInt(parts.value(0));
    const auto minute = parseInt(parts.value(1));
    // value() gives an empty text for a missing part, so the checks above cannot read out of
    // range. Text that does not parse goes back unchanged. Anything after a second colon is
    // dropped from a converted time.
    if (parts.size() < 2 || !hour || !minute) return time;
    const Instant instant = tempiTimelineUtcInstant(
        DateTime(WallClock(date.year(), date.month(), date.day(), *hour, *minute)), scheduleZone);
    const WallClock local = tempiNowForTimezone(displayZone, instant);
    // Whole days between the cell's date and the date in the display zone. With a display zone
    // three hours behind, "01:00" becomes "22:00" of the day before, the offset is -1 and the
    // result "22:00 (-1 j)".
    const qint64 offset = date.daysTo(local.date());
    const QString clock = u"%1:%2"_s.arg(padded(local.hour()), padded(local.minute()));
    if (offset == 0) return clock;
    // A negative number brings its own minus sign; the plus has to be written.
    return clock + (offset > 0 ? u" (+%1 j)"_s : u" (%1 j)"_s).arg(offset);
}

TempiTeamScheduleMatrix tempiScheduleDisplayScope(const TempiTeamScheduleMatrix& matrix,
                                                  const std::optional<QSet<QString>>& allowedUserUids,
                                                  const QString& timezone) {
    const QString displayZone = tempiResolveTimezone(timezone);
    TempiTeamScheduleMatrix shown = matrix;
    shown.timezone = displayZone;
    shown.agents.clear();
    QSet<QString> kept;
    for (const TempiScheduleAgent& agent : matrix.agents) {
        // An empty set keeps nobody, unlike no set at all. The uid is compared exactly here.
        if (allowedUserUids && (!agent.userUid || !allowedUserUids->contains(*agent.userUid))) continue;
        shown.agents.append(agent);
        kept.insert(agent.agentProfileId);
    }
    // The source zone comes from matrix, as shown.timezone already holds the display zone and
    // would make the conversion do nothing.
    shown.week1 = keptRows(matrix.week1, kept, matrix.timezone, displayZone);
    shown.week2 = keptRows(matrix.week2, kept, matrix.timezone, displayZone);
    shown.totals = tempiScheduleTotals(shown.week1 + shown.week2);
    return shown;
}

QList<TempiScheduleDayTotal> tempiScheduleDayTotals(const QList<TempiScheduleWeekRow>& rows) {
    // Seven zeroed entries, so a weekday without cells still has its place. Weekday 1 goes to
    // index 0, and the range check below keeps a stray weekday from indexing outside the list.
    QList<TempiScheduleDayTotal> totals(7);
    for (const TempiScheduleWeekRow& row : rows) {
        for (const TempiScheduleCell& cell : row.cells) {
            if (cell.weekday < 1 || cell.weekday > 7) continue;
            TempiScheduleDayTotal& day = totals[cell.weekday - 1];
            day.dayCount += cell.shiftCode == kTempiDayShift;
            day.nightCount += cell.shiftCode == kTempiNightShift;
            day.restCount += cell.shiftCode == kTempiRestShift;
        }
    }
    return totals;
}

bool tempiHasSelectedScheduleUser(const OptionalText& userUid) {
    return !comparableUid(userUid).isEmpty();
}

std::optional<TempiTeamScheduleMatrix>
tempiScheduleForSelectedUser(const std::optional<TempiTeamScheduleMatrix>& matrix, const OptionalText& userUid) {
    // No selection, or a blank one, means the whole matrix. A uid that matches no agent gives the
    // matrix for an empty list of agents instead.
    if (!matrix || !tempiHasSelectedScheduleUser(userUid)) return matrix;
    QList<TempiScheduleAgent> agents;
    for (const TempiScheduleAgent& agent : matrix->agents)
        if (agent.userUid && comparableUid(agent.userUid) == comparableUid(userUid)) agents.append(agent);
    return tempiMatrixForAgents(*matrix, agents);
}

// Applies only to owners who are active and not archived, and only with an active "day" template
// to copy from; otherwise the matrix comes back as it was.
TempiTeamScheduleMatrix tempiScheduleWithOwnerWeeklyRest(const TempiTeamScheduleMatrix& matrix) {
    QSet<QString> owners;
    for (const TempiScheduleAgent& agent : matrix.agents)
        if (normalized(agent.roleCode) == u"owner" && agent.isActive && !agent.isArchived)
            owners.insert(agent.agentProfileId);
    const auto day = matrix.shiftTemplate(u"day"_s);
    if (owners.isEmpty() || !day || !day->isActive) return matrix;

    const auto rested = [&](Rows rows) {
        for (TempiScheduleWeekRow& row : rows)
            if (owners.contains(row.agentProfileId))
                for (TempiScheduleCell& cell : row.cells) cell = ownerCell(cell, *day);
        return rows;
    };
    TempiTeamScheduleMatrix shown = matrix;
    shown.week1 = rested(matrix.week1);
    shown.week2 = rested(matrix.week2);
    shown.totals = tempiScheduleTotals(shown.week1 + shown.week2);
    return shown;
}

QString tempiSchedulePeopleOrderLabel(TempiSchedulePeopleOrder order) {
    switch (order) {
    case TempiSchedulePeopleOrder::schedule: return u"Ordre du planning"_s;
    case TempiSchedulePeopleOrder::nameAscending: return u"Nom : A → Z"_s;
    case TempiSchedulePeopleOrder::nameDescending: return u"Nom : Z → A"_s;
    }
    return {};
}

// Filters and orders the agents first, then makes the rows of both weeks follow that list.
TempiTeamScheduleMatrix TempiSchedulePeopleFilter::apply(const TempiTeamScheduleMatrix& matrix) const {
    QList<TempiScheduleAgent> agents;
    for (const TempiScheduleAgent& agent : matrix.agents)
        if (!agentIds || agentIds->contains(agent.agentProfileId)) agents.append(agent);

    const bool byName = order != TempiSchedulePeopleOrder::schedule;
    if (byName) {
        const bool descending = order == TempiSchedulePeopleOrder::nameDescending;
        // The profile id settles equal names, so the order does not depend on the input.
        // Descending swaps the operands; negating the comparison would call equal elements smaller
        // than each other, which a sort does not allow.
        stableSort(agents, [&](const TempiScheduleAgent& a, const TempiScheduleAgent& b) {
            const auto left = std::pair(nameKey(a), a.agentProfileId);
            const auto right = std::pair(nameKey(b), b.agentProfileId);
            return descending ? right < left : left < right;
        });
    }
    // Serves twice: as the set of agents whose rows stay, and as their rank when sorting by name.
    // In schedule order the rows keep the order they had.
    QHash<QString, int> positions;
    for (int index = 0; index < agents.size(); ++index) positions.insert(agents[index].agentProfileId, index);

    const auto rows = [&](Rows list) {
        list.removeIf([&](const TempiScheduleWeekRow& row) { return !positions.contains(row.agentProfileId); });
        if (byName)
            stableSort(list, [&](const TempiScheduleWeekRow& a, const TempiScheduleWeekRow& b) {
                return positions.value(a.agentProfileId) < positions.value(b.agentProfileId);
            });
        return list;
    };
    TempiTeamScheduleMatrix shown = matrix;
    shown.agents = agents;
    shown.week1 = rows(matrix.week1);
    shown.week2 = rows(matrix.week2);
    shown.totals = tempiScheduleTotals(shown.week1 + shown.week2);
    return shown;
}

bool tempiSchedulePersonMatches(const TempiScheduleAgent& agent, const QString& search) {
    // A blank search matches everybody. Label and code are joined by a space, so a search may run
    // from the end of one into the start of the other.
    const QString wanted = normalized(search);
    return wanted.isEmpty() ||
           (agent.displayLabel + u' ' + agent.agentCode.value_or(QString())).toLower().contains(wanted);
}

QHash<QString, QString> tempiPlanningAvatarUrls(const QList<TempiScheduleAgent>& agents,
                                                const TempiAgentProfilesResult& profiles) {
    QList<const TempiAgentProfile*> candidates;
    // Profiles without a workspace count as candidates too. The pointers refer into profiles and
    // are used only during this call.
    for (const TempiAgentProfile& profile : profiles.agents)
        if (!profile.workspaceId || *profile.workspaceId == profiles.workspaceId) candidates.append(&profile);

    QHash<QString, QString> urls;
    for (const TempiScheduleAgent& agent : agents) {
        const auto matching = [&](auto same) {
            QList<const TempiAgentProfile*> found;
            for (const TempiAgentProfile* profile : candidates)
                if (same(*profile)) found.append(profile);
            return found;
        };
        auto found = matching([&](const TempiAgentProfile& p) { return p.agentProfileId == agent.agentProfileId; });
        // The user uid is tried only when no profile has the agent's id. Two profiles with the
        // same id are ambiguous, and the agent then gets no entry, as with a blank address.
        if (found.isEmpty() && !isBlank(agent.userUid))
            found = matching([&](const TempiAgentProfile& p) { return p.userUid == agent.userUid; });
        if (found.size() != 1) continue;
        if (const QString url = trimmed(found.first()->avatarUrl); !url.isEmpty())
            urls.insert(agent.agentProfileId, url);
    }
    return urls;
}

} // namespace tempi
