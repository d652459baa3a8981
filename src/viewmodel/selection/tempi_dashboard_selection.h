// What the user is looking at, in the form that an address and the preferences keep it in.
#pragma once

#include "core/date_time.h"
#include "core/json.h"
#include "core/text.h"
#include "core/uri.h"
#include "domain/workspace/tempi_unified_section.h"

namespace tempi {

struct TempiDashboardSelection {
    OptionalText workspaceId;
    // Empty for all members, and for all teams.
    OptionalText memberId;
    OptionalText groupId;
    std::optional<DateRange> period;
    OptionalText timezone;
    std::optional<TempiUnifiedSection> section;

    /// The address goes before what was stored. A value that makes no sense is dropped, and the others still apply.
    static TempiDashboardSelection resolve(const Uri& address, const Json& stored);

    /// The route in the fragment when there is one, else the address itself.
    static Uri route(const Uri& address);
    static Uri historyRoute(const Uri& address);

    /// A day of this century, written YYYY-MM-DD.
    static std::optional<QDate> day(const OptionalText& text);

    /// The text when it is a UUID.
    static OptionalText id(const OptionalText& text);

    UriQuery toQuery() const;
    Json toJson() const;

    /// `address` with this selection as the query of its route.
    Uri canonicalUri(const Uri& address) const;

    bool operator==(const TempiDashboardSelection&) const = default;
};

/// The section that a route of its own opens.
std::optional<TempiUnifiedSection> tempiRouteSection(const Uri& address);

} // namespace tempi
