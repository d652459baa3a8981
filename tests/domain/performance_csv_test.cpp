/*
 * Pins down the CSV that exports a month of performance rows, one quoted line per agent after a
 * header. The tests build rows with certified(), change the part they are about, run them through
 * tempiPerformanceRowsCsv and cut the result back into cells with fields(). Expectations then
 * refer to columns by index, so moving a column means renumbering them. Masking is a switch set
 * before the export, not one of its arguments.
 */
#include "core/errors.h"
#include "domain/activity/tempi_productivity_rules.h"
#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_performance_csv_export.h"
#include "support/core/test_world.h"

namespace tempi {
namespace {

const QDate kFirst(2025, 3, 1);
const QDate kLast(2025, 3, 31);

// The figures agree with each other: 390 points over 26 base days give the note of 15, 15 over the
// threshold of 18 gives 0.8333, and 200,000 at that ratio splits into 166,660 paid and 33,340
// saved.
TempiPerformanceRow certified(const QString& name) {
    TempiPerformanceRow row;
    row.agentProfileId = u"agent-" + name;
    row.displayLabel = name;
    row.productiveSeconds = 3900;
    row.monthlySalaryFcfa = 200'000;
    row.productivityAlgorithmVersion = kTempiFraudNetAlgorithmVersion;
    row.reviewState = u"clear"_s;
    row.cacheState = u"fresh"_s;
    row.monthlyPerformance = TempiMonthlyPerformance{.baseDays = 26,
                                                     .scoreSum = 390,
                                                     .note = 15,
                                                     .thresholdNote = 18,
                                                     .paidRatio = 0.8333,
                                                     .salaryNoteFcfa = 166'660,
                                                     .salarySavedFcfa = 33'340,
                                                     .expectedWorkSeconds = 8 * 3600 * 26};
    return row;
}

// Splits on the quote-comma-quote between cells, then drops the outer quotes. Doubled quotes
// inside a cell stay doubled, and a cell that contained the separator itself would be cut in two.
QStringList fields(const QString& line) {
    QStringList cells = line.split(u"\",\""_s);
    cells.first().remove(0, 1);
    cells.last().chop(1);
    return cells;
}

TEST(PerformanceCsv, WritesTheMonthLineByLine) {
    TempiPerformanceRow quoted = certified(u"Awa \"la grande\" Diallo"_s);
    quoted.agentCode = u"-12"_s;
    const QString text = tempiPerformanceRowsCsv({certified(u"=SUM(A1)"_s), quoted}, kLast, false, kFirst);
    const QStringList lines = text.split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 3);
    // CRLF separates the lines and does not end the last one, so a header and two rows split into
    // exactly three pieces.
    EXPECT_FALSE(text.endsWith(u"\r\n"));
    EXPECT_TRUE(lines[0].startsWith(u"\"debut_mois\",\"fin_mois\",\"agent\",\"code\","));
    EXPECT_EQ(fields(lines[0]).size(), 28);
    const QStringList first = fields(lines[1]);
    ASSERT_EQ(first.size(), 28);
    EXPECT_EQ(first[0], u"2025-03-01");
    EXPECT_EQ(first[1], u"2025-03-31");
    // A leading equals sign gets an apostrophe, so a spreadsheet reads text and not a formula. The
    // code beside it falls back to the profile id, which starts with a letter and stays as it is.
    EXPECT_EQ(first[2], u"'=SUM(A1)");
    EXPECT_EQ(first[3], u"agent-=SUM(A1)");
    EXPECT_EQ(first[4], u"15.0");
    // The note as a share of 20: 15 / 20 = 75 %.
    EXPECT_EQ(first[5], u"75.0");
    EXPECT_EQ(first[7], u"26");
    EXPECT_EQ(first[9], u"200000.0");
    EXPECT_EQ(first[14], u"3900");
    // Without a progress: the whole month's objective, and the base days as a real.
    EXPECT_EQ(first[15], QString::number(8 * 3600 * 26));
    EXPECT_EQ(first[20], u"");
    EXPECT_EQ(first[24], u"26.0");
    EXPECT_TRUE(lines[2].contains(u"\"Awa \"\"la grande\"\" Diallo\",\"'-12\""));

