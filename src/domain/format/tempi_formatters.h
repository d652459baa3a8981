// The short French texts for dates, durations, counts, statuses and identifiers shown all over the dashboard.
// Instants are shown in the dashboard's zone, as everywhere else, so that one moment reads alike on every screen and
// in every export whatever the computer's zone. Numbers are written as in French, 1 234,5, on every machine.
#pragma once

#include "core/date_time.h"
#include "core/text.h"

namespace tempi {

QString tempiFormatDate(QDate date);
// "--" for no time. A reading is shown as it stands.
QString tempiFormatTime(const std::optional<WallClock>& reading);
QString tempiFormatDateTime(const std::optional<WallClock>& reading);
// A time that came without a zone is already a reading of `zone`.
QString tempiFormatTime(const std::optional<DateTime>& time, const OptionalText& zone);
QString tempiFormatDateTime(const std::optional<DateTime>& time, const OptionalText& zone);
QString tempiSelectedDatesLabel(QDate start, QDate end);
// A date as typed: "22/05/2026" as written on screen, or any text that ISO 8601 reads. None for anything else.
std::optional<QDate> tempiParseTypedDate(const QString& text);
// `grain` is the name of an analytics grain. Weeks are numbered as in ISO 8601.
QString tempiFormatBucket(const DateTime& start, QStringView grain, const OptionalText& zone);

struct TempiDurationStyle {
    bool compact = false; // "01:05" instead of "1 h 05 min"
};

QString tempiFormatInteger(double value);
QString tempiFormatPercent(std::optional<double> percent);
QString tempiFormatDuration(qint64 seconds, TempiDurationStyle style = {});
QString tempiFormatDurationPrecise(qint64 seconds); // "1 h 0 min 5 s"
QString tempiFormatHoursFromMinutes(qint64 minutes);
QString tempiFormatDayCodes(const QList<int>& weekdays);

QString tempiFormatVersionStatus(const OptionalText& code);
QString tempiFormatRuntimeStatus(const OptionalText& code);
QString tempiFormatProductivity(const OptionalText& productivity);
QString tempiFormatSanction(const OptionalText& kind);
QString tempiTruncateMiddle(const QString& text);

// These two follow identity masking, without subscribing to it.
QString tempiFormatUrlStatus(const OptionalText& domain, const OptionalText& pageUrl);
QString tempiShortId(const QString& id);

} // namespace tempi
