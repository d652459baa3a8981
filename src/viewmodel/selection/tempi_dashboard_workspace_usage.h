// How often one user has opened each workspace, so that the ones they use come first.
#pragma once

#include "domain/workspace/tempi_workspace.h"

namespace tempi {

class TempiDashboardWorkspaceUsage {
public:
    explicit TempiDashboardWorkspaceUsage(const QString& userUid);

    /// Counts one opening, unless anything has been stored before.
    void seed(const QString& workspaceId) const;

    /// The same workspace twice in a row counts once.
    void opened(const QString& workspaceId);

    /// Those that may be viewed: the user's own first, then the most opened, then by name.
    QList<TempiWorkspaceOption> rank(QList<TempiWorkspaceOption> options) const;

private:
    JsonObject counts() const;
    void store(const JsonObject& counts) const;

    QString storageKey_;
    OptionalText countedLast_;
};

} // namespace tempi
