/*
 * Gives every caller the same cache key for a month's payroll and loads it through a panel
 * controller that lives for one call. The actor and workspace are checked against the key before
 * the load, and the actor again after it, so one user's pay is not returned to another. Incomplete
 * months are returned but dropped from the cache.
 */
#include "viewmodel/tempi_payroll_read.h"

#include "viewmodel/page_cache/tempi_panel_cache_controller.h"

namespace tempi {

TempiScopedCacheKey tempiPayrollReadKey(const TempiPageDataCache& cache, const TempiScopedCacheKey& baseKey,
                                        QDate month) {
    TempiScopedCacheKey key = baseKey;
    // The caller's page, preset and range are overwritten, so pages with the same viewer and scope
    // meet on one key. 3 May and 17 May both give the range of May.
    key.pageId = TempiPageId::primes;
    key.presetName = u"month"_s;
    key.range = DateRange::monthOf(month);
    key.queryVersion = 1;
    return cache.keyFor(key, TempiPageId::primes, {{u"source"_s, u"shared-monthly-payroll-recalls-v3"_s}});
}

OptionalText tempiPayrollMemberFilter(const QString& subjectScope) {
    constexpr QStringView prefix = u"member:";
    if (!subjectScope.startsWith(prefix)) return std::nullopt;
    // "member:u1" gives "u1"; "member:" alone gives an empty text, which is not the same as none.
    return subjectScope.mid(prefix.size());
}

Future<TempiStatTeamResult> tempiSharedPayrollPreview(TempiSharedPayrollRead read) {
    const OptionalText actor = read.api->client->userId();
    if (!actor || *actor != read.baseKey.actorUid || read.workspaceId != read.baseKey.workspaceId)
        throw FormatError(u"Payroll actor scope changed."_s);

    const auto controller = std::make_shared<TempiPanelCacheController<TempiStatTeamResult>>();
    const TempiScopedCacheKey key = tempiPayrollReadKey(*read.cache, read.baseKey, read.month);
    controller->bind(read.cache, key);
    const TempiPayrollPreviewRequest request{.month = read.month,
                                             .memberFilter = tempiPayrollMemberFilter(read.baseKey.subjectScope),
                                             .timezone = read.timezone,
                                             .workspaceId = read.workspaceId,
                                             .seesEveryonesPay = read.seesEveryonesPay};
    // Settled rather than awaited directly, so that the controller is cancelled after a failed
    // load too.
    const auto load = co_await settle(
        controller->refresh([api = read.api, request] { return tempiLoadPayrollPreview(api, request); }, read.force));
    controller->cancel();
    if (!load.ok() || read.api->client->userId() != actor ||
        load.value().status != TempiPanelCacheLoadStatus::accepted || !load.value().data)
        throw FormatError(u"Payroll source unavailable."_s);
    const TempiStatTeamResult result = *load.value().data;
    // A month with members still to calculate is read again next time, even once it is past.
    if (std::ranges::any_of(result.rows, [](const TempiStatTeamRow& row) { return row.unavailableReason.has_value(); }))
        read.cache->invalidateKey(key);
    co_return result;
}

} // namespace tempi
