// The texts that name what the planning's panel shows, written again only when what they are made of changes.
#pragma once

#include "core/memo.h"
#include "viewmodel/page_cache/tempi_scoped_cache_key.h"
#include "viewmodel/tempi_planning_load.h"

namespace tempi {

class TempiSchedulePanelKeys {
public:
    /// Whose view of which page, team and member: a new one starts the choice of people over.
    const QString& people(const TempiScopedCacheKey& key, const OptionalText& teamId,
                          const OptionalText& selectedUserUid);

    /// The workspace and the agents on show, whose presence is read together; "loading" before the first matrix.
    const QString& presence(const TempiSchedule& matrix);

private:
    Memo<std::tuple<QString, QString, QString, QString, TempiCacheFilters, OptionalText, OptionalText>, QString>
        people_;
    Memo<std::tuple<QString, QList<TempiScheduleAgent>>, QString> presence_;
};

} // namespace tempi
