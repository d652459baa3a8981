// One agent's month as the backend graded it: day notes, the monthly note, and the salary that follows.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiMonthlyPerformanceDay {
    std::optional<QDate> localDay;
    qint64 productiveSeconds = 0;
    QString expectedSource = u"unknown"_s;
    std::optional<double> note;
    bool isSunday = false;
    std::optional<qint64> plannedSeconds;
    bool isRestDay = false;

    // Throws a FormatError for a row that does not say whether it is a rest day.
    static TempiMonthlyPerformanceDay fromMap(const Json& row);
    // A normal day: one that has a note of its own.
    bool isPlanned() const { return !isRestDay && plannedSeconds > 0; }
    bool operator==(const TempiMonthlyPerformanceDay&) const = default;
};

// The figures of a month so far, projected to its end.
struct TempiMonthProgress {
    QDate asOfDate;
    QString status; // "closed", "current", "future", "planning_unknown" or "no_elapsed_plan"
    int plannedDays = 0;
    int elapsedPlannedDays = 0;
    std::optional<double> effectiveBaseDays;
    std::optional<double> note;
    std::optional<double> paidRatio;
    std::optional<double> salaryNoteFcfa;
    std::optional<double> salarySavedFcfa;
    std::optional<qint64> expectedSecondsToDate;

    // Throws a FormatError for a row without a date or a known status.
    static TempiMonthProgress fromMap(const Json& row);
    bool isClosed() const { return status == u"closed"; }
    bool operator==(const TempiMonthProgress&) const = default;
};

struct TempiMonthlyPerformance {
    int baseDays = 0;
    std::optional<double> scoreSum;
    std::optional<double> note;
    std::optional<double> thresholdNote;
    std::optional<double> paidRatio;
    std::optional<double> salaryNoteFcfa;
    std::optional<double> salarySavedFcfa;
    int missingDays = 0;
    QList<TempiMonthlyPerformanceDay> days;
    std::optional<qint64> expectedWorkSeconds;
    qint64 restProductiveSeconds = 0;
    std::optional<double> restCreditScore;
    qint64 unallocatedRestSeconds = 0;
    std::optional<TempiMonthProgress> progress;

    // Throws as its days and its progress do.
    static TempiMonthlyPerformance fromMap(const Json& row);

    // The objective of the whole month, and the one to date while the month runs.
    std::optional<qint64> baseExpectedWorkSeconds() const;
    std::optional<qint64> displayExpectedWorkSeconds() const;

    // Whether every figure follows from the days. `month` is any day of the month.
    bool isConsistentFor(QDate month, double monthlySalaryFcfa) const;
    bool operator==(const TempiMonthlyPerformance&) const = default;
};

// Whether the record's progress is the one that its days give on `asOf`.
bool tempiMonthProgressIsConsistent(const TempiMonthlyPerformance& record, QDate month, QDate asOf,
                                    double monthlySalaryFcfa);

} // namespace tempi
