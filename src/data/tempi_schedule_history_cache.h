// The process-wide history of the plannings on screen, so that a second week card or a return to the page reads
// nothing again. It empties itself whenever access may have changed, and on the shell's purge.
#pragma once

#include "core/future.h"
#include "core/notifier.h"
#include "domain/schedule/tempi_schedule_history.h"

namespace tempi::TempiScheduleHistoryCache {

inline constexpr int kCapacity = 16;

std::optional<TempiScheduleHistory> find(const QString& key);

// Joins the read of the key in flight, whatever `force` says. A read that ends after a clear is answered but not kept.
Future<TempiScheduleHistory> load(const QString& key, Task<TempiScheduleHistory> fetch, bool force);

void clear();
// Each clear's new generation.
const Stream<int>& clearEvents();

} // namespace tempi::TempiScheduleHistoryCache
