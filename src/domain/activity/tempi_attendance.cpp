#include "domain/activity/tempi_attendance.h"

namespace tempi {
namespace {

template <class T>
std::optional<T> either(const std::optional<T>& preferred, const std::optional<T>& fallback) {
    return preferred ? preferred : fallback;
}

} // namespace

TempiAttendanceRangeRow TempiAttendanceRangeRow::fromMap(const Json& row) {
    return {
        .day = row["day"].optDate().value_or(localToday()),
        .userUid = row["user_uid"].text(),
        .checkinCount = row["attendance_checkin_count"].integer(),
        .checkinAt = row["attendance_checkin_at"].optDateTime(),
        .arrivalTime = row["arrival_time"].optDateTime(),
        .leftTime = row["left_time"].optDateTime(),
        .scheduledStart = row["scheduled_start"].optDateTime(),
        .lateMinutes = row["late_minutes"].optInteger(),
        .absent = row["absent"].flag(),
        .shiftName = row["shift_name"].optText(),
        .callSlotLabel = row["call_slot_label"].optText(),
        .sanctionKind = row["sanction_kind"].optText(),
        .sanctionPoints = row["sanction_points"].optReal(),
        .sanctionAmountFcfa = row["sanction_amount_fcfa"].optReal(),
        .sanctionNote = row["sanction_note"].optText(),
        .photoStoragePath = row["photo_storage_path"].optText(),
        .photoThumbPath = row["photo_thumb_path"].optText(),
    };
}

TempiAttendanceCheckin TempiAttendanceCheckin::fromMap(const Json& row) {
    return {
        .userUid = row["user_uid"].text(),
        .workdayDate = row.firstOf({"workday_date", "checkin_at"}).optDate().value_or(localToday()),
        .checkinAt = row["checkin_at"].optDateTime(),
        .deviceId = row["device_id"].optText(),
        .scheduledStart = row["scheduled_start"].optDateTime(),
        .lateMinutes = row["late_minutes"].optInteger(),
        .shiftName = row["shift_name"].optText(),
        .callSlotLabel = row["call_slot_label"].optText(),
        .photoStoragePath = row["photo_storage_path"].optText(),
        .photoThumbPath = row["photo_thumb_path"].optText(),
        .retakeCount = row["retake_count"].integer(),
        .source = row["source"].optText(),
        .sanctionKind = row["sanction_kind"].optText(),
        .sanctionPoints = row["sanction_points"].optReal(),
        .sanctionAmountFcfa = row["sanction_amount_fcfa"].optReal(),
        .sanctionNote = row["sanction_note"].optText(),
    };
}

TempiAttendanceRecord TempiAttendanceRecord::merge(const TempiAttendanceRangeRow& row,
                                                   const std::optional<TempiAttendanceCheckin>& checkin) {
    const TempiAttendanceCheckin declared = checkin.value_or(TempiAttendanceCheckin{});
    return {
        .day = row.day,
        .userUid = row.userUid,
        .checkinCount = row.checkinCount,
        .checkinAt = either(declared.checkinAt, row.checkinAt),
        .arrivalTime = row.arrivalTime,
        .leftTime = row.leftTime,
        .scheduledStart = either(row.scheduledStart, declared.scheduledStart),
        .lateMinutes = either(row.lateMinutes, declared.lateMinutes),
        .absent = row.absent,
        .shiftName = either(row.shiftName, declared.shiftName),
        .callSlotLabel = either(row.callSlotLabel, declared.callSlotLabel),
        .sanctionKind = either(row.sanctionKind, declared.sanctionKind),
        .sanctionPoints = either(row.sanctionPoints, declared.sanctionPoints),
        .sanctionAmountFcfa = either(row.sanctionAmountFcfa, declared.sanctionAmountFcfa),
        .sanctionNote = either(row.sanctionNote, declared.sanctionNote),
        .photoStoragePath = either(declared.photoStoragePath, row.photoStoragePath),
        .photoThumbPath = either(declared.photoThumbPath, row.photoThumbPath),
        .deviceId = declared.deviceId,
        .retakeCount = declared.retakeCount,
        .source = declared.source,
    };
}

TempiAttendanceGalleryItem TempiAttendanceGalleryItem::fromMap(const Json& row) {
    return {
        .userUid = row["user_uid"].text(),
        .checkinAt = row["checkin_at"].optDateTime(),
        .createdAt = row["created_at"].optDateTime(),
        .photoStoragePath = row["photo_storage_path"].optText(),
        .photoThumbPath = row["photo_thumb_path"].optText(),
    };
}

} // namespace tempi
