/*
 * Turns an address and the stored JSON into one selection, and a selection back into a query, JSON
 * or an address. resolve() prefers what the address says and leaves unset what does not validate.
 * toQuery() writes the form that resolve() reads, and toJson() and canonicalUri() build on it. The
 * route may be the address itself or sit in its fragment; route() evens that out.
 */
#include "viewmodel/selection/tempi_dashboard_selection.h"

#include "access/tempi_route_map.h"
#include "domain/zones/tempi_timezones.h"

namespace tempi {
namespace {

using Selection = TempiDashboardSelection;

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2100;
const QString kAll = u"all"_s;

bool hasRouteInFragment(const Uri& address) {
    return address.fragment().startsWith(u'/');
}

// Both days are needed and may be the same; a reversed pair gives none and is not swapped.
std::optional<DateRange> periodOf(const OptionalText& first, const OptionalText& last) {
    const auto start = Selection::day(first);
    const auto end = Selection::day(last);
    return start && end && *start <= *end ? std::optional(DateRange{*start, *end}) : std::nullopt;
}

// "all" becomes an empty text, a UUID stays as it is, and anything else gives none. toQuery()
// turns the empty text back into "all".
OptionalText idOrAll(const OptionalText& text) {
    return text == kAll ? QString() : Selection::id(text);
}

std::optional<TempiUnifiedSection> sectionNamed(const OptionalText& name) {
    return name ? tempiSectionFromName(*name) : std::nullopt;
}

} // namespace

// Any other route gives none, which lets resolve() go on to the stored section.
std::optional<TempiUnifiedSection> tempiRouteSection(const Uri& address) {
    switch (TempiRouteMap::resolve(address).key) {
    case TempiRouteKey::planning: return TempiUnifiedSection::planning;
    case TempiRouteKey::productivity: return TempiUnifiedSection::productivity;
    case TempiRouteKey::admin: return TempiUnifiedSection::settings;
    case TempiRouteKey::reports: return TempiUnifiedSection::exports;
    case TempiRouteKey::agents: return TempiUnifiedSection::agents;
    case TempiRouteKey::sanctions: return TempiUnifiedSection::sanctions;
    case TempiRouteKey::downloads: return TempiUnifiedSection::downloads;
    default: return {};
    }
}

Selection Selection::resolve(const Uri& address, const Json& stored) {
    const UriQuery query = route(address).query();
    // A key that the address repeats is ambiguous: it has no value, not even the stored one.
    const auto pick = [&](const QString& key) -> OptionalText {
        const QStringList values = query.values(key);
        if (values.isEmpty()) return stored[key].ifString();
        return values.size() == 1 ? OptionalText(values.first()) : std::nullopt;
    };

    Selection selection{.workspaceId = id(pick(u"workspace_id"_s)),
                        .memberId = idOrAll(pick(u"member_id"_s)),
                        .period = periodOf(pick(u"start"_s), pick(u"end"_s))};
    // Each end was picked by itself, so a start in the address may have met a stored end. With 1
    // to 7 May stored, a start of 3 May alone gives 3 to 7 May; a start of 10 May gives a reversed
    // pair, and the stored period is taken whole.
    if (!selection.period) selection.period = periodOf(stored["start"].ifString(), stored["end"].ifString());
    // The stored team need not be that of a member whom the address names.
    if (!query.contains(u"member_id"_s) || query.contains(u"group_id"_s))
        selection.groupId = idOrAll(pick(u"group_id"_s));
    if (const OptionalText zone = pick(u"timezone"_s); tempiIsValidTimezone(zone)) selection.timezone = zone;
    // Without this check, pick() would bring up the stored section before the route had its turn.
    if (query.contains(u"section"_s)) selection.section = sectionNamed(pick(u"section"_s));
    if (!selection.section) selection.section = tempiRouteSection(address);
    if (!selection.section) selection.section = sectionNamed(stored["section"].ifString());
    return selection;
}

// A fragment that starts with a slash is parsed as an address of its own, and gives the home path
// if that fails.
Uri Selection::route(const Uri& address) {
    if (!hasRouteInFragment(address)) return address;
    return Uri::tryParse(address.fragment()).value_or(Uri::parse(TempiRouteMap::kHomePath));
}

Uri Selection::historyRoute(const Uri& address) {
    return Uri::parse(route(address).pathAndQuery());
}

// Years from 2000 to 2100 pass, both included.
std::optional<QDate> Selection::day(const OptionalText& text) {
    const auto date = text ? parseDateKey(*text) : std::nullopt;
    return date && date->year() >= kFirstYear && date->year() <= kLastYear ? date : std::nullopt;
}

OptionalText Selection::id(const OptionalText& text) {
    return text && isUuid(*text) ? text : std::nullopt;
}

// An unset field leaves no key, while an empty member or group is written as "all", so the two
// stay distinct when read back.
UriQuery Selection::toQuery() const {
    UriQuery query;
    if (workspaceId) query.add(u"workspace_id"_s, *workspaceId);
    if (memberId) query.add(u"member_id"_s, nonEmpty(memberId).value_or(kAll));
    if (groupId) query.add(u"group_id"_s, nonEmpty(groupId).value_or(kAll));
    if (period) query.add(u"start"_s, dateKey(period->start)).add(u"end"_s, dateKey(period->end));
    if (timezone) query.add(u"timezone"_s, *timezone);
    if (section) query.add(u"section"_s, tempiSectionName(*section));
    return query;
}

Json Selection::toJson() const {
    JsonObject object;
    for (const auto& [key, value] : toQuery()) object.set(key, value);
    return object;
}

// The selection replaces the route's whole query. A route in the fragment goes back there and the
// outer query is emptied, so that the selection stands in one place only; otherwise the fragment
// is dropped.
Uri Selection::canonicalUri(const Uri& address) const {
    const Uri selected = route(address).withQuery(toQuery());
    return hasRouteInFragment(address) ? address.withQuery({}).withFragment(selected.pathAndQuery())
                                       : selected.withFragment({});
}

} // namespace tempi
