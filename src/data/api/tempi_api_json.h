// The conversions that every procedure client shares.
#pragma once

#include <functional>
#include <optional>

#include "backend/database.h"
#include "core/future.h"
#include "core/json.h"
#include "core/text.h"

namespace tempi {

/// No list means everybody, an empty list nobody.
using TempiUserFilter = std::optional<QStringList>;

namespace TempiApiJson {

/// Without the null entries, so that the procedure's own defaults apply.
JsonObject rpcParams(const JsonObject& parameters);

/// The objects of an array, a lone object as one row, and no rows for anything else.
JsonArray ensureList(const Json& answer);

/// The object itself, else the first of `ensureList`, else an empty object.
Json ensureMap(const Json& answer);

/// The rows of an answer that must be records holding `key`: an array of them, a lone one, or null for none.
/// Anything else does not say "none" but cannot be read, and throws a FormatError.
JsonArray rowsHolding(const Json& answer, JsonKey key);

OptionalText cleanString(const OptionalText& text);

/// Trimmed, without blanks or repeats.
TempiUserFilter normalizeUserUids(const TempiUserFilter& userUids);
QStringList filterUserUids(const TempiUserFilter& userUids);

/// The one user if the list admits them, nobody if it does not; without a user, the list.
TempiUserFilter combineUserFilters(const OptionalText& userUid, const TempiUserFilter& userUids);

/// Whether the filter lets no row through, which makes a call pointless.
bool matchesNobody(const TempiUserFilter& userUids);

TableQuery applyUserFilter(const TableQuery& query, const TempiUserFilter& userUids);

/// The ids of a table read travel in its address, which servers cap at some 8 KB, about 200 ids.
inline constexpr qsizetype kUsersPerRead = 100;

/// The rows of `read` for the filter, read for at most `kUsersPerRead` ids at a time and given one part after the
/// other, in the order of the ids.
Future<JsonArray> rowsForUsers(std::function<Future<Json>(TempiUserFilter)> read, TempiUserFilter userUids);

/// Whether the row's figures come from the calculation that leaves confirmed fraud out.
bool isNet(const Json& row);

/// "YYYY-MM-DD" of the value's own fields, with no conversion between zones.
QString formatDate(const DateTime& time);

} // namespace TempiApiJson
} // namespace tempi
