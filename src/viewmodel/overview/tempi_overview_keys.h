// The keys under which the overview caches what it shows.
#pragma once

#include "viewmodel/admin_tempiro_vm.h"
#include "viewmodel/page_cache/tempi_scoped_cache_key.h"

namespace tempi {

/// Each ends with the platform's name, and none holds the period.
struct TempiOverviewKeys {
    QString scopeKey;
    QString warmScopeKey;
    QString monthHistoryKey;

    static TempiOverviewKeys of(const AdminTempiroVm& vm, const TempiOverviewHistoryScope& history);
};

/// Whose calendar this is, and of which month. None until its members and its tolerance are known.
OptionalText tempiCalendarFactsIdentity(const AdminTempiroVm& vm, const TempiOverviewKeys& keys);

/// Whose totals the summary cards show: the user, whether they see only themselves, the warm scope, the days and the
/// members.
QString tempiSummaryCardsIdentity(const AdminTempiroVm& vm, const TempiOverviewKeys& keys, DateRange range,
                                  const QStringList& userUids);

} // namespace tempi
