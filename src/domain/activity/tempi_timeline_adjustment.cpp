#include "domain/activity/tempi_timeline_adjustment.h"

#include "core/text.h"

namespace tempi {
namespace {

QStringList textsOfArray(const Json& json) {
    return json.isArray() ? json.texts() : QStringList();
}

QList<QDate> parseLocalDays(const QStringList& texts) {
    QList<QDate> days;
    for (const QString& text : texts)
        if (const std::optional<QDate> day = parseDate(text)) days.append(*day);
    return sortedDistinct(days);
}

} // namespace

TempiTimelineAdjustmentSaveResult TempiTimelineAdjustmentSaveResult::fromMap(const Json& answer) {
    return {.affectedDays = textsOfArray(answer["affected_days"]), .sourcePlatform = answer["source_platform"].text()};
}

QList<QDate> TempiTimelineAdjustmentSaveResult::affectedLocalDays() const {
    return parseLocalDays(affectedDays);
}

TempiTimelineBatchSaveResult TempiTimelineBatchSaveResult::fromMap(const Json& answer) {
    return {
        .operationId = answer["operation_id"].text(),
        .intervalCount = answer["interval_count"].integer(),
        .segmentIds = textsOfArray(answer["manual_segment_ids"]),
        .affectedDays = textsOfArray(answer["affected_days"]),
        .sourcePlatform = answer["source_platform"].text(),
    };
}

QList<QDate> TempiTimelineBatchSaveResult::affectedLocalDays() const {
    return parseLocalDays(affectedDays);
}

} // namespace tempi
