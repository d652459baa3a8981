#include "viewmodel/selectors/tempi_workspace_choices.h"

#include "domain/people/tempi_privacy.h"

namespace tempi {
namespace {

using Test = std::function<bool(const TempiWorkspaceOption&)>;

/// The first workspace that passes the earliest test that any passes, else the first of all.
std::optional<TempiWorkspaceOption> preferred(const QList<TempiWorkspaceOption>& workspaces,
                                              std::initializer_list<Test> tests) {
    for (const Test& test : tests)
        if (const auto found = std::ranges::find_if(workspaces, test); found != workspaces.end()) return *found;
    return workspaces.isEmpty() ? std::nullopt : std::optional(workspaces.first());
}

} // namespace

TempiWorkspaceChoices TempiWorkspaceChoices::of(QList<TempiWorkspaceOption> workspaces, const OptionalText& selectedId,
                                                bool supportMode) {
    const Test isSupport = &TempiWorkspaceOption::isSupportMode;
    const Test isCurrent = &TempiWorkspaceOption::isCurrent;
    const Test isChosen = [&](const auto& workspace) { return workspace.workspaceId == nonEmpty(selectedId); };
    if (!supportMode) workspaces.removeIf(isSupport);
    return {.available = workspaces,
            .selected = preferred(workspaces, {isChosen, isCurrent}),
            .home = preferred(workspaces, {isCurrent, std::not_fn(isSupport)})};
}

QString tempiWorkspaceAccessLabel(const TempiWorkspaceOption& workspace) {
    if (workspace.isSupportMode()) return u"Support propriétaire application"_s;
    if (normalized(workspace.role) == u"owner") return u"Propriétaire workspace"_s;
    if (workspace.canManage) return u"Gestion autorisée"_s;
    return workspace.canView ? u"Lecture autorisée"_s : u"Accès limité"_s;
}

QList<TempiWorkspaceOption> tempiSearchWorkspaces(QList<TempiWorkspaceOption> workspaces, const QString& query) {
    const auto holdsQuery = [wanted = normalized(query)](const QString& text) {
        return text.toLower().contains(wanted);
    };
    workspaces.removeIf([&](const TempiWorkspaceOption& workspace) {
        return !holdsQuery(tempiPrivateWorkspace(workspace.displayName)) && !holdsQuery(workspace.role) &&
               !holdsQuery(tempiWorkspaceAccessLabel(workspace));
    });
    return workspaces;
}

OptionalText tempiDefaultWorkspaceId(const QList<TempiWorkspaceOption>& options) {
    if (options.isEmpty()) return {};
    const auto current = std::ranges::find_if(options, &TempiWorkspaceOption::isCurrent);
    return (current == options.end() ? options.front() : *current).workspaceId;
}

} // namespace tempi
