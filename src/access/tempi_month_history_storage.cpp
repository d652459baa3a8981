/*
 * Keeps texts by key in one process-wide hash, so a write replaces the earlier text of its key,
 * and a key that was removed reads as none.
 */
#include "access/tempi_month_history_storage.h"

#include "core/process_wide.h"

#include <QHash>

namespace tempi {
namespace {

struct Storage {
    QHash<QString, OptionalText> texts;
};

} // namespace

OptionalText tempiReadMonthHistoryStorage(const QString& key) {
    return processWide<Storage>().texts.value(key);
}

void tempiWriteMonthHistoryStorage(const QString& key, const QString& value) {
    processWide<Storage>().texts.insert(key, value);
}

void tempiRemoveMonthHistoryStorage(const QString& key) {
    processWide<Storage>().texts.remove(key);
}

} // namespace tempi
