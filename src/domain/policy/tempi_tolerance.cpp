#include "domain/policy/tempi_tolerance.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "domain/activity/tempi_productivity_rules.h"

namespace tempi {

namespace {

constexpr int kFineStepSeconds = 3;
constexpr int kBaseStepSeconds = 30;

} // namespace

int tempiClampProductivityToleranceSeconds(int seconds) {
    return (clamp(seconds, 0, kTempiMaxToleranceSeconds) + kFineStepSeconds - 1) / kFineStepSeconds * kFineStepSeconds;
}

int tempiProductivityToleranceBaseSeconds(int seconds) {
    return tempiClampProductivityToleranceSeconds(seconds) / kBaseStepSeconds * kBaseStepSeconds;
}

int tempiProductivityToleranceFineSeconds(int seconds) {
    return tempiClampProductivityToleranceSeconds(seconds) % kBaseStepSeconds;
}

QString tempiFormatProductivityTolerance(int seconds) {
    if (seconds < 1) return u"Désactivée"_s;
    if (seconds < 60) return u"%1 s"_s.arg(seconds);
    if (seconds % 60 == 0) return u"%1 min"_s.arg(seconds / 60);
    return u"%1 min %2 s"_s.arg(seconds / 60).arg(seconds % 60);
}

QString tempiProductivityToleranceFingerprint(const QString& algorithmVersion,
                                              const TempiToleranceMetadata& tolerance) {
    const QString revision = QString::number(tolerance.settingsRevision);
    if (tempiUsesToleranceTimeline(algorithmVersion))
        return u"timeline:" + revision + u':' + tempiProductivityPolicyAlgorithmVersion(algorithmVersion);
    const auto word = [](bool value) { return value ? u"true"_s : u"false"_s; };
    const QStringList values{word(tolerance.appliedSeconds > 0),
                             QString::number(tolerance.appliedSeconds),
                             word(tolerance.applyToHistory),
                             tolerance.settingSource,
                             revision,
                             algorithmVersion};
    return values.join(u':');
}

TempiProductivityTolerancePolicy TempiProductivityTolerancePolicy::fromMap(const Json& answer) {
    return {
        .workspaceId = answer["workspace_id"].text(),
        .workspaceName = answer["workspace_name"].text(),
        .canEdit = answer["can_edit"].flag(),
        .baselineSeconds = answer["baseline_seconds"].integer(kTempiDefaultToleranceSeconds),
        .futureAdjustmentsIncluded = answer["future_adjustments_included"].flag(true),
        .scheduledAdditionalSeconds = answer["scheduled_additional_seconds"].integer(),
        .scheduledEffectiveFrom = answer["scheduled_effective_from"].optInstant(),
        .timelineRevision = answer["timeline_revision"].integer(),
    };
}

TempiProductivityToleranceEvent TempiProductivityToleranceEvent::fromMap(const Json& row) {
    const auto from = row["effective_from"].optInstant();
    if (!from || !row["recorded_at"].optInstant()) throw FormatError(u"Invalid Tempi tolerance event time."_s);
    return {
        .revision = row["revision"].integer(),
        .additionalSeconds = row["additional_seconds"].integer(),
        .effectiveFrom = *from,
        .effectiveTo = row["effective_to"].optInstant(),
        .isPending = row["is_pending"].flag(),
    };
}

TempiProductivityToleranceComparison TempiProductivityToleranceComparison::fromMap(const Json& answer) {
    if (!answer["period_start"].optDateTime() || !answer["period_end"].optDateTime())
        throw FormatError(u"Invalid Tempi comparison period."_s);
    return {
        .memberCount = answer["member_count"].integer(),
        .rawProductiveSeconds = answer["raw_productive_seconds"].integer64(),
        .rawActiveSeconds = answer["raw_active_seconds"].integer64(),
        .baselineProductiveSeconds = answer["baseline_productive_seconds"].integer64(),
        .baselineActiveSeconds = answer["baseline_active_seconds"].integer64(),
        .recordedProductiveSeconds = answer["recorded_productive_seconds"].integer64(),
        .recordedActiveSeconds = answer["recorded_active_seconds"].integer64(),
        .effectiveProductiveSeconds = answer["effective_productive_seconds"].integer64(),
        .effectiveActiveSeconds = answer["effective_active_seconds"].integer64(),
        .futureAdjustmentsIncluded = answer["future_adjustments_included"].flag(true),
        .futureAdvantageSeconds = answer["future_advantage_seconds"].integer64(),
    };
}

double TempiProductivityToleranceComparison::rawProductivityPct() const {
    return tempiCanonicalProductivityPct(rawProductiveSeconds, rawActiveSeconds);
}

double TempiProductivityToleranceComparison::baselineProductivityPct() const {
    return tempiCanonicalProductivityPct(baselineProductiveSeconds, baselineActiveSeconds);
}

double TempiProductivityToleranceComparison::recordedProductivityPct() const {
    return tempiCanonicalProductivityPct(recordedProductiveSeconds, recordedActiveSeconds);
}

double TempiProductivityToleranceComparison::effectiveProductivityPct() const {
    return tempiCanonicalProductivityPct(effectiveProductiveSeconds, effectiveActiveSeconds);
}

} // namespace tempi
