// What a reviewer reads: the workspace's context, and a snapshot of a month's performance and 14 days of planning.
// Every answer is checked whole against the grant and the request; any deviation rejects it.
#pragma once

#include <functional>

#include <QDate>

#include "access/tempi_reviewer_access.h"
#include "backend/backend_client.h"
#include "core/future.h"

namespace tempi {

struct TempiReviewerProfile {
    QString id;
    QString displayName;
    bool operator==(const TempiReviewerProfile&) const = default;
};

struct TempiReviewerContext {
    TempiReviewerAccess grant;
    QString workspaceName;
    QString timezone;
    QList<TempiReviewerProfile> profiles;

    static TempiReviewerContext parse(const Json& answer);
    OptionalText displayNameOf(const QString& profileId) const;
};

enum class TempiReviewerDataState { ready, unavailable, stale, unknown };
/// "TempiReviewerDataState." and the state's name.
QString nameOf(TempiReviewerDataState state);

struct TempiReviewerMetric {
    QString displayName;
    qint64 productiveSeconds = 0;
    qint64 plannedSeconds = 0;
    double note = 0;
    QDate asOfDate;
    bool operator==(const TempiReviewerMetric&) const = default;
};

struct TempiReviewerPlanningCell {
    QString displayName;
    QDate date;
    OptionalText shiftLabel;
    OptionalText startTime;
    OptionalText endTime;
    qint64 pauseMinutes = 0;
    qint64 expectedWorkMinutes = 0;
    bool operator==(const TempiReviewerPlanningCell&) const = default;
};

struct TempiReviewerSnapshotRequest {
    /// Any instant of the wanted month.
    Instant month;
    /// The first day of the 14-day window.
    QDate planningDate;
    /// One person, or the whole team.
    OptionalText profileId;
    QString timezone;
};

struct TempiReviewerSnapshot {
    TempiReviewerDataState performanceState = TempiReviewerDataState::unknown;
    TempiReviewerDataState planningState = TempiReviewerDataState::unknown;
    QList<TempiReviewerMetric> metrics;
    QList<TempiReviewerPlanningCell> planningCells;

    static TempiReviewerSnapshot parse(const Json& answer, const TempiReviewerContext& context,
                                       const TempiReviewerSnapshotRequest& request,
                                       const QStringList& expectedProfileIds);
};

/// Reads the two procedures. A deviating answer fails with "Invalid reviewer response."; a transport failure as it is.
class TempiReviewerRepository {
public:
    using Call = std::function<Future<Json>(const QString& procedure, const JsonObject& parameters)>;

    explicit TempiReviewerRepository(Call call) : call_(std::move(call)) {}
    static TempiReviewerRepository supabase(std::shared_ptr<BackendClient> client);

    /// Fails unless the context's grant is the one that the caller holds.
    Future<TempiReviewerContext> context(TempiReviewerAccess grant) const;
    Future<TempiReviewerSnapshot> snapshot(TempiReviewerContext context, TempiReviewerSnapshotRequest request) const;

private:
    Call call_;
};

} // namespace tempi
