// The totals of several members over a period, as the backend certifies them without sending their buckets.
#pragma once

#include "core/errors.h"
#include "core/json.h"

#include <QMap>

#include <memory>

namespace tempi {

/// The signed-in user may not read the summary of these members.
struct TempiCompactPeriodDenied : Error {
    QString kind() const override { return u"TempiCompactPeriodDenied"_s; }
};

struct TempiCompactTotals {
    qint64 trackedSeconds = 0;
    qint64 activeSeconds = 0;
    qint64 productiveSeconds = 0;
    qint64 neutralSeconds = 0;
    qint64 unproductiveSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 privateSeconds = 0;
    qint64 disconnectedSeconds = 0;
    qint64 mouseClicksTotal = 0;
    qint64 mouseMovesTotal = 0;
    qint64 keyboardEventsTotal = 0;
    std::optional<Instant> arrivalAt;
    std::optional<Instant> departureAt;

    /// Throws `FormatError` unless every counter is a count and every time an instant.
    static TempiCompactTotals fromMap(const Json& object);
    bool operator==(const TempiCompactTotals&) const = default;
};

/// The seconds of the same five minutes of every day and member.
struct TempiCompactSlot {
    int index = 0;
    qint64 productiveSeconds = 0;
    qint64 neutralSeconds = 0;
    qint64 unproductiveSeconds = 0;
    qint64 idleSeconds = 0;
    qint64 privateSeconds = 0;
    qint64 disconnectedSeconds = 0;
    qint64 capacitySeconds = 0;

    bool operator==(const TempiCompactSlot&) const = default;
};

struct TempiCompactPeriodSummary {
    TempiCompactTotals totals;
    QMap<QDate, TempiCompactTotals> days;
    /// By increasing index.
    QList<TempiCompactSlot> slots;
    std::optional<Instant> asOf;

    bool operator==(const TempiCompactPeriodSummary&) const = default;
};

struct TempiCompactPeriodResponse {
    int readyDays = 0;
    /// Null while the backend is still compacting.
    std::shared_ptr<const TempiCompactPeriodSummary> summary;
    bool moreCompaction = false;
};

struct TempiCompactPeriodRequest {
    /// Keeps the members sorted and distinct, so that equal requests look alike.
    TempiCompactPeriodRequest(QString workspaceId, const QStringList& userUids, QDate start, QDate end,
                              QString timezone, QString platform);

    JsonObject params() const;
    /// False for a request that the backend would refuse as too large or malformed.
    bool supported() const;
    /// Throws `TempiCompactPeriodDenied` for a refusal, and `FormatError` for an answer that does not fit the request.
    TempiCompactPeriodResponse parse(const Json& answer) const;

    DateRange range() const { return {start, end}; }
    bool operator==(const TempiCompactPeriodRequest&) const = default;

    QString workspaceId;
    QStringList userUids;
    QDate start;
    QDate end;
    QString timezone;
    QString platform;
};

} // namespace tempi
