#include "features/selectors/tempi_workspace_selector.h"

#include "features/panels/tempi_dashboard_selection_scope.h"
#include "features/selectors/tempi_workspace_search_dialog.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_toolbars.h"
#include "viewmodel/selectors/tempi_workspace_choices.h"

namespace tempi {
namespace {

constexpr int kLineHeight = 44;
constexpr int kSearchWidth = 520;
constexpr double kSearchScrim = 0.18;

const QString kTriggerName = u"tempi_workspace_selector_trigger"_s;
const QString kTitle = u"Espace sélectionné"_s;
const QString kOwnerMode = u"Mode propriétaire application"_s;
const QString kReturnHome = u"Revenir à mon espace"_s;

QString labelOf(const TempiWorkspaceChoices& choices) {
    return choices.selected ? tempiPrivateWorkspace(choices.selected->displayName) : u"Espace par défaut"_s;
}

Future<void> openWorkspaceMenu(Context opener, TempiWorkspaceChoices choices, Callback<QString> onChanged) {
    const auto ranked = TempiDashboardSelectionScope::rankWorkspaces(opener, choices.available);
    QList<MenuItem> items;
    for (const TempiWorkspaceOption& workspace : ranked)
        items.append({.label = tempiPrivateWorkspace(workspace.displayName),
                      .selected = workspace.workspaceId == choices.selectedId()});
    if (const auto index = co_await showMenu(opener, items, opener.bounds())) onChanged(ranked[*index].workspaceId);
}

Future<void> openWorkspaceSearch(Context opener, TempiWorkspaceChoices choices, Callback<QString> onChanged) {
    const auto ranked = TempiDashboardSelectionScope::rankWorkspaces(opener, choices.available);
    const OptionalText current = choices.selectedId();
    const auto id = co_await tempiShowDialog<QString>(
        opener, {.maxWidth = kSearchWidth, .barrierColor = withAlpha(tempiColors(opener).scrim(), kSearchScrim)},
        [ranked, current](Context, const Close<QString>& close) {
            return TempiWorkspaceSearchDialog{ranked, current, close};
        });
    if (id && id != current) onChanged(*id);
}

View onlyWorkspace(const QString& label, const TempiThemeColors& colors) {
    const View line = Row{.gap = 7,
                          .children = {Icon{Icons::workspaces, 18, colors.muted},
                                       Expanded{.child = Text{.text = label, .style = {13, 500}, .maxLines = 1}}}};
    return Tooltip{.text = label, .child = Box{.minHeight = kLineHeight, .padding = {8, 0}, .child = line}};
}

/// The selector of the application's owner, who may be looking at a client's workspace.
struct SupportForm {
    TempiWorkspaceChoices choices;
    Callback<> onSearch;
    Callback<> onReturn;

    View compact(const TempiThemeColors& colors) const {
        const bool away = choices.isAwayFromHome();
        const View emblem =
            Tooltip{.text = kOwnerMode, .child = Icon{Icons::verified_user, 18, away ? colors.accent : colors.muted}};
        const View words = Column{.children = {Text{.text = labelOf(choices), .style = {13, 500}, .maxLines = 1},
                                               when(away, Text{.text = u"Support propriétaire actif"_s,
                                                               .style = TempiTextStyles::caption(colors.accent),
                                                               .shrinksToFit = true})}};
        const View end =
            away ? View(IconButton{.icon = Icons::home, .tooltip = kReturnHome, .size = 26, .onTap = onReturn})
                 : Icon{Icons::search, 17, colors.muted};
        return Pressable{.name = kTriggerName,
                         .tooltip = labelOf(choices),
                         .dimmed = !onSearch,
                         .fill = withAlpha(colors.accent, away ? 0.08 : 0),
                         .radius = kCardRadius,
                         .onTap = onSearch,
                         .child = Box{.minHeight = kLineHeight,
                                      .padding = {8, 0},
                                      .child = Row{.gap = 7, .children = {emblem, Expanded{.child = words}, end}}}};
    }

    View full(const TempiThemeColors& colors) const {
        const View line = ListRow{.name = kTriggerName,
                                  .title = kTitle,
                                  .subtitle = labelOf(choices) + u'\n' + kOwnerMode,
                                  .icon = Icons::verified_user,
                                  .dimmed = !onSearch,
                                  .onTap = onSearch,
                                  .trailing = Icon{Icons::search, 18, colors.muted}};
        const View support =
            Column{.gap = 4,
                   .align = Cross::start,
                   .children = {
                       Pad{{10, 0}, Muted{.text = u"Support propriétaire application actif sur ce workspace."_s}},
                       Button{.label = kReturnHome, .icon = Icons::home, .kind = ButtonKind::text, .onTap = onReturn}}};
        return Column{.gap = 4, .children = {line, when(choices.isAwayFromHome(), support)}};
    }
};

} // namespace

View TempiWorkspaceSelector::build(Context context) const {
    tempiWatchPrivacy(context);
    const auto& colors = tempiColors(context);
    const auto choices = TempiWorkspaceChoices::of(workspaces, selectedId, supportMode);
    if (supportMode) {
        const SupportForm form{
            .choices = choices,
            .onSearch = tapIf(!busy, [=, report = onChanged] { openWorkspaceSearch(context, choices, report); }),
            .onReturn = tapIf(!busy && choices.home, [=, report = onChanged] { report(choices.home->workspaceId); })};
        return compact ? form.compact(colors) : form.full(colors);
    }
    if (choices.available.size() < 2) return onlyWorkspace(labelOf(choices), colors);
    return TempiFilterTrigger{
        .name = kTriggerName,
        .title = kTitle,
        .value = labelOf(choices),
        .icon = Icons::workspaces,
        .onTap = tapIf(!busy, [=, report = onChanged] { openWorkspaceMenu(context, choices, report); })};
}

} // namespace tempi
