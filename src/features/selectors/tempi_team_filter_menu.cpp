#include "features/selectors/tempi_team_filter_menu.h"

#include "ui/kit/kit.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/tempi_team_visuals.h"

namespace tempi {
namespace {

constexpr int kMenuWidth = 320;
constexpr int kMenuGap = 6;
constexpr int kMenuMaxHeight = 400;
constexpr int kLineHeight = 44;
constexpr int kMenuPadding = 4;
constexpr int kDropdownWidth = 250;

View teamIcon(const TempiRoleFilter& option) {
    return Icon{tempiTeamIcon(option.iconKey), 18, option.colorHex ? tempiTeamColor(*option.colorHex) : QColor()};
}

struct TeamMenu {
    QRect anchor;
    OptionalText selectedTeamId;
    QList<TempiRoleFilter> options;
    Frost frost;
    Close<TempiRoleFilter> close;

    View build(Context context) const {
        tempiWatchPrivacy(context);
        // The arrows work only once a row has the focus, and the chosen team may be gone.
        const bool listed = std::ranges::count(options, selectedTeamId, &TempiRoleFilter::teamId) > 0;
        const Views lines = each(options, [&](const TempiRoleFilter& option) {
            const bool current = option.teamId == selectedTeamId;
            return ListRow{.title = option.displayLabel(),
                           .selected = current,
                           .autofocus = listed ? current : option.teamId == options.first().teamId,
                           .onTap = [close = close, option] { close(option); },
                           .leading = teamIcon(option),
                           .trailing = when(current, CurrentMark{}),
                           .height = kLineHeight};
        });
        const View panel = MenuPanel{.name = u"tempi-team-menu-surface"_s,
                                     .frost = frost,
                                     .maxHeight = kMenuMaxHeight,
                                     .padding = kMenuPadding,
                                     .child = Column{.gap = 1, .children = lines}};
        // Below its field, and moved up over it near the window's bottom rather than opened above it.
        return Anchored{.anchor = anchor,
                        .gap = kMenuGap,
                        .flips = false,
                        .minWidth = kMenuWidth,
                        .maxWidth = kMenuWidth,
                        .child = panel};
    }
};

Future<void> chooseTeam(Context field, TempiTeamFilterDropdown dropdown) {
    const auto option =
        co_await tempiShowTeamFilterMenu(field, field.bounds(), dropdown.selectedTeamId, dropdown.options);
    if (option && field.mounted()) dropdown.onChanged(option->teamId);
}

} // namespace

Future<std::optional<TempiRoleFilter>> tempiShowTeamFilterMenu(const Context& opener, QRect anchor,
                                                               const OptionalText& selectedTeamId,
                                                               const QList<TempiRoleFilter>& options) {
    const Close<TempiRoleFilter> close;
    const auto menu = [=, frost = Frost::of(opener)](QRect at) -> View {
        return TeamMenu{at, selectedTeamId, options, frost, close};
    };
    return close.open(opener, {.label = u"Fermer le filtrage par équipe"_s},
                      TempiOpenerAnchor{.opener = opener, .anchor = anchor, .builder = menu});
}

View TempiTeamFilterDropdown::build(Context context) const {
    tempiWatchPrivacy(context);
    const auto& colors = tempiColors(context);
    const auto found = std::ranges::find(options, selectedTeamId, &TempiRoleFilter::teamId);
    const TempiRoleFilter current = found == options.end() ? TempiRoleFilter{.label = u"Tous"_s} : *found;
    const bool enabled =
        onChanged && std::ranges::any_of(options, [](const auto& option) { return bool(option.teamId); });
    const QString spoken = u"Filtrage par équipe : "_s + current.displayLabel();
    const View face =
        Row{.gap = 8,
            .children = {teamIcon(current), Expanded{.child = Text{.text = current.displayLabel(), .maxLines = 1}},
                         Icon{Icons::expand_more, 18, colors.muted}}};
    return Box{.width = kDropdownWidth,
               .child =
                   Pressable{.name = u"tempi-team-filter-toggle"_s,
                             .label = spoken,
                             .tooltip = spoken,
                             .dimmed = !enabled,
                             .fill = colors.field(),
                             .border = colors.outline(),
                             .onTap = tapIf(enabled, [context, dropdown = *this] { chooseTeam(context, dropdown); }),
                             .child = Box{.height = kControlHeight, .padding = {10, 0, 6, 0}, .child = face}}};
}

} // namespace tempi
