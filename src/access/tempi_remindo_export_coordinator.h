// The steps of a hand-off to a sibling product, each of which checks that the session is still the one it began with.
#pragma once

#include "access/tempi_outgoing_sso.h"

namespace tempi {

struct TempiRemindoSourceSession {
    QString userId;
    QString accessToken;
    bool expired = false;
};

struct TempiRemindoExportReceipt {
    Uri redirect;
    QString userId;
};

class TempiRemindoExportCoordinator : public Shared {
public:
    /// What it asks of the program, which tests replace.
    struct Steps {
        std::function<bool()> isLoggedOut;
        std::function<Future<bool>()> waitForReady;
        std::function<std::optional<TempiRemindoSourceSession>()> currentSession;
        std::function<Future<std::optional<TempiRemindoSourceSession>>()> refreshSession;
        std::function<Future<Uri>(QString accessToken)> createHandoff;
        OptionalText expectedUserId;
    };

    explicit TempiRemindoExportCoordinator(Steps steps) : steps_(std::move(steps)) {}

    /// Over the process's backend client, for the target and the context of an export route.
    static std::shared_ptr<TempiRemindoExportCoordinator> forRoute(const QString& target,
                                                                   const TempiOutgoingSsoRequest& request);

    /// Fails with FormatErrors whose message is a code, such as "source_session_changed".
    Future<TempiRemindoExportReceipt> prepare();
    /// Whether the redirect opened; it is not tried once the session is no longer the receipt's.
    Future<bool> redirectIfCurrent(TempiRemindoExportReceipt receipt, std::function<Future<bool>(Uri)> redirect);

private:
    TempiRemindoSourceSession requireCurrent(const OptionalText& expectedUserId) const;

    Steps steps_;
};

/// The backend's explanation of a refused hand-off.
struct TempiSsoExportReason {
    QString title;
    QString message;
    /// At most two.
    QStringList steps;

    static std::optional<TempiSsoExportReason> fromJson(const Json& answer);

    bool operator==(const TempiSsoExportReason&) const = default;
};

using TempiSsoExportReasonReader = std::function<Future<std::optional<TempiSsoExportReason>>()>;

/// None without a workspace; the reader answers none on any failure.
std::optional<TempiSsoExportReasonReader> tempiSsoExportReasonReader(const QString& target,
                                                                     const OptionalText& workspaceId);

} // namespace tempi
