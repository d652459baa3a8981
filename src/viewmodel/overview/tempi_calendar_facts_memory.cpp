/*
 * Gathers certified day totals from successive summaries into one map and hands it out as a
 * shared, unchanging copy. A new identity empties it, and a seal empties it and keeps it shut
 * until an update asks for a reset.
 */
#include "viewmodel/overview/tempi_calendar_facts_memory.h"

namespace tempi {

TempiCalendarFactsMemory::Facts TempiCalendarFactsMemory::update(const Update& change) {
    follow(change.identity);
    if (change.seal) seal();
    // A seal wins over a reset in the same update.
    if (!identity_ || change.seal || (sealed_ && !change.reset)) return nullptr;
    sealed_ = denied_ = false;

    bool changed = false;
    for (const auto& summary : change.summaries)
        if (summary && absorb(*summary, change.range)) changed = true;
    if (changed) published_ = std::make_shared<const QMap<QDate, TempiCompactTotals>>(totals_);
    return published_;
}

void TempiCalendarFactsMemory::follow(const OptionalText& identity) {
    if (std::exchange(identity_, identity) != identity) clear();
}

void TempiCalendarFactsMemory::deny() {
    seal();
    denied_ = true;
}

void TempiCalendarFactsMemory::clear() {
    sealed_ = denied_ = false;
    totals_.clear();
    asOf_.clear();
    published_.reset();
}

void TempiCalendarFactsMemory::seal() {
    clear();
    sealed_ = true;
}

bool TempiCalendarFactsMemory::absorb(const TempiCompactPeriodSummary& summary, DateRange range) {
    bool changed = false;
    for (const auto& [day, totals] : summary.days.asKeyValueRange()) {
        // A day not yet seen has no time, which sorts before any other, so its first totals are
        // taken. At equal times the later summary wins.
        if (!range.contains(day) || asOf_.value(day) > summary.asOf) continue;
        asOf_[day] = summary.asOf;
        // Without the contains check, a new day of all zeros would equal the default value and
        // never be recorded.
        if (totals_.contains(day) && totals_.value(day) == totals) continue;
        totals_[day] = totals;
        changed = true;
    }
    return changed;
}

} // namespace tempi
