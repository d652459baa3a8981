/*
 * Copies backend rows into typed values, one fromMap for each row type, without throwing or
 * checking ranges itself. Where a struct declares a meaningful initial text, fromMap builds a
 * default object and passes that text as the fallback, so the header stays the single place to
 * change it. The designated initializers must follow the order in which the members are declared.
 */
#include "domain/fraud/tempi_fraud_rows.h"

namespace tempi {

TempiFraudOverviewRow TempiFraudOverviewRow::fromMap(const Json& row) {
    return {
        .userUid = row["user_uid"].text(),
        .displayName = row["display_name"].optText(),
        .excludedSeconds = row["excluded_seconds"].integer64(),
        .suspiciousCount = row["suspicious_count"].integer(),
        .confirmedCount = row["confirmed_count"].integer(),
        .severeCount = row["severe_count"].integer(),
    };
}

TempiFraudWindow TempiFraudWindow::fromMap(const Json& row) {
    // Supplies "suspicious" when the row has no classification; the French label has no such
    // fallback and stays optional.
    const TempiFraudWindow usual;
    return {
        .userUid = row["user_uid"].text(),
        .displayName = row["display_name"].optText(),
        .bucketStart = row["bucket_start"].optInstant(),
        .classification = row["classification"].text(usual.classification),
        .classificationLabelFr = row["classification_label_fr"].optText(),
        .excludedSeconds = row["excluded_seconds"].integer64(),
    };
}

TempiLowConfidenceBucket TempiLowConfidenceBucket::fromMap(const Json& row) {
    // Only the explanation takes its fallback from here; the scores are read without one.
    const TempiLowConfidenceBucket usual;
    return {
        .userUid = row["user_uid"].text(),
        .displayName = row["display_name"].optText(),
        .email = row["email"].optText(),
        .bucketStart = row["bucket_start"].optInstant(),
        .inputScore = row["input_score"].real(),
        .personalMedian = row["personal_median"].real(),
        .benchmarkMedian = row["benchmark_median"].real(),
        .explanationFr = row["explanation_fr"].text(usual.explanationFr),
    };
}

TempiLowConfidenceMinute TempiLowConfidenceMinute::fromMap(const Json& row) {
    const TempiLowConfidenceMinute usual;
    return {
        .userUid = row["user_uid"].text(),
        .displayName = row["display_name"].optText(),
        .minuteStart = row["minute_start"].optInstant(),
        .excludedSeconds = row["excluded_seconds"].integer64(),
        .explanationFr = row["explanation_fr"].text(usual.explanationFr),
    };
}

// The counted seconds are taken from the row and not computed as productive minus excluded, so the
// three values may disagree if the backend's do.
TempiCountedProductivityRow TempiCountedProductivityRow::fromMap(const Json& row) {
    return {
        .userUid = row["user_uid"].text(),
        .productiveSeconds = row["productive_seconds"].integer64(),
        .excludedSeconds = row["excluded_seconds"].integer64(),
        .countedProductiveSeconds = row["counted_productive_seconds"].integer64(),
    };
}

// The email is kept as received; lower-casing belongs to
// TempiFraudRules::normalizeBenchmarkEmails.
TempiFraudBenchmarkCandidate TempiFraudBenchmarkCandidate::fromMap(const Json& row) {
    return {
        .userUid = row["user_uid"].text(),
        .displayName = row["display_name"].optText(),
        .email = row["email"].optText(),
    };
}

TempiFraudMemberDetail TempiFraudMemberDetail::fromMap(const Json& row) {
    return {
        .userUid = row["user_uid"].text(),
        .displayName = row["display_name"].optText(),
        .excludedSeconds = row["excluded_seconds"].integer64(),
        .personalMedian = row["personal_median"].real(),
        .benchmarkMedian = row["benchmark_median"].real(),
    };
}

// Unlike TempiFraudWindow, a point without a classification keeps none, so that it is not mistaken
// for a suspicious minute.
TempiFraudMinuteSeriesPoint TempiFraudMinuteSeriesPoint::fromMap(const Json& row) {
    return {
        .minuteStart = row["minute_start"].optInstant(),
        .inputScore = row["input_score"].real(),
        .classification = row["classification"].optText(),
    };
}

} // namespace tempi
