/*
 * Grades a member's month out of 20 and derives salary and bonuses from the note. gradedMonthOf
 * measures productive and planned seconds for each local day, recordOf scores them and works out
 * the pay, and addBonuses then reads the paid ratio back from that record, which must therefore
 * exist first. rankedMonthsOf orders members by the note of their progress to date, not by the
 * note over the whole month.
 */
#include "sandbox/procedures/graded_month.h"

#include "core/numbers.h"
#include "core/text.h"
#include "sandbox/company/dice.h"
#include "sandbox/company/figures.h"
#include "sandbox/procedures/periods.h"

#include <cmath>

namespace tempi::sandbox {
namespace {

constexpr double kFullNote = 20;
constexpr int kProductiveHoursPerReceipt = 20;

struct PayPolicies {
    QHash<QString, PayPolicy> byWorkspace;
};

/// A local day of the zone asked, graded against the planned work that lies within it, as its expected work is.
struct Day {
    QDate date;
    qint64 productive = 0;
    qint64 planned = 0;
    bool rests = false; // no shift begins on it, though the night before may end on it

    // A night's tail can leave planned seconds on a rest day, so both conditions count. Planned
    // work above zero is also what lets noteOf divide by it.
    bool isNormal() const { return !rests && planned > 0; }
};

// Not capped: nine hours on eight planned give 20 * 9 / 8 = 22.5, so a long day can make up for a
// short one.
double noteOf(qint64 productive, double planned) {
    return kFullNote * double(productive) / planned;
}

// The list is taken by value because the days that don't count are removed from it. Without a
// normal day in the range there is no mean, and the caller has to look elsewhere.
std::optional<double> meanPlanned(QList<Day> days, DateRange range) {
    days.removeIf([&](const Day& day) { return !day.isNormal() || !range.contains(day.date); });
    if (days.isEmpty()) return std::nullopt;
    return double(sumOf(days, &Day::planned)) / double(days.size());
}

struct Score {
    double sum = 0;
    double restCredit = 0;
    qint64 restSeconds = 0;
    qint64 unallocatedSeconds = 0;

    // Rest work that found no reference withholds the note altogether, since the sum would lack
    // its share. Otherwise a sum of 390 over 26 days gives 15.
    std::optional<double> noteOver(std::optional<double> baseDays) const {
        return baseDays && unallocatedSeconds == 0 ? std::optional(sum / *baseDays) : std::nullopt;
    }
};

/// Work on a rest day, the end of the night before included, is graded against the mean planned day of its week,
/// else of the month: a note of its own would count an hour's tail as a whole day of the month.
Score scoreOf(const QList<Day>& days) {
    Score score;
    for (const Day& day : days) {
        if (day.isNormal()) {
            score.sum += noteOf(day.productive, double(day.planned));
            continue;
        }
        score.restSeconds += day.productive;
        // The list holds one month, so a week that crosses its edge is averaged over its days
        // inside the month. Two hours of rest work against a mean of eight add 20 * 2 / 8 = 5
        // points.
        auto reference = meanPlanned(days, DateRange::weekOf(day.date));
        if (!reference) reference = meanPlanned(days, DateRange::monthOf(day.date));
        if (reference)
            score.restCredit += noteOf(day.productive, *reference);
        else
            score.unallocatedSeconds += day.productive;
    }
    score.sum += score.restCredit;
    return score;
}

struct Pay {
    double salary = 0;
    double threshold = 0;

