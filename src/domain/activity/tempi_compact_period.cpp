/*
 * Describes a request for certified period totals and reads its answer strictly: a value that does
 * not fit raises an error, so that a caller gets no half-read summary. `params` gives what is
 * sent, and `parse` builds the same parameters again to check that the answer's scope echoes them
 * before it reads any figures. A refusal is told apart from a malformed answer, and an answer
 * without totals is a valid one that reports progress.
 */
#include "domain/activity/tempi_compact_period.h"

#include "core/text.h"
#include "domain/activity/tempi_agent_platform.h"
#include "domain/activity/tempi_five_minute_bucket.h"

namespace tempi {
namespace {

constexpr int kMostMembers = 256;
constexpr int kMostDays = 62;
constexpr int kSlotColumns = 8;

void require(bool holds, QStringView subject) {
    if (!holds) throw FormatError(u"Invalid compact period %1."_s.arg(subject));
}

qint64 countOf(const Json& value) {
    require(value.ifInteger() >= 0, u"counter");
    return value.asInteger64();
}

std::optional<Instant> instantOf(const Json& value) {
    const std::optional<DateTime> time = value.optDateTime();
    // Null stands for no time. Anything else must be a time in UTC, so a local time or other text
    // is refused.
    require(value.isNull() || (time && time->isUtc()), u"time");
    return value.optInstant();
}

bool echoes(const Json& scope, const JsonObject& params) {
    // Each parameter is compared with the member of the scope that has its name less the prefix:
    // `p_range_start` with `range_start`. A parameter added without the prefix would be looked up
    // under a cut name. Further members of the scope are not looked at.
    constexpr qsizetype kPrefixLength = QStringView(u"p_").size();
    return std::ranges::all_of(
        params, [&](const JsonMember& param) { return scope[param.key.sliced(kPrefixLength)] == param.value; });
}

QMap<QDate, TempiCompactTotals> daysOf(const Json& rows, DateRange range) {
    require(rows.isArray(), u"days");
    QMap<QDate, TempiCompactTotals> days;
    for (const Json& row : rows.items()) {
        const std::optional<QDate> day = parseDateKey(row["local_day"].text());
        // A day outside the range or given twice is refused. One that is left out is not, so the
        // map may have gaps.
        require(day && range.contains(*day) && !days.contains(*day), u"days");
        days.insert(*day, TempiCompactTotals::fromMap(row));
    }
    return days;
}

QList<TempiCompactSlot> slotsOf(const Json& rows) {
    require(rows.isArray(), u"slots");
    QList<TempiCompactSlot> slots;
    for (const Json& row : rows.items()) {
        require(row.isArray() && row.size() == kSlotColumns, u"slots");
        const auto column = [&](int position) { return countOf(row.at(position)); };
        // Indexes must rise strictly, which rules out duplicates too: 10 then 12 passes, 10 then
        // 10 does not. The upper bound is checked before the index is narrowed to `int`.
        require(column(0) < kTempiBucketsPerDay && (slots.isEmpty() || column(0) > slots.last().index), u"slots");
        // Filled by position: the columns follow the order of the fields in `TempiCompactSlot`, so
        // neither can be reordered alone.
        slots.append({int(column(0)), column(1), column(2), column(3), column(4), column(5), column(6), column(7)});
    }
    return slots;
}

} // namespace

TempiCompactTotals TempiCompactTotals::fromMap(const Json& object) {
    return {
        .trackedSeconds = countOf(object["tracked_seconds"]),
        .activeSeconds = countOf(object["active_seconds"]),
        .productiveSeconds = countOf(object["productive_seconds"]),
        .neutralSeconds = countOf(object["neutral_seconds"]),
        .unproductiveSeconds = countOf(object["unproductive_seconds"]),
        .idleSeconds = countOf(object["idle_seconds"]),
        .privateSeconds = countOf(object["private_seconds"]),
        .disconnectedSeconds = countOf(object["disconnected_seconds"]),
        .mouseClicksTotal = countOf(object["mouse_clicks_total"]),
        .mouseMovesTotal = countOf(object["mouse_moves_total"]),
        .keyboardEventsTotal = countOf(object["keyboard_events_total"]),
        .arrivalAt = instantOf(object["arrival_at"]),
        .departureAt = instantOf(object["departure_at"]),
    };
}

TempiCompactPeriodRequest::TempiCompactPeriodRequest(QString workspaceId, const QStringList& userUids, QDate start,
                                                     QDate end, QString timezone, QString platform)
    : workspaceId(std::move(workspaceId)),
      userUids(sortedDistinct(userUids)),
      start(start),
      end(end),
      timezone(std::move(timezone)),
      platform(std::move(platform)) {}

JsonObject TempiCompactPeriodRequest::params() const {
    return {{"p_workspace_id", workspaceId}, {"p_user_uids", userUids}, {"p_range_start", start}, {"p_range_end", end},
            {"p_timezone", timezone},        {"p_platform", platform}};
}

bool TempiCompactPeriodRequest::supported() const {
    const int days = range().dayCount();
    // Both limits are inclusive: 256 members and 62 days pass, 257 or 63 do not.
    return !workspaceId.isEmpty() && !userUids.isEmpty() && userUids.size() <= kMostMembers &&
           std::ranges::none_of(userUids, isBlank) && days >= 1 && days <= kMostDays &&
           tempiAgentPlatformNamed(platform).has_value();
}

TempiCompactPeriodResponse TempiCompactPeriodRequest::parse(const Json& answer) const {
    // An explicit false is a denial, while a missing or odd value fails the next check as a format
    // error.
    if (answer["authorized"].isFalse()) throw TempiCompactPeriodDenied();
    require(answer["authorized"].isTrue() && answer["schema_version"] == "tempi.bucket-summary-range.v1", u"response");
    require(echoes(answer["scope"], params()), u"scope");
    require(answer["ready_days"].ifInteger() >= 0 && answer["more_compaction"].isBool(), u"progress");

    TempiCompactPeriodResponse response{.readyDays = answer["ready_days"].integer(),
                                        .moreCompaction = answer["more_compaction"].isTrue()};
    // Without totals the summary stays null, and the days and slots are not examined.
    if (answer["totals"].isNull()) return response;
    response.summary = std::make_shared<const TempiCompactPeriodSummary>(TempiCompactPeriodSummary{
        .totals = TempiCompactTotals::fromMap(answer["totals"]),
        .days = daysOf(answer["days"], range()),
        .slots = slotsOf(answer["slots"]),
        .asOf = instantOf(answer["as_of"]),
    });
    return response;
}

} // namespace tempi
