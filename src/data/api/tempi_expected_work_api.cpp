/*
 * Splits a date range into windows, reads them one after another and returns the joined days. Each
 * answer is parsed and checked against the request in the thread pool, then the signed-in user is
 * compared with the one who asked before the days are joined or reported. When there are several
 * windows, the joined list is checked once more as a whole.
 */
#include "data/api/tempi_expected_work_api.h"

#include <QSet>

#include "data/api/tempi_rpc.h"
#include "data/tempi_date_windows.h"

namespace tempi {

QList<DateRange> tempiExpectedWorkWindows(QDate start, QDate end, int maximumDays) {
    if (maximumDays < 1 || maximumDays > kTempiLongestExpectedWorkWindow) {
        throw TempiRpc::invalidArgument(u"maximumDays"_s, maximumDays, u"must be 1..62"_s);
    }
    // Equal dates pass: that is a range of one day.
    if (start > end) throw ArgumentError(u"Invalid expected work range."_s);
    return tempiDateWindows({start, end}, maximumDays);
}

namespace TempiExpectedWorkApi {
namespace {

void checkScope(const QList<TempiExpectedWorkDay>& days, DateRange range, const Query& query) {
    const QSet<QString> members = toSet(query.userUids);
    // When no workspace was asked for, the first day's one becomes the measure for the rest. Run
    // over the joined windows, this also catches windows that answered for different workspaces.
    const QString workspaceId = cleaned(query.workspaceId).value_or(days.value(0).workspaceId);
    QSet<std::pair<QString, QDate>> answered;
    for (const TempiExpectedWorkDay& day : days) {
        const bool inScope = !workspaceId.isEmpty() && day.workspaceId == workspaceId &&
                             day.timezone == query.timezone && (members.isEmpty() || members.contains(day.userUid)) &&
                             range.contains(day.localDay);
        if (!inScope) throw FormatError(u"Expected work scope mismatch."_s);
        answered.insert({day.userUid, day.localDay});
    }
    // Two members over 7 days need 14 days. Comparing both sizes catches gaps and repeats: 14 rows
    // with one repeated give only 13 distinct pairs, and 15 rows with one repeated give 14 pairs
    // but too many rows. Without named members the count is unknown and not checked.
    const qsizetype expected = members.size() * range.dayCount();
    if (!members.isEmpty() && (answered.size() != expected || days.size() != expected))
        throw FormatError(u"Incomplete expected work range."_s);
}

/// An answer that comes back to another signed-in user than the one who asked is not theirs to see.
void requireSameUser(const std::shared_ptr<TempiApi>& api, const OptionalText& asker) {
    if (api->client->userId() != asker)
        throw BackendError(BackendCode::kInsufficientPrivilege.toString(), u"expected_work_user_changed"_s);
}

} // namespace

Future<QList<TempiExpectedWorkDay>> fetchExpectedWorkRange(std::shared_ptr<TempiApi> api, Query query) {
    // Taken before the first wait, as the user may change during any of them.
    const OptionalText asker = api->client->userId();
    const QList<DateRange> windows = tempiExpectedWorkWindows(query.start, query.end, query.maximumWindowDays);
    Query scope = query;
    // The copy goes into work on pool threads, so the caller's callback is left out of it.
    scope.onProgress = {};
    QList<TempiExpectedWorkDay> days;
    for (const DateRange window : windows) {
        // A team's calendar is some ten thousand days: read, checked and freed in the thread pool.
        const QList<TempiExpectedWorkDay> windowDays = co_await TempiRpc::readInBackground(
            TempiRpc::callWithNulls(api, u"rpc_expected_work_range_r32c"_s,
                                    {{"p_workspace_id", cleaned(query.workspaceId)},
                                     {"p_user_uids", sortedDistinct(query.userUids)},
                                     {"p_start", window.start},
                                     {"p_end", window.end},
                                     {"p_timezone", query.timezone}}),
            [window, scope](const Json& answer) {
                QList<TempiExpectedWorkDay> read =
                    Json(TempiApiJson::ensureList(answer)).rows(TempiExpectedWorkDay::fromMap);
                checkScope(read, window, scope);
                return read;
            });
        requireSameUser(api, asker);
        if (days.isEmpty())
            days = windowDays; // shared, not copied
        else
            days.append(windowDays);
        // These days have passed their window's check only; the call can still fail on a later
        // window or on the check of the whole range.
        if (query.onProgress) query.onProgress(days);
    }
    // A single window was checked as the whole range; several are checked together in the pool too.
    if (windows.size() > 1) {
        co_await inBackground([days, range = DateRange{query.start, query.end}, scope] {
            checkScope(days, range, scope);
            return true;
        });
        requireSameUser(api, asker);
    }
    co_return days;
}

} // namespace TempiExpectedWorkApi
} // namespace tempi
