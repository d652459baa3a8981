/*
 * Holds the company's records, decides who may see them, and works out shifts and activity on
 * demand. Generated days pass from recorded through activity, which cuts them to a span and lays
 * classifications and adjustments over them. Planning is kept in two forms: the current one on
 * members and workspaces, and copies of earlier ones in pastSchedules_. keepPastSchedule has to
 * run before a change to the planning, since it copies what it finds.
 */
#include "sandbox/company/company.h"

#include "sandbox/company/founding.h"

#include <algorithm>
#include <utility>

namespace tempi::sandbox {

namespace {

constexpr int kMonthsOfHistory = 3;
// Counts the entries of recorded_, one for each member and day, not calendar days.
constexpr int kMostDaysKept = 30'000;
// Workdays part at this hour: the night shift has ended and the day shift has not begun.
constexpr int kWorkdayOffset = 5 * kHour;
constexpr QStringView kProfilePrefix = u"agent-profile:";

// Gives a pointer into the list itself, const if the list is, or null when nothing matches.
template <class List, class Test>
auto* findIn(List& list, Test test) {
    const auto found = std::ranges::find_if(list, test);
    return found == list.end() ? nullptr : &*found;
}

template <class List>
auto* findById(List& list, const QString& id) {
    return findIn(list, [&](const auto& item) { return item.id == id; });
}

template <class List>
auto* findByReference(List& members, QStringView reference) {
    // Only the prefix is removed: what follows it is still compared with all three ids.
    if (reference.startsWith(kProfilePrefix)) reference = reference.sliced(kProfilePrefix.size());
    return findIn(members, [&](const Member& member) {
        return member.userUid == reference || member.agentProfileId == reference || member.memberId == reference;
    });
}

std::optional<Shift> shiftIn(const Rotation& rotation, const Workspace& workspace, QDate day) {
    // Week numbers and weekdays count from 1, Monday being 1, while the rotation is indexed from
    // 0.
    const PlanCell& cell = rotation[workspace.weekNumber(day) - 1][day.dayOfWeek() - 1];
    if (cell.kind == ShiftKind::rest) return std::nullopt;
    const ShiftTemplate& pattern = cell.kind == ShiftKind::day ? workspace.dayShift : workspace.nightShift;
    // Custom hours replace those of the template, but the shift keeps the template's label.
    return shiftOf(day, workspace.timezone, cell.kind, pattern.label, cell.customHours.value_or(pattern.hours));
}

// Cutting leaves origin alone, so both halves of a split segment still carry the identity of the
// whole.
void appendCut(QList<Segment>& segments, Segment segment, Span bounds) {
    segment.span = segment.span.cutTo(bounds);
    if (!segment.span.isEmpty()) segments.append(segment);
}

// `bounds` holds every segment; the adjustment replaces what lies within its own span.
QList<Segment> covered(const QList<Segment>& segments, const Adjustment& adjustment, int index, Span bounds) {
    // An adjustment from 09:20 to 09:40 over a segment from 09:00 to 10:00 leaves 09:00 to 09:20,
    // the manual piece, and 09:40 to 10:00. Adding them in that order keeps the row sorted.
    // Without a kind, the middle stays a gap.
    QList<Segment> result;
    for (const Segment& segment : segments) appendCut(result, segment, {bounds.begin, adjustment.span.begin});
    if (adjustment.kind) {
        appendCut(result,
                  {.span = adjustment.span,
                   .origin = adjustment.span.begin,
                   .adjustment = index,
                   .kind = *adjustment.kind,
                   .platform = adjustment.platform},
                  bounds);
    }
    for (const Segment& segment : segments) appendCut(result, segment, {adjustment.span.end, bounds.end});
    return result;
}

} // namespace

Company::Company(CompanyOptions options) : firstDay_(dayOf(presentMinute(), u"UTC"_s).addMonths(-kMonthsOfHistory)) {
    found(*this, options);
    // A copy, so that later edits to the first workspace leave the founding shifts as they were.
    // It needs at least one workspace to exist by now.
    foundingWorkspace_ = workspaces.front();
}

const User& Company::user(Account account) const {
    // The demo accounts come first, in the order of Account, and stay there whatever becomes of them: the outsider
    // who creates a workspace is its owner from then on.
    return users.at(size_t(account));
}

const User* Company::findUser(const QString& uid) const {
    return findIn(users, [&](const User& user) { return user.uid == uid; });
}

Workspace* Company::findWorkspace(const QString& id) {
    return findById(workspaces, id);
}
const Workspace* Company::findWorkspace(const QString& id) const {
    return findById(workspaces, id);
}
Team* Company::findTeam(const QString& id) {
    return findById(teams, id);
}
const Team* Company::findTeam(const QString& id) const {
    return findById(teams, id);
}
Member* Company::findMember(const QString& reference) {
    return findByReference(members, reference);
}
const Member* Company::findMember(const QString& reference) const {
    return findByReference(members, reference);
}

const Workspace& Company::workspaceOf(const Member& member) const {
    // Dereferences the result unchecked: every member must carry the id of a workspace in the
    // list.
    return *findWorkspace(member.workspaceId);
}

bool Company::mayOpen(const User& user, const Workspace& workspace) const {
    // Comes first, so that even the owner of a workspace is refused while their visibility is
    // none.
    if (user.visibility == Visibility::none) return false;
    return user.account == Account::internalOwner || workspace.ownerUid == user.uid || workspace.id == user.workspaceId;
}

bool Company::maySee(const User& user, const Member& member) const {
    if (!mayOpen(user, workspaceOf(member))) return false;
    return user.visibility == Visibility::all || user.uid == member.userUid ||
           (user.visibility == Visibility::team && member.belongsTo(user.teamId));
}

bool Company::maySeePay(const User& user, const Member& member) const {
    // Being an owner does not widen the view: the member has to be visible to the user first.
    return maySee(user, member) && (user.isOwner() || user.uid == member.userUid);
}

int Company::memberCount(const Team& team) const {
    return int(std::ranges::count_if(
        members, [&](const Member& member) { return member.active && !member.archived && member.belongsTo(team.id); }));
}

// Inactive and archived members are included, unlike in memberCount, so a caller that wants them
// gone has to filter.
QList<const Member*> Company::visibleMembers(const User& user, const Workspace& workspace) const {
    QList<const Member*> visible;
    for (const Member& member : members) {
        if (member.workspaceId == workspace.id && maySee(user, member)) visible.append(&member);
    }
    return visible;
}

std::optional<Shift> Company::shiftOn(const Member& member, QDate day) const {
    const Workspace& workspace = workspaceOf(member);
    if (const PastSchedule* past = pastScheduleOf(workspace, day)) {
        // Someone with no rotation in the copy, such as a member added since, falls back on their
        // present one.
        return shiftIn(past->rotations.value(member.userUid, member.rotation), past->workspace, day);
    }
    return shiftIn(member.rotation, workspace, day);
}

std::optional<Shift> Company::rotationShiftOn(const Member& member, QDate day) const {
    return shiftIn(member.rotation, workspaceOf(member), day);
}

void Company::keepPastSchedule(const Workspace& workspace) {
    const QDate today = dayOf(presentMinute(), workspace.timezone);
    // This creates the entry if there is none, but the function never leaves it empty: either it
    // already holds a schedule or one is appended below. workedShiftOn relies on that when it
    // calls first().
    QList<PastSchedule>& past = pastSchedules_[workspace.id];
    // A second change on the same day leaves it the schedule that it began with.
    if (!past.isEmpty() && past.last().lastDay >= today) return;
    PastSchedule kept{.lastDay = today, .workspace = workspace};
    for (const Member& member : members) {
        if (member.workspaceId == workspace.id) kept.rotations.insert(member.userUid, member.rotation);
    }
    past.append(kept);
}

const Company::PastSchedule* Company::pastScheduleOf(const Workspace& workspace, QDate day) const {
    const auto known = pastSchedules_.constFind(workspace.id);
    if (known == pastSchedules_.cend()) return nullptr;
    // The list ascends by lastDay, so the first match is the schedule in force. With copies up to
    // 5 and 12 March, 8 March finds the second, and 13 March finds none and uses the current
    // planning.
    const auto covering = std::ranges::find_if(*known, [&](const PastSchedule& past) { return day <= past.lastDay; });
    return covering == known->cend() ? nullptr : &*covering;
}

std::optional<Shift> Company::workedShiftOn(const Member& member, QDate day) const {
    const auto changes = pastSchedules_.constFind(member.workspaceId);
    // With a first change on 5 March, that day still follows the founding shifts and 6 March is
    // the first to follow the planning.
    if (changes != pastSchedules_.cend() && day > changes->first().lastDay) return shiftOn(member, day);
    return shiftIn(member.workedRotation, foundingWorkspace_, day);
}

Company::PlannedWork Company::plannedWork(const Member& member, Span span) const {
    const QString& zone = workspaceOf(member).timezone;
    PlannedWork planned;
    // A shift ends before the end of the day after its own.
    for (QDate day = dayOf(span.begin, zone).addDays(-1); day <= dayOf(span.end - 1, zone); day = day.addDays(1)) {
        // Take nights from 22:00 to 06:00 with a 30-minute pause at 02:00. A local day between two
        // of them gets 5.5 hours from the night before and 2 from its own, 27,000 seconds in all,
        // and only its own sets beginsShift.
        if (const auto shift = shiftOn(member, day)) {
            planned.seconds += shift->plannedSecondsWithin(span);
            planned.beginsShift = planned.beginsShift || span.contains(shift->span.begin);
        }
    }
    return planned;
}

QList<Segment> Company::activity(const Member& member, Span span, std::optional<Platform> platform) const {
    const Workspace& workspace = workspaceOf(member);
    // The lower bound lies a year before the first generated day, which leaves room for
    // adjustments to time that has no recording.
    span = span.cutTo({spanOf(firstDay_.addYears(-1), workspace.timezone).begin, presentMinute()});
    if (span.isEmpty()) return {};

    QList<Segment> segments;
    const QDate last = dayOf(span.end, workspace.timezone);
    // Starts a day early, since a night shift that began the day before may reach into the span.
    for (QDate day = dayOf(span.begin, workspace.timezone).addDays(-1); day <= last; day = day.addDays(1)) {
        const QList<Segment> all = recorded(member, day);
        if (all.isEmpty() || all.last().span.end <= span.begin) continue;
        for (const Segment& segment : all) {
            if (segment.span.begin >= span.end) break;
            appendCut(segments, segment, span);
        }
    }
    // Has to precede the adjustments, which bring their own kind and have no resource to classify.
    if (!workspace.classifications.isEmpty()) {
        for (Segment& segment : segments) {
            if (segment.resource) segment.kind = TimeKind(workspace.classify(*segment.resource));
        }
    }
    // Goes in list order, so that a later adjustment covers an earlier one. The index is stored in
    // the segment as its link back, so it must match the position in adjustments.
    for (int index = 0; index < adjustments.size(); ++index) {
        const Adjustment& adjustment = adjustments[index];
        if (adjustment.span.overlaps(span) && adjustment.userUid == member.userUid) {
            segments = covered(segments, adjustment, index, span);
        }
    }
    // Comes last, so that an adjustment on one platform first displaces what the other recorded
    // beneath it. Idle, private and disconnected stretches from generateWorkday carry the default
    // platform, windows, and are filtered as such.
    if (platform) segments.removeIf([&](const Segment& segment) { return segment.platform != *platform; });
    return segments;
}

QList<Segment> Company::workday(const Member& member, QDate day) const {
    return activity(member, workdaySpan(member, day));
}

Span Company::workdaySpan(const Member& member, QDate day) const {
    const Span span = spanOf(day, workspaceOf(member).timezone);
    // Both ends move by the same amount, so one workday ends exactly where the next begins.
    return {span.begin + kWorkdayOffset, span.end + kWorkdayOffset};
}

int Company::revisionOf(const Member& member) const {
    // Both counters only grow, so touching either the member or their workspace gives a number not
    // returned before for that member, as long as they stay in that workspace.
    return 1 + revisions_.value(member.userUid) + revisions_.value(member.workspaceId);
}

QList<Segment> Company::recorded(const Member& member, QDate day) const {
    if (day < firstDay_ || day < member.hiredOn) return {};
    // The seed stands for the member here, so two members with the same seed would share their
    // days.
    const std::pair key{member.seed, day.toJulianDay()};
    if (const auto known = recorded_.constFind(key); known != recorded_.cend()) return *known;

    // Dropping everything costs only time, because generateWorkday gives the same day again for
    // the same member and shift.
    if (recorded_.size() >= kMostDaysKept) recorded_.clear();
    const auto shift = workedShiftOn(member, day);
    // Rest days and absences are kept too, as empty lists. Entries outlive a change of planning
    // because activity asks for no day after today, and a change announced through
    // keepPastSchedule first applies tomorrow.
    return recorded_[key] = shift ? generateWorkday(member, *shift) : QList<Segment>();
}

} // namespace tempi::sandbox
