#include "features/agents/tempi_agents_views.h"

#include <QKeyEvent>

#include "features/agents/tempi_agent_card.h"
#include "features/agents/tempi_agent_email_views.h"
#include "features/panels/tempi_section_navigation_scope.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_platform_filter_bar.h"
#include "ui/kit/tempi_toolbars.h"

namespace tempi {
namespace {

using Presence = TempiAgentsPresenceFilter;

constexpr int kChipSize = 48;
constexpr int kDiscSize = 38;
constexpr int kCardGap = 12;
constexpr int kSearchWidth = 280;
constexpr int kSearchMaxWidth = 520;
constexpr int kEstimatedCardHeight = 230;
constexpr QColor kOnlineGreen{0x00, 0xE6, 0x76};

struct PresenceLook {
    TempiAgentsPresenceFilter presence;
    QString label;
    Icons icon;
    QColor hue;
    std::optional<int> count;
};

View presenceChip(const PresenceLook& look, bool selected, Callback<> onTap, const TempiThemeColors& colors) {
    const auto face = [=](Interaction now) -> View {
        const bool marked = selected || now.hovered;
        const View disc = Surface{.fill = marked ? withAlpha(look.hue, selected ? 0.18 : 0.10) : colors.surface2,
                                  .border = now.focused ? colors.text : (selected ? look.hue : QColor()),
                                  .borderWidth = now.focused ? 2.0 : 1.0,
                                  .radius = 10,
                                  .child = Box{.width = kDiscSize,
                                               .height = kDiscSize,
                                               .align = Qt::AlignCenter,
                                               .child = Icon{look.icon, 19, look.hue}}};
        const View square = Box{.width = kChipSize, .height = kChipSize, .align = Qt::AlignCenter, .child = disc};
        if (!look.count) return square;
        return Stack{.children = {square, Positioned{.top = 0,
                                                     .right = 0,
                                                     .child = tempiFilterCountBadge(*look.count, look.hue, colors)}}};
    };
    return Interactive{.name = u"tempi-presence-filter-"_s + tempiAgentsPresenceName(look.presence),
                       .label = look.count ? u"%1, %2"_s.arg(look.label).arg(*look.count) : look.label,
                       .tooltip = look.count ? u"%1 : %2"_s.arg(look.label).arg(*look.count) : look.label,
                       .checked = selected,
                       .onTap = onTap,
                       .builder = face};
}

} // namespace

View TempiAgentsPresenceFilterBar::build(Context context) const {
    const auto& colors = tempiColors(context);
    const auto count = [this](int TempiAgentsFilterCounts::* field) {
        return counts ? std::optional(*counts.*field) : std::nullopt;
    };
    const QList<PresenceLook> looks{{Presence::all, u"Tous les agents"_s, Icons::groups, colors.accent,
                                     count(&TempiAgentsFilterCounts::presenceAll)},
                                    {Presence::online, u"Agents en ligne"_s, Icons::circle, kOnlineGreen,
                                     count(&TempiAgentsFilterCounts::presenceOnline)},
                                    {Presence::offline, u"Agents hors ligne"_s, Icons::circle, colors.muted,
                                     count(&TempiAgentsFilterCounts::presenceOffline)},
                                    {Presence::inactive, u"Agents désactivés ou archivés"_s, Icons::visibility_off,
                                     colors.error(), count(&TempiAgentsFilterCounts::presenceInactive)}};
    return Wrap{.gap = 8, .lineGap = 8, .children = each(looks, [&](const PresenceLook& look) {
                                            const Callback<> choose =
                                                onChanged ? Callback<>(std::bind_front(onChanged, look.presence))
                                                          : Callback<>();
                                            return presenceChip(look, look.presence == presence, choose, colors);
                                        })};
}

View TempiAgentsFilterBar::build(Context) const {
    const std::optional<TempiPlatformCounts> platforms =
        counts ? std::optional(TempiPlatformCounts{counts->platformAll, counts->platformWindows,
                                                   counts->platformAndroid, counts->platformOther})
               : std::nullopt;
    return Scroll{.axis = Qt::Horizontal,
                  .showsBar = false,
                  .child = Row{.gap = 8,
                               .children = {TempiAgentsPresenceFilterBar{presence, counts, onPresenceChanged},
                                            Box{.height = 32, .child = Divider{Qt::Vertical}},
                                            TempiAgentsPlatformFilterBar{.selected = platform,
                                                                         .counts = platforms,
                                                                         .showOther = true,
                                                                         .onChanged = onPlatformChanged}}}};
}

namespace {

class SearchFieldState : public StateOf<TempiAgentSearchField> {
    void started() override { field_->set(inputs().query); }

    void inputsChanged(const TempiAgentSearchField&) override {
        if (inputs().query != field_->value()) field_->set(inputs().query);
    }

