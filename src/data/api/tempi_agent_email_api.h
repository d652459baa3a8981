// The sign-in addresses of a workspace's members: replacing one, and finding a member by a former one.
#pragma once

#include "core/callback.h"
#include "core/text.h"
#include "data/tempi_api.h"

namespace tempi {

struct TempiAgentEmailChange {
    QString userUid;
    QString oldEmail;

    bool operator==(const TempiAgentEmailChange&) const = default;
};

namespace TempiAgentEmailHistoryApi {

Future<QList<TempiAgentEmailChange>> fetchAgentEmailHistory(const std::shared_ptr<TempiApi>& api,
                                                            const QString& workspaceId);

} // namespace TempiAgentEmailHistoryApi

/// Read once for each account and workspace, the first time that someone searches.
namespace TempiAgentEmailHistory {

struct Search {
    OptionalText workspaceId;
    QString text;
    /// Called when former addresses have arrived, which may be after the caller has gone.
    Callback<> onLoaded;
};
void ensure(const std::shared_ptr<TempiApi>& api, const Search& search);

/// What the signed-in account has read; empty until then, and after a failed read.
QList<TempiAgentEmailChange> entriesFor(const std::shared_ptr<TempiApi>& api, const OptionalText& workspaceId);

void forget(const OptionalText& workspaceId);

} // namespace TempiAgentEmailHistory

/// The French sentence for the message of a refusal.
QString tempiAgentEmailReplaceError(const QString& message);

namespace TempiAgentEmailReplaceApi {

struct Replacement {
    QString workspaceId;
    QString agentProfileId;
    QString oldEmail;
    QString newEmail;
};
/// Failures reach the caller.
Future<> sendAgentEmailReplacement(std::shared_ptr<TempiApi> api, Replacement replacement);

/// Why the backend refused a replacement, as the end of a sentence, where it named a rule of its own; else empty.
QString agentEmailRefusalCause(const Failure& failure);

/// None on success, else what to tell the user.
Future<OptionalText> replaceAgentEmail(std::shared_ptr<TempiApi> api, Replacement replacement);

} // namespace TempiAgentEmailReplaceApi
} // namespace tempi
