#include "viewmodel/selectors/tempi_period_draft.h"

#include <algorithm>

namespace tempi {

void TempiPeriodDraft::setRange(DateRange chosen) {
    const auto within = [this](QDate day) { return std::max(bounds.start, std::min(day, bounds.end)); };
    range = {within(chosen.start), within(std::max(chosen.start, chosen.end))};
    editingStart = false;
    visibleMonth = startOfMonth(range.end);
}

void TempiPeriodDraft::setEditedDate(QDate day) {
    range = editingStart ? DateRange{day, std::max(day, range.end)} : DateRange{std::min(day, range.start), day};
    editingStart = false;
    visibleMonth = startOfMonth(day);
}

} // namespace tempi
