// Fraud cases, the price of one, and the decision on it. Cases stay as the backend sent them; failures reach the
// caller.
#pragma once

#include "backend/backend_client.h"
#include "core/shared.h"
#include "core/text.h"

namespace tempi {

/// Only a confirmation has minutes, an amount and the hash of the quote that they come from.
struct TempiFraudDecision {
    QString reason;
    std::optional<int> minutes;
    std::optional<int> amountFcfa;
    OptionalText quoteHash;

    bool operator==(const TempiFraudDecision&) const = default;
};

/// The cases of a workspace, month by month.
class TempiFraudReviewApi : public Shared {
public:
    static constexpr int kPageSize = 50;

    struct Query {
        /// Any of its days.
        QDate month;
        OptionalText status;
        int offset = 0;
    };

    TempiFraudReviewApi(std::shared_ptr<BackendClient> client, QString workspaceId)
        : client(std::move(client)), workspaceId(std::move(workspaceId)) {}

    virtual Future<Json> load(Query query);
    virtual Future<Json> quote(Json fraudCase, int minutes);
    /// `action` is "confirm", "dismiss" or "restore". Success announces that the member's productive time has changed.
    virtual Future<> decide(Json fraudCase, QString action, TempiFraudDecision decision);
    /// After a decision whose answer was lost: reads the case again, and says whether it now carries that decision.
    /// Fails when the case cannot be read, or is no longer there.
    Future<bool> decided(Json fraudCase, QString action);
    virtual Future<> savePolicy(JsonObject policy, int revision);
    /// After a save of the policy whose answer was lost: reads the review of `month` again, and says whether its
    /// policy holds every value that was sent. Fails when the review, or its policy, cannot be read.
    Future<bool> policyHolds(JsonObject sent, QDate month);

    /// Equal clients have the same scope, so that a view can drop the results of one that it has left.
    bool operator==(const TempiFraudReviewApi& other) const;

    const std::shared_ptr<BackendClient> client;
    const QString workspaceId;

protected:
    /// `other` is of the same class.
    virtual bool hasScopeOf(const TempiFraudReviewApi& other) const;
};

/// The cases of one member's service day, for the account that was signed in when it was made.
class TempiFraudServiceReviewApi final : public TempiFraudReviewApi {
public:
    TempiFraudServiceReviewApi(std::shared_ptr<BackendClient> client, QString workspaceId, QString userUid,
                               QDate serviceDate);

    /// The query is ignored.
    Future<Json> load(Query query) override;
    Future<Json> quote(Json fraudCase, int minutes) override;
    Future<> decide(Json fraudCase, QString action, TempiFraudDecision decision) override;
    /// Always fails.
    Future<> savePolicy(JsonObject policy, int revision) override;

    const QString userUid;
    const QDate serviceDate;

private:
    bool hasScopeOf(const TempiFraudReviewApi& other) const override;
    bool isAboutService(const Json& object) const;
    void checkActor() const;
    void checkCase(const Json& fraudCase) const;

    const OptionalText actorId_;
};

} // namespace tempi
