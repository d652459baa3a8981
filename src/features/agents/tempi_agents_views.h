// What the agents page shows: its toolbar of filters and search, the former addresses found, and the grid of cards.
// These hold no state: the page gives them everything.
#pragma once

#include "ui/view/view.h"
#include "viewmodel/tempi_agent_filters.h"

namespace tempi {

/// None while the roster is not known: the chips then show no count rather than one of nobody.
using TempiAgentsKnownCounts = std::optional<TempiAgentsFilterCounts>;

struct TempiAgentsPresenceFilterBar {
    TempiAgentsPresenceFilter presence = TempiAgentsPresenceFilter::all;
    TempiAgentsKnownCounts counts;
    Callback<TempiAgentsPresenceFilter> onChanged;

    View build(Context context) const;
};

struct TempiAgentsFilterBar {
    TempiAgentsPresenceFilter presence = TempiAgentsPresenceFilter::all;
    TempiAgentPlatformFilter platform = TempiAgentPlatformFilter::all;
    TempiAgentsKnownCounts counts;
    Callback<TempiAgentsPresenceFilter> onPresenceChanged;
    Callback<TempiAgentPlatformFilter> onPlatformChanged;

    View build(Context) const;
};

/// Hides what is typed while identities are masked.
struct TempiAgentSearchField {
    QString query;
    Callback<QString> onQueryChanged;
    Callback<> onClose;

    static std::shared_ptr<ViewState> createState();
};

struct TempiAgentsCompactToolbar {
    TempiAgentsKnownCounts counts;
    QString query;
    TempiAgentsPresenceFilter presence = TempiAgentsPresenceFilter::all;
    TempiAgentPlatformFilter platform = TempiAgentPlatformFilter::all;
    Callback<TempiAgentsPresenceFilter> onPresenceChanged;
    Callback<TempiAgentPlatformFilter> onPlatformChanged;
    bool searchVisible = false;
    bool canEdit = false;
    bool busy = false;
    Callback<> onOpenSearch;
    Callback<> onCloseSearch;
    Callback<> onSync;
    Callback<> onOpenInvitations;
    Callback<QString> onQueryChanged;

    View build(Context) const;
};

struct TempiAgentsGrid {
    QList<TempiAgentProfile> agents;
    bool canEdit = false;
    bool busy = false;
    Callback<TempiAgentProfile> onEdit;
    Callback<TempiAgentProfile> onEditScheduleHours;

    View build(Context) const;
};

/// The number of card columns for a width.
int tempiAgentsGridColumns(int width);

struct TempiAgentsPanelView {
    QString query;
    bool searchVisible = false;
    QList<TempiAgentProfile> workspaceAgents;
    QList<TempiAgentProfile> shownAgents;
    QList<TempiAgentEmailChange> formerEmails;
    TempiAgentsKnownCounts counts;
    TempiAgentsPresenceFilter presence = TempiAgentsPresenceFilter::all;
    TempiAgentPlatformFilter platform = TempiAgentPlatformFilter::all;
    bool loading = false;
    /// The roster could not be read and nothing of it is shown.
    bool failed = false;
    bool busy = false;
    bool canEdit = false;
    OptionalText workspaceId;
    Callback<> onRefresh;
    Callback<> onSync;
    Callback<> onOpenSearch;
    Callback<> onCloseSearch;
    Callback<QString> onQueryChanged;
    Callback<TempiAgentsPresenceFilter> onPresenceChanged;
    Callback<TempiAgentPlatformFilter> onPlatformChanged;
    Callback<TempiAgentProfile> onEdit;
    Callback<TempiAgentProfile> onEditScheduleHours;

    View build(Context context) const;
};

} // namespace tempi
