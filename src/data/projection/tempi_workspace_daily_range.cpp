/*
 * Tries the whole range first and falls back to chunks when the backend's statement timeout
 * strikes. The range is then remembered on the client, so that the same query goes straight to
 * chunks until the entry expires. Spans of up to 24 hours or of more than 62 days skip all this
 * and are read in one call, whatever the outcome.
 */
#include "data/projection/tempi_workspace_daily_range.h"

#include "core/clock.h"
#include "data/api/tempi_rpc.h"

namespace tempi {
namespace {

constexpr Duration kShortChunk = 24h;
constexpr Duration kLongChunk = 4 * 24h;
constexpr Duration kLongestChunkedSpan = 62 * 24h;

class SlowRanges {
public:
    bool contains(const QString& key) {
        // Expired ranges leave here, at the next lookup, as no timer removes them.
        ranges_.removeIf([](const Range& range) { return range.expiry <= elapsed(); });
        return std::ranges::count(ranges_, key, &Range::key) > 0;
    }

    void add(const QString& key) {
        // A known range keeps its first expiry. The call also clears expired entries, so the size
        // test below counts live ones only.
        if (contains(key)) return;
        if (ranges_.size() >= kMostRanges) ranges_.removeFirst();
        ranges_.append({key, elapsed() + kRememberedFor});
    }

private:
    static constexpr int kMostRanges = 32;
    static constexpr Duration kRememberedFor = 15min;

    struct Range {
        QString key;
        Duration expiry;
    };

    QList<Range> ranges_;
};

QString keyOf(const BackendClient& client, const TempiWorkspaceDailyRange& range) {
    // Sorted, so that the same members in another order give the same key.
    const Json members = range.userUids ? Json(sorted(*range.userUids)) : Json();
    return Json(JsonArray{client.userId(), range.workspaceId, range.groupId, members, range.timezone, range.start,
                          range.end})
        .dump();
}

bool isStatementTimeout(const Failure& failure) {
    // The code alone does not suffice: without the matching text, the failure goes to the caller
    // and no chunks are tried.
    return failure.backendCode() == BackendCode::kStatementTimeout &&
           failure.message().contains(u"statement timeout", Qt::CaseInsensitive);
}

std::pair<QString, QString> boundaryKeyOf(const Json& row) {
    const OptionalText day = nonEmpty(row["day"].ifString());
    const OptionalText userUid = nonEmpty(row["user_uid"].ifString());
    if (!day || !userUid) throw StateError(u"Invalid workspace daily summary boundary."_s);
    return {*day, *userUid};
}

/// Neighbouring chunks share an instant, so both bring that day's rows; the earlier one's are kept.
Future<JsonArray> readInChunks(TempiWorkspaceDailyRange range) {
    // Ten days are read as chunks of 4, 4 and 2 days; exactly four days as four of 24 hours.
    const Duration length = range.end - range.start > kLongChunk ? kLongChunk : kShortChunk;
    JsonArray rows;
    QSet<std::pair<QString, QString>> previous;
    for (DateTime cursor = range.start; cursor < range.end; cursor = cursor + length) {
        const JsonArray chunk = co_await range.read(cursor, std::min(range.end, cursor + length));
        QSet<std::pair<QString, QString>> seen;
        for (const Json& row : chunk) {
            const auto key = boundaryKeyOf(row);
            seen.insert(key);
            // Tested against the previous chunk only, so rows that repeat a key within one chunk
            // all stay.
            if (!previous.contains(key)) rows.append(row);
        }
        previous = std::move(seen);
    }
    co_return rows;
}

} // namespace

Future<JsonArray> tempiReadWorkspaceDailyRange(std::shared_ptr<BackendClient> client, TempiWorkspaceDailyRange range) {
    const Duration span = range.end - range.start;
    if (span <= kShortChunk || span > kLongestChunkedSpan) co_return co_await range.read(range.start, range.end);

    const QString key = keyOf(*client, range);
    auto& slowRanges = client->sideState<SlowRanges>();
    if (!slowRanges.contains(key)) {
        const auto whole = co_await settle(range.read(range.start, range.end));
        if (whole.ok() || !isStatementTimeout(whole.failure())) co_return whole.value();
        // Comes before the range is remembered, so a request that fails here neither marks it slow
        // nor starts chunks.
        tempiRequireCurrent(range.isCurrent);
        slowRanges.add(key);
    }
    co_return co_await readInChunks(range);
}

} // namespace tempi
