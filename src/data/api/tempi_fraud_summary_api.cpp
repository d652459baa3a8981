/*
 * Splits a range of days into windows, asks the backend for them one after another and joins the
 * answers into one summary. The windows share a single deadline. The signed-in account is compared
 * with the one at the start after each wait, so the rows of two accounts are not joined. A window
 * that fails, comes late or breaks a check fails the whole load.
 */
#include "data/api/tempi_fraud_summary_api.h"

#include "core/clock.h"
#include "data/api/tempi_rpc.h"
#include "data/tempi_date_windows.h"
#include "domain/activity/tempi_daily_summary.h"

namespace tempi {
namespace {

using TempiFraudSummaryApi::Query;

constexpr int kWindowDays = 63;
constexpr Duration kBudget = 25s;

void requireSameScope(bool same) {
    if (!same) throw BackendError(BackendCode::kInsufficientPrivilege.toString(), u"fraud_summary_scope_changed"_s);
}

Future<Json> askWindow(const std::shared_ptr<BackendClient>& client, const Query& query, DateRange window,
                       Duration remaining) {
    // The budget is shared: when earlier windows took 20 of the 25 seconds, this call gets 5. With
    // nothing left, no request is sent.
    if (remaining <= 0s) throw TimeoutError(u"fraud_summary_deadline"_s);
    return TempiRpc::Schema(client).rpc(u"rpc_fraud_review_summary_v1"_s,
                                        {{"p_workspace_id", query.workspaceId},
                                         {"p_start", window.start},
                                         {"p_end", window.end},
                                         {"p_user_uid", query.userUid},
                                         {"p_group_id", query.groupId}},
                                        remaining);
}

/// Windows do not overlap, so a member's day can only come twice within one of them.
void requireCoverage(const QList<TempiFraudSummaryItem>& items, DateRange window, const OptionalText& userUid) {
    QSet<QString> seen;
    for (const TempiFraudSummaryItem& item : items) {
        const QString key = tempiMemberDayKey(item.userUid, item.day);
        // Refuses surplus rows only: a day outside the window, another member than the one asked
        // for, or a second row for the same member and day. A day without a row passes.
        if (!window.contains(item.day) || (userUid && item.userUid != *userUid) || seen.contains(key))
            throw FormatError(u"fraud_summary_coverage_invalid"_s);
        seen.insert(key);
    }
}

/// One window's answer, read in the thread pool: a workspace's window holds thousands of member days.
TempiFraudSummary readWindow(const Json& answer, const Query& query, DateRange window) {
    if (answer["workspace_id"] != query.workspaceId) throw FormatError(u"fraud_summary_invalid"_s);
    TempiFraudSummary part = TempiFraudSummary::fromMap(answer);
    requireCoverage(part.items, window, query.userUid);
    return part;
}

} // namespace

// Equal ends are valid and mean a single day.
QList<TempiFraudSummaryWindow> tempiFraudSummaryWindows(QDate from, QDate to) {
    if (to < from) throw ArgumentError(u"Invalid fraud summary range"_s);
    return tempiDateWindows({from, to}, kWindowDays);
}

Future<TempiFraudSummary> TempiFraudSummaryApi::load(std::shared_ptr<BackendClient> client, Query query) {
    const OptionalText userId = client->userId();
    const Duration deadline = elapsed() + kBudget;
    TempiFraudSummary whole{.status = TempiFraudSummaryStatus::ready};
    for (const DateRange window : tempiFraudSummaryWindows(query.start, query.end)) {
        Json answer = co_await askWindow(client, query, window, deadline - elapsed());
        // The account can change while the answer is awaited, and again while it is read, hence
        // the same check after both waits.
        requireSameScope(client->userId() == userId);
        const TempiFraudSummary part = co_await TempiRpc::readInBackground(
            Future<Json>::ready(std::move(answer)),
            [query, window](const Json& json) { return readWindow(json, query, window); });
        requireSameScope(client->userId() == userId);

        // The window that opens the range sets the right to review. Later ones must agree: true
        // followed by false fails the load, since one flag has to hold for all the items.
        if (window.start == query.start) whole.canReview = part.canReview;
        requireSameScope(part.canReview == whole.canReview);
        whole.items.append(part.items);
    }
    co_return whole;
}

} // namespace tempi
