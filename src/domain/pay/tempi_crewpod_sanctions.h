// Sanctions that come from the Crewpod team inbox: slow replies and declared absences.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

// The edited values; one that could not be read is absent.
struct TempiCrewpodReplySanctionDraft {
    std::optional<int> delayMinutes;
    std::optional<double> amountPercent;
    std::optional<int> warningsBeforeSanction;
    std::optional<int> unassignAfterMinutes;
    std::optional<int> creditEveryMinutes;
    std::optional<int> creditMaxPerShift;
};

struct TempiCrewpodReplySanctionSettings {
    QString workspaceId;
    bool enabled = false;
    int delayMinutes = 5;
    double amountPercent = 0.625;
    int warningsBeforeSanction = 2;
    bool canEdit = false;
    int pauseDayMinutes = 60;
    int pauseNightMinutes = 240;
    int delayConversations = 10;
    std::optional<int> delayMaxMinutes;
    int unassignAfterMinutes = 30;
    std::optional<int> creditEveryMinutes;
    std::optional<int> creditMaxPerShift;
    std::optional<int> creditReplyMinutes;

    static TempiCrewpodReplySanctionSettings fromMap(const Json& row);
    // The message for the first value that is out of range.
    static OptionalText validate(const TempiCrewpodReplySanctionDraft& draft);
    bool operator==(const TempiCrewpodReplySanctionSettings&) const = default;
};

struct TempiCrewpodAbsenceLimits {
    int absenceAfterMinutes = 10;
    int pauseMaxPerShift = 1;
    int toiletMaxPerShift = 4;
    int clientMaxPerShift = 3;

    static TempiCrewpodAbsenceLimits fromMap(const Json& row);
    bool operator==(const TempiCrewpodAbsenceLimits&) const = default;
};

// One agent's absences of a day: how many of each kind, and their total length.
struct TempiCrewpodAbsenceDay {
    QString agentName;
    std::optional<QDate> day;
    int pause = 0;
    int toilet = 0;
    int client = 0;
    int unjustified = 0;
    int minutes = 0;

    static TempiCrewpodAbsenceDay fromMap(const Json& row);
    bool operator==(const TempiCrewpodAbsenceDay&) const = default;
};

} // namespace tempi
