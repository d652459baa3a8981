// The keys under which the company's figures travel, shared by the procedures that answer with them.
#pragma once

#include "core/json.h"
#include "sandbox/company/figures.h"

namespace tempi::sandbox {

/// Null for no time.
Json timestampOrNull(std::optional<Epoch> time);

/// `tracked_seconds` to `disconnected_seconds`, and the three input counts.
JsonObject countersOf(const Totals& totals);

/// The `raw_…_seconds` of a stretch that is `capacity` seconds long. The company tolerates nothing, so they equal the
/// counters.
JsonObject rawSecondsOf(const Totals& totals, qint64 capacity);

/// The algorithm version and the tolerance settings.
JsonObject calculationOf(const Workspace& workspace);

/// `app_name` to `window_title`; nothing for no resource.
JsonObject columnsOf(const Resource* resource);

/// An id for something that happened at `time`, in the shape of the UUID `ownerId`, and the two read back from it.
QString timedId(const QString& ownerId, Epoch time);
bool isTimedIdOf(const QString& id, const QString& ownerId);
Epoch timeOfId(const QString& id);

} // namespace tempi::sandbox
