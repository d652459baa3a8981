// Keeps expected-work ranges for a minute, and tells the views when a write has changed the planning.
#pragma once

#include "core/future.h"
#include "core/notifier.h"
#include "domain/activity/tempi_expected_work.h"

namespace tempi::TempiExpectedWorkCache {

struct Load {
    /// Chosen by the caller; it stands for one scope and range.
    QString key;
    bool force = false;
    Task<QList<TempiExpectedWorkDay>> fetch;
};

/// The stored days, else those of the key's request in flight, else those of a new one.
Future<QList<TempiExpectedWorkDay>> load(const Load& request);

/// Drops everything, requests in flight included, and raises the revision.
void invalidate();

const ValueNotifier<int>& revision();

} // namespace tempi::TempiExpectedWorkCache
