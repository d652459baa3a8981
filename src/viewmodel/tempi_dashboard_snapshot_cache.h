// The snapshots of the scopes that one view model has shown. Each is also a local record, which outlives the page.
#pragma once

#include "core/future.h"
#include "core/generation.h"
#include "data/tempi_local_record_store.h"
#include "viewmodel/tempi_dashboard_snapshot.h"

#include <QHash>
#include <QSet>

namespace tempi {

using TempiSnapshotRef = std::shared_ptr<const TempiDashboardSnapshot>;

class TempiDashboardSnapshotCache : public Shared {
public:
    /// From memory only; null when it is not there.
    TempiSnapshotRef operator[](const QString& key) const { return memory_.value(key).snapshot; }
    /// From memory, else from the stored record. Null for a record that is unreadable, or removed meanwhile.
    Future<TempiSnapshotRef> hydrate(QString key);
    void store(const QString& key, TempiDashboardSnapshot snapshot, DateRange range);

    void remove(const QString& key);
    /// Drops every snapshot, stored or in memory, whose period holds one of the days.
    void removeContainingDays(const QSet<QDate>& days, const TempiRecordKeyTest& matchesKey = {});
    void clear();

private:
    struct Entry {
        TempiSnapshotRef snapshot;
        DateRange range;
    };

    QHash<QString, Entry> memory_;
    Generation removals_;
};

} // namespace tempi
