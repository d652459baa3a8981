/*
 * Builds the status filter and the card of one member purely from the values in their fields.
 * Neither keeps any state: taps and the switch go out through callbacks, and a change shows once
 * the owner builds them again with new values. The card prepares its name, avatar and chips first,
 * then places them according to the width it is given. Names, emails and team labels pass through
 * the masking functions on the way to the screen.
 */
#include "ui/kit/tempi_member_management.h"

#include "domain/people/tempi_privacy.h"
#include "ui/kit/buttons.h"
#include "ui/kit/choices.h"
#include "ui/kit/pressable.h"
#include "ui/kit/surfaces.h"
#include "ui/kit/tempi_member_avatar.h"
#include "ui/kit/tempi_team_visuals.h"
#include "ui/view/views.h"

namespace tempi {

namespace {

constexpr int kChipHeight = 28;
constexpr int kTeamIconSize = 18;
constexpr double kTeamTint = 0.12;
constexpr int kMosaicAvatarRadius = 42;
constexpr int kListAvatarRadius = 26;
// At 300 the chips stand beside the avatar; at 299 they go under it.
constexpr int kChipsBesideAvatarFrom = 300;

/// A team of the member, in its own colour; a tap opens the choice of teams.
struct TeamChip {
    QString label;
    Icons icon = Icons::none;
    QColor color;
    Callback<> onTap;

    View build(Context context) const {
        // The team's colour is faint in the ground and full in the icon, while the label keeps the
        // theme's text colour. A radius of half the height makes the ends round.
        return Pressable{.label = label,
                         .dimmed = !onTap,
                         .fill = withAlpha(color, kTeamTint),
                         .ink = tempiColors(context).text,
                         .radius = kChipHeight / 2.0,
                         .onTap = onTap,
                         .child =
                             Box{.height = kChipHeight,
                                 .padding = {10, 0, 12, 0},
                                 .align = Qt::AlignCenter,
                                 .child = Row{.gap = 6,
                                              .children = {Icon{icon, kTeamIconSize, color},
                                                           Text{.text = label, .style = {12, 500}, .maxLines = 1}}}}};
    }
};

// Finds the team by its identifier among the card's teams, and still gives a chip when it is not
// there. `position` is the identifier's place in the member's own list, needed for the name in
// that case.
View teamChip(const TempiMemberManagementCard& card, const QString& teamId, qsizetype position) {
    const auto team = std::ranges::find(card.teams, teamId, &TempiWorkspaceTeam::id);
    // Has to be tested before each use of `team`, which is the end iterator when nothing matches.
    const bool known = team != card.teams.end();
    const QStringList names = card.member.assignedTeamNames();
    // The fallback pairs names with identifiers by position, so both lists of the member must run
    // in the same order. With two identifiers and the single name "Nord", an unknown second team
    // reads "Équipe".
    const QString label = known ? team->name : names.value(position, u"Équipe"_s);
    return TeamChip{
        .label = tempiPrivateIdentity(label, {.placeholder = u"Équipe"_s}),
        .icon = tempiTeamIcon(known ? OptionalText(team->iconKey) : std::nullopt),
        .color = tempiTeamColor(known ? team->colorHex : TempiWorkspaceTeam::kDefaultColorHex),
        .onTap = card.onChangeTeams,
    };
}

/// A fact about the member, which a tap does not change: its icon carries the colour.
struct PlainChip {
    QString label;
    Icons icon = Icons::none;
    QColor iconColor;

