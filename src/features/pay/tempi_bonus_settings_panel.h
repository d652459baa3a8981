// The bonus page: the month's bonuses per agent and, for an owner who may change them, the workspace's three bonus
// rates. An owner looking at the whole workspace sees the month's shared payroll; with a team chosen, or for anybody
// else, the figures come from the team's ranking.
#pragma once

#include "data/tempi_api.h"
#include "domain/pay/tempi_payroll.h"
#include "ui/kit/tempi_matrix_table.h"
#include "ui/kit/text_field.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

struct TempiBonusSettingsPanel {
    std::shared_ptr<TempiService> service;
    OptionalText workspaceId;
    /// The dashboard's team filter.
    OptionalText comparisonTeam;
    std::shared_ptr<TempiPageDataCache> pageCache;
    TempiScopedCacheKey cacheKey;
    /// Tells the dashboard that the rates changed.
    Callback<> onMutated;
    /// The access is allowed and the viewer an owner.
    bool canManage = false;
    /// The dashboard's; its first month is shown.
    DateRange period;
    TempiMatrixPlace place;

    static std::shared_ptr<ViewState> createState();
};

struct TempiBonusHeader {
    bool busy = false;
    Callback<> onRefresh;

    View build(Context) const;
};

/// Said to those who may not change the rates.
struct TempiBonusPublishedNotice {
    View build(Context) const;
};

/// The rates stay hidden until they are asked for.
struct TempiBonusSettingsCard {
    bool editable = false;
    bool saving = false;
    TextController base;
    TextController reduction;
    TextController performance;
    Callback<> onSave;

    static std::shared_ptr<ViewState> createState();
};

/// The sums of the sales bonus, the performance bonus and the net over `rows`: each "Indisponible" when there is no
/// row or a row lacks it.
std::array<QString, 3> tempiBonusSummaryValues(const QList<TempiStatTeamRow>& rows);

/// Those three over the rows of `result` that the display scope leaves.
Views tempiBonusSummaryMetrics(Context context, const std::optional<TempiStatTeamResult>& result);

} // namespace tempi
