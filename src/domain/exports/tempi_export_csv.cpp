#include "domain/exports/tempi_export_csv.h"

#include <QHash>

#include "core/numbers.h"
#include "domain/exports/csv.h"
#include "domain/format/tempi_formatters.h"
#include "domain/history/tempi_history_grading.h"
#include "domain/people/tempi_privacy.h"

namespace tempi {
namespace {

template <class Row, class Fill>
QString csvOf(const QString& header, const QList<Row>& rows, Fill fill) {
    QString csv = header + u"\n";
    for (const Row& row : rows) {
        CsvLine line;
        fill(line, row);
        csv += line.toString();
    }
    return csv;
}

QString identity(const OptionalText& value) {
    return tempiPrivateIdentity(value.value_or(QString()));
}

void addIdentities(CsvLine& line, std::initializer_list<OptionalText> values) {
    for (const OptionalText& value : values) line.text(identity(value));
}

void addTexts(CsvLine& line, std::initializer_list<OptionalText> values) {
    for (const OptionalText& value : values) line.text(value);
}

void addInstants(CsvLine& line, const OptionalText& zone, std::initializer_list<std::optional<DateTime>> instants) {
    for (const auto& instant : instants) line.formatted(tempiFormatDateTime(instant, zone));
}

/// A day and the sums of a member name these alike.
template <class Totals>
void addSeconds(CsvLine& line, const Totals& totals) {
    line.integers({totals.trackedSeconds, totals.activeSeconds, totals.idleSeconds, totals.privateSeconds,
                   totals.productiveSeconds, totals.neutralSeconds, totals.unproductiveSeconds});
}

/// The expected work by member, so that a line does not search the whole company's.
class Plans {
public:
    explicit Plans(const std::optional<QList<TempiExpectedWorkDay>>& days) {
        if (!days) return;
        for (const TempiExpectedWorkDay& day : *days) byMember_[day.userUid].append(day);
    }