    View build(Context context) const {
        const auto& colors = tempiColors(context);
        return Surface{.border = colors.border,
                       .radius = kChipHeight / 2.0,
                       .child = Box{.height = kChipHeight,
                                    .padding = {10, 0, 12, 0},
                                    .align = Qt::AlignCenter,
                                    .child = Row{.gap = 6,
                                                 .children = {Icon{icon, 16, iconColor},
                                                              Text{.text = label,
                                                                   .style = TempiTextStyles::label(colors.text),
                                                                   .maxLines = 1}}}}};
    }
};

View statusChip(bool active, const TempiThemeColors& colors) {
    if (active) return PlainChip{u"Actif"_s, Icons::check_circle, colors.tone(Tone::success)};
    return PlainChip{u"Inactif"_s, Icons::pause_circle, colors.outline()};
}

// Lists the chips in reading order: the teams or the mark for none, the button that changes them,
// then the state with its switch.
Views badges(const TempiMemberManagementCard& card, const TempiThemeColors& colors) {
    const TempiWorkspaceMember& member = card.member;
    const QStringList teamIds = member.assignedTeamIds();
    Views row;
    for (qsizetype position = 0; position < teamIds.size(); ++position)
        row.append(teamChip(card, teamIds[position], position));
    if (teamIds.isEmpty()) row.append(PlainChip{u"Sans équipe"_s, Icons::group_off, colors.muted});
    // Added with or without teams, so that a member who has none can be given a first one.
    row.append(
        Chip{.name = u"tempi-member-teams"_s, .label = u"Équipes"_s, .icon = Icons::edit, .onTap = card.onChangeTeams});
    // The state and its switch wrap together.
    const View toggle = Tooltip{
        .text = member.isActive ? u"Désactiver le membre"_s : u"Réactiver le membre"_s,
        .child = Switch{.name = u"tempi-member-active"_s, .value = member.isActive, .onChanged = card.onActiveChanged}};
    row.append(Row{.gap = 4, .children = {statusChip(member.isActive, colors), toggle}});
    return row;
}

} // namespace

View TempiMemberStatusSelector::build(Context) const {
    // The helper uses `this` only during the build; the tap keeps its own copies of the callback
    // and of the filter.
    const auto chip = [this](TempiMemberStatusFilter chosen, const QString& label) {
        return Chip{.name = name + u'-' + tempiMemberStatusFilterName(chosen),
                    .label = label,
                    .selected = filter == chosen,
                    .onTap = tapIf(bool(onChanged), [report = onChanged, chosen] { report(chosen); })};
    };
    using enum TempiMemberStatusFilter;
    // The total is the sum of the two counts: 12 and 3 give "Tous (15)". Both counts must
    // therefore cover the whole list, whichever filter is chosen.
    return Wrap{.name = name,
                .gap = 8,
                .children = {chip(all, u"Tous (%1)"_s.arg(activeCount + inactiveCount)),
                             chip(active, u"%1 actif(s)"_s.arg(activeCount)),
                             chip(inactive, u"%1 inactif(s)"_s.arg(inactiveCount))}};
}

View TempiMemberManagementCard::build(Context context) const {
    const auto& colors = tempiColors(context);
    // A member without a name is shown by their email, which then also supplies the avatar's
    // initial.
    const QString shownName = member.displayName.isEmpty() ? member.email : member.displayName;
    const View identity =
        Column{.gap = 2,
               .children = {Text{.text = tempiPrivatePerson(shownName),
                                 .style = mosaic ? TempiTextStyles::title() : TempiTextStyles::strong(),
                                 .maxLines = 2},
                            when(!member.email.isEmpty(), Text{.text = tempiPrivateIdentity(member.email),
                                                               .style = TempiTextStyles::label(colors.muted),
                                                               .maxLines = 1})}};
    // Takes the unmasked name, since the avatar checks masking itself. The radii give circles 84
    // wide in the mosaic and 52 in the list.
    const View avatar = TempiMemberAvatar{.displayName = shownName,
                                          .photoUrl = member.avatarUrl,
                                          .radius = mosaic ? kMosaicAvatarRadius : kListAvatarRadius};
    const View chips = Wrap{.gap = 8, .lineGap = 8, .children = badges(*this, colors)};
    // In a narrow card the chips take the whole width, under the avatar.
    return Card{.key = key, .child = ByWidth{[=](Context, int width) {
                                // The function holds copies of the finished views and reads no
                                // field of the card, so it can run after this build, once the
                                // width is known.
                                const bool beside = width >= kChipsBesideAvatarFrom;
                                // The chips appear in exactly one of two places: in this column
                                // when there is room, otherwise in the outer column below.
                                const View column = Column{.gap = 10, .children = {identity, when(beside, chips)}};
                                const View top = Row{
                                    .gap = 14, .align = Cross::start, .children = {avatar, Expanded{.child = column}}};
                                return beside ? top : View(Column{.gap = 10, .children = {top, chips}});
                            }}};
}

} // namespace tempi
