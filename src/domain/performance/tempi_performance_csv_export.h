// The month's performance as a CSV file, one line per agent, and the names of the files that the month leaves the
// program as: that CSV and the picture of the table.
#pragma once

#include "domain/pay/tempi_performance_row.h"

#include <QByteArray>

namespace tempi {

/// Every field quoted, lines ended by CR LF but the last. Throws a FormatError, writing nothing, when an agent's
/// calculation is not certified. With `masked` false the masking switch is read again for each row.
QString tempiPerformanceRowsCsv(const QList<TempiPerformanceRow>& rows, std::optional<QDate> monthEnd, bool masked,
                                std::optional<QDate> monthStart);

/// UTF-8 behind a byte-order mark, which spreadsheets need to read the accents.
QByteArray tempiPerformanceCsvBytes(const QString& text);

/// "tempiro-performance-2025-03-01_2025-03-31.csv"; a missing day leaves its part empty.
QString tempiPerformanceCsvFilename(std::optional<QDate> monthStart, std::optional<QDate> monthEnd);
/// "tempiro-performance-2025-03-01_2025-03-31.png", or "tempiro-performance-mois.png" without the month's days.
QString tempiPerformanceCaptureFilename(std::optional<QDate> monthStart, std::optional<QDate> monthEnd);

/// The shortest text that reads back, "26.0" for a whole number, in exponent form below 1e-6 and from 1e21 on
/// ("1e-7", "1e+21"); empty for none, an infinite or not-a-number.
QString tempiPerformanceCsvReal(std::optional<double> value);

} // namespace tempi
