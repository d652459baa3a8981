/*
 * Shows a day of history as a single painted card with tappable, spoken regions laid over it. Each
 * build works out one face, from which the painting, the regions, the tooltip and the paint key
 * are all taken. For a list of days, the kept cards hand back the earlier view of a day while its
 * content is the same, and pass taps on to the newest callbacks. A day without a bucket goes
 * through the same card, with an empty bucket and an availability worked out from the context.
 */
#include "features/history/tempi_daily_history_card.h"

#include "domain/format/tempi_formatters.h"
#include "features/history/tempi_calendar_facts.h"
#include "features/history/tempi_history_card_painter.h"
#include "ui/kit/tempi_stationary_tooltip.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

QString nameOf(const QString& prefix, QDate day) {
    // Month and day are not padded: 5 March 2024 gives "-2024-3-5" after the prefix. The numbers
    // are filled in before the prefix is joined, so a percent sign in the prefix is left alone.
    return prefix + u"-%1-%2-%3"_s.arg(day.year()).arg(day.month()).arg(day.day());
}

Gestures tapping(const Callback<>& action) {
    // An empty action gives no gesture at all, rather than a tap that would call an empty
    // callback.
    return action ? Gestures{.onTap = [action](Pointer) { action(); }} : Gestures{};
}

/// The whole card first, where the keyboard lands, then each line for a screen reader.
QList<HitRegion> regionsOf(const TempiHistoryCardFace& face, QDate day, const Callback<>& open,
                           const Callback<>& review, QSizeF size) {
    const TempiHistoryCardLayout layout(size);
    const auto part = [&](const QString& name, QRectF area, const QString& spoken) {
        return HitRegion{.name = name, .area = area, .label = spoken, .gestures = tapping(open)};
    };
    // Every region opens the day except the fraud one, which opens the review when there is one
    // and falls back to the day otherwise. That region alone also has a tooltip.
    return {part({}, layout.card, u"Ouvrir le " + tempiFormatDate(day)),
            part(u"tempi-history-heading"_s, layout.heading, face.heading.spoken),
            part(nameOf(u"tempi-history-day-label"_s, day), layout.label, face.heading.label),
            part(u"tempi-history-summary-row"_s, layout.summary, face.summary.spoken()),
            part(u"tempi-history-productivity"_s, layout.productivity, face.productivity.spoken),
            part(u"tempi-history-input-row"_s, layout.input, face.input.spoken()),
            part(u"tempi-history-mouse-fraud-row"_s, layout.mouseFraud, face.mouseFraud.mouse.spoken()),
            {.name = u"tempi-history-fraud"_s,
             .area = layout.fraud,
             .label = face.mouseFraud.fraud.spoken(),
             .tooltip = [text = face.mouseFraud.fraudTooltip] { return text; },
             .gestures = tapping(review ? review : open)},
            part(u"tempi-history-time-row"_s, layout.times, face.times.spoken()),
            part(u"tempi-history-sanction-row"_s, layout.sanctions, face.sanctions.spoken())};
}

/// Most builds change a card or two, and the others are not painted again.
QString paintKeyOf(const TempiHistoryCardFace& face, bool selected, const TempiThemeColors& colors) {
    // Whatever can alter the picture has to show up here, or the card would keep its old painting.
    // Performance enters as the colour it gives, so two performances of the same colour do not
    // cause a repaint.
    return QStringList{face.heading.label,
                       face.heading.spoken,
                       face.heading.efficiency,
                       face.summary.spoken(),
                       face.productivity.spoken,
                       face.input.spoken(),
                       face.mouseFraud.mouse.value,
                       face.mouseFraud.fraud.value,
                       face.times.spoken(),
                       face.sanctions.spoken(),
                       tempiHistoryPerformanceColor(face.performance, colors).name(),
                       colors.text.name(),
                       QString::number(selected)}
        .join(u'|');
}

} // namespace

View TempiDailyHistoryCard::build(Context context) const {
    const QDate day = bucket.day();
    // Shared, because the paint and region callbacks use the face after this build has returned.
    // Sanction totals are passed only once they are ready, which keeps totals still awaited apart
    // from totals of zero.
    const auto face = std::make_shared<const TempiHistoryCardFace>(
        tempiHistoryCardFace({.bucket = bucket,
                              .availability = availability,
                              .compact = compact,
                              .timezone = timezone,
                              .performance = performance,
                              .dailySalary = dailySalary,
                              .sanctionTotals = sanctionsReady ? std::optional(sanctionTotals) : std::nullopt,
                              .fraud = fraud,
                              .calendarIsProvisional = calendarIsProvisional}));

    const TempiThemeColors& colors = tempiColors(context);
    const QString label = u"Ouvrir le " + tempiFormatDate(day);
    const View painted = Painted{.name = nameOf(keyPrefix, day),
                                 .label = label,
                                 .height = kTempiHistoryCardHeight,
                                 .paintKey = paintKeyOf(*face, selected, colors),
                                 .paint =
                                     [face, selected = selected, &colors](QPainter& painter, const Canvas& canvas) {
                                         tempiPaintHistoryCard(painter, canvas, *face, selected, colors);
                                     },
                                 .regions = [face, day, open = onTap, review = onReview](
                                                QSizeF size) { return regionsOf(*face, day, open, review, size); }};
    return TempiStationaryTooltip{.message = face->tooltip,
                                  .restartKey = dateKey(day),
                                  .child = Interactive{.label = label, .checked = selected, .child = painted}};
}

