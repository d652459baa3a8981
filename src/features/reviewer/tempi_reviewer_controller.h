// The reviewer workspace's loads and selection. It drops every piece of data as soon as the access or an answer is
// in doubt, and never writes.
#pragma once

#include "core/clock.h"
#include "core/notifier.h"
#include "core/shared.h"
#include "core/uri.h"
#include "features/reviewer/tempi_reviewer_data.h"

namespace tempi {

class TempiReviewerController : public Shared, public Notifier {
public:
    struct Setup {
        TempiReviewerAccess access;
        std::function<OptionalText()> currentUserId;
        Uri routeUri;
        TempiReviewerRepository repository;
    };

    /// Reads the route's selection; one outside the grant leaves it out of scope, with its message.
    static std::shared_ptr<TempiReviewerController> create(Setup setup);

    Future<void> refresh();
    void changeMonth(int delta);
    /// None selects the whole team.
    void selectProfile(const OptionalText& profileId);
    void selectPlanningDate(const QDate& date);
    void invalidate(const QString& message = u"Votre accès doit être vérifié de nouveau."_s);
    void dispose();

    bool canRetry() const;

    const QDate& month() const { return month_; }
    const QDate& planningDate() const { return planningDate_; }
    const OptionalText& profileId() const { return profileId_; }
    const OptionalText& message() const { return message_; }
    const std::optional<TempiReviewerContext>& context() const { return context_; }
    const std::optional<TempiReviewerSnapshot>& snapshot() const { return snapshot_; }
    bool loading() const { return loading_; }
    bool outOfScope() const { return outOfScope_; }

private:
    explicit TempiReviewerController(Setup setup);
    void readRoute(const Uri& routeUri);
    bool isCurrent(int request);

    TempiReviewerAccess access_;
    TempiReviewerRepository repository_;
    std::function<OptionalText()> currentUserId_;
    QDate month_;
    QDate planningDate_;
    OptionalText requestedTimezone_;
    OptionalText profileId_;
    OptionalText message_;
    std::optional<TempiReviewerContext> context_;
    std::optional<TempiReviewerSnapshot> snapshot_;
    bool loading_ = false;
    bool disposed_ = false;
    bool outOfScope_ = false;
    int request_ = 0;
    Timer expiryTimer_;
};

} // namespace tempi
