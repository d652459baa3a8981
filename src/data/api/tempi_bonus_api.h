// What is paid on top of the salary: bonus rates, the after-sales and recall bonuses, and the right to overtime.
#pragma once

#include "core/text.h"
#include "data/tempi_api.h"
#include "domain/pay/tempi_bonuses.h"
#include "domain/pay/tempi_recalls_bonus.h"

namespace tempi {

namespace TempiBonusApi {

Future<std::optional<TempiBonusSettings>> fetchBonusSettings(const std::shared_ptr<TempiApi>& api,
                                                             const OptionalText& workspaceId);

/// A rate that is absent stays as it is.
struct Rates {
    QString workspaceId;
    std::optional<double> bonusBasePercent;
    std::optional<double> bonusReductionPercent;
    std::optional<double> performanceBonusPercent;
};
Future<> upsertBonusSettings(const std::shared_ptr<TempiApi>& api, const Rates& rates);

} // namespace TempiBonusApi

namespace TempiSavApi {

/// Of the last thirty days.
Future<std::optional<TempiSavResult>> fetchSavSummary(const std::shared_ptr<TempiApi>& api,
                                                      const OptionalText& workspaceId);

} // namespace TempiSavApi

namespace TempiPerformanceApi {

struct OvertimePolicy {
    QString workspaceId;
    QString userUid;
    bool enabled = false;
    std::optional<Instant> effectiveAt;
    OptionalText reason;
};
/// True only when the answer confirms the new state.
Future<bool> setOvertimePolicy(const std::shared_ptr<TempiApi>& api, const OvertimePolicy& policy);

} // namespace TempiPerformanceApi

/// Unlike the others, these fail: with a FormatError when the account changes meanwhile or the answer does not fit.
namespace TempiRecallsBonusApi {

Future<TempiRecallsBonus> fetchRecallsBonus(std::shared_ptr<TempiApi> api, TempiRecallsScope scope);

struct RecallsPolicy {
    double ratePercent = 0;
    double divisor = 1;
};
/// For the month of `bonus`, provided that nobody has changed it since that was read.
Future<> saveRecallsBonusPolicy(std::shared_ptr<TempiApi> api, TempiRecallsBonus bonus, RecallsPolicy policy);

} // namespace TempiRecallsBonusApi

namespace TempiBonusRepository = TempiBonusApi;
namespace TempiSavRepository = TempiSavApi;
namespace TempiPerformanceRepository {
using namespace TempiPerformanceApi;
}

} // namespace tempi
