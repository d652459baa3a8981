/*
 * Writes canonical productivity figures over daily summary rows. The rows' members and days make
 * up one request; the projection it loads is checked for a single, expected revision and
 * algorithm, and then merged row by row in the thread pool. Mixed or stale metadata, or a row
 * without its projection, raises an error, so figures of different calculations are not combined.
 * A separate guard awaits projected rows and falls back to rows with zeroed productivity, letting
 * only a superseded request fail.
 */
#include "data/projection/tempi_canonical_daily_overlay.h"

#include <QHash>

#include "core/numbers.h"
#include "core/workers.h"
#include "data/api/tempi_api_json.h"
#include "data/projection/tempi_daily_projection_request_cache.h"
#include "domain/activity/tempi_productivity_rules.h"

namespace tempi {
namespace {

/// The revision of the settings and the calculation that figures come from.
struct ProjectionMetadata {
    // Both parts are needed for a comparison, so one without the other counts as no metadata at
    // all. Normalising here puts the fingerprint's algorithm and the row's in the same form before
    // they are compared.
    static std::optional<ProjectionMetadata> of(std::optional<qint64> revision, const QString& algorithm) {
        if (!revision || isBlank(algorithm)) return std::nullopt;
        return ProjectionMetadata{*revision, normalized(algorithm)};
    }

    static std::optional<ProjectionMetadata> fromRow(const Json& row) {
        return of(row["settings_revision"].optInteger64(), row["algorithm_version"].text());
    }

    /// "timeline:7:r22a.v1", or four settings followed by the revision and the algorithm.
    static std::optional<ProjectionMetadata> parse(const OptionalText& fingerprint) {
        // "timeline:7:r22a.v1" has three parts: one is skipped, which leaves revision 7 and
        // algorithm "r22a.v1". Any other shape skips four. Joining the rest with colons restores
        // an algorithm that contains some, and an absent fingerprint leaves nothing and gives no
        // metadata.
        const QStringList parts = fingerprint.value_or(QString()).split(u':');
        const QStringList tail = parts.mid(parts.size() == 3 && parts.first() == u"timeline" ? 1 : 4);
        return of(parseInt64(tail.value(0)), tail.mid(1).join(u':'));
    }

    bool operator==(const ProjectionMetadata&) const = default;

