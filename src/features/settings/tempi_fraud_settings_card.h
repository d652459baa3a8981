// How strictly the workspace's anti-fraud analysis judges drops in activity, and its latest low-confidence signals.
#pragma once

#include "domain/fraud/tempi_fraud_rows.h"
#include "features/settings/tempi_admin_settings_forms.h"
#include "ui/kit/text_field.h"

namespace tempi {

/// The typed texts of the fraud settings; the switches are the form's own.
struct TempiFraudSettingsFields {
    TextController bucketMinutes = makeTextController();
    TextController suspicionDropPctMin = makeTextController();
    TextController suspicionDropPctMax = makeTextController();
    TextController confirmedRatio = makeTextController();
    TextController severeRatio = makeTextController();
    TextController minConsecutiveMinutes = makeTextController();
    TextController benchmarkEmails = makeTextController();

    void fill(const TempiFraudSettingsForm& form) const;
    /// `switches` with the texts as they stand.
    TempiFraudSettingsForm read(TempiFraudSettingsForm switches) const;

    bool operator==(const TempiFraudSettingsFields&) const = default;
};

/// "3 buckets exclus  •  2 min à retirer des bonus."
QString tempiLowConfidenceSummary(const QList<TempiLowConfidenceBucket>& buckets,
                                  const QList<TempiLowConfidenceMinute>& minutes);

struct TempiFraudSettingsCard {
    std::shared_ptr<const TempiFraudSettings> settings;
    TempiFraudSettingsForm switches;
    TempiFraudSettingsFields fields;
    QList<TempiLowConfidenceBucket> lowConfidenceBuckets;
    QList<TempiLowConfidenceMinute> lowConfidenceMinutes;
    /// That of the dashboard, in which the signals' times are read.
    OptionalText timezone;
    /// A save under way: the form is held as typed.
    bool saving = false;
    /// False while a save runs or its answer was lost and not yet checked.
    bool maySave = true;
    /// What the last save came to, above its button.
    View notice;
    Callback<TempiFraudSettingsForm> onSwitchesChanged;
    /// Given the draft of what is shown, once it is valid.
    Callback<TempiFraudSettings> onSave;

    View build(Context context) const;
};

} // namespace tempi
