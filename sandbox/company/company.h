// The generated company, from which every answer of the sandbox derives.
#pragma once

#include "sandbox/company/account.h"
#include "sandbox/company/activity.h"
#include "sandbox/company/people.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>

#include <deque>
#include <optional>

namespace tempi::sandbox {

struct CompanyOptions {
    quint64 seed = 2024;
    int members = 25; // of the first workspace; the second always has four
};

class Company {
public:
    /// Activity begins three months before the day of `now()` and runs up to the present minute.
    explicit Company(CompanyOptions options = {});

    /// Deques, so that adding a team or a member leaves pointers to the others valid.
    std::deque<User> users;
    std::deque<Workspace> workspaces;
    std::deque<Team> teams;
    std::deque<Member> members;
    QList<Adjustment> adjustments; // a later one covers an earlier one
    QSet<QString> hiddenScreenshotIds;

    const User& user(Account account) const;
    const User* findUser(const QString& uid) const;
    Workspace* findWorkspace(const QString& id);
    const Workspace* findWorkspace(const QString& id) const;
    Team* findTeam(const QString& id);
    const Team* findTeam(const QString& id) const;
    /// By user uid, member id, agent profile id, or "agent-profile:" followed by the last.
    Member* findMember(const QString& reference);
    const Member* findMember(const QString& reference) const;
    const Workspace& workspaceOf(const Member& member) const;

    bool mayOpen(const User& user, const Workspace& workspace) const;
    bool maySee(const User& user, const Member& member) const;
    /// Who may see a member's pay, the one rule of every procedure that returns an amount: the owners see
    /// everyone's, anyone else their own alone.
    bool maySeePay(const User& user, const Member& member) const;
    QList<const Member*> visibleMembers(const User& user, const Workspace& workspace) const;
    /// The active members of the team, counted alike by every page: each member of several teams counts in each.
    int memberCount(const Team& team) const;

    QDate firstDay() const { return firstDay_; }

    /// What the planning expected of the member on that day of their workspace; none on a rest day. A day that has
    /// begun keeps the schedule it had then, whatever the planning became since.
    std::optional<Shift> shiftOn(const Member& member, QDate day) const;
    /// What the planning as it stands now gives that day: the two-week rotation that the planning page edits.
    std::optional<Shift> rotationShiftOn(const Member& member, QDate day) const;
    /// Every write to the planning of a workspace, its rotation, its shift hours or its anchor, calls this first,
    /// so that the days that have begun keep their schedule and the change applies to the days to come.
    void keepPastSchedule(const Workspace& workspace);

    struct PlannedWork {
        qint64 seconds = 0;
        /// Whether a shift begins within the span. A local day on which none does is a rest day, though it may
        /// hold the end of the night before.
        bool beginsShift = false;
    };
    /// The planned work of the member that lies within the span, whichever days its shifts began on: a night
    /// counts on each day that it covers, and a day on which the clocks go back holds an hour more of it.
    PlannedWork plannedWork(const Member& member, Span span) const;
    qint64 plannedSeconds(const Member& member, Span span) const { return plannedWork(member, span).seconds; }

    /// What the member did in the span, up to the present minute: in order, without overlaps, cut to
    /// the span, with the manual adjustments and the workspace's classifications applied.
    QList<Segment> activity(const Member& member, Span span, std::optional<Platform> platform = {}) const;

    /// The same for the stretch of work that began on that day, even where it ends after midnight.
    QList<Segment> workday(const Member& member, QDate day) const;
    /// That stretch: from the hour at which workdays part on that day to the same hour on the next.
    Span workdaySpan(const Member& member, QDate day) const;

    /// Every write that changes a member's figures calls `touch`, so that cached days go stale.
    void touch(const Member& member) { ++revisions_[member.userUid]; }
    void touch(const Workspace& workspace) { ++revisions_[workspace.id]; }
    int revisionOf(const Member& member) const;

private:
    /// The planning of a workspace as it stood up to the end of `lastDay`, in the zone of the workspace.
    struct PastSchedule {
        QDate lastDay;
        Workspace workspace;                // its shift templates and its anchor
        QHash<QString, Rotation> rotations; // by user uid
    };
    const PastSchedule* pastScheduleOf(const Workspace& workspace, QDate day) const;
    /// What the member's devices follow: the rotation they kept to at first, then the planning of each day to come
    /// from the first change of their workspace's planning on.
    std::optional<Shift> workedShiftOn(const Member& member, QDate day) const;
    QList<Segment> recorded(const Member& member, QDate day) const;

    QDate firstDay_;
    Workspace foundingWorkspace_; // the shifts as they were at first, which the members keep to
    QHash<QString, int> revisions_;
    QHash<QString, QList<PastSchedule>> pastSchedules_; // by workspace id, the earliest first
    mutable QHash<std::pair<quint64, qint64>, QList<Segment>> recorded_;
};

} // namespace tempi::sandbox