    qint64 revision = 0;
    QString algorithm;
};

/// Read within the range of an int, so that no sum of them overflows.
qint64 secondsOf(const Json& row, const char* key) {
    return row[key].integer();
}

// Figures may come as numbers or as text: 12 and "12" pass, while 12.5, null and an absent field
// do not.
bool isWholeNumber(const Json& value) {
    return value.isNumber() ? isWhole(value.real()) : value.isString() && parseInt64(value.asString());
}

// Throws at the first broken rule. Presence is checked before sign and sums, so that the
// arithmetic below rests on figures the row really carries.
void validateR32aProjection(const Json& row) {
    static constexpr const char* kFields[] = {"raw_tracked_seconds",
                                              "raw_presence_seconds",
                                              "raw_active_seconds",
                                              "raw_productive_seconds",
                                              "raw_neutral_seconds",
                                              "raw_unproductive_seconds",
                                              "raw_inactive_seconds",
                                              "raw_disconnected_seconds",
                                              "raw_private_seconds",
                                              "raw_absent_seconds",
                                              "effective_productive_seconds",
                                              "effective_neutral_seconds",
                                              "effective_unproductive_seconds",
                                              "effective_inactive_seconds",
                                              "tolerated_seconds"};
    const auto seconds = std::bind_front(secondsOf, std::cref(row));

    if (!row["time_conserved"].isTrue()) throw StateError(u"Non-conserved R32A daily projection was rejected."_s);
    for (const char* field : kFields) {
        if (!isWholeNumber(row[field]))
            throw StateError(u"R32A daily projection field %1 is missing."_s.arg(QLatin1StringView(field)));
    }
    if (std::ranges::any_of(kFields, [&](const char* field) { return seconds(field) < 0; }))
        throw StateError(u"Negative R32A daily projection was rejected."_s);

    // The raw classes must nest exactly. Productive 100, neutral 50 and unproductive 30 require
    // active 180; inactive 20 then requires presence 200, and private 10 requires tracked 210. One
    // second of difference rejects the row. Absent, disconnected and tolerated seconds take no
    // part in these sums.
    const qint64 active =
        seconds("raw_productive_seconds") + seconds("raw_neutral_seconds") + seconds("raw_unproductive_seconds");
    const qint64 presence = active + seconds("raw_inactive_seconds");
    if (active != seconds("raw_active_seconds") || presence != seconds("raw_presence_seconds") ||
        presence + seconds("raw_private_seconds") != seconds("raw_tracked_seconds"))
        throw StateError(u"Invalid R32A daily raw partition was rejected."_s);
}

struct EffectiveTime {
    qint64 active = 0;
    qint64 presence = 0;
    qint64 tracked = 0;
    qint64 toleratedAbsent = 0;
    qint64 absent = 0;
};

/// Since R32A the effective classes account for all of the time.
EffectiveTime conservedTimeOf(const Json& row) {
    validateR32aProjection(row);
    const auto seconds = std::bind_front(secondsOf, std::cref(row));
    const qint64 active = seconds("effective_productive_seconds") + seconds("effective_neutral_seconds") +
                          seconds("effective_unproductive_seconds");
    const qint64 presence = active + seconds("effective_inactive_seconds");
    const qint64 tracked = presence + seconds("raw_private_seconds");
    // Tracked and absent time share this total. With raw tracked 25,200 and raw absent 3,600 it is
    // 28,800; an effective tracked time of 26,000 gives 800 tolerated and 2,800 still absent. The
    // clamps keep both figures from going negative when the effective time falls below the raw
    // time or exceeds the total.
    const qint64 capacity = seconds("raw_tracked_seconds") + seconds("raw_absent_seconds");
    return {.active = active,
            .presence = presence,
            .tracked = tracked,
            .toleratedAbsent = clamp(tracked - seconds("raw_tracked_seconds"), 0, seconds("raw_absent_seconds")),
            .absent = clamp(capacity - tracked, 0, capacity)};
}

/// Before it, the tolerated absence was added to the raw figures.
EffectiveTime toleratedTimeOf(const Json& row) {
    const auto seconds = std::bind_front(secondsOf, std::cref(row));
    const qint64 tolerated = tempiToleratedAbsentSeconds({.effectiveInactive = seconds("effective_inactive_seconds"),
                                                          .effectiveNeutral = seconds("effective_neutral_seconds"),
                                                          .rawInactive = seconds("raw_inactive_seconds"),
                                                          .rawNeutral = seconds("raw_neutral_seconds"),
                                                          .tolerated = seconds("tolerated_seconds")});
    // The same seconds are added to active, presence and tracked and taken from absent, so tracked
    // plus absent keeps its raw sum: 1,000 and 900 with 300 tolerated become 1,300 and 600.
    return {.active = seconds("raw_active_seconds") + tolerated,
            .presence = seconds("raw_presence_seconds") + tolerated,
            .tracked = seconds("raw_tracked_seconds") + tolerated,
            .toleratedAbsent = tolerated,
            .absent = seconds("raw_absent_seconds") - tolerated};
}

Json overlaid(const Json& source, const Json& projection) {
    // The projection's own algorithm version picks the calculation, whatever version the source
    // row carries.
    const EffectiveTime time = tempiIsR32aProductivityAlgorithmVersion(projection["algorithm_version"].text())
                                   ? conservedTimeOf(projection)
                                   : toleratedTimeOf(projection);
    JsonObject row = source.members();
    // The order of writing decides who wins: the projection covers the source, the shift fields
    // are then put back, and the derived figures come last.
    row.setAll(projection.members());
    // The summary knows the shift, which may run past midnight; the projection only knows the calendar day.
    if (!source["scheduled_start"].isNull()) {
        // Copied even when null, so that a lateness or departure from the projection does not end
        // up beside the summary's shift. Without a scheduled start the projection's values stand.
        for (const char* key : {"scheduled_start", "arrival_time", "left_time", "late_minutes", "left_early_minutes",
                                "absent", "shift_name"})
            row.set(key, source[key]);
    }
    // Written last because either row may already hold these names with other meanings or raw
    // values. The three tracked names get the same figure, so readers of any of them agree.
    // Offline time and the percentages are passed on as they came.
    return row.setAll({{u"day"_s, source["day"]},
                       {u"effective_tracked_seconds"_s, time.tracked},
                       {u"tracked_seconds"_s, time.tracked},
                       {u"time_at_work_seconds"_s, time.tracked},
                       {u"effective_presence_seconds"_s, time.presence},
                       {u"effective_active_seconds"_s, time.active},
                       {u"active_seconds"_s, time.active},
                       {u"effective_absent_seconds"_s, time.absent},
                       {u"tolerated_absent_seconds"_s, time.toleratedAbsent},
                       {u"private_seconds"_s, secondsOf(projection, "raw_private_seconds")},
                       {u"offline_seconds"_s, projection["raw_disconnected_seconds"]},
                       {u"productive_seconds"_s, secondsOf(projection, "effective_productive_seconds")},
                       {u"neutral_seconds"_s, secondsOf(projection, "effective_neutral_seconds")},
                       {u"unproductive_seconds"_s, secondsOf(projection, "effective_unproductive_seconds")},
                       {u"idle_seconds"_s, secondsOf(projection, "effective_inactive_seconds")},
                       {u"productivity_pct"_s, projection["effective_productivity_pct"]},
                       {u"effectiveness_pct"_s, projection["effectiveness_pct"]}});
}

std::pair<QString, QDate> memberDayOf(const Json& row, const char* dayKey) {
    // A row without a readable day gets a null date, so such rows of one member share a key.
    return {row["user_uid"].text(), row[dayKey].optDate().value_or(QDate())};
}

/// Each of `rows` with the canonical figures of its member and day written over it.
JsonArray overlaidRows(const JsonArray& rows, const JsonArray& projection) {
    QHash<std::pair<QString, QDate>, Json> byMemberDay;
    // Should a member and day occur twice, the later row replaces the earlier.
    for (const Json& row : projection) byMemberDay.insert(memberDayOf(row, "local_day"), row);
    return Json(rows).rows([&](const Json& source) {
        const Json canonical = byMemberDay.value(memberDayOf(source, "day"));
        // One row without its projection fails the whole merge, as a mixture of canonical and
        // summary figures could not be told apart. Projection rows that match no source row are
        // ignored.
        if (canonical.isNull()) throw StateError(u"Missing canonical R17P daily projection."_s);
        return overlaid(source, canonical);
    });
}

TempiDailyProjectionRequest requestFor(const TempiDailyOverlay& overlay) {
    QStringList members;
    DateRange days = overlay.days;
    for (const Json& row : overlay.rows) {
        members.append(row["user_uid"].text());
        // Rows may lie outside the asked days, and each needs a projection, so the range is only
        // ever widened: days 10 to 12 with a row on the 9th ask for 9 to 12. A row without a day
        // leaves it unchanged.
        if (const auto day = row["day"].optDate()) days = {std::min(days.start, *day), std::max(days.end, *day)};
    }
    return {.workspaceId = overlay.workspaceId,
            .userUids = cleanedList(members),
            .days = days,
            .timezone = overlay.timezone,
            .expectedProductivityPolicyFingerprint = overlay.expectedProductivityPolicyFingerprint,
            .sourceRows = overlay.rows,
            .isCurrent = overlay.isCurrent};
}

} // namespace

Future<JsonArray> tempiOverlayCanonicalDailyProductivity(std::shared_ptr<BackendClient> client,
                                                         TempiDailyOverlay overlay) {
    tempiRequireCurrent(overlay.isCurrent);
    const TempiDailyProjectionRequest request = requestFor(overlay);
    // With no member to ask for, nothing is loaded and the result is empty.
    if (request.userUids.isEmpty()) co_return {};
    JsonArray projection = co_await tempiLoadDailyProjection(client, request);
    // A team's fortnight is some 3,500 rows, several milliseconds of merging: done in the thread pool.
    JsonArray merged = co_await inBackground([projection = std::move(projection), rows = overlay.rows,
                                              expected = overlay.expectedProductivityPolicyFingerprint] {
        // Checked before merging, since the merged rows no longer show which rows the projection
        // lacked or mixed.
        tempiGuardProjectionMetadata(projection, expected);
        return overlaidRows(rows, projection);
    });
    // Asked again because the load and the merge both suspend, and the request may have lost its
    // purpose meanwhile.
    tempiRequireCurrent(overlay.isCurrent);
    co_return merged;
}

void tempiGuardProjectionMetadata(const JsonArray& projection, const OptionalText& expectedFingerprint) {
    // Nothing to compare here; if there are source rows, `overlaidRows` then reports the missing
    // projection.
    if (projection.isEmpty()) return;
    const auto actual = ProjectionMetadata::fromRow(projection.first());
    if (!actual) throw StateError(u"Canonical Tempi projection metadata is missing."_s);
    for (const Json& row : projection) {
        // A later row without metadata differs from the first one too and is rejected as mixed.
        if (ProjectionMetadata::fromRow(row) != actual)
            throw StateError(u"Mixed Tempi projection metadata was rejected."_s);
    }
    const auto expected = ProjectionMetadata::parse(expectedFingerprint);
    // The revision must be equal, so 7 against 8 is stale, while the policy rule decides which
    // algorithms go together. A fingerprint that is absent or cannot be parsed skips this check,
    // but not those above.
    if (expected && (expected->revision != actual->revision ||
                     !tempiProductivityProjectionMatchesPolicy(expected->algorithm, actual->algorithm)))
        throw StateError(u"Stale Tempi projection metadata was rejected."_s);
}

Json tempiPendingDailyProjection(const Json& row) {
    // Time figures such as `tracked_seconds` stay as they are; only the productivity figures are
    // zeroed, and the version set below marks those zeros as pending, not measured.
    JsonObject pending = row.members();
    for (const char* key :
         {"productive_seconds", "effective_productive_seconds", "raw_productive_seconds", "neutral_seconds",
          "effective_neutral_seconds", "raw_neutral_seconds", "unproductive_seconds", "effective_unproductive_seconds",
          "raw_unproductive_seconds", "productivity_pct", "effective_productivity_pct", "effectiveness_pct",
          "effective_effectiveness_pct", "overtime_productive_seconds", "overtime_neutral_seconds"})
        pending.set(key, 0);
    return pending.set("algorithm_version", kTempiPendingAlgorithmVersion);
}

Future<JsonArray> tempiGuardNetDailyProjection(JsonArray rows, Future<JsonArray> projected) {
    const auto outcome = co_await settle(projected);
    if (outcome.ok()) {
        const JsonArray result = outcome.value();
        // Accepted whole or not at all: two rows back for three, or a single row that is not net,
        // makes all three pending.
        if (result.size() == rows.size() && std::ranges::all_of(result, TempiApiJson::isNet)) co_return result;
    } else if (outcome.failure().is<TempiProductivityRequestSuperseded>()) {
        // Passed on so that an abandoned request does not deliver zeroed rows as if they were its
        // answer.
        outcome.failure().rethrow();
    }
    // Built from the rows handed in, so nothing of a rejected projection gets through.
    co_return Json(rows).rows(tempiPendingDailyProjection);
}

} // namespace tempi
