// The bonus page: the month's bonuses per agent and, for an owner who may change them, the workspace's three bonus
// rates. An owner looking at the whole workspace sees the month's shared payroll; with a team chosen, or for anybody
// else, the figures come from the team's ranking.
#pragma once

#include "domain/pay/tempi_payroll.h"
#include "features/panels/tempi_managed_page.h"
#include "ui/kit/text_field.h"

namespace tempi {

/// Its period's first month is shown.
struct TempiBonusSettingsPanel : TempiManagedPage {
    /// The dashboard's team filter.
    OptionalText comparisonTeam;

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