    JsonObject columnsFor(std::optional<double> note) const {
        if (!note) return {};
        // Pay jumps at the threshold: with a threshold of 16, a note of 16 pays in full, while 15
        // pays 15 / 20 = 0.75, or 75000 of a salary of 100000.
        const double ratio = *note >= threshold ? 1 : *note / kFullNote;
        const double paid = std::round(salary * ratio);
        return {
            {"note", note}, {"paid_ratio", ratio}, {"salary_note_fcfa", paid}, {"salary_saved_fcfa", salary - paid}};
    }
};

// Counts by the calendar and not by the plan: a 30-day month that begins on a Monday has four
// Sundays and so 26 base days.
int baseDaysOf(const QList<Day>& days) {
    return int(std::ranges::count_if(days, [](const Day& day) { return day.date.dayOfWeek() != Qt::Sunday; }));
}

Json progressOf(const QList<Day>& days, const Score& score, const Pay& pay, QDate today) {
    int planned = 0;
    int elapsed = 0;
    qint64 expected = 0;
    for (const Day& day : days) {
        if (!day.isNormal()) continue;
        ++planned;
        // Today counts as elapsed, with the whole of its planned work, even while the day is still
        // running.
        if (day.date > today) continue;
        ++elapsed;
        expected += day.planned;
    }
    // Needs the days in order and at least one of them. Both statuses leave baseDays empty, so
    // there is no note and no pay column yet.
    const char* status = today < days.first().date ? "future" : "no_elapsed_plan";
    std::optional<double> baseDays;
    if (today > days.last().date) {
        status = "closed";
        baseDays = baseDaysOf(days);
    } else if (elapsed > 0) {
        status = "current";
        // The base days are scaled by the part of the plan that has elapsed: 26 base days with 11
        // of 22 planned days behind give 13. An elapsed day is also a planned one, so the divisor
        // is not zero here.
        baseDays = 1.0 * baseDaysOf(days) * elapsed / planned;
    }
    return pay.columnsFor(score.noteOver(baseDays))
        .setAll({{"as_of_date", today},
                 {"status", status},
                 {"planned_days", planned},
                 {"elapsed_planned_days", elapsed},
                 {"effective_base_days", baseDays},
                 {"expected_seconds_to_date", expected}});
}

Json recordOf(const QList<Day>& days, const Pay& pay, QDate today) {
    JsonArray rows;
    for (const Day& day : days) {
        const bool normal = day.isNormal();
        rows.append(JsonObject{{"local_day", day.date},
                               {"productive_seconds", day.productive},
                               {"planned_seconds", day.planned},
                               {"expected_source", normal ? "rotation" : "rotation_day_off"},
                               {"note", normal ? Json(noteOf(day.productive, double(day.planned))) : Json()},
                               {"is_sunday", day.date.dayOfWeek() == Qt::Sunday},
                               {"is_rest_day", !normal}});
    }
    const Score score = scoreOf(days);
    // The same score is divided here by the base days of the full month, and in progressOf by
    // those to date, so during a month the two notes differ.
    return pay.columnsFor(score.noteOver(baseDaysOf(days)))
        .setAll({{"base_days", baseDaysOf(days)},
                 {"score_sum", score.sum},
                 {"threshold_note", pay.threshold},
                 {"missing_days", 0},
                 {"rest_productive_seconds", score.restSeconds},
                 {"rest_credit_score", score.restCredit},
                 {"unallocated_rest_seconds", score.unallocatedSeconds},
                 {"days", rows},
                 {"progress", progressOf(days, score, pay, today)}});
}

/// Sales and recovered balances grow with productive time, each member at their own pace.
void addBonuses(GradedMonth& graded, const PayPolicy& policy, QDate month) {
    const Member& member = *graded.member;
    // The ratio is the one to date, so the bonus can appear before the month closes. Without a
    // note there is no ratio and no bonus.
    if (graded.record["progress"]["paid_ratio"] == 1)
        graded.performanceBonusFcfa = std::round(member.salaryFcfa * policy.performanceBonusPercent / 100);
    if (member.trade != Trade::sales) return;

    // Seeded by member and month, so that repeated calls agree. The sales draw comes before the
    // recalls draw, and swapping them would change both figures.
    Dice dice(member.seed ^ 0x5a1e5, quint64(month.toJulianDay()));
    const int hours = int(graded.productiveSeconds / kHour);
    graded.salesTotalFcfa = 500.0 * dice.between(16, 44) * hours;
    // Sales of 1000000 at 1 percent give 10000; a reduction of 50 percent would leave 5000.
    graded.salesBonusFcfa =
        std::round(graded.salesTotalFcfa * policy.bonusBasePercent / 100 * (1 - policy.bonusReductionPercent / 100));

    // Keyed by the first day of the month, which is what gradedMonthOf passes; a month without an
    // entry gets the default rates.
    const RecallsPolicy recalls = policy.recallsByMonth.value(month);
    // Whole receipts only: 150 hours give 7. At 20000 each that is 140000 recalled, and 10 percent
    // divided by 2 leaves a bonus of 7000.
    graded.recallReceipts = hours / kProductiveHoursPerReceipt;
    graded.recalledFcfa = 1000.0 * dice.between(8, 35) * graded.recallReceipts;
    graded.recallsBonusFcfa = std::round(graded.recalledFcfa * recalls.ratePercent / 100 / recalls.divisor);
}

} // namespace

// The first access creates the workspace's policy with its default rates. The reference points
// into the hash, so don't hold it across a call for another workspace, whose insertion may move
// the entries.
PayPolicy& payPolicyOf(const Call& call) {
    return call.state<PayPolicies>().byWorkspace[call.workspace().id];
}

GradedMonth gradedMonthOf(const Call& call, const Member& member) {
    const DateRange month = DateRange::monthOf(call["p_month"].asDate());
    const QString zone = zoneOf(call);
    QList<Day> days;
    const Company& company = call.company();
    for (const QDate date : month.days()) {
        // Days are cut in the call's zone, and activity and plan are measured over the same span,
        // so that a night shift is split alike in both.
        const Span span = spanOf(date, zone);
        const auto planned = company.plannedWork(member, span);
        days.append({.date = date,
                     .productive = totalsOf(company.activity(member, span)).productive,
                     .planned = planned.seconds,
                     .rests = !planned.beginsShift});
    }
    const Pay pay{member.salaryFcfa, call.workspace().thresholdNoteFor(member.salaryFcfa)};
    GradedMonth graded{.member = &member,
                       .productiveSeconds = sumOf(days, &Day::productive),
                       .expectedSeconds = sumOf(days, &Day::planned),
                       .record = recordOf(days, pay, dayOf(presentMinute(), zone))};
    addBonuses(graded, payPolicyOf(call), month.start);
    return graded;
}

QList<GradedMonth> rankedMonthsOf(const Call& call, const QList<const Member*>& members) {
    QList<GradedMonth> months;
    for (const Member* member : members) months.append(gradedMonthOf(call, *member));
    months = sorted(months, [](const GradedMonth& each) { return -each.record["progress"]["note"].real(); });
    // Notes that read alike, to the hundredth, share their rank, and the next note comes after all of them: 1, 1, 3.
    const auto shown = [](const GradedMonth& each) { return std::round(each.record["progress"]["note"].real() * 100); };
    // Goes from the best note down, because a tie copies the rank already given to the member
    // before.
    for (int index = 0; index < months.size(); ++index)
        months[index].rank =
            index > 0 && shown(months[index]) == shown(months[index - 1]) ? months[index - 1].rank : index + 1;
    return months;
}

} // namespace tempi::sandbox
