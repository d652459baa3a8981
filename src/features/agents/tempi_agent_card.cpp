#include "features/agents/tempi_agent_card.h"

#include "domain/format/tempi_formatters.h"
#include "domain/people/tempi_agent_form.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "features/agents/tempi_agent_email_views.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_member_avatar.h"
#include "ui/kit/tempi_platform_filter_bar.h"
#include "viewmodel/tempi_agent_filters.h"

namespace tempi {
namespace {

constexpr QColor kOnlineGreen{0x00, 0xE6, 0x76};
constexpr QColor kPinkAccent{0xFF, 0x40, 0x81};
constexpr int kAvatarRadius = 28;

enum class TempiAgentCardAction { hours, profile };

QString salaryLine(const TempiAgentProfile& profile) {
    QString line = profile.salaryFcfa ? performance::tempiFormatFcfa(*profile.salaryFcfa) : u"Salaire non défini"_s;
    if (profile.salaryEurEstimate) line += u" / "_s + performance::tempiFormatEuro(profile.salaryEurEstimate);
    return line;
}

QString lastSignalLine(const TempiAgentProfile& profile) {
    if (!profile.lastSeenAt) return u"Dernier signal: --"_s;
    return u"Dernier signal: "_s + tempiFormatDateTime(toLocal(*profile.lastSeenAt));
}

Views stateChips(const TempiAgentProfile& profile, bool masked) {
    Views chips{
        Pill{.label = tempiPrivateIdentity(tempiAgentCodeLabel(profile), {.enabled = masked}), .icon = Icons::badge},
        Pill{.label = tempiAgentRoleLabel(profile.roleCode), .icon = Icons::work_outline}};
    chips.append(profile.isOnline ? Pill{.label = u"En ligne"_s, .tone = Tone::success, .dot = true}
                                  : Pill{.label = u"Hors ligne"_s, .dot = true});
    if (profile.isOnline)
        chips.append(profile.trackingActive ? Pill{.label = u"Suivi actif"_s, .tone = Tone::success}
                                            : Pill{.label = u"Suivi à démarrer"_s, .tone = Tone::warning});
    if (!tempiAgentIsActive(profile))
        chips.append(profile.isArchived ? Pill{.label = u"Archivé"_s}
                                        : Pill{.label = u"Profil inactif"_s, .tone = Tone::danger});
    return chips;
}

Future<void> openCardMenu(Context context, QPoint position, Callback<> editHours, Callback<> editProfile) {
    const auto chosen = co_await tempiShowContextMenu<TempiAgentCardAction>(
        context,
        {{TempiAgentCardAction::hours, {.label = u"Modifier horaires et pause"_s, .icon = Icons::schedule}},
         {TempiAgentCardAction::profile, {.label = u"Modifier le profil"_s, .icon = Icons::edit}}},
        position);
    if (chosen == TempiAgentCardAction::hours) editHours();
    if (chosen == TempiAgentCardAction::profile) editProfile();
}

} // namespace

View TempiAgentNameWithPresence::build(Context context) const {
    const bool masked = tempiWatchPrivacy(context);
    const auto& colors = tempiColors(context);
    Views parts{Text{.text = tempiPrivatePerson(profile.displayLabel, masked),
                     .style = TempiTextStyles::title().withWeight(900),
                     .maxLines = 2},
                Tooltip{.text = profile.isOnline ? u"En ligne"_s : u"Déconnecté"_s,
                        .child = Dot{profile.isOnline ? kOnlineGreen : colors.muted, 10}}};
    if (profile.isOnline) {
        const auto platforms = tempiAgentPlatforms(profile);
        for (const TempiAgentPlatformFilter platform : kTempiAgentPlatformFilters) {
            if (platform == TempiAgentPlatformFilter::all || !platforms.contains(platform)) continue;
            const QColor hue =
                platform == TempiAgentPlatformFilter::other ? kPinkAccent : tempiAgentPlatformColor(context, platform);
            parts.append(Tooltip{.text = tempiAgentPlatformLabel(platform),
                                 .child = Icon{tempiAgentPlatformIcon(platform), 16, hue}});
        }
    }
    // In a narrow card the presence and platforms go under the name rather than squeeze it out.
    return Wrap{.gap = 8, .lineGap = 4, .children = parts};
}

View TempiAgentProfileCard::build(Context context) const {
    const bool masked = tempiWatchPrivacy(context);
    const auto& colors = tempiColors(context);
    const bool actionable = canEdit && !busy;
    const auto editProfile = [call = onEdit, agent = profile] { call(agent); };
    const auto editHours = [call = onEditScheduleHours, agent = profile] {
        if (call) call(agent);
    };

    const View actions =
        when(canEdit, Row{.gap = 2,
                          .children = {IconButton{.name = u"tempi-agent-hours-"_s + profile.agentProfileId,
                                                  .icon = Icons::schedule,
                                                  .tooltip = u"Modifier horaires et pause"_s,
                                                  .onTap = tapIf(actionable, editHours)},
                                       IconButton{.name = u"tempi-agent-edit-"_s + profile.agentProfileId,
                                                  .icon = Icons::edit,
                                                  .tooltip = u"Modifier le profil"_s,
                                                  .onTap = tapIf(actionable, editProfile)}}});
    const View heading =
        Row{.gap = 12,
            .align = Cross::start,
            .children = {TempiMemberAvatar{.displayName = tempiPrivatePerson(profile.displayLabel, masked),
                                           .photoUrl = profile.avatarUrl,
                                           .radius = kAvatarRadius,
                                           .fallbackIcon = Icons::person},
                         Expanded{.child = Pad{{0, 6, 0, 0}, TempiAgentNameWithPresence{profile}}}, actions}};
    const View salary =
        Row{.gap = 6,
            .children = {
                Flexible{.child = Text{.text = salaryLine(profile), .style = TempiTextStyles::strong(), .maxLines = 1}},
                when(canEdit, TempiAgentEmailCopy{profile.email, true})}};
    const QString billHint = tempiAgentBillHint(profile);
    const View card = Card{
        .name = u"tempi-agent-card-"_s + profile.agentProfileId,
        .child = Column{
            .gap = 10,
            .children = {heading, Wrap{.gap = 6, .lineGap = 6, .children = stateChips(profile, masked)}, salary,
                         Muted{.text = lastSignalLine(profile), .maxLines = 1},
                         when(!billHint.isEmpty(), Text{.text = tempiPrivateIdentity(billHint, {.enabled = masked}),
                                                        .style = TempiTextStyles::label(colors.muted),
                                                        .maxLines = 1})}}};
    if (!actionable) return card;
    const auto menu = [context, editHours, editProfile](Pointer pointer) {
        openCardMenu(context, pointer.window, editHours, editProfile);
    };
    return Interactive{.role = QAccessible::Grouping, .onSecondaryTap = menu, .child = card};
}

} // namespace tempi
