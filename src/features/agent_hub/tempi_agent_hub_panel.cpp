#include "features/agent_hub/tempi_agent_hub_panel.h"

#include <QLinearGradient>

#include "domain/format/tempi_formatters.h"
#include "features/agent_hub/tempi_agent_hub_palette.h"
#include "features/agent_hub/tempi_agent_pills.h"
#include "features/operations/tempi_dashboard_operation_scope.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_brand.h"

namespace tempi {
namespace {

constexpr int kCompactBelow = 520;
constexpr int kSideBySideFrom = 940;
constexpr int kActionsWidth = 520;
constexpr int kBlockGap = 16;
constexpr QColor kSessionGreen{0x69, 0xF0, 0xAE};

/// Some of the backend's messages come without their accents.
QString runtimeMessage(const OptionalText& blockMessage) {
    if (isBlank(blockMessage))
        return u"Le suivi compte automatiquement tant que la session reste active. Arrête la session seulement pour "
               u"suspendre ce compte."_s;
    const auto says = [lowered = normalized(blockMessage)](std::initializer_list<QStringView> fragments) {
        return std::ranges::all_of(fragments, [&](QStringView fragment) { return lowered.contains(fragment); });
    };
    if (says({u"suivi automatique", u"pas autorise", u"aujourd"}))
        return u"Le suivi automatique n'est pas autorisé aujourd'hui pour ce membre."_s;
    if (says({u"session productive", u"manuellement", u"hors jour"}))
        return u"Session productive activée manuellement hors jour planifié."_s;
    if (says({u"suivi tempiro", u"desactive", u"membre"})) return u"Le suivi Tempiro est désactivé pour ce membre."_s;
    return trimmed(blockMessage);
}

struct InfoBlock {
    TempiAgentHubPanel hub;
    bool compact = false;

    View build(Context context) const {
        const auto palette = TempiAgentHubPalette::fromContext(context);
        const View title =
            Row{.gap = 10,
                .children = {Text{.text = u"Tempiro"_s, .style = TempiTextStyles::display(), .maxLines = 1},
                             when(hub.busy, Spinner{.size = 18})}};
        const View motto = Text{.text = u"Suivi machine - Sécurité - Productivité contrôlée"_s,
                                .style = TempiTextStyles::body(palette.mutedForeground)};
        const View identity = Row{.gap = 12,
                                  .children = {TempiBrandMark{.size = compact ? 44 : 48, .showLabel = false},
                                               Expanded{.child = Column{.children = {title, motto}}}}};
        return Column{.gap = 10, .children = {identity, pills(tempiColors(context))}};
    }

    View pills(const TempiThemeColors& colors) const {
        const TempiRuntimeStatus status = hub.runtimeStatus.value_or(TempiRuntimeStatus{.runtimeStatus = {}});
        const QColor neutral = colors.muted;
        const View session = status.activeProductivitySession
                                 ? TempiAgentStatusPill{u"Session productive active"_s, kSessionGreen}
                                 : TempiAgentStatusPill{u"Session en cours de développement"_s, neutral};
        return Wrap{.gap = 8,
                    .lineGap = 6,
                    .children = {TempiAgentStatusPill{tempiFormatRuntimeStatus(status.runtimeStatus),
                                                      status.blocked ? colors.error() : neutral},
                                 session, TempiAgentVersionPill{hub.api, status.latestVersion, status.versionStatus}}};
    }
};

/// One view for both arrangements, so that crossing the breakpoint keeps the state beneath.
struct InfoAndActions {
    bool sideBySide = false;
    Views children;

    QSize arrange(Constraints constraints, LayoutChildren placed) const {
        return sideBySide ? Row{.gap = kBlockGap}.arrange(constraints, placed)
                          : Column{.gap = kBlockGap}.arrange(constraints, placed);
    }
};

/// Across the whole banner, which keeps it low and lets its message change without moving anything.
View footerOf(const TempiAgentHubPanel& hub, bool compact) {
    const View message = TempiDashboardOperationBanner{
        runtimeMessage(hub.runtimeStatus ? hub.runtimeStatus->blockMessageFr : std::nullopt)};
    if (compact) return Column{.gap = 8, .children = {hub.platformFilterBar, message}};
    return Row{.gap = kBlockGap, .children = {hub.platformFilterBar, Expanded{.child = message}}};
}

QBrush groundOf(const TempiAgentHubPalette& palette) {
    QLinearGradient ground(0, 0, 1, 0);
    ground.setCoordinateMode(QGradient::ObjectMode);
    ground.setStops({{0, palette.gradient[0]}, {0.5, palette.gradient[1]}, {1, palette.gradient[2]}});
    return ground;
}

} // namespace

View TempiAgentHubPanel::build(Context) const {
    return ByWidth{[hub = *this](Context context, int width) {
        const auto palette = TempiAgentHubPalette::fromContext(context);
        const bool compact = width < kCompactBelow;
        const bool sideBySide = width >= kSideBySideFrom;
        const int inset = compact ? 12 : kCardPadding;
        const int room = width - 2 * inset;
        const View info = Box{.name = u"tempi-agent-hub-info"_s,
                              .width = sideBySide ? room - kActionsWidth - kBlockGap : room,
                              .child = InfoBlock{hub, compact}};
        const View actions =
            Box{.name = u"tempi-agent-hub-actions"_s, .width = sideBySide ? kActionsWidth : room, .child = hub.actions};
        return Surface{
            .name = u"tempi-agent-hub"_s,
            .fill = groundOf(palette),
            .border = palette.border,
            .radius = kCardRadius,
            .padding = inset,
            .child =
                Column{.gap = 8, .children = {InfoAndActions{sideBySide, {info, actions}}, footerOf(hub, compact)}}};
    }};
}

} // namespace tempi
