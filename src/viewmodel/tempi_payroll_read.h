// The month's payroll as every pay page reads it: computed once per month and workspace, and kept in the page cache
// so that the pages share it.
#pragma once

#include "data/api/tempi_payroll_preview_api.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

/// The key of the month of `month` (any of its days), for the viewer and the scope of `baseKey`.
TempiScopedCacheKey tempiPayrollReadKey(const TempiPageDataCache& cache, const TempiScopedCacheKey& baseKey,
                                        QDate month);

/// The part after "member:" of a member scope; none for a team or the whole workspace.
OptionalText tempiPayrollMemberFilter(const QString& subjectScope);

struct TempiSharedPayrollRead {
    std::shared_ptr<TempiPageDataCache> cache;
    bool force = false;
    /// Any of its days.
    QDate month;
    std::shared_ptr<TempiApi> api;
    TempiScopedCacheKey baseKey;
    QString timezone;
    QString workspaceId;
    /// An allowed owner's; anyone else's payroll holds their own line alone.
    bool seesEveryonesPay = false;
};

/// A FormatError "Payroll actor scope changed." when the signed-in user or the workspace is not the key's, and
/// "Payroll source unavailable." when the load failed or was overtaken, or the user changed meanwhile.
Future<TempiStatTeamResult> tempiSharedPayrollPreview(TempiSharedPayrollRead read);

} // namespace tempi