// Tells whether a kept view can stand in for a new card. A new field that affects the display must
// join the tuple, or its changes would not reach the screen.
bool TempiDailyHistoryCard::showsTheSameAs(const TempiDailyHistoryCard& other) const {
    const auto shown = [](const TempiDailyHistoryCard& card) {
        return std::tie(card.keyPrefix, card.bucket, card.availability, card.timezone, card.performance,
                        card.dailySalary, card.sanctionTotals, card.fraud, card.sanctionsReady,
                        card.calendarIsProvisional, card.compact, card.selected);
    };
    // Callbacks are compared by presence alone, since their content cannot be compared. Presence
    // counts because it decides which regions can be tapped and where the fraud region leads;
    // viewsOf() keeps the targets themselves up to date.
    return shown(*this) == shown(other) && bool(onTap) == bool(other.onTap) && bool(onReview) == bool(other.onReview);
}

// Returns one view for each card, in the order given. Views are held by day, so the list should
// have each day once: two cards of the same day would share one entry.
Views TempiKeptHistoryCards::viewsOf(const QList<TempiDailyHistoryCard>& cards) {
    Views views;
    views.reserve(cards.size());
    for (const TempiDailyHistoryCard& card : cards) {
        // Creates an empty entry for a day not seen before; it holds no card, so the test below
        // makes a new view.
        Kept& held = kept_[card.bucket.day()];
        const auto* shown = held.view.as<TempiDailyHistoryCard>();
        if (!shown || !shown->showsTheSameAs(card)) {
            // The view's callbacks go through this shared record instead of holding the card's
            // own. The record is refilled for each card, kept or new, so a view made earlier still
            // calls the latest actions.
            held.taps = std::make_shared<Taps>();
            TempiDailyHistoryCard forwarding = card;
            // Forwarding is set only where the card has a callback; otherwise the held view would
            // seem tappable and would differ from the same card at the next call.
            if (card.onTap) forwarding.onTap = [taps = held.taps] { taps->open(); };
            if (card.onReview) forwarding.onReview = [taps = held.taps] { taps->review(); };
            held.view = forwarding;
        }
        *held.taps = {.open = card.onTap, .review = card.onReview};
        views.append(held.view);
    }
    // Each card has an entry by now, so with distinct days a larger count means that days have
    // left the list. Going from the 31 days of January to the 28 of February gives 59 entries, and
    // the 31 old ones are removed.
    if (kept_.size() > cards.size()) {
        QSet<QDate> days;
        for (const TempiDailyHistoryCard& card : cards) days.insert(card.bucket.day());
        kept_.removeIf([&](const auto& held) { return !days.contains(held.key()); });
    }
    return views;
}

// Copies the card, so that its timezone, selection and callbacks stay, and replaces what depends
// on the bucket. The day is read from the original bucket first, as the new one is built from it.
TempiDailyHistoryCard TempiEmptyHistoryCard::emptied(const Context& context) const {
    const QDate day = card.bucket.day();
    const TempiCalendarDays certified = tempiCompactCalendarDays(context);
    TempiDailyHistoryCard empty = card;
    empty.keyPrefix = u"tempi-history-empty"_s;
    empty.bucket = TempiDailyHistoryBucket(day);
    // A day found among the certified totals counts as complete and empty. For other days the
    // answer comes from the availability scope or, without one, from the date and timezone.
    empty.availability = certified && certified->contains(day)
                             ? TempiHistoryDayAvailability::completeEmpty
                             : tempiCalendarDayAvailability(context, day, card.timezone);
    return empty;
}

View TempiEmptyHistoryCard::build(Context context) const {
    // The emptied card is itself the view, so it is drawn by the same build as a card with data.
    return emptied(context);
}

// A scope, when provided, decides alone, and the timezone passed in is then ignored.
TempiHistoryDayAvailability tempiCalendarDayAvailability(const Context& context, QDate day, const QString& timezone) {
    const auto scope = TempiHistoryDayAvailabilityScope::maybeOf(context);
    return scope ? scope->forEmptyDay(day) : tempiEmptyHistoryDayAvailability(day, timezone);
}

// Follows the same order as the function above, so both answers about a day come from the same
// source.
bool tempiCalendarDayIsToCome(const Context& context, QDate day, const QString& timezone) {
    const auto scope = TempiHistoryDayAvailabilityScope::maybeOf(context);
    return scope ? scope->isToCome(day) : tempiHistoryDayIsToCome(day, timezone);
}

} // namespace tempi
