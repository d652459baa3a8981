// What a procedure, a table or a function is given: who asks, with which parameters, and the company.
#pragma once

#include "sandbox/frame/sandbox.h"

namespace tempi::sandbox {

class Call {
public:
    Call(Sandbox& sandbox, const User* user, Json parameters)
        : sandbox_(sandbox), user_(user), parameters_(std::move(parameters)) {}

    Sandbox& sandbox() const { return sandbox_; }
    Company& company() const { return sandbox_.company(); }
    template <class T>
    T& state() const {
        return sandbox_.state<T>();
    }

    bool isSignedIn() const { return user_ != nullptr; }
    /// Denies a caller who is not signed in.
    const User& user() const;
    void requireOwner() const;

    /// Null when it was not sent. The strict readers of Json refuse the call with the code 22023.
    const Json& operator[](JsonKey parameter) const { return parameters_[parameter]; }
    const Json& parameters() const { return parameters_; }

    /// The workspace of `p_workspace_id`, else the caller's own. Denies one that the caller may not open.
    Workspace& workspace() const;
    /// As workspace, for a write that only an owner may make.
    Workspace& ownedWorkspace() const;
    /// The member that a parameter names. Denies one that does not exist or that the caller may not see.
    Member& member(JsonKey parameter) const;
    /// The same, but none where the parameter names the caller, who is not tracked: the product's own owners ask for
    /// their own day, and have none.
    const Member* memberOrUntrackedCaller(JsonKey parameter) const;
    /// Those of workspace() that the caller may see, narrowed by `p_user_uid`, `p_user_uids` and `p_group_id`.
    QList<const Member*> members() const;

private:
    Sandbox& sandbox_;
    const User* user_;
    Json parameters_;
};

} // namespace tempi::sandbox