    View build(Context context) override {
        const auto close = [this] {
            field_->set({});
            inputs().onQueryChanged(QString());
            inputs().onClose();
        };
        return Box{.maxWidth = kSearchMaxWidth,
                   .child = TextField{.name = u"tempi-agent-search-input"_s,
                                      .controller = field_,
                                      .label = u"Rechercher un agent"_s,
                                      .hint = u"Nom, prénom ou adresse e-mail"_s,
                                      .icon = Icons::search,
                                      .masked = tempiWatchPrivacy(context),
                                      .autofocus = true,
                                      .onChanged = inputs().onQueryChanged,
                                      .trailing = IconButton{.name = u"tempi-agent-search-close"_s,
                                                             .icon = Icons::close,
                                                             .tooltip = u"Fermer la recherche"_s,
                                                             .size = 28,
                                                             .onTap = close}}};
    }

    TextController field_ = makeTextController();
};

} // namespace

std::shared_ptr<ViewState> TempiAgentSearchField::createState() {
    return std::make_shared<SearchFieldState>();
}

View TempiAgentsCompactToolbar::build(Context) const {
    const View search = searchVisible ? View(Box{.name = u"tempi-agent-search-field"_s,
                                                 .width = kSearchWidth,
                                                 .child = TempiAgentSearchField{query, onQueryChanged, onCloseSearch}})
                                      : View(IconButton{.name = u"tempi-agent-search-toggle"_s,
                                                        .icon = Icons::search,
                                                        .tooltip = u"Rechercher un agent"_s,
                                                        .onTap = onOpenSearch});
    Views children{TempiAgentsFilterBar{presence, platform, counts, onPresenceChanged, onPlatformChanged}, search};
    if (canEdit) {
        children.append(TempiToolbarAction{.name = u"tempi-open-invitations"_s,
                                           .label = u"Invitations agents"_s,
                                           .icon = Icons::person_add,
                                           .minWidth = 1700,
                                           .onPressed = onOpenInvitations});
        children.append(TempiToolbarAction{.name = u"tempi-agents-sync"_s,
                                           .label = u"Synchroniser"_s,
                                           .icon = Icons::sync,
                                           .minWidth = 1500,
                                           .primary = true,
                                           .onPressed = busy ? Callback<>() : onSync});
    }
    return TempiSingleLineToolbar{.name = u"tempi-agents-toolbar"_s, .children = children};
}

int tempiAgentsGridColumns(int width) {
    if (width >= 1400) return 4;
    if (width >= 1000) return 3;
    return width >= 620 ? 2 : 1;
}

View TempiAgentsGrid::build(Context) const {
    if (agents.isEmpty())
        return Card{.name = u"tempi-agents-empty"_s,
                    .child =
                        EmptyState{.text = u"Aucun agent Tempiro actif pour cet espace."_s, .icon = Icons::group_off}};
    const auto shown = std::make_shared<const QList<TempiAgentProfile>>(agents);
    return ByWidth{[=, grid = *this](Context, int width) -> View {
        const int columns = tempiAgentsGridColumns(width);
        return LazyGrid{.name = u"tempi-agents-grid"_s,
                        .count = int(shown->size()),
                        .maxColumns = columns,
                        .rowHeight = kEstimatedCardHeight,
                        .gap = kCardGap,
                        .builder = [=](int index) -> View {
                            const TempiAgentProfile& agent = shown->at(index);
                            return Tagged{.key = agent.agentProfileId,
                                          .child = TempiAgentProfileCard{agent, grid.canEdit, grid.busy, grid.onEdit,
                                                                         grid.onEditScheduleHours}};
                        }};
    }};
}

View TempiAgentsPanelView::build(Context context) const {
    const View toolbar = TempiAgentsCompactToolbar{
        .counts = counts,
        .query = query,
        .presence = presence,
        .platform = platform,
        .onPresenceChanged = onPresenceChanged,
        .onPlatformChanged = onPlatformChanged,
        .searchVisible = searchVisible,
        .canEdit = canEdit,
        .busy = loading || busy,
        .onOpenSearch = onOpenSearch,
        .onCloseSearch = onCloseSearch,
        .onSync = onSync,
        .onOpenInvitations = [context] { TempiSectionNavigationScope::select(context, TempiUnifiedSection::settings); },
        .onQueryChanged = onQueryChanged};
    // A roster that could not be read is not an empty one.
    const bool unread = failed && !loading && workspaceAgents.isEmpty();
    const View body =
        unread ? View(ErrorBox{.name = u"tempi-agents-unavailable"_s,
                               .text = u"Liste des agents indisponible pour le moment."_s,
                               .onRetry = onRefresh})
        : !loading || !workspaceAgents.isEmpty()
            ? View(Column{.gap = kCardGap,
                          .children = {TempiAgentOldEmailHint{workspaceAgents, query, formerEmails},
                                       TempiAgentsGrid{shownAgents, canEdit, busy, onEdit, onEditScheduleHours}}})
            : View(Box{.height = 160, .align = Qt::AlignCenter, .child = Spinner{}});
    const View list = Scroll{.key = u"tempi-agents-"_s + workspaceId.value_or(QString()),
                             .name = u"tempi-agents-page"_s,
                             .padding = kPagePadding,
                             .child = Column{.gap = kCardGap, .children = {toolbar, body}}};
    const auto refresh = onRefresh;
    return Interactive{.role = QAccessible::Pane,
                       .onKey =
                           [refresh](const QKeyEvent& event) {
                               if (event.key() != Qt::Key_F5) return false;
                               refresh();
                               return true;
                           },
                       .child = list};
}

} // namespace tempi
