/*
 * Invents the time that a member's devices record around one shift, and does the arithmetic of
 * shifts. generateWorkday draws an arrival, a break and a departure, and a DayWriter turns them
 * into segments that follow one another along a single moving cursor. One Dice, seeded from the
 * member and the start of the shift, serves all these steps, so adding, removing or reordering a
 * draw changes the rest of that day.
 */
#include "sandbox/company/activity.h"

#include "sandbox/company/dice.h"

namespace tempi::sandbox {

namespace {

constexpr double kEarlyLeaveChance = 0.04;
constexpr double kOvertimeChance = 0.15;
constexpr double kNeutralShare = 0.11;
constexpr double kPrivateChance = 0.008;
constexpr double kOutageChance = 0.003;

const Resource& pickResource(Dice& dice, Trade trade, Platform platform, Productivity productivity) {
    // Each resource stands in its urn as many times as it is popular.
    static const auto urns = [] {
        // Indexed by trade, platform and productivity. A resource with popularity 3 for a trade is
        // three times as likely as one with 1, and one with 0 is left out. The urns keep pointers
        // for the rest of the process, so the list behind resources() has to stay in place.
        std::array<std::array<std::array<QList<const Resource*>, 3>, 2>, 3> all;
        for (const Resource& resource : resources()) {
            for (size_t trade = 0; trade < all.size(); ++trade) {
                auto& urn = all[trade][size_t(resource.platform)][size_t(resource.productivity)];
                urn.insert(urn.size(), resource.popularity[trade], &resource);
            }
        }
        return all;
    }();
    return *dice.pick(urns[size_t(trade)][size_t(platform)][size_t(productivity)]);
}

// Fills a day from the arrival onwards, one segment after the other.
class DayWriter {
public:
    DayWriter(const Member& member, Dice& dice, Epoch arrival)
        : member_(member), dice_(dice), cursor_(arrival), mood_(0.5 + dice.fraction()) {}

    // Turns stop 15 minutes before the end because leave takes no limit: the longest absence in a
    // turn is 12 minutes, so it still ends before the closing stretch of work. An end at or before
    // the cursor adds nothing.
    void workUntil(Epoch end) {
        // The first and last minutes of a stretch are spent at the keyboard.
        use(Platform::windows, Productivity::productive, end);
        while (cursor_ < end - 15 * kMinute) takeTurn(end - 2 * kMinute);
        while (cursor_ < end) use(Platform::windows, Productivity::productive, end);
    }

    void leave(TimeKind kind, int seconds) { append({.kind = kind}, cursor_ + seconds); }

    QList<Segment> take() { return std::move(segments_); }

private:
    // Each chance is rolled only when those before it failed, so the later ones apply to what
    // remains.
    void takeTurn(Epoch limit) {
        if (dice_.chance(member_.habits.idleness * mood_))
            return leave(TimeKind::idle, dice_.between(2 * kMinute, 9 * kMinute));
        if (dice_.chance(kPrivateChance)) return leave(TimeKind::privateTime, dice_.between(4 * kMinute, 12 * kMinute));
        if (dice_.chance(kOutageChance)) return leave(TimeKind::disconnected, dice_.between(6 * kMinute, 12 * kMinute));
        const Platform platform = dice_.chance(member_.habits.phoneUse) ? Platform::android : Platform::windows;
        if (dice_.chance(member_.habits.distraction * mood_)) return use(platform, Productivity::unproductive, limit);
        use(platform, dice_.chance(kNeutralShare) ? Productivity::neutral : Productivity::productive, limit);
    }

    void use(Platform platform, Productivity productivity, Epoch limit) {
        const Resource& resource = pickResource(dice_, member_.trade, platform, productivity);
        const int longest = productivity == Productivity::productive ? 13 * kMinute : 6 * kMinute;
        // The cast to TimeKind relies on both enums starting with the same three values. The key
        // rate has to fit a quint8: 196 at 130 percent gives 254, while 197 would give 256 and
        // wrap to 0.
        append({.resource = &resource,
                .kind = TimeKind(productivity),
                .platform = platform,
                .keysPerMinute = quint8(resource.keysPerMinute * dice_.between(50, 130) / 100),
                .clicksPerMinute = quint8(dice_.between(3, 18)),
                .movesPerMinute = quint8(platform == Platform::windows ? dice_.between(25, 140) : 0)},
               std::min(limit, cursor_ + dice_.between(kMinute, longest)));
    }

