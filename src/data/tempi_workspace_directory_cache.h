// The list of workspaces that the signed-in user may open, shared by all pages through processWide.
#pragma once

#include "access/tempi_access_caches.h"
#include "core/clock.h"
#include "core/future.h"
#include "core/generation.h"
#include "domain/workspace/tempi_workspace.h"

namespace tempi {

struct TempiWorkspaceDirectoryScope {
    QString userId;
    QString accessMode;

    bool operator==(const TempiWorkspaceDirectoryScope&) const = default;
};

// The user or their access changed while the list was being read.
struct TempiWorkspaceDirectoryInvalidated : Error {
    QString kind() const override { return u"TempiWorkspaceDirectoryInvalidated"_s; }
    bool isSilent() const override { return true; }
};

class TempiWorkspaceDirectoryCache : public Shared {
public:
    using Workspaces = QList<TempiWorkspaceOption>;

    struct Request {
        TempiWorkspaceDirectoryScope scope;
        bool force = false;
        Task<Workspaces> loader;
    };

    // When the loader fails, the list held from before answers in its place.
    Future<Workspaces> load(Request request);
    void clear();

private:
    Future<Workspaces> run(Task<Workspaces> loader, Generation::Turn turn);

    std::optional<TempiWorkspaceDirectoryScope> scope_;
    std::optional<Workspaces> list_;
    std::optional<Duration> loadedAt_;
    std::optional<Duration> retryAfter_;
    std::optional<Future<Workspaces>> running_;
    Generation generation_;
    Subscription invalidation_ = tempiOnAccessCachesInvalidated([this] { clear(); });
};

} // namespace tempi
