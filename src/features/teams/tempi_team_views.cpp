/*
 * Draws a team as an avatar or as a line to pick it by, and the applications a team may use as a
 * list of checkboxes. The views keep no state: ticks are computed from the given selection at each
 * build, and a tap is only reported through the callbacks, so the owner must change the selection
 * and build again. Logos go through one address test before they are fetched, and a generic icon
 * stands in for those it turns down.
 */
#include "features/teams/tempi_team_views.h"

#include "core/uri.h"
#include "domain/people/tempi_privacy.h"
#include "platform/deployment.h"
#include "ui/kit/kit.h"
#include "ui/kit/network_image.h"
#include "ui/kit/tempi_team_visuals.h"

namespace tempi {

namespace {

constexpr double kAvatarTint = 0.16;
constexpr int kLogoRadius = 5;
// The closing slash matters to the prefix test: without it "/assets/images-old/a.png" would match
// too.
constexpr QStringView kLogoPath = u"/assets/images/";

QString colorHexOf(const std::optional<TempiWorkspaceTeam>& team) {
    return team ? team->colorHex : TempiWorkspaceTeam::kDefaultColorHex;
}

/// Mixed when some but not all selectable applications are chosen.
std::optional<bool> allState(const TempiTeamApplicationChoices& choices) {
    // With three selectable entries, three chosen give true, two give no value and none gives
    // false. Selected keys that are not selectable, or not in the catalogue, are not counted.
    int selectable = 0;
    int chosen = 0;
    for (const auto& entry : choices.catalogue) {
        if (!entry.selectable) continue;
        ++selectable;
        chosen += choices.selected.contains(entry.key);
    }
    // The first condition keeps a catalogue without selectable entries from reading as fully
    // chosen, since 0 equals 0.
    if (selectable > 0 && chosen == selectable) return true;
    if (chosen > 0) return std::nullopt;
    return false;
}

QString subtitleOf(const TempiTeamApplication& entry) {
    return entry.accessNote.isEmpty() ? entry.description : entry.accessNote;
}

QString tooltipOf(const TempiTeamApplication& entry) {
    // A note equal to the description is shown once instead of twice.
    if (entry.accessNote.isEmpty() || entry.accessNote == entry.description) return entry.description;
    return entry.description + u"\n\n"_s + entry.accessNote;
}

} // namespace

View TempiTeamAvatar::build(Context context) const {
    const QColor color = tempiTeamColor(colorHexOf(team));
    const auto& colors = tempiColors(context);
    // The box is as wide as two radii, which makes a circle: a radius of 18 gives a side of 36 and
    // an icon of 20.
    return Surface{.fill = mixed(colors.surface, color, kAvatarTint),
                   .radius = double(radius),
                   .child = Box{.width = 2 * radius,
                                .height = 2 * radius,
                                .align = Qt::AlignCenter,
                                .child = Icon{tempiTeamIcon(team ? OptionalText(team->iconKey) : std::nullopt),
                                              radius + 2, color}}};
}

View TempiTeamOption::build(Context context) const {
    const auto& colors = tempiColors(context);
    const View name = Text{.text = tempiPrivateIdentity(team.name, {.placeholder = u"Équipe"_s}),
                           .style = TempiTextStyles::strong(),
                           .maxLines = 1};
    // A team without a summary gets no second line.
    const View summary =
        when(!team.applicationSummary.isEmpty(),
             Text{.text = team.applicationSummary, .style = TempiTextStyles::caption(colors.muted), .maxLines = 1});
    return Row{
        .gap = 10,
        .children = {TempiTeamAvatar{team, 18}, Expanded{.child = Column{.gap = 2, .children = {name, summary}}},
                     Text{.text = u"(%1)"_s.arg(team.memberCount), .style = TempiTextStyles::label(colors.muted)}}};
}

bool tempiTeamApplicationLogoAllowed(const QString& address) {
    const auto host = deployment().accountWebHost;
    const auto uri = Uri::tryParse(address.trimmed());
    // Without a configured host no logo is allowed. The host must match exactly, so a subdomain of
    // it is turned down, as is plain http.
    return host && uri && uri->scheme() == u"https" && uri->host() == *host && uri->path().startsWith(kLogoPath);
}

View TempiTeamApplicationLogo::build(Context context) const {
    // Serves twice: alone when the address is not allowed, and as the placeholder of the picture
    // otherwise.
    const View fallback = Box{.width = size,
                              .height = size,
                              .align = Qt::AlignCenter,
                              .child = Icon{Icons::apps, size, tempiColors(context).muted}};
    if (!tempiTeamApplicationLogoAllowed(address)) return fallback;
    // Trimmed as in the test above, so the address fetched is the one that was tested. The picture
    // is asked for at twice its shown side: 32 asks for 64 by 64.
    return Box{.width = size,
               .height = size,
               .child = CvNetworkImageTransition{.source = {address.trimmed(), QSize(size, size) * 2},
                                                 .fit = ImageFit::contain,
                                                 .radius = kLogoRadius,
                                                 .placeholder = fallback}};
}

View TempiTeamApplicationChoices::build(Context) const {
    const bool anySelectable = std::ranges::any_of(catalogue, &TempiTeamApplication::selectable);
    const auto all = allState(*this);
    // The checkbox's own argument is ignored, as it says little about a mixed box. The report is
    // true unless all are chosen: a mixed or empty box selects all, a full one clears.
    const View everything =
        Checkbox{.name = u"team-applications-select-all"_s,
                 .label = u"Toutes les applications"_s,
                 .value = all.value_or(false),
                 .mixed = !all,
                 .onChanged = locked || !anySelectable
                                  ? Callback<bool>()
                                  : Callback<bool>([report = onSelectAll, all](bool) { report(all != true); })};
    Views rows{Text{.text = u"Applications autorisées (%1)"_s.arg(selected.size()), .style = TempiTextStyles::strong()},
               everything, Divider{}};
    for (const TempiTeamApplication& entry : catalogue) {
        // An entry that cannot be changed still shows its tick; it only gets an empty callback.
        const bool enabled = !locked && entry.selectable;
        // The callback and the key are captured by value, since a tap comes after this loop and
        // its entry are gone.
        const View check = Checkbox{
            .name = u"team-application-"_s + entry.key,
            .label = entry.name,
            .value = selected.contains(entry.key),
            .onChanged = enabled ? Callback<bool>([report = onChanged, key = entry.key](bool on) { report(key, on); })
                                 : Callback<bool>()};
        const View subtitle = Pad{{kCheckboxLabelInset, 0, 0, 0},
                                  Tooltip{.text = tooltipOf(entry),
                                          .delay = 350ms,
                                          .child = Muted{.text = subtitleOf(entry), .maxLines = 2}}};
        rows.append(Row{.gap = 10,
                        .align = Cross::start,
                        .children = {TempiTeamApplicationLogo{entry.logo, 32},
                                     Expanded{.child = Column{.gap = 2, .children = {check, subtitle}}}}});
    }
    return Column{.gap = 8, .children = rows};
}

} // namespace tempi
