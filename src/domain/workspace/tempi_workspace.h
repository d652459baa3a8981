// The workspaces that a user may open, the one they chose, and whether they may change it.
#pragma once

#include "core/json.h"
#include "core/text.h"

namespace tempi {

struct TempiWorkspaceOption {
    static inline const QString kDefaultName = u"Workspace Tempi"_s;
    static inline const QString kDefaultAccessMode = u"workspace_access"_s;

    QString workspaceId;
    QString displayName = kDefaultName;
    QString role;
    bool canView = false;
    bool canManage = false;
    bool isCurrent = false;
    QString accessMode = kDefaultAccessMode;
    bool isAppOwnerSupport = false;

    static TempiWorkspaceOption fromMap(const Json& row);
    bool isSupportMode() const;
    bool operator==(const TempiWorkspaceOption&) const = default;
};

// One user's choice of workspace. It never passes to another user.
class TempiWorkspaceSelectionContext {
public:
    // Forgets the choice when either is blank.
    void remember(const OptionalText& userId, const OptionalText& workspaceId);
    // Forgets the choice when it was another user's.
    OptionalText resolve(const OptionalText& userId);

private:
    QString userId_;
    OptionalText workspaceId_;
};

struct TempiWorkspaceAction {
    bool canManage = false;
    OptionalText loadedWorkspaceId;
    bool backendCanEdit = false;
    OptionalText selectedWorkspaceId;
};

// A page offers a write only when what it shows is the selected workspace's, and both sides grant the right.
bool tempiWorkspaceActionAllowed(const TempiWorkspaceAction& action);

} // namespace tempi
