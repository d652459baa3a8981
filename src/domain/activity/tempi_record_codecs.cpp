#include "domain/activity/tempi_record_codecs.h"

#include "core/json_codec.h"

namespace tempi {

template <class T>
struct JsonCodec<SharedValue<T>> {
    static Json encode(const SharedValue<T>& value) { return toJson(*value); }
    static SharedValue<T> decode(const Json& json) { return fromJson<T>(json); }
};

template <>
struct JsonCodec<qint16> {
    static Json encode(qint16 value) { return int(value); }
    static qint16 decode(const Json& json) { return qint16(json.asInteger()); }
};

// A field is stored under its own name.
#define FIELD(name)                                                                                                    \
    JsonField {                                                                                                        \
        #name, &R::name                                                                                                \
    }
#define RECORD(Type, ...)                                                                                              \
    template <>                                                                                                        \
    constexpr auto kJsonFields<Type> = [] {                                                                            \
        using R = Type;                                                                                                \
        return std::tuple{__VA_ARGS__};                                                                                \
    }()

RECORD(TempiToleranceMetadata, FIELD(enabled), FIELD(appliedSeconds), FIELD(configuredSeconds), FIELD(applyToHistory),
       FIELD(settingSource), FIELD(settingsRevision));

RECORD(TempiDailySummary, FIELD(userUid), FIELD(day), FIELD(arrivalTime), FIELD(leftTime), FIELD(trackedSeconds),
       FIELD(activeSeconds), FIELD(productiveSeconds), FIELD(neutralSeconds), FIELD(unproductiveSeconds),
       FIELD(idleSeconds), FIELD(privateSeconds), FIELD(offlineSeconds), FIELD(timeAtWorkSeconds),
       FIELD(toleratedSeconds), FIELD(productivityPct), FIELD(effectivenessPct), FIELD(rawTrackedSeconds),
       FIELD(rawPresenceSeconds), FIELD(rawActiveSeconds), FIELD(rawProductiveSeconds), FIELD(rawNeutralSeconds),
       FIELD(rawUnproductiveSeconds), FIELD(rawInactiveSeconds), FIELD(rawDisconnectedSeconds),
       FIELD(rawPrivateSeconds), FIELD(rawAbsentSeconds), FIELD(keyboardEventsTotal), FIELD(mouseClicksTotal),
       FIELD(mouseMovesTotal), FIELD(screenshotCount), FIELD(lateMinutes), FIELD(leftEarlyMinutes), FIELD(absent),
       FIELD(shiftName), FIELD(callSlotLabel), FIELD(scheduledStart), FIELD(scheduledRequiredSeconds),
       FIELD(attendanceCheckinCount), FIELD(attendanceCheckinAt), FIELD(overtimeTotalSeconds),
       FIELD(overtimeActiveSeconds), FIELD(overtimeProductiveSeconds), FIELD(overtimeNeutralSeconds),
       FIELD(overtimeIdleSeconds), FIELD(tolerance), FIELD(algorithmVersion));

RECORD(TempiAttendanceRecord, FIELD(day), FIELD(userUid), FIELD(checkinCount), FIELD(checkinAt), FIELD(arrivalTime),
       FIELD(leftTime), FIELD(scheduledStart), FIELD(lateMinutes), FIELD(absent), FIELD(shiftName),
       FIELD(callSlotLabel), FIELD(sanctionKind), FIELD(sanctionPoints), FIELD(sanctionAmountFcfa), FIELD(sanctionNote),
       FIELD(photoStoragePath), FIELD(photoThumbPath), FIELD(deviceId), FIELD(retakeCount), FIELD(source));

RECORD(TempiAttendanceGalleryItem, FIELD(userUid), FIELD(checkinAt), FIELD(createdAt), FIELD(photoStoragePath),
       FIELD(photoThumbPath));

RECORD(TempiProductivityRow, FIELD(userUid), FIELD(trackedSeconds), FIELD(productiveSeconds), FIELD(neutralSeconds),
       FIELD(unproductiveSeconds), FIELD(classifiedSeconds), FIELD(productivePct), FIELD(neutralPct),
       FIELD(unproductivePct), FIELD(rawProductiveSeconds), FIELD(rawNeutralSeconds), FIELD(rawInactiveSeconds),
       FIELD(toleratedSeconds), FIELD(settingsRevision), FIELD(algorithmVersion));

RECORD(TempiInputSeriesPoint, FIELD(bucket), FIELD(keyboardEventsTotal), FIELD(mouseClicksTotal),
       FIELD(mouseMovesTotal), FIELD(activeSeconds), FIELD(idleSeconds));

RECORD(TempiActivityRow, FIELD(segmentId), FIELD(userUid), FIELD(deviceId), FIELD(devicePlatform), FIELD(eventType),
       FIELD(startedAt), FIELD(endedAt), FIELD(appName), FIELD(processName), FIELD(domain), FIELD(pageUrl),
       FIELD(documentName), FIELD(windowTitle), FIELD(isIdle), FIELD(isPrivate), FIELD(durationSeconds),
       FIELD(keyboardEventsCount), FIELD(mouseClicksCount), FIELD(mouseMovesCount), FIELD(productivity),
       FIELD(productivitySource));

RECORD(TempiTopEntry, FIELD(name), FIELD(productivity), FIELD(totalSeconds), FIELD(domain), FIELD(keyboardEventsTotal),
       FIELD(mouseClicksTotal), FIELD(mouseMovesTotal), FIELD(activeSeconds), FIELD(idleSeconds), FIELD(entryCount));

RECORD(TempiAdminOverview, FIELD(rangeStart), FIELD(rangeEnd), FIELD(membersInScope), FIELD(activeMembers),
       FIELD(onlineMembers), FIELD(uniqueDevices), FIELD(trackedSeconds), FIELD(activeSeconds), FIELD(idleSeconds),
       FIELD(privateSeconds), FIELD(productiveSeconds), FIELD(neutralSeconds), FIELD(unproductiveSeconds),
       FIELD(screenshotCount), FIELD(keyboardEventsTotal), FIELD(mouseClicksTotal), FIELD(mouseMovesTotal),
       FIELD(attendanceCheckinCount), FIELD(lateMinutes), FIELD(productivityPct), FIELD(effectivenessPct));

RECORD(TempiCanonicalProductivityInterval, FIELD(start), FIELD(end), FIELD(classification), FIELD(tolerated));

RECORD(TempiProductivityLane, FIELD(userUid), FIELD(intervals));

// Stored as the lists that they stand for.
template <>
struct JsonCodec<TempiBucketIntervals> {
    static Json encode(const TempiBucketIntervals& intervals) { return toJson(intervals.toList()); }
    static TempiBucketIntervals decode(const Json& json) {
        return fromJson<QList<TempiCanonicalProductivityInterval>>(json);
    }
};

template <>
struct JsonCodec<TempiProductivityLanes> {
    static Json encode(const TempiProductivityLanes& lanes) { return toJson(lanes.toList()); }
    static TempiProductivityLanes decode(const Json& json) { return fromJson<QList<TempiProductivityLane>>(json); }
};

RECORD(TempiBucketContext, FIELD(userUid), FIELD(localDay), FIELD(timezone), FIELD(tolerance), FIELD(algorithmVersion));

RECORD(TempiBucketDetails, FIELD(rawTrackedSeconds), FIELD(rawPresenceSeconds), FIELD(rawActiveSeconds),
       FIELD(rawProductiveSeconds), FIELD(rawNeutralSeconds), FIELD(rawUnproductiveSeconds), FIELD(rawInactiveSeconds),
       FIELD(rawPrivateSeconds), FIELD(topAppName), FIELD(topDomain), FIELD(classification), FIELD(productivityLanes));

RECORD(TempiFiveMinuteBucket, FIELD(context), FIELD(bucketIndex), FIELD(start), FIELD(end), FIELD(trackedSeconds),
       FIELD(presentSeconds), FIELD(activeSeconds), FIELD(productiveSeconds), FIELD(neutralSeconds),
       FIELD(unproductiveSeconds), FIELD(idleSeconds), FIELD(privateSeconds), FIELD(toleratedSeconds),
       FIELD(capacitySeconds), FIELD(keyboardEventsTotal), FIELD(mouseClicksTotal), FIELD(mouseMovesTotal),
       FIELD(hasPresence), FIELD(rawDisconnectedSeconds), FIELD(rawAbsentSeconds), FIELD(details),
       FIELD(effectiveIntervals));

#undef RECORD
#undef FIELD

Json encodeTempiDailySummary(const TempiDailySummary& summary) {
    return toJson(summary);
}

TempiDailySummary decodeTempiDailySummary(const Json& record) {
    return fromJson<TempiDailySummary>(record);
}

Json encodeTempiAttendanceRecord(const TempiAttendanceRecord& attendance) {
    return toJson(attendance);
}

TempiAttendanceRecord decodeTempiAttendanceRecord(const Json& record) {
    return fromJson<TempiAttendanceRecord>(record);
}

Json encodeTempiAttendanceGalleryItem(const TempiAttendanceGalleryItem& item) {
    return toJson(item);
}

TempiAttendanceGalleryItem decodeTempiAttendanceGalleryItem(const Json& record) {
    return fromJson<TempiAttendanceGalleryItem>(record);
}

Json encodeTempiProductivityRow(const TempiProductivityRow& row) {
    return toJson(row);
}

TempiProductivityRow decodeTempiProductivityRow(const Json& record) {
    return fromJson<TempiProductivityRow>(record);
}

Json encodeTempiInputSeriesPoint(const TempiInputSeriesPoint& point) {
    return toJson(point);
}

TempiInputSeriesPoint decodeTempiInputSeriesPoint(const Json& record) {
    return fromJson<TempiInputSeriesPoint>(record);
}

Json encodeTempiActivityRow(const TempiActivityRow& row) {
    return toJson(row);
}

TempiActivityRow decodeTempiActivityRow(const Json& record) {
    return fromJson<TempiActivityRow>(record);
}

Json encodeTempiTopEntry(const TempiTopEntry& entry) {
    return toJson(entry);
}

TempiTopEntry decodeTempiTopEntry(const Json& record) {
    return fromJson<TempiTopEntry>(record);
}

Json encodeTempiAdminOverview(const TempiAdminOverview& overview) {
    return toJson(overview);
}

TempiAdminOverview decodeTempiAdminOverview(const Json& record) {
    return fromJson<TempiAdminOverview>(record);
}

Json tempiBucketToRecord(const TempiFiveMinuteBucket& bucket) {
    return toJson(bucket);
}

TempiFiveMinuteBucket tempiBucketFromRecord(const Json& record) {
    return fromJson<TempiFiveMinuteBucket>(record);
}

} // namespace tempi
