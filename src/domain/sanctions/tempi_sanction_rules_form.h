// Between the stored sanction rules and the fields that edit them: the attendance scale's eight fields and thirteen
// bands, the single figure of a spreadsheet rule, and the sentences that tell the team-inbox rules in plain French.
#pragma once

#include "domain/pay/tempi_crewpod_sanctions.h"
#include "domain/pay/tempi_sanctions.h"

namespace tempi {

/// The scale's fields, in the card's order.
struct TempiSanctionScaleFields {
    QString minutes20;
    QString minutes30;
    QString minutes40;
    QString minutes50;
    QString minutes60;
    QString perHour;
    QString extraMinute;
    QString absencePercent = u"13"_s;

    bool operator==(const TempiSanctionScaleFields&) const = default;
};

/// What the stored lateness rules put in the fields.
TempiSanctionScaleFields tempiSanctionScaleFieldsOf(const QList<TempiSanctionRule>& rules);

/// A field's amount: blanks dropped and a comma for the point; 0 when empty, none when it is no finite number.
std::optional<double> tempiSanctionScaleAmount(const QString& text);

/// The message that stops a save, if any: an amount that is no number or is negative.
OptionalText tempiValidateSanctionScale(const TempiSanctionScaleFields& fields);

/// One rule to write; without any figure above 0 it is not written.
struct TempiSanctionScaleBand {
    QString type;
    int minMinutes = 0;
    std::optional<int> maxMinutes;
    double amountFcfa = 0;
    double amountPerHourFcfa = 0;
    double percentSalary = 0;
    QString label;

    bool isWritten() const { return amountFcfa > 0 || amountPerHourFcfa > 0 || percentSalary > 0; }
    bool operator==(const TempiSanctionScaleBand&) const = default;
};

/// The thirteen bands of a save, in order, from fields that passed validation.
QList<TempiSanctionScaleBand> tempiSanctionScaleBands(const TempiSanctionScaleFields& fields);

/// A spreadsheet scale: some active rule's label begins with "Excel :".
bool tempiHasSpreadsheetScale(const QList<TempiSanctionRule>& rules);
bool tempiIsSpreadsheetRule(const TempiSanctionRule& rule);

/// Which one figure of a spreadsheet rule is shown and edited: the percent, else the per-hour, else the fixed amount.
enum class TempiSanctionRuleFigure { percent, perHour, fixed };
TempiSanctionRuleFigure tempiSanctionRuleFigure(const TempiSanctionRule& rule);
/// The second line of the rule's row.
QString tempiSanctionRuleAmountText(const TempiSanctionRule& rule);
/// The rule with only its labelled figure changed.
TempiSanctionRule tempiWithSanctionRuleFigure(TempiSanctionRule rule, double value);

/// The reply-delay rule in plain French; the general sentence without settings.
QString tempiCrewpodReplySanctionRule(const std::optional<TempiCrewpodReplySanctionSettings>& settings);
QString tempiCrewpodCreditRule(const TempiCrewpodReplySanctionSettings& settings);
QString tempiCrewpodPauseRule(const TempiCrewpodReplySanctionSettings& settings);
/// 0.625 → "0,625".
QString tempiCrewpodPercentText(double percent);

/// The messages of the absence limits, if one is out of range.
OptionalText tempiValidateCrewpodAbsenceLimits(std::optional<int> after, std::optional<int> pause,
                                               std::optional<int> toilet, std::optional<int> client);
/// 45 → "45 min", 135 → "2 h 15".
QString tempiCrewpodAbsenceDuration(int minutes);

} // namespace tempi
