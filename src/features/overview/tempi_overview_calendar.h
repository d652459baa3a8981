// Feeds the overview's month calendar: with certified day totals at first, with the buckets once they have arrived.
#pragma once

#include "domain/activity/tempi_five_minute_bucket.h"
#include "features/overview/tempi_overview_subject.h"
#include "ui/view/state.h"

namespace tempi {

/// Provides the CalendarFacts, reading those of the days around the period when its own summary lacks them.
struct TempiCompactCalendarFactsHost {
    TempiOverviewSubject subject;
    bool projectionSettled = false;
    View child;

    View build(Context context) const;
};

/// Keeps the month history in step with the buckets, and shows it.
struct TempiPersistentPlatformHistory {
    std::shared_ptr<AdminTempiroVm> viewModel;
    QString historyScope;
    /// Of the whole calendar.
    TempiBucketList buckets;
    bool loading = false;
    bool ready = false;
    QList<TempiDailySummary> serverSummaries;

    static std::shared_ptr<ViewState> createState();
};

} // namespace tempi