    template <class Totals>
    void addPercentages(CsvLine& line, const Totals& totals, DateRange period) const {
        line.percent(tempiTrackedProductivityPercent(totals.productiveSeconds, totals.trackedSeconds));
        line.percent(tempiMemberPlannedEffectiveness({.userUid = totals.userUid,
                                                      .range = period,
                                                      .productiveSeconds = totals.productiveSeconds,
                                                      .expectedWorkDays = byMember_.value(totals.userUid)}));
    }

private:
    QHash<QString, QList<TempiExpectedWorkDay>> byMember_;
};

} // namespace

QString tempiDailyCsv(const QList<TempiDailySummary>& summaries,
                      const std::optional<QList<TempiExpectedWorkDay>>& expectedWorkDays) {
    const Plans plans(expectedWorkDays);
    const QString header =
        u"user_uid,day,tracked_seconds,active_seconds,idle_seconds,private_seconds,productive_seconds,neutral_seconds,unproductive_seconds,keyboard_events_total,mouse_clicks_total,mouse_moves_total,attendance_checkin_count,late_minutes,productivity_pct,effectiveness_pct"_s;
    return csvOf(header, summaries, [&](CsvLine& line, const TempiDailySummary& summary) {
        line.text(identity(summary.userUid)).formatted(tempiFormatDate(summary.day));
        addSeconds(line, summary);
        line.integers({summary.keyboardEventsTotal, summary.mouseClicksTotal, summary.mouseMovesTotal,
                       summary.attendanceCheckinCount, summary.lateMinutes});
        plans.addPercentages(line, summary, {summary.day, summary.day});
    });
}

QString tempiProductivityCsv(const QList<TempiMemberPerformanceRow>& rows,
                             const std::optional<QList<TempiExpectedWorkDay>>& expectedWorkDays, DateRange period) {
    const Plans plans(expectedWorkDays);
    const QString header =
        u"user_uid,tracked_seconds,active_seconds,idle_seconds,private_seconds,productive_seconds,neutral_seconds,unproductive_seconds,keyboard_events_total,mouse_clicks_total,mouse_moves_total,attendance_checkin_count,late_minutes,screenshot_count,productivity_pct,effectiveness_pct"_s;
    return csvOf(header, rows, [&](CsvLine& line, const TempiMemberPerformanceRow& row) {
        line.text(identity(row.userUid));
        addSeconds(line, row);
        line.integers({row.keyboardEvents, row.mouseClicks, row.mouseMoves, row.checkinCount, row.lateMinutes,
                       row.screenshotCount});
        plans.addPercentages(line, row, period);
    });
}

QString tempiActivityCsv(const QList<TempiActivityRow>& rows, const OptionalText& zone) {
    const QString header =
        u"user_uid,device_id,started_at,ended_at,app_name,process_name,domain,page_url,document_name,"
        u"is_idle,is_private,window_title,duration_seconds,keyboard_events_count,mouse_clicks_count,"
        u"mouse_moves_count,productivity,productivity_source"_s;
    return csvOf(header, rows, [&zone](CsvLine& line, const TempiActivityRow& row) {
        addIdentities(line, {row.userUid, row.deviceId});
        addInstants(line, zone, {row.startedAt, row.endedAt});
        addIdentities(line, {row.appName, row.processName, row.domain, row.pageUrl, row.documentName});
        line.flag(row.isIdle).flag(row.isPrivate).text(identity(row.windowTitle));
        line.integers({row.durationSeconds, row.keyboardEventsCount, row.mouseClicksCount, row.mouseMovesCount});
        addTexts(line, {row.productivity, row.productivitySource});
    });
}

QString tempiInputSeriesCsv(const QList<TempiInputSeriesPoint>& series, const OptionalText& zone) {
    const QString header =
        u"bucket,keyboard_events_total,mouse_clicks_total,mouse_moves_total,active_seconds,idle_seconds"_s;
    return csvOf(header, series, [&zone](CsvLine& line, const TempiInputSeriesPoint& point) {
        addInstants(line, zone, {point.bucket});
        line.integers({point.keyboardEventsTotal, point.mouseClicksTotal, point.mouseMovesTotal, point.activeSeconds,
                       point.idleSeconds});
    });
}

QString tempiAttendanceCsv(const QList<TempiAttendanceRecord>& records, const OptionalText& zone) {
    const QString header =
        u"user_uid,day,checkin_at,arrival_time,left_time,scheduled_start,late_minutes,absent,device_id,"
        u"shift_name,call_slot_label,sanction_kind,sanction_points,sanction_amount_fcfa"_s;
    return csvOf(header, records, [&zone](CsvLine& line, const TempiAttendanceRecord& record) {
        line.text(identity(record.userUid)).formatted(tempiFormatDate(record.day));
        addInstants(line, zone, {record.checkinAt, record.arrivalTime, record.leftTime, record.scheduledStart});
        line.integers({record.lateMinutes.value_or(0)}).flag(record.absent);
        addIdentities(line, {record.deviceId, record.shiftName, record.callSlotLabel});
        line.text(record.sanctionKind);
        line.formatted(record.sanctionPoints ? QString::number(roundToInt64(*record.sanctionPoints)) : QString());
        line.real(record.sanctionAmountFcfa);
    });
}

QString tempiDeskTimeCsv(const QList<TempiDeskTimeExportRow>& rows) {
    QStringList columns =
        u"Date,id,name,email,groupId,group,profileUrl,isOnline,arrived,left,late,onlineTime,offlineTime,"
        u"trackedTime,atWorkTime,afterWorkTime,beforeWorkTime,Productive Time,productivity,efficiency,"
        u"work_starts,work_ends,notes,activeProject"_s.split(u',');
    for (QString& column : columns) column = csvQuoted(column);
    return csvOf(columns.join(u','), rows, [](CsvLine& line, const TempiDeskTimeExportRow& row) {
        line.text(row.date).formatted(identity(QString::number(row.id)));
        addIdentities(line, {row.name, row.email});
        line.formatted(identity(QString::number(row.groupId)));
        addIdentities(line, {row.group, row.profileUrl});
        line.flag(row.isOnline);
        addTexts(line, {row.arrived, row.left, row.late, row.onlineTime, row.offlineTime, row.desktimeTime,
                        row.atWorkTime, row.afterWorkTime, row.beforeWorkTime, row.productiveTime});
        line.real(row.productivity).real(row.efficiency);
        addTexts(line, {row.workStarts, row.workEnds});
        addIdentities(line, {row.notes, row.activeProject});
    });
}

} // namespace tempi
