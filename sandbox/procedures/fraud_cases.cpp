/*
 * Works out afresh, at each call, which of a member's shifts look suspicious, and joins to them
 * the verdicts kept in the FraudReview state. detect builds an undecided case from one day's
 * activity, fraudCasesOf adds the verdict by case id and applies the policy, and priceOf turns
 * minutes into pay. As the cases themselves are not stored, a case must come out with the same id
 * whenever its day is examined.
 */
#include "sandbox/procedures/fraud_cases.h"

#include "sandbox/company/detections.h"
#include "sandbox/company/dice.h"
#include "sandbox/procedures/figure_rows.h"

#include <cmath>

namespace tempi::sandbox {
namespace {

constexpr int kPaidDaysPerMonth = 26;
// Of the days on which a member might have been late, those on which they signed in and then walked away.
constexpr double kFeignedArrivals = 0.12;

std::optional<FraudCase> detect(const Company& company, const Member& member, QDate day, int settlingMinutes) {
    const auto shift = company.shiftOn(member, day);
    // With 15 settling minutes, a shift that ends at 17:00 is examined from 17:15 on.
    if (!shift || shift->span.end + qint64(settlingMinutes) * kMinute > presentMinute()) return std::nullopt;
    const QList<Segment> segments = company.workday(member, day);
    const auto first = std::ranges::find_if(segments, &Segment::isTracked);
    if (first == segments.end()) return std::nullopt;

    // The id joins the member to the start of the day in UTC; currentCase reads the day back from
    // it, so both must use the same zone.
    FraudCase found{.id = timedId(member.memberId, spanOf(day, u"UTC"_s).begin),
                    .member = &member,
                    .day = day,
                    .shift = *shift,
                    .arrival = first->span.begin};
    if (const QList<Detection> detections = detectionsOf(member, segments); !detections.isEmpty()) {
        for (const Detection& detection : detections) found.interruptions.append(detection.span);
        found.proposedMinutes = int(secondsOf(detections) / kMinute);
        return found;
    }
    // Seeded by member and day, so that repeated calls agree on the case and its minutes; the
    // chance must be drawn before the minutes.
    Dice dice(member.seed ^ 0xf4a0d, quint64(day.toJulianDay()));
    if (!dice.chance(kFeignedArrivals * member.habits.lateness)) return std::nullopt;
    found.kind = FraudKind::arrivalActivity;
    found.proposedMinutes = 5 * dice.between(4, 10);
    return found;
}

} // namespace

double FraudCase::priceOf(int minutes) const {
    // With a salary of 130000 and 480 work minutes, 60 minutes cost 130000 / 26 * 60 / 480 = 625.
    return std::round(member->salaryFcfa / kPaidDaysPerMonth * minutes / shift.hours.workMinutes());
}

QList<FraudCase> fraudCasesOf(const Call& call, const Member& member, DateRange days) {
    const FraudReview& review = call.state<FraudReview>();
    QList<FraudCase> cases;
    for (const QDate day : days.days()) {
        auto found = detect(call.company(), member, day, review.policy["settling_minutes"].integer());
        if (!found) continue;
        // A case without a stored verdict gets the default one, "proposed" at revision 1.
        found->verdict = review.verdicts.value(found->id);
        // Switching detection off withdraws the proposals and keeps the decisions.
        if (review.policy["enabled"].isTrue() || !found->isPending()) cases.append(*found);
    }
    return cases;
}

} // namespace tempi::sandbox
