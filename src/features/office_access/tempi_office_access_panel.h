// Office access: whether a workspace's sensitive applications are kept to employees at the office, in their slot,
// with the monitoring agent connected; each employee's state with the owner's emergency actions; and the journal.
#pragma once

#include "data/api/tempi_office_access_api.h"
#include "ui/view/view.h"

namespace tempi {

namespace TempiOfficeAccessLabels {
/// "05/03 09:07".
QString time(const WallClock& at);
/// The code itself when it is not known.
QString event(const QString& code);
/// How the monitoring agent stands, from the reason why it does not count as connected.
QString connection(const OptionalText& reason);
} // namespace TempiOfficeAccessLabels

/// The three modes as cards; a tap on another than the current one reports it.
struct TempiOfficeModeButtons {
    QString currentMode;
    bool enabled = true;
    Callback<QString> onChanged;

    View build(Context context) const;
};

/// One employee with the owner's emergency actions, each confirmed before it is reported.
struct TempiOfficeAccessEmployeeTile {
    TempiOfficeAccessEmployee employee;
    bool enabled = true;
    Callback<QString, std::optional<int>> onAction;

    View build(Context context) const;

private:
    static Future<void> openActions(Context button, TempiOfficeAccessEmployeeTile tile);
    static Future<void> confirm(Context context, TempiOfficeAccessEmployeeTile tile, int index);
};

struct TempiOfficeAccessPanel {
    TempiOfficeAccessApi api;

    static std::shared_ptr<ViewState> createState();
};

/// Nothing unless the tab is shown and a workspace is chosen; a page of its own for each workspace.
View tempiOfficeAccessBody(std::shared_ptr<BackendClient> client, bool active, const OptionalText& workspaceId);

} // namespace tempi
