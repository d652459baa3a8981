/*
 * Reads how long members were expected to work and adds the days up without hiding gaps. `fromMap`
 * rejects rows that cannot be tied to a member and a day, and `tempiTotalExpectedWorkSeconds` uses
 * `isRestDay` to separate a planned zero from a missing expectation. One doubtful day makes the
 * whole total unknown rather than too small.
 */
#include "domain/activity/tempi_expected_work.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "domain/activity/tempi_daily_summary.h"

#include <QHash>

namespace tempi {

TempiExpectedWorkDay TempiExpectedWorkDay::fromMap(const Json& row) {
    const OptionalText userUid = row["user_uid"].optText();
    const std::optional<QDate> day = row["local_day"].optDate();
    const Json& seconds = row["expected_work_seconds"];
    // Null is accepted as "not known". The default of -1 makes a value that is not a number fail
    // the range test, and a fraction such as 1.5 fails `isWhole`.
    const bool secondsAreValid = seconds.isNull() || (seconds.real(-1) >= 0 && isWhole(seconds.real()));
    if (!userUid || !day || !secondsAreValid) throw FormatError(u"Invalid expected work metadata."_s);

    // A threshold outside 0 to 100 is dropped instead of rejecting the row. An empty optional
    // compares as less than 0.0, so the lower bound filters that case as well.
    const std::optional<double> threshold = row["green_threshold_pct"].optReal();
    return {
        .workspaceId = row["workspace_id"].text(),
        .userUid = *userUid,
        .localDay = *day,
        .timezone = row["timezone"].text(),
        .expectedWorkSeconds = seconds.optInteger(),
        .expectedWorkSource = row["expected_work_source"].text(u"unknown"_s),
        .greenThresholdPct = threshold >= 0.0 && threshold <= 100.0 ? threshold : std::nullopt,
        .thresholdSource = row["threshold_source"].text(u"unavailable"_s),
    };
}

QString TempiExpectedWorkDay::key() const {
    return tempiMemberDayKey(userUid, localDay);
}

// Both conditions are needed: 0 seconds from an unknown source is not a rest day, and neither is a
// day-off source that still carries positive seconds.
bool TempiExpectedWorkDay::isRestDay() const {
    return expectedWorkSeconds.value_or(0) <= 0 &&
           isOneOf(expectedWorkSource, {u"rotation_day_off", u"employee_override_day_off", u"workspace_policy_day_off",
                                        u"legacy_assignment_day_off", u"workspace_owner_employee_day_off",
                                        u"workspace_owner_weekly_day_off"});
}

// Two members with 28800 each and a third on a rest day give 57600. Add a row with no seconds and
// the source "unknown", and the result is nothing.
std::optional<qint64> tempiTotalExpectedWorkSeconds(const QList<TempiExpectedWorkDay>& days) {
    if (days.isEmpty()) return std::nullopt;
    qint64 total = 0;
    // By member and day as `key()` tells them apart, without writing a text for each of a month's rows.
    QHash<std::pair<QDate, QString>, const TempiExpectedWorkDay*> seen;
    seen.reserve(days.size());
    for (const TempiExpectedWorkDay& day : days) {
        // A new key starts with a null pointer, which marks the member day as unseen. The
        // reference writes straight into the table and is used only before the next insertion. The
        // pointers stay valid because they lead into `days`, which is not changed here.
        const TempiExpectedWorkDay*& first = seen[{day.localDay, day.userUid}];
        if (first) {
            // A repeated row must agree in seconds and in source, where empty and 0 seconds count
            // as different. If it agrees it is skipped, so a day is not added twice.
            if (first->expectedWorkSeconds != day.expectedWorkSeconds) return std::nullopt;
            if (first->expectedWorkSource != day.expectedWorkSource) return std::nullopt;
            continue;
        }
        first = &day;
        if (day.expectedWorkSeconds > 0)
            total += *day.expectedWorkSeconds;
        else if (!day.isRestDay())
            return std::nullopt;
    }
    return total;
}

} // namespace tempi
