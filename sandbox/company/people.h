// Workspaces, teams, members and their planned work. Procedures that write edit these in place.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tempi::sandbox {

struct Resource;

enum class Platform : quint8 { windows, android };
enum class Productivity : quint8 { productive, neutral, unproductive };

/// The values are the planning's shift codes.
enum class ShiftKind : quint8 { rest = 0, day = 1, night = 2 };

QString nameOf(Platform platform);
QString nameOf(Productivity productivity);

/// Working hours in minutes from local midnight. An end at or before the start lies on the next day.
struct ShiftHours {
    int startMinute = 0;
    int endMinute = 0;
    int pauseMinutes = 0;

    int spanMinutes() const { return endMinute - startMinute + (endMinute > startMinute ? 0 : 24 * 60); }
    int workMinutes() const { return spanMinutes() - pauseMinutes; }
};

struct ShiftTemplate {
    QString id;
    QString code; // "day" or "night"
    QString label;
    ShiftHours hours;
};

/// One day of the two-week rotation.
struct PlanCell {
    ShiftKind kind = ShiftKind::rest;
    std::optional<ShiftHours> customHours;
    /// Closed to changes, such as a day already paid: shown as not editable, and a write to it is refused.
    bool locked = false;
};

/// Indexed by week number - 1, then by ISO weekday - 1.
using Rotation = std::array<std::array<PlanCell, 7>, 2>;

struct Workspace {
    QString id;
    QString name;
    QString timezone;
    QString ownerUid;
    ShiftTemplate dayShift;
    ShiftTemplate nightShift;
    QDate rotationAnchor; // a day of the week whose number is `rotationAnchorWeek`
    int rotationAnchorWeek = 1;
    /// What the owners changed: an application's name, a domain or a page address, in lower case.
    QHash<QString, Productivity> classifications;
    /// Stamped on every bucket and projection row; the runtime policy must state the same.
    int toleranceSeconds = 132;
    int settingsRevision = 1;
    /// The note out of 20 that earns the whole salary; one less up to the trainees' ceiling.
    double thresholdNote = 18;
    double traineeSalaryCeilingFcfa = 100'000;

    double thresholdNoteFor(double salaryFcfa) const {
        return thresholdNote - (salaryFcfa <= traineeSalaryCeilingFcfa);
    }
    int weekNumber(QDate day) const;
    Productivity classify(const Resource& resource) const;
};

struct Team {
    QString id;
    QString workspaceId;
    QString name;
    QString description;
    QString iconKey;
    QString colorHex;
    bool active = true;
};

struct Device {
    QString id;
    Platform platform = Platform::windows;
    QString hostname;
    QString appVersion;
};

/// What a member mostly does, which decides the applications and sites of their day.
enum class Trade : quint8 { sales, support, operations };

/// What sets one member's days apart from another's. Each is a chance from 0 to 1.
struct Habits {
    double lateness = 0;
    double absence = 0;
    double distraction = 0;
    double idleness = 0;
    double phoneUse = 0;
};

struct Member {
    QString userUid;
    QString memberId;
    QString agentProfileId;
    QString workspaceId;
    /// The primary team, which the profile names; empty without one.
    QString teamId;
    /// Every team that the member belongs to: the primary one, and those that the member pages add. A member of
    /// two teams is planned, listed and counted in each.
    QStringList teamIds;
    QString firstName;
    QString lastName;
    QString civility; // "Mme" or "M"
    QString email;
    QString agentCode;
    QString jobTitle;
    QString roleCode;   // "manager" or "agent"
    QString avatarPath; // in the bucket "avatars"; empty for a member without a portrait
    double salaryFcfa = 0;
    QDate hiredOn;
    bool active = true;
    bool archived = false;
    Rotation rotation;
    QList<Device> devices;

    /// The days are generated from these. Until the planning of the workspace first changes, they follow the
    /// rotation as it was at first; from then on each day follows the planning that it began with.
    quint64 seed = 0;
    Trade trade = Trade::sales;
    Habits habits;
    Rotation workedRotation;

    QString displayName() const { return firstName + u' ' + lastName; }
    const Device* device(Platform platform) const;
    bool belongsTo(const QString& team) const { return !team.isEmpty() && teamIds.contains(team); }
    /// Makes `team` the primary one, in place of the former among the member's teams; empty for none.
    void setPrimaryTeam(const QString& team);
};

} // namespace tempi::sandbox
