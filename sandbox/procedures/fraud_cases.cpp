#include "sandbox/procedures/fraud_cases.h"

#include "sandbox/company/dice.h"
#include "sandbox/procedures/figure_rows.h"

#include <cmath>

namespace tempi::sandbox {
namespace {

constexpr int kPaidDaysPerMonth = 26;
constexpr int kShortestInterruption = 10 * kMinute;
constexpr int kToleratedIdleMinutes = 30;
// Of the days on which a member might have been late, those on which they signed in and then walked away.
constexpr double kFeignedArrivals = 0.12;

QList<Span> interruptionsOf(const QList<Segment>& segments) {
    QList<Span> spans;
    for (const Segment& segment : segments) {
        if (segment.kind == TimeKind::idle && segment.span.seconds() >= kShortestInterruption)
            spans.append(segment.span);
    }
    return spans;
}

std::optional<FraudCase> detect(const Company& company, const Member& member, QDate day, int settlingMinutes) {
    const auto shift = company.shiftOn(member, day);
    if (!shift || shift->span.end + qint64(settlingMinutes) * kMinute > presentMinute()) return std::nullopt;
    const QList<Segment> segments = company.workday(member, day);
    const auto first = std::ranges::find_if(segments, &Segment::isTracked);
    if (first == segments.end()) return std::nullopt;

    FraudCase found{.id = timedId(member.memberId, spanOf(day, u"UTC"_s).begin),
                    .member = &member,
                    .day = day,
                    .shift = *shift,
                    .arrival = first->span.begin};
    Dice dice(member.seed ^ 0xf4a0d, quint64(day.toJulianDay()));
    if (dice.chance(kFeignedArrivals * member.habits.lateness)) {
        found.kind = FraudKind::arrivalActivity;
        found.proposedMinutes = 5 * dice.between(4, 10);
        return found;
    }
    found.interruptions = interruptionsOf(segments);
    for (const Span span : std::as_const(found.interruptions)) found.proposedMinutes += int(span.seconds() / kMinute);
    return found.proposedMinutes > kToleratedIdleMinutes ? std::optional(found) : std::nullopt;
}

} // namespace

double FraudCase::priceOf(int minutes) const {
    return std::round(member->salaryFcfa / kPaidDaysPerMonth * minutes / shift.hours.workMinutes());
}

QList<FraudCase> fraudCasesOf(const Call& call, const Member& member, DateRange days) {
    const FraudReview& review = call.state<FraudReview>();
    QList<FraudCase> cases;
    for (const QDate day : days.days()) {
        auto found = detect(call.company(), member, day, review.policy["settling_minutes"].integer());
        if (!found) continue;
        found->verdict = review.verdicts.value(found->id);
        // Switching detection off withdraws the proposals and keeps the decisions.
        if (review.policy["enabled"].isTrue() || !found->isPending()) cases.append(*found);
    }
    return cases;
}

} // namespace tempi::sandbox