    const QByteArray bytes = tempiPerformanceCsvBytes(text);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\"debut_mois\""));
    EXPECT_EQ(tempiPerformanceCsvFilename(kFirst, kLast), u"tempiro-performance-2025-03-01_2025-03-31.csv");
    EXPECT_EQ(tempiPerformanceCaptureFilename(kFirst, kLast), u"tempiro-performance-2025-03-01_2025-03-31.png");
    EXPECT_EQ(tempiPerformanceCaptureFilename({}, {}), u"tempiro-performance-mois.png");
}

TEST(PerformanceCsv, AProgressStandsInAndAMissingMonthLeavesItsFieldsEmpty) {
    TempiPerformanceRow running = certified(u"A"_s);
    // A salary of zero counts as unknown and exports as an empty cell, not as 0.0.
    running.monthlySalaryFcfa = 0;
    running.monthlyPerformance->progress = TempiMonthProgress{.asOfDate = QDate(2025, 3, 12),
                                                              .status = u"current"_s,
                                                              .plannedDays = 22,
                                                              .elapsedPlannedDays = 9,
                                                              .effectiveBaseDays = 10.5,
                                                              .note = 12,
                                                              .paidRatio = 0.6,
                                                              .salaryNoteFcfa = 120'000,
                                                              .expectedSecondsToDate = 72'000};
    TempiPerformanceRow empty = certified(u"B"_s);
    empty.monthlyPerformance.reset();
    const QStringList lines = tempiPerformanceRowsCsv({running, empty}, kLast, false, kFirst).split(u"\r\n"_s);
    const QStringList progress = fields(lines[1]);
    EXPECT_EQ(progress[4], u"12.0");
    EXPECT_EQ(progress[9], u"");
    EXPECT_EQ(progress[10], u"120000.0");
    EXPECT_EQ(progress[13], u"60.0");
    EXPECT_EQ(progress[15], u"72000");
    EXPECT_EQ(progress.mid(20, 5), (QStringList{u"2025-03-12"_s, u"current"_s, u"22"_s, u"9"_s, u"10.5"_s}));
    // The month's own note of 15 is kept here while column 4 shows the progress's 12; column 26
    // carries the progress's 120,000, not the month's 166,660.
    EXPECT_EQ(progress[25], u"15.0");
    EXPECT_EQ(progress[26], u"120000.0");

    const QStringList missing = fields(lines[2]);
    ASSERT_EQ(missing.size(), 28);
    // What derives from the month is empty, yet the line keeps its 28 cells so the columns stay
    // aligned. Productive seconds come from the row itself and survive.
    for (const int column : {4, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27})
        EXPECT_EQ(missing[column], u"") << column;
    EXPECT_EQ(missing[14], u"3900");
}

TEST(PerformanceCsv, MasksNamesAndRefusesAnUncertifiedMonth) {
    tempiSetPrivacyMaskingEnabled(true);
    const QStringList masked =
        fields(tempiPerformanceRowsCsv({certified(u"Awa"_s)}, kLast, false, kFirst).split(u"\r\n"_s)[1]);
    EXPECT_EQ(masked[2], u"Membre");
    EXPECT_EQ(masked[3], u"Identité masquée");

    TempiPerformanceRow pending = certified(u"B"_s);
    pending.reviewState = u"pending"_s;
    try {
        // One uncertified row refuses the whole export, even beside a certified one.
        tempiPerformanceRowsCsv({certified(u"A"_s), pending}, kLast, false, kFirst);
        ADD_FAILURE() << "exported";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), u"Export indisponible : calcul net non certifié pour un membre.");
    }
}

TEST(PerformanceCsv, RealsReadBackInTheirShortestForm) {
    // Whole values keep a .0, exponents appear at 1e-7 and 1e21 while 0.000001 is still written
    // out, and a missing, infinite or NaN value gives an empty text.
    const std::pair<std::optional<double>, QString> cases[] = {
        {26.0, u"26.0"_s},  {87.5, u"87.5"_s},       {1e-7, u"1e-7"_s},
        {1e21, u"1e+21"_s}, {-2.5e-8, u"-2.5e-8"_s}, {0.000001, u"0.000001"_s},
        {0.0, u"0.0"_s},    {std::nullopt, {}},      {std::numeric_limits<double>::infinity(), {}},
        {std::nan(""), {}},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(tempiPerformanceCsvReal(value), text);
}

} // namespace
} // namespace tempi
