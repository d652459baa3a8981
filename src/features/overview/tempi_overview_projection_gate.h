// Decides what the overview is built from: the period's certified summary, its five-minute buckets, or nothing.
#pragma once

#include "features/overview/tempi_overview_subject.h"
#include "viewmodel/buckets/tempi_bucket_projection_controller.h"

namespace tempi {

struct TempiOverviewProjectionGate {
    TempiOverviewSubject subject;
    /// Given no buckets while the summary, which is in scope, stands for the period. Not called while the overview is
    /// hidden, nor after a refusal.
    std::function<View(const TempiProjectedBuckets&)> builder;

    View build(Context) const;
};

} // namespace tempi
