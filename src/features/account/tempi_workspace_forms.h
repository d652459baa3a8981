// The forms that create a workspace: its name alone, or the owner's name with it for an account that has none yet.
#pragma once

#include "core/future.h"
#include "ui/view/view.h"

namespace tempi {

inline constexpr int kTempiWorkspaceNameLength = 100;

struct TempiWorkspaceNameForm {
    /// Fails when the creation is not confirmed.
    std::function<Future<void>(QString name)> onSubmit;
    Callback<> onCancel;
    int maxLength = kTempiWorkspaceNameLength;

    static std::shared_ptr<ViewState> createState();
};

struct TempiOwnerBootstrapForm {
    std::function<Future<void>(QString displayName, QString workspaceName)> onSubmit;
    Callback<> onCancel;

    static std::shared_ptr<ViewState> createState();
};

/// The refusal of a workspace name, if any: too short below 2 code points, too long above `maxLength`.
std::optional<QString> tempiWorkspaceNameProblem(const QString& typed, int maxLength);
/// The refusal of a name in the owner's form, where both bounds share one text.
std::optional<QString> tempiOwnerNameProblem(const QString& typed);

} // namespace tempi
