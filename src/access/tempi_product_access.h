// The backend's decision on whether, and as whom, the signed-in user may use the product.
#pragma once

#include "access/tempi_reviewer_access.h"
#include "core/future.h"

namespace tempi {

class BackendClient;

struct TempiProductAccessDecision {
    bool allowed = false;
    QString reason;
    OptionalText role = u"unknown"_s;
    QString productKey = u"tempi"_s;
    QString source = u"unknown"_s;
    OptionalText accessProfile;
    OptionalText visibilityScope;
    OptionalText workspaceId;
    OptionalText teamId;
    bool reviewerMarked = false;
    std::optional<TempiReviewerAccess> reviewerAccess;

    static TempiProductAccessDecision fromMap(const Json& map);
    static TempiProductAccessDecision refusal(QString reason) { return {.reason = std::move(reason)}; }
    static TempiProductAccessDecision timedOut() { return refusal(u"access_check_timeout"_s); }

    /// This decision, or a refusal when it is a reviewer's and holds no grant that is valid for that user now.
    TempiProductAccessDecision admitting(const OptionalText& userId) const;

    /// The question could not be answered, which says nothing of the user's rights.
    bool isUnavailable() const;
    /// A member who is in no team yet, and sees only themself.
    bool isPreTeamSelf() const;
    /// Someone for whom no team-wide read may be made.
    bool isLimitedSelf() const;

    bool operator==(const TempiProductAccessDecision&) const = default;
};

class TempiSupabaseProductAccessController {
public:
    explicit TempiSupabaseProductAccessController(std::shared_ptr<BackendClient> client) : client_(std::move(client)) {}

    /// Never fails, and ends within 12 s: an error is a refusal with a reason. It may outlive this controller.
    Future<TempiProductAccessDecision> checkAccess() const;

private:
    std::shared_ptr<BackendClient> client_;
};

} // namespace tempi
