/*
 * Shows a range of several days as the period bar and a single day as a card with two tracks. The
 * day card's state turns its inputs into `DayFigures`, kept in a memo, from which the bars, the
 * notes and the right to edit are worked out. Both tracks get the same `TempiSelectableDay`, so a
 * correction can start from either. While the buckets are loading or after they failed, the
 * figures are built without them and the card says so.
 */
#include "features/timeline/tempi_productivity_timeline.h"

#include "core/memo.h"
#include "domain/format/tempi_formatters.h"
#include "domain/zones/tempi_timezones.h"
#include "features/timeline/tempi_canonical_period_productivity_bar.h"
#include "features/timeline/tempi_selectable_timeline_track.h"
#include "features/timeline/tempi_timeline_parts.h"
#include "ui/kit/kit.h"
#include "ui/view/views.h"

namespace tempi {
namespace {

constexpr int kBarHeight = 88;

struct TempiInteractiveTimelineBars {
    TempiSelectableDay day;
    std::shared_ptr<const TempiFiveMinuteTimelineBar> bar;
    QString barName;
    QString trackName;

    View build(Context) const {
        // The tall track gets the bar as its background and leaves its intervals unpainted; the
        // second, without one, paints them at the track's default height.
        const View histogram = TempiSelectableTimelineTrack{u"tempi-timeline-loaded-histogram"_s, day, kBarHeight, bar};
        return Column{
            .gap = 3,
            .children = {Tagged{.name = barName, .child = histogram}, TempiSelectableTimelineTrack{trackName, day}}};
    }
};

/// What the card shows of one day.
struct DayFigures {
    TempiTimelineDay day;
    QList<TempiSelectableTimelineInterval> intervals;
    std::shared_ptr<const TempiFiveMinuteTimelineBar> bar;
    bool hasBuckets = false;
    bool anyPresence = false;
    bool teamBuckets = false;

    /// Until the buckets are read the day is unknown. The rows alone would not tell it: they are only the latest
    /// segments, and drawn without the buckets they would pass for a day without the rest of its time, or without any.
    static DayFigures of(const TempiProductivityTimeline& timeline) {
        const bool known = !timeline.loading && !timeline.failed;
        const TempiBucketList shown = known ? timeline.buckets : tempiShareBuckets();
        TempiTimelineDay day{{WallClock(timeline.range.start), tempiDayEnd(timeline.range.start)}, timeline.timezone};
        const auto rows = tempiTimelineDayRows(day, timeline.rows);
        // The order matters: the user is resolved from the rows picked for this day, and must be
        // in `day` before the intervals are built from it.
        day.userUid = tempiResolveBucketUserUid(timeline.userFilter, timeline.scopedUserUids, rows);
        return {.day = day,
                .intervals =
                    known ? tempiBuildSelectableIntervals(day, *shown, rows) : QList<TempiSelectableTimelineInterval>(),
                .bar = std::make_shared<TempiFiveMinuteTimelineBar>(shown, timeline.timezone),
                .hasBuckets = !shown->isEmpty(),
                .anyPresence = std::ranges::any_of(*shown, &TempiFiveMinuteBucket::hasPresence),
                .teamBuckets = std::ranges::any_of(*shown, &TempiFiveMinuteBucket::isTeam)};
    }
};

View barsOf(const TempiProductivityTimeline& timeline, const DayFigures& figures) {
    // A correction belongs to one member, so editing needs the permission, buckets that are not a
    // team's, and a user that could be resolved. After a failure or during loading there are no
    // intervals, so nothing can be picked even if this is true.
    const TempiSelectableDay day{.day = figures.day,
                                 .intervals = figures.intervals,
                                 .platform = timeline.platform,
                                 .editable = timeline.canAdjust && !figures.teamBuckets && figures.day.userUid,
                                 .onSaveAdjustment = timeline.onSaveAdjustment,
                                 .loadDayRows = timeline.loadDayRows};
    // Failure is tested before loading, so with both set the bars carry the failed names. The
    // branches differ in these names alone; what is drawn was settled in `DayFigures::of`.
    if (timeline.failed)
        return TempiInteractiveTimelineBars{day, figures.bar, u"tempi-timeline-canonical-failed"_s,
                                            u"tempi-timeline-canonical-failed-track"_s};
    if (timeline.loading)
        return TempiInteractiveTimelineBars{day, figures.bar, u"tempi-timeline-canonical-validating"_s,
                                            u"tempi-timeline-canonical-validating-track"_s};
    if (!figures.hasBuckets)
        return TempiInteractiveTimelineBars{day, figures.bar, u"tempi-timeline-canonical-empty"_s,
                                            u"tempi-timeline-canonical-empty-editable"_s};
    return TempiInteractiveTimelineBars{day, figures.bar, {}, u"tempi-timeline-loaded-selection-track"_s};
}

struct TempiProductivityTimelineDayCard {
    TempiProductivityTimeline timeline;

