/*
 * Finds the known members of a JSON row in one pass and keeps a pointer to each by its index in
 * `kNames`, so that later reads are plain array accesses. The layout carries the places found in
 * one row over to the next, and a name is looked up again where the storage of its key differs.
 * Missing members read as null.
 */
#include "domain/activity/tempi_bucket_row.h"

#include <QHash>

#include "domain/activity/tempi_five_minute_bucket.h"

namespace tempi {
namespace {

/// Where each name goes, by its text.
const QHash<QString, std::size_t>& placeOfNames() {
    static const QHash<QString, std::size_t> places = [] {
        QHash<QString, std::size_t> byName;
        for (std::size_t index = 0; index < TempiBucketRow::kNames.size(); ++index) {
            const std::string_view name = TempiBucketRow::kNames[index];
            byName.insert(QString::fromLatin1(name.data(), qsizetype(name.size())), index);
        }
        return byName;
    }();
    return places;
}

const Json& null() {
    static const Json kNull;
    return kNull;
}

// One past the last place, for a name that is not read. The layout remembers such names too, which
// spares looking them up again.
constexpr std::size_t kUnread = TempiBucketRow::kNames.size();

constexpr double kLongestSlot = 2.0 * kTempiBucketSeconds;

/// Which of the names hold a duration.
constexpr auto kIsDuration = [] {
    std::array<bool, TempiBucketRow::kNames.size()> durations{};
    for (std::size_t index = 0; index < durations.size(); ++index)
        durations[index] = tempiNamesDuration(TempiBucketRow::kNames[index]);
    return durations;
}();

std::size_t placeOf(const QString& name) {
    return placeOfNames().value(name, kUnread);
}

} // namespace

bool tempiNamesDuration(QStringView name) {
    return name.endsWith(u"_seconds") && !name.contains(u"tolerance");
}

bool tempiIsReadableDuration(const Json& value, double longest) {
    if (value.isNull()) return true;
    if (!value.isNumber()) return false;
    const double seconds = value.asNumber();
    // NaN fails these comparisons and is refused with the values out of range.
    return seconds >= 0 && seconds <= longest;
}

// The members are shared with the row, which outlives this.
TempiBucketRow::TempiBucketRow(const Json& row, Layout& layout) {
    std::vector<std::pair<const QChar*, std::size_t>>& places = layout.places_;
    std::size_t position = 0;
    for (const JsonMember& member : row.members()) {
        const QChar* storage = member.key.constData();
        // The first row fills the layout, and later rows correct it where they differ. A member
        // missing in the middle shifts those after it, which then cost new lookups.
        if (position == places.size())
            places.emplace_back(storage, placeOf(member.key));
        else if (places[position].first != storage)
            places[position] = {storage, placeOf(member.key)};
        // The first of two members with one name is the one that a lookup would find.
        if (const std::size_t place = places[position++].second; place != kUnread && !members_[place])
            members_[place] = &member.value;
    }
}

const Json& TempiBucketRow::operator[](Name name) const {
    const Json* member = members_[name.index()];
    return member ? *member : null();
}

const Json& TempiBucketRow::firstOf(std::initializer_list<Name> names) const {
    // Zero is a value here: an absent or null member passes the turn to the next name, a 0 does
    // not.
    for (const Name name : names)
        if (const Json& member = (*this)[name]; !member.isNull()) return member;
    return null();
}

bool TempiBucketRow::hasReadableDurations() const {
    // Looks at the alternatives as well, not just at the one that `firstOf` would pick.
    for (std::size_t index = 0; index < members_.size(); ++index)
        if (kIsDuration[index] && members_[index] && !tempiIsReadableDuration(*members_[index], kLongestSlot))
            return false;
    return true;
}

} // namespace tempi
