// How the performance, sanctions and pay pages write money, durations and dates, so that every one of them shows the
// same texts. The shell writes durations and dates its own way (domain/format): these live apart, in a namespace of
// their own, and must not be merged with those.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace tempi::performance {

/// Rounded to the franc, halves away from zero, thousands grouped with a plain space: -1500 → "-1 500 FCFA".
QString tempiFormatFcfa(double amount);

/// "45min" under an hour, else "1h 05"; a negative time counts as none, and seconds are dropped.
QString tempiFormatDuration(qint64 seconds);

/// "05/03/2025"; "-" for no date.
QString tempiFormatDate(const std::optional<QDate>& date);

/// Two decimals and a decimal comma: 12.5 → "12,50 EUR"; "-" for no amount.
QString tempiFormatEuro(std::optional<double> amount);

} // namespace tempi::performance