    static std::shared_ptr<ViewState> createState();
};

class DayCardState : public StateOf<TempiProductivityTimelineDayCard> {
    View build(Context) override {
        const TempiProductivityTimeline& t = inputs().timeline;
        // The key lists each input that `DayFigures::of` reads. If it comes to read another, that
        // one must join the key, or the card would go on showing old figures. The platform, the
        // permission and the callbacks stay out because `barsOf` reads them afresh on each build.
        const DayFigures& figures = figures_.get(
            {t.buckets, t.loading, t.failed, t.range.start, t.timezone, t.userFilter, t.scopedUserUids, t.rows},
            [&] { return DayFigures::of(t); });
        const QString explanation =
            figures.teamBuckets
                ? u"En équipe, une seule bande cumule tous les membres. Les secondes productives comptées restent exactes."_s
                : u"Vide = aucune présence. Fond = présence. La hauteur verte représente les secondes productives comptées dans chaque fenêtre de 5 min."_s;
        const View retry = IconButton{.name = u"tempi-timeline-canonical-retry"_s,
                                      .icon = Icons::refresh,
                                      .tooltip = u"Actualiser la barre"_s,
                                      .size = kTempiTimelineIconButton,
                                      .onTap = t.onRetry};
        // Buckets that could not be read say nothing of the day, so neither do the notes.
        const Views notes{when(figures.hasBuckets, Muted{.text = explanation}),
                          when(!t.loading && !figures.anyPresence,
                               Text{.text = u"Aucune activité enregistrée pour cette journée."_s})};
        // The start is given for both ends because this card covers just the first day of the
        // range.
        return TempiTimelineCard{.title =
                                     u"Barre Tempiro 24h - " + tempiSelectedDatesLabel(t.range.start, t.range.start),
                                 .loading = t.loading,
                                 .action = when(t.failed && t.onRetry, retry),
                                 // Above the bars, where the period bar says it too.
                                 .alert = when(t.failed, TempiCanonicalLoadError{}),
                                 .showsPresence = true,
                                 .bars = barsOf(t, figures),
                                 .notes = t.failed ? Views{} : notes};
    }

    // The types follow the order of the key in `build`. As the figures are kept between builds, an
    // unchanged key also gives the track the same bar object, which it hands on to its picture.
    Memo<std::tuple<TempiBucketList, bool, bool, QDate, QString, OptionalText, QStringList, QList<TempiActivityRow>>,
         DayFigures>
        figures_;
};

std::shared_ptr<ViewState> TempiProductivityTimelineDayCard::createState() {
    return std::make_shared<DayCardState>();
}

} // namespace

View TempiProductivityTimeline::build(Context) const {
    // From the 3rd to the 5th gives the period bar; from the 3rd to the 3rd, or an end before the
    // start, gives the day card. The period bar gets neither rows nor the correction callbacks, so
    // time cannot be corrected there.
    if (range.end > range.start) return TempiCanonicalPeriodProductivityBar{buckets, range, loading, failed, onRetry};
    return TempiProductivityTimelineDayCard{*this};
}

} // namespace tempi
