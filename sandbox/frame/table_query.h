// The query language of the tables: filters, order, paging and columns.
#pragma once

#include "sandbox/frame/message.h"

namespace tempi::sandbox {

/// Each filtered column with its conditions, such as "eq.x".
JsonObject filtersOf(const UriQuery& query);

JsonArray matchingRows(JsonArray rows, const UriQuery& query);

/// Orders the rows, cuts the page out and keeps the selected columns.
JsonArray shapeRows(JsonArray rows, const UriQuery& query);

} // namespace tempi::sandbox
