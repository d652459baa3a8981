#include "features/selectors/tempi_workspace_search_dialog.h"

#include "features/selectors/tempi_search_dialog.h"
#include "ui/kit/menu_panel.h"
#include "viewmodel/selectors/tempi_workspace_choices.h"

namespace tempi {
namespace {

constexpr int kListHeight = 220;

class TempiWorkspaceSearchDialogState : public StateOf<TempiWorkspaceSearchDialog> {
    QList<TempiWorkspaceOption> matching() const { return tempiSearchWorkspaces(inputs().workspaces, query_->value()); }

    void chooseFirstMatch() {
        const auto found = matching();
        if (!isBlank(query_->value()) && !found.isEmpty()) inputs().close(found.first().workspaceId);
    }

    View line(const TempiWorkspaceOption& workspace) {
        const bool current = workspace.workspaceId == inputs().selectedId;
        return ListRow{.title = tempiPrivateWorkspace(workspace.displayName),
                       .subtitle = tempiWorkspaceAccessLabel(workspace),
                       .icon = tempiWorkspaceIcon(workspace),
                       .selected = current,
                       .onTap = [this, id = workspace.workspaceId] { inputs().close(id); },
                       .trailing = when(current, CurrentMark{})};
    }

    View build(Context context) override {
        context.watch(*query_);
        const auto shown = matching();
        return TempiSearchDialogBody{
            .title = u"Espace sélectionné"_s,
            .icon = Icons::workspaces,
            .search = {.name = u"tempi_workspace_search_field"_s,
                       .controller = query_,
                       .hint = u"Rechercher un workspace"_s,
                       .masked = tempiWatchPrivacy(context),
                       .autofocus = true,
                       .onSubmitted = [this] { chooseFirstMatch(); }},
            .listHeight = kListHeight,
            .lineCount = int(shown.size()),
            .line = [this, shown](int index) { return line(shown[index]); },
            .empty = EmptyState{.text = u"Aucun workspace accessible."_s, .icon = Icons::search_off},
            .actions = {Button{.label = u"Fermer"_s, .onTap = inputs().close}}};
    }

    TextController query_ = makeTextController();
};

} // namespace

Icons tempiWorkspaceIcon(const TempiWorkspaceOption& workspace) {
    const QString role = normalized(workspace.role);
    if (workspace.isSupportMode()) return Icons::admin_panel_settings;
    if (role == u"owner") return Icons::business_center;
    if (isOneOf(role, {u"admin", u"manager"}) || workspace.canManage) return Icons::manage_accounts;
    return workspace.canView ? Icons::visibility : Icons::lock_outline;
}

std::shared_ptr<ViewState> TempiWorkspaceSearchDialog::createState() {
    return std::make_shared<TempiWorkspaceSearchDialogState>();
}

} // namespace tempi