    // The only place that moves the cursor, which keeps the row in order, without gaps or
    // overlaps. A stretch without length is dropped.
    void append(Segment segment, Epoch end) {
        if (end <= cursor_) return;
        segment.span = {cursor_, end};
        segment.origin = cursor_;
        segments_.append(segment);
        cursor_ = end;
    }

    const Member& member_;
    Dice& dice_;
    Epoch cursor_;
    double mood_; // scales the day's idleness and distraction
    QList<Segment> segments_;
};

Epoch arrivalFor(const Member& member, const Shift& shift, Dice& dice) {
    if (!dice.chance(member.habits.lateness)) return shift.span.begin - dice.between(0, 14 * kMinute);
    return shift.span.begin + dice.between(6 * kMinute, dice.chance(0.25) ? 75 * kMinute : 25 * kMinute);
}

Epoch departureFor(const Shift& shift, Dice& dice) {
    if (dice.chance(kEarlyLeaveChance)) return shift.span.end - dice.between(15 * kMinute, 70 * kMinute);
    return shift.span.end + dice.between(0, dice.chance(kOvertimeChance) ? 80 * kMinute : 12 * kMinute);
}

} // namespace

QString nameOf(TimeKind kind) {
    // In the order of TimeKind, whose value is the index.
    static const std::array names{u"productive"_s, u"neutral"_s, u"unproductive"_s,
                                  u"idle"_s,       u"private"_s, u"disconnected"_s};
    return names[size_t(kind)];
}

std::optional<TimeKind> timeKindNamed(const QString& name) {
    for (int kind = 0; kind <= int(TimeKind::disconnected); ++kind) {
        if (nameOf(TimeKind(kind)) == name) return TimeKind(kind);
    }
    return std::nullopt;
}

Span Shift::pause() const {
    const Epoch middle = span.begin + span.seconds() / 2;
    return {middle, middle + qint64(hours.pauseMinutes) * kMinute};
}

qint64 Shift::plannedSecondsWithin(Span window) const {
    // Spans that do not meet cut to a negative length, which counts as 0. For a shift from 08:00
    // to 16:30 with a 30-minute pause from 12:15, a window that closes at 12:30 holds 270 - 15 =
    // 255 minutes.
    const auto within = [&](Span part) { return std::max<qint64>(0, part.cutTo(window).seconds()); };
    return within(span) - within(pause());
}

Shift shiftOf(QDate day, const QString& zone, ShiftKind kind, const QString& label, const ShiftHours& hours) {
    // 22:00 to 06:00 ends on the next day; equal minutes make a shift that goes once round the
    // clock.
    const QDate last = hours.endMinute > hours.startMinute ? day : day.addDays(1);
    return {kind, label, hours, {epochAt(day, hours.startMinute, zone), epochAt(last, hours.endMinute, zone)}};
}

QList<Segment> generateWorkday(const Member& member, const Shift& shift) {
    Dice dice(member.seed, quint64(shift.span.begin));
    if (dice.chance(member.habits.absence)) return {};

    DayWriter day(member, dice, arrivalFor(member, shift, dice));
    const int pause = shift.hours.pauseMinutes * kMinute;
    day.workUntil(shift.pause().begin + dice.between(-30 * kMinute, 20 * kMinute));
    // A planned pause of 30 minutes lasts between 20 and 30.
    day.leave(dice.chance(0.3) ? TimeKind::privateTime : TimeKind::disconnected, dice.between(pause * 2 / 3, pause));
    day.workUntil(departureFor(shift, dice));
    return day.take();
}

} // namespace tempi::sandbox
