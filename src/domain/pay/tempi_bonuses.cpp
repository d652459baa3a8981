/*
 * Reads the bonus settings and the after-sales bonus rows from JSON, and turns three typed rates
 * into numbers. The readers take each field on its own with a fallback where one is given, whereas
 * tempiReadBonusRates drops all three rates when one of them fails.
 */
#include "domain/pay/tempi_bonuses.h"

#include "core/numbers.h"
#include "domain/people/tempi_person_name.h"

namespace tempi {

TempiBonusSettings TempiBonusSettings::fromMap(const Json& row) {
    // Supplies the fallback for the base percentage, so that its default is written only in the
    // struct.
    const TempiBonusSettings usual;
    return {
        .workspaceId = row["workspace_id"].text(),
        .performanceBonusPercent = row["performance_bonus_percent"].real(),
        .canEdit = row["can_edit"].flag(),
        .bonusBasePercent = row["bonus_base_percent"].real(usual.bonusBasePercent),
        .bonusReductionPercent = row["bonus_reduction_percent"].real(),
    };
}

std::optional<TempiBonusRates> tempiReadBonusRates(const QString& base, const QString& reduction,
                                                   const QString& performance) {
    // Text that does not parse and a number out of bounds give the same empty result. With a
    // highest of 10, 10 passes and 10.5 does not.
    const auto within = [](const QString& typed, double highest) -> std::optional<double> {
        const auto value = parseDecimal(typed);
        return value && *value >= 0 && *value <= highest ? value : std::nullopt;
    };
    const auto envelope = within(base, 10);
    const auto cut = within(reduction, 100);
    const auto bonus = within(performance, 10);
    if (!envelope || !cut || !bonus) return std::nullopt;
    return TempiBonusRates{*envelope, *cut, *bonus};
}

TempiSavRow TempiSavRow::fromMap(const Json& row) {
    return {
        .agentProfileId = row["agent_profile_id"].text(),
        .displayLabel = tempiPersonDisplayName(row["display_label"].optText()),
        .agentCode = row["agent_code"].optText(),
        .category = row["category"].text(),
        .ratingAverage = row["rating_avg"].real(),
        .responsesCount = row["responses_count"].integer(),
        .bonusFcfa = row["bonus_fcfa"].real(),
    };
}

// The form count is read as it stands and is not compared with the number of rows.
TempiSavResult TempiSavResult::fromMap(const Json& answer) {
    return {
        .detectedFormsCount = answer["lernix_forms_detected"].integer(),
        .rows = answer["rows"].rows(TempiSavRow::fromMap),
    };
}

} // namespace tempi
