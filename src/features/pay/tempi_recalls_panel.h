// The recall bonus page ("Reliquats & relances"): the month's bonus of each agent on the balances recovered through
// Mirvale, and, where the backend allows it, the month's rate and divisor in a dialog.
#pragma once

#include "data/api/tempi_bonus_api.h"
#include "ui/kit/tempi_matrix_table.h"
#include "viewmodel/page_cache/tempi_page_data_cache.h"

namespace tempi {

struct TempiRecallsBonusPanel {
    std::shared_ptr<TempiService> service;
    OptionalText workspaceId;
    std::shared_ptr<TempiPageDataCache> pageCache;
    TempiScopedCacheKey cacheKey;
    /// Else the page holds the viewer's own line alone.
    bool seesEveryonesPay = false;
    TempiMatrixPlace place;

    static std::shared_ptr<ViewState> createState();
};

/// The section's page, which only holds the bonus panel.
struct TempiReliquatsPanel {
    std::shared_ptr<TempiService> service;
    OptionalText workspaceId;
    std::shared_ptr<TempiPageDataCache> pageCache;
    TempiScopedCacheKey cacheKey;
    /// Else the page holds the viewer's own line alone.
    bool seesEveryonesPay = false;
    TempiMatrixPlace place;

    View build(Context) const;
};

/// "5.0", "0.5": a number as the policy writes it, always with a point.
QString tempiRecallsPlainNumber(double value);

/// The rate and the divisor that the dialog's fields hold, or the message that refuses them.
struct TempiRecallsPolicyInput {
    std::optional<TempiRecallsBonusApi::RecallsPolicy> policy;
    QString error;
};
TempiRecallsPolicyInput tempiReadRecallsPolicy(const QString& rate, const QString& divisor);

/// The table's column titles, in their order.
QStringList tempiRecallsTitles(bool totalsShown);

/// One line's cells: agent, receipts, the total when it is shown, bonus and state.
QStringList tempiRecallsCells(const TempiRecallsBonusRow& row, const TempiRecallsBonus& bonus, bool totalsShown,
                              bool masked);

/// Answers true when the dialog saved. `onSave` throws when the save is refused; after a lost answer `landed` reads
/// again whether the policy holds the values sent.
Future<bool> tempiEditRecallsPolicy(Context context, TempiRecallsBonus bonus,
                                    std::function<Future<>(double rate, double divisor)> onSave,
                                    std::function<Future<bool>(double rate, double divisor)> landed = {});

} // namespace tempi
