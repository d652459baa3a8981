#include "features/activity/tempi_attendance_list.h"

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "domain/people/tempi_privacy.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kCardInset = 12;

struct PresenceStatus {
    QString label;
    Icons icon;
    Tone tone;
};

PresenceStatus presenceStatus(const TempiAttendanceRecord& record) {
    if (record.absent) return {u"Absent"_s, Icons::cancel, Tone::danger};
    if (record.lateMinutes.value_or(0) >= 1) return {u"Retard"_s, Icons::alarm, Tone::warning};
    if (normalized(record.shiftName).contains(u"repos")) return {u"Repos"_s, Icons::pause_circle, Tone::neutral};
    return {u"Présent"_s, Icons::check_circle, Tone::success};
}

/// A muted label and its value, which wrap together; nothing when the record does not say.
View fact(const QString& label, const OptionalText& value) {
    return value ? View(Fact{label, *value}) : View();
}

View factLine(Views facts) {
    return Wrap{.gap = 20, .lineGap = 4, .children = std::move(facts)};
}

View timesOf(const TempiAttendanceRecord& record, const OptionalText& zone) {
    const auto onClock = [&](const std::optional<DateTime>& time) { return tempiFormatTime(time, zone); };
    return factLine({
        fact(u"Arrivée réelle: "_s, onClock(record.arrivalTime)),
        fact(u"Départ réel: "_s, onClock(record.leftTime)),
        fact(u"Pointage: "_s, onClock(record.checkinAt)),
        fact(u"Début prévu: "_s, onClock(record.scheduledStart)),
        fact(u"Retard: "_s, frenchInteger(record.lateMinutes.value_or(0)) + u" min"),
        fact(u"Appareil: "_s, tempiPrivateIdentity(record.deviceId.value_or(u"Non renseigné"_s))),
    });
}

View shiftOf(const TempiAttendanceRecord& record) {
    Views facts{fact(u"Horaire: "_s, record.shiftName), fact(u"Créneau: "_s, record.callSlotLabel),
                fact(u"Sanction: "_s, tempiFormatSanction(record.sanctionKind))};
    if (record.sanctionPoints) facts.append(fact(u"Points: "_s, frenchDecimal(*record.sanctionPoints, 2)));
    if (record.sanctionAmountFcfa)
        facts.append(fact(u"Montant: "_s, frenchAmount(*record.sanctionAmountFcfa) + u" FCFA"));
    return factLine(facts);
}

/// A card tinted in its tone, as a tinted box is.
View tintedCard(const Context& context, Tone tone, View child) {
    const auto& colors = tempiColors(context);
    const QColor hue = colors.tone(tone);
    return Ground{.name = u"tempi-attendance-card"_s,
                  .fill = withAlpha(hue, colors.isDark() ? 0.09 : 0.06),
                  .border = withAlpha(hue, 0.26),
                  .radius = kControlRadius,
                  .padding = kCardInset,
                  .child = std::move(child)};
}

struct AttendanceCard {
    TempiAttendanceRecord record;
    OptionalText timezone;
    PhotoPreview::UrlSigner signedUrl;
    /// Empty when every card of the list is the same member's.
    QString member;

    View build(Context context) const {
        const PresenceStatus status = presenceStatus(record);
        const QString day = tempiFormatDate(record.day) + u" - " + status.label;
        const View title =
            Row{.gap = 8,
                .children = {Icon{status.icon, 18, tempiColors(context).tone(status.tone)},
                             Flexible{.child = Text{.text = member.isEmpty() ? day : member + u" · " + day,
                                                    .style = TempiTextStyles::title(),
                                                    .maxLines = 1}}}};
        const View note =
            when(!isBlank(record.sanctionNote), Muted{.text = tempiPrivateIdentity(trimmed(record.sanctionNote))});
        const View photo = PhotoPreview{.path = trimmed(firstCleaned({record.photoThumbPath, record.photoStoragePath})),
                                        .signedUrl = signedUrl};
        const View details = Column{.gap = 8, .children = {title, timesOf(record, timezone), shiftOf(record), note}};
        return tintedCard(context, status.tone, Row{.gap = 16, .children = {photo, Expanded{.child = details}}});
    }
};

/// A team's days name their member; one member's days need not.
bool holdsSeveralMembers(const QList<TempiAttendanceRecord>& records) {
    return std::ranges::any_of(
        records, [&](const TempiAttendanceRecord& record) { return record.userUid != records.first().userUid; });
}

} // namespace

View TempiAttendanceList::build(Context context) const {
    tempiWatchPrivacy(context);
    if (loading) return LoadingState{};
    if (errorText)
        return EmptyState{.text = tempiPrivateIdentity(*errorText, {.placeholder = u"Chargement impossible."_s}),
                          .icon = Icons::cloud_off};
    if (records.isEmpty())
        return EmptyState{.text = u"Aucun pointage de présence sur cette période."_s, .icon = Icons::event_busy};

    return Page{
        .children = {LazyList{.count = int(records.size()),
                              .rowHeight = PhotoPreview::kSide + 2 * kCardInset,
                              .gap = kPageGap,
                              .builder = [records = records, zone = timezone, signedUrl = signedUrl,
                                          label = holdsSeveralMembers(records) ? memberLabel : nullptr](int index) {
                                  const TempiAttendanceRecord& record = records[index];
                                  const QString member =
                                      label ? tempiPrivatePerson(trimmed(label(record.userUid))) : QString();
                                  return AttendanceCard{record, zone, signedUrl, member};
                              }}}};
}

} // namespace tempi
