#include "features/agent_hub/tempi_agent_hub_actions.h"

#include "core/process_wide.h"
#include "core/uri.h"
#include "domain/format/tempi_formatters.h"
#include "domain/policy/tempi_agent_addresses.h"
#include "features/agent_hub/tempi_agent_hub_palette.h"
#include "platform/url_launcher.h"
#include "ui/kit/kit.h"
#include "ui/kit/live_notice.h"

namespace tempi {
namespace {

constexpr QColor kActiveGround{0xDC, 0xFC, 0xE7, 245};
constexpr QColor kActiveInk{0x06, 0x5F, 0x46};

Future<> openAgent(Context context, Task<std::optional<TempiAgentAuthTicket>> issueTicket) {
    const auto ticket = co_await issueTicket();
    if (!context.mounted() || !ticket || (!ticket->canLaunch() && isBlank(ticket->downloadUrl))) co_return;

    const QString text = ticket->canLaunch() ? *ticket->launchUrl : *ticket->downloadUrl;
    // An address that cannot even be read opens nothing and tells nothing; one that is refused is told of.
    if (!Uri::tryParse(text.trimmed())) co_return;
    const auto address = ticket->canLaunch() ? tempiAgentLaunchAddress(text) : tempiAgentDownloadAddress(text);
    if (address) {
        const auto opened = co_await settle(processWide<UrlLauncher>().launch(*address));
        if (opened.ok() && opened.value()) co_return;
    }
    if (context.mounted()) showMessage(context, u"Tempiro ne peut pas être ouvert."_s, Tone::danger);
}

struct Metric {
    QString caption;
    QString value;
    int maxWidth = 130;
    int maxLines = 2;

    View build(Context context) const {
        const QColor muted = TempiAgentHubPalette::fromContext(context).mutedForeground;
        return Box{.maxWidth = maxWidth,
                   .child = Column{
                       .gap = 1,
                       .align = Cross::start,
                       .children = {Text{.text = caption, .style = TempiTextStyles::label(muted)},
                                    Text{.text = value, .style = TempiTextStyles::strong(), .maxLines = maxLines}}}};
    }
};

QString lastActivityText(const TempiAgentHubActions& hub) {
    return tempiFormatDateTime(hub.lastActivityAt, hub.timezone);
}

View metricsOf(const TempiAgentHubActions& hub) {
    const auto& session = hub.sessionStatus;
    const int idleMinutes = session.value_or(TempiProductivitySessionStatus{}).idleCutoffMinutes;
    return Wrap{
        .name = u"tempi-agent-hub-metrics"_s,
        .gap = 18,
        .lineGap = 6,
        .align = Cross::start,
        .children = {Metric{u"Activations du jour"_s, session ? QString::number(session->activationsToday) : u"--"_s},
                     Metric{u"Dernière activité"_s, lastActivityText(hub)},
                     Metric{u"Inactivité"_s, QString::number(idleMinutes) + u" min"},
                     Metric{u"Connexion"_s, hub.connectionLabel, 180, 4}}};
}

/// A button in the colours of the banner, on which the kit's outlines would be lost.
View bannerButton(const QString& label, Icons icon, Pressable ground) {
    ground.label = label;
    ground.child = Box{
        .minHeight = kControlHeight,
        .padding = {14, 6},
        .align = Qt::AlignCenter,
        .child = Row{.gap = 6, .children = {Icon{icon, 17}, Text{.text = label, .style = TempiTextStyles::strong()}}}};
    return ground;
}

View buttonsOf(const TempiAgentHubActions& hub, const Context& context) {
    const QColor ink = TempiAgentHubPalette::fromContext(context).foreground;
    const auto outlined = [&](Callback<> onTap) {
        return Pressable{.dimmed = !onTap,
                         .fill = withAlpha(ink, tempiColors(context).isDark() ? 0.10 : 0.05),
                         .border = withAlpha(ink, 0.58),
                         .ink = ink,
                         .onTap = onTap};
    };
    const bool active = hub.sessionStatus && hub.sessionStatus->activeSession;
    const View start =
        active ? bannerButton(u"Session active"_s, Icons::check, {.fill = kActiveGround, .ink = kActiveInk})
               : Button{.label = u"Activer maintenant"_s,
                        .icon = Icons::play_arrow,
                        .kind = ButtonKind::filled,
                        .onTap = tapIf(hub.sessionStatus && hub.sessionStatus->canActivate, hub.onActivate)};
    const View stop = bannerButton(u"Arrêter la session"_s, Icons::pause, outlined(tapIf(active, hub.onDeactivate)));
    const View open = bannerButton(u"Ouvrir Tempiro"_s, Icons::open_in_new,
                                   outlined([context, issue = hub.onIssueTicket] { openAgent(context, issue); }));
    return Wrap{.gap = 8, .children = {start, stop, open}};
}

} // namespace

View TempiAgentHubActions::build(Context context) const {
    if (!readOnly) {
        const QString unreadable = sessionStatusUnreadable && !sessionStatus
                                       ? u"Le statut de la session n’a pas pu être lu. Actualisez pour réessayer."_s
                                       : QString();
        return Column{.gap = 12,
                      .children = {metricsOf(*this), LiveNotice{unreadable, Tone::danger}, buttonsOf(*this, context)}};
    }

    const View whose =
        Text{.name = u"tempi-read-only-member-status"_s,
             .text = u"Statut en lecture seule — " + selectedMemberLabel.value_or(u"membre sélectionné"_s),
             .style = TempiTextStyles::strong()};
    return Column{.gap = 12, .children = {whose, metricsOf(*this)}};
}

} // namespace tempi
