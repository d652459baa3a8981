// The texts of the month history, and the note of whose they are. They last as long as the process.
#pragma once

#include "core/text.h"

namespace tempi {

OptionalText tempiReadMonthHistoryStorage(const QString& key);
void tempiWriteMonthHistoryStorage(const QString& key, const QString& value);
void tempiRemoveMonthHistoryStorage(const QString& key);

} // namespace tempi
